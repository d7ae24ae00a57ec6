// The player's buffs and curses: the list with its ordering rules, expiry on the game clock, the
// effect of every id and its undo, the clears and the capability tests. At most one buff per id and at
// most one exclusive buff are on the player; timed buffs leave at most one per game frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "tool/manager/SymbolSource.h"
#include "tool/manager/TextTipManager.h"
#include "view/scene/role/UserView.h"
#include "view/scene/role/UserViewEvent.h"

namespace {

// Magic ids with an effect on the player.
constexpr int SPEED_UP = 101, ONE_FORM_UP = 103, VACUUM = 105, SHIELD = 202, ENLARGE = 203;
// Boss curses: 301-399 show a clip of their own (buffEffect + id + _mc), except the red tint of 302.
constexpr int FROZEN = 301, NO_EAT = 302, SEALED = 303, SLOWED = 304, POISONED = 305, REVERSED = 306;
constexpr int CURSE_FIRST = 301, CURSE_LAST = 399;

constexpr double SPEED_UP_FACTOR = 2;  // changeSpeed = speed x 2: the fish steers at three times its speed
constexpr double SLOW_FACTOR = 3;
constexpr double SHIELD_MARGIN = 0.1;  // shields are a little bigger than the view scale
constexpr double ENLARGE_SECONDS = 0.5;
constexpr unsigned NO_EAT_TINT = 0xFF0000;
constexpr double NO_EAT_AMOUNT = 0.5;
constexpr int MAX_BODY_LEVEL = 3;
const char* const TOP_FORM_TIP = "您已经是最高形态了！";

bool listed(const MyArray<BuffVO>& list, const BuffVO* buff) {
    return std::any_of(list.begin(), list.end(), [&](const auto& b) { return b.get() == buff; });
}

}  // namespace

// --- the list ---

std::shared_ptr<BuffVO> UserView::searchBuffOf(int id) {
    if (!vo) return nullptr;
    for (auto& b : vo->buffList)
        if (b && b->displayID == id) return b;
    return nullptr;
}

bool UserView::has(int id) const {
    return vo && std::any_of(vo->buffList.begin(), vo->buffList.end(), [id](const auto& b) { return b && b->displayID == id; });
}

void UserView::addBuffOfVO(const std::shared_ptr<BuffVO>& buff) {
    if (!vo || !buff) return;
    removeBuffOfType(buff->displayID);
    if (buff->buffOnly == 1) {
        auto before = vo->buffList.proxyArray;
        for (auto& other : before)
            if (other->buffOnly == 1 && listed(vo->buffList, other.get())) removeBuffOfType(other->displayID);
    }
    vo->buffList.proxyArray.push_back(buff);
    applyBuff(buff);
}

std::shared_ptr<BuffVO> UserView::addBuffOfType(int id) {
    if (!vo) return nullptr;
    removeBuffOfType(id);
    auto buff = std::make_shared<BuffVO>();
    buff->displayID = id;
    buff->owner = sharedAs<BaseRole>();
    buff->buffCdTime = -1;
    buff->buffType = 0;
    vo->buffList.proxyArray.push_back(buff);
    applyBuff(buff);
    return buff;
}

std::shared_ptr<BuffVO> UserView::removeBuffOfVO(const std::shared_ptr<BuffVO>& buff) {
    if (!vo || !buff || !vo->buffList.removeItem(buff)) return nullptr;
    removeBuffState(buff);
    return buff;
}

std::shared_ptr<BuffVO> UserView::removeBuffOfType(int id) {
    auto buff = searchBuffOf(id);
    if (!buff) return nullptr;
    // Still listed while it is undone.
    removeBuffState(buff);
    vo->buffList.removeItem(buff);
    return buff;
}

void UserView::removeBuffState(const std::shared_ptr<BuffVO>& buff) {
    if (!buff) return;
    UserViewEvent e(UserViewEvent::USER_REMOVE_BUFF);
    e.buffVO = buff;
    dispatchEvent(e);
    if (isCurseClipId(buff->displayID)) {
        auto it = _curseClips.find(buff->displayID);
        if (it != _curseClips.end()) {
            takeAway(it->second);
            _curseClips.erase(it);
        }
    }
    undoBuff(buff);
}

void UserView::removeWhere(bool (*match)(const BuffVO&)) {
    if (!vo) return;
    // A copy: undoing one buff may take others with it (the stun ends NOT_MOVE).
    auto before = vo->buffList.proxyArray;
    for (auto& b : before)
        if (match(*b) && listed(vo->buffList, b.get())) removeBuffOfType(b->displayID);
}

void UserView::clearDebuffs() {
    removeWhere([](const BuffVO& b) { return b.buffType == 0; });
}

void UserView::clearBuffs() {
    removeWhere([](const BuffVO& b) { return b.buffType == 1; });
}

void UserView::clearAllBuffs() {
    removeWhere([](const BuffVO&) { return true; });
}

void UserView::onBuffFrame(FrameManagerEvent&) {
    if (!vo) return;
    double now = FrameManager::curTime();
    for (auto& b : vo->buffList) {
        if (b->buffCdTime == -1) continue;
        double left = b->buffCdTime - (now - b->initTime);
        b->buffLeftTime = static_cast<int32_t>(std::max(left, -2147483648.0));
        if (left <= 0) {
            b->buffLeftTime = 0;
            auto due = b;  // the removal changes the list being walked
            removeBuffOfType(due->displayID);
            return;
        }
    }
}

// --- effects ---

bool UserView::isCurseClipId(int id) { return id >= CURSE_FIRST && id <= CURSE_LAST && id != NO_EAT; }

rt::MovieClipPtr UserView::curseClip(int id) const {
    auto it = _curseClips.find(id);
    return it == _curseClips.end() ? nullptr : it->second;
}

void UserView::scaleCurseClip(const rt::MovieClipPtr& clip) const {
    if (!clip || !vo) return;
    clip->setScaleX(vo->faceDirection * vo->viewScale);
    clip->setScaleY(vo->viewScale);
}

void UserView::scaleShields() {
    if (!vo) return;
    for (auto* s : {&_safeBol, &_skillSafeBol})
        if (*s) (*s)->setScale(vo->viewScale + SHIELD_MARGIN);
}

rt::MovieClipPtr UserView::effect(rt::MovieClipPtr& slot, const std::string& symbol) {
    if (!slot) {
        slot = SymbolSource::makeClip(symbol);
        if (slot) {
            slot->setMouseEnabled(false);
            slot->setMouseChildren(false);
        }
    }
    return slot;
}

void UserView::takeAway(const rt::MovieClipPtr& clip) {
    if (!clip) return;
    clip->stop();
    clip->removeFromParent();
}

void UserView::applyBuff(const std::shared_ptr<BuffVO>& buff) {
    int id = buff->displayID;
    auto magic = vo->skillList.searchItemOf("displayID", id);
    double power = magic && std::isfinite(magic->curAttack) ? magic->curAttack : std::nan("");
    buff->initTime = static_cast<uint32_t>(FrameManager::curTime());

    if (isCurseClipId(id)) {
        if (auto old = curseClip(id)) takeAway(old);
        auto clip = SymbolSource::makeClip("buffEffect" + std::to_string(id) + "_mc");
        if (clip) {
            clip->setMouseEnabled(false);
            clip->setMouseChildren(false);
            clip->play();
            addChild(clip);
            scaleCurseClip(clip);
            _curseClips[id] = clip;
        } else {
            _curseClips.erase(id);
        }
    }

    switch (id) {
        case BuffVO::BE_ELECTRIC:
            if (auto d = effect(_dizzy, "dizzyEffect_mc")) {
                d->setY(-body->height() / 4);
                d->setScaleY(vo->viewScale);
                d->play();
                addChild(d);
            }
            break;
        case BuffVO::INVINCIBLE:
            if (auto s = effect(_safeBol, "safeBol_mc")) {
                s->setScale(vo->viewScale + SHIELD_MARGIN);
                s->play();
                addChild(s);
            }
            break;
        case SHIELD:
            if (auto s = effect(_skillSafeBol, "safeBol_mc")) {
                s->setScale(vo->viewScale + SHIELD_MARGIN);
                s->play();
                addChild(s);
            }
            break;
        case SPEED_UP:
            vo->changeSpeed = vo->speed * SPEED_UP_FACTOR;
            setShadowGhost();
            break;
        case ONE_FORM_UP:
            _formUpGrew = vo->eatLevel < MAX_BODY_LEVEL;
            if (_formUpGrew) {
                ++vo->eatLevel;
                init(vo->userFileURL.value_or(""), vo->eatLevel);
            } else {
                TextTipManager::showTip(TOP_FORM_TIP);
            }
            break;
        case VACUUM:
            if (auto r = effect(_vacuumRing, "buffEffect105_mc")) {
                r->gotoAndPlay(1);
                addChild(r);
                if (std::isfinite(power)) {
                    r->setWidth(power);
                    r->setHeight(power);
                }
            }
            break;
        case ENLARGE:
            if (std::isfinite(power)) _growTween = rt::Tween::to(this, ENLARGE_SECONDS, {{"scaleX", power}, {"scaleY", power}});
            break;
        case NO_EAT:
            setTint(NO_EAT_TINT, NO_EAT_AMOUNT);
            break;
        case SLOWED:
            if (auto clip = curseClip(SLOWED)) setChildIndex(clip.get(), 0);
            _speedBeforeSlow = vo->speed;
            vo->speed /= SLOW_FACTOR;
            _slowedSpeed = vo->speed;
            break;
        default:
            // Status flags, the dash (104), and the curses that only show their clip: the tests and the
            // parts that ask for the id act on it.
            break;
    }
}

void UserView::undoBuff(const std::shared_ptr<BuffVO>& buff) {
    switch (buff->displayID) {
        case BuffVO::BE_ELECTRIC:
            removeBuffOfType(BuffVO::NOT_MOVE);
            takeAway(_dizzy);
            break;
        case BuffVO::INVINCIBLE:
            takeAway(_safeBol);
            break;
        case SHIELD:
            takeAway(_skillSafeBol);
            break;
        case SPEED_UP:
            vo->changeSpeed = 0;
            removeShadowGhost();
            break;
        case ONE_FORM_UP:
            // A cast at the top form grew nothing, so its end takes nothing away.
            if (_formUpGrew && vo->eatLevel > 1) {
                --vo->eatLevel;
                init(vo->userFileURL.value_or(""), vo->eatLevel);
            }
            break;
        case VACUUM:
            if (_vacuumRing) _vacuumRing->gotoAndStop(1);
            takeAway(_vacuumRing);
            break;
        case ENLARGE:
            // Only the grow: the view's other tweens (a dash's hops, a sting's push) run on.
            if (_growTween) _growTween->kill();
            _growTween = nullptr;
            setScaleX(1);
            setScaleY(1);
            break;
        case NO_EAT:
            setTint(NO_EAT_TINT, 0);
            break;
        case SLOWED:
            // x 3 of a third is not always the speed it was: give back the very value when nothing
            // else changed it meanwhile.
            vo->speed = vo->speed == _slowedSpeed ? _speedBeforeSlow : vo->speed * SLOW_FACTOR;
            break;
        default:
            break;
    }
}

// --- capabilities, asked each time ---

bool UserView::canEated() const {
    return !has(BuffVO::NOT_BE_EATED) && !has(BuffVO::IS_DIE) && !has(SHIELD) && !has(BuffVO::INVINCIBLE);
}

bool UserView::canEat() const {
    return !has(BuffVO::NOT_EAT) && !has(BuffVO::IS_DIE) && !has(BuffVO::BE_ELECTRIC) && !has(NO_EAT);
}

bool UserView::canBeBomb() const {
    return !has(BuffVO::NOT_BE_BOMB) && !has(BuffVO::IS_DIE) && !has(SHIELD) && !has(BuffVO::INVINCIBLE);
}

bool UserView::canBeElectric() const { return canBeBomb() && !has(BuffVO::BE_ELECTRIC); }

bool UserView::canMove() const {
    return !has(BuffVO::NOT_MOVE) && !has(BuffVO::IS_DIE) && !has(BuffVO::BE_ELECTRIC) && !has(FROZEN);
}

bool UserView::canDoSkill() const {
    return !has(SEALED) && !has(BuffVO::BE_EAT_BY_MONSTER) && !has(BuffVO::NOT_DO_SKILL) && !has(BuffVO::IS_DIE);
}

bool UserView::canBeSkill() const { return !has(BuffVO::IS_DIE) && !has(SHIELD) && !has(BuffVO::INVINCIBLE); }

bool UserView::hasBuff303() const { return has(SEALED); }

bool UserView::hasReverse() const { return has(REVERSED); }

bool UserView::hasPoison() const { return has(POISONED); }

/*
 * Spawns bombs, hearts, clocks, skill bubbles and jellyfish on timers, moves them and settles
 * their contact with the player. Two handlers share the game clock: createEnterFrameHandler makes
 * items when their next time has passed, and dropEnterFrameHandler moves each kind in turn. The
 * lists link the two, since an item is moved only while it is listed. stopAI ends the spawning,
 * and removeAI clears the field and reports the end.
 */
#include "core/ai/DropAI.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "core/ai/AIManager.h"
#include "core/ai/JellyfishSting.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassDropAIVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/manager/TextTipManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {

const std::string SPEED = "speed";
const std::string SKILL_ID = "skillID";

double speedOf(const rt::DisplayObject& item) { return item.propertyOr<double>(SPEED, 0); }

// A fixed copy of a list to walk while its items leave it.
template <typename E>
std::vector<std::shared_ptr<E>> listed(const MyArray<E>& list) {
    return list.proxyArray;
}

// Asked for each item of a walked copy, since handling one item may have taken others off the real
// list.
template <typename E>
bool stillIn(const MyArray<E>& list, const std::shared_ptr<E>& item) {
    return std::find(list.proxyArray.begin(), list.proxyArray.end(), item) != list.proxyArray.end();
}

// 5000 gives "5", 2500 gives "2.5".
std::string seconds(int32_t ms) {
    std::ostringstream s;
    // Dividing by 1000.0 keeps the fraction, and the stream's default format prints no trailing
    // zeros, as std::to_string would.
    s << ms / 1000.0;
    return s.str();
}

}  // namespace

void DropAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassDropAIVO>& vo) {
    bind(scene);
    _vo = vo;
    // The level's own copy, which setMakeSkillRate may scale; a new row puts it back to the
    // unscaled value.
    if (vo) _skillMakeBaseTime = vo->skillMakeBaseTime;
    _calls.push_back("setData " + (vo ? std::to_string(vo->passID) : std::string("none")));
}

void DropAI::startAI() {
    BaseAI::startAI();
    _calls.push_back("startAI");
    if (!_vo) return;
    // Each first spawn is the start plus a fixed wait plus a random share of the spread: start
    // 1000, base 5000 and spread 2000 with a draw of 0.5 give 7000.
    const double start = _startTime;
    _bombNextMakeTime = start + _vo->bombMakeBaseTime + _bombMakeFloatTime * rt::random();
    _hpNextMakeTime = start + _vo->hpMakeBaseTime + _hpMakeFloatTime * rt::random();
    _clockNextMakeTime = start + _vo->clockMakeBaseTime + _clockMakeFloatTime * rt::random();
    _skillNextMakeTime = start + _skillMakeBaseTime + _skillMakeFloatTime * rt::random();
    _jellyfishNextMakeTime = start + _vo->jellyfishMakeBaseTime + _jellyfishMakeFloatTime * rt::random();
    auto& clock = FrameManager::instance();
    clock->addEventListener(FrameManagerEvent::ON_FRAME, this, &DropAI::createEnterFrameHandler);
    clock->addEventListener(FrameManagerEvent::ON_FRAME, this, &DropAI::dropEnterFrameHandler);
}

void DropAI::stopAI() {
    BaseAI::stopAI();
    // Only the spawning listener goes. The motion listener stays until removeAI, so items already
    // on the field can still move and be caught.
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &DropAI::createEnterFrameHandler);
}

void DropAI::removeAI() {
    if (!removable()) return;
    BaseAI::removeAI();
    _calls.push_back("removeAI");
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &DropAI::dropEnterFrameHandler);
    // The four clip lists share one way out, while jellyfish are full monster views and leave
    // through removeSelf.
    for (auto* list : {&_dropBombArray, &_dropHpArray, &_clockArray, &_dropSkillArray})
        for (auto& item : list->takeAll()) item->removeFromParent();
    for (auto& j : _jellyfishArray.takeAll()) j->removeSelf();
    sendEnd(AIManager::DROP_AI);
}

void DropAI::setMakeSkillRate(double rate) {
    std::ostringstream line;
    line << "setMakeSkillRate " << rate;
    _calls.push_back(line.str());
    if (!_vo) return;
    // Scales the row's value, not the current one, so calls don't add up: a rate of 0.5 given
    // twice still halves the wait once. The spawn already scheduled keeps its time.
    _skillMakeBaseTime = static_cast<int32_t>(_vo->skillMakeBaseTime * rate);
    _skillMakeFloatTime = static_cast<int32_t>(_vo->skillFloatSpeed * rate);
}

// Handlers end as soon as the clock stands: whatever stopped it (a dialog) holds the field still.
bool DropAI::stillPlaying() const { return playing() && !_userView.expired(); }

// --- spawning ----------------------------------------------------------------------------------------

void DropAI::createEnterFrameHandler(FrameManagerEvent&) {
    // The code below uses the player and the row without further checks, so both are made sure of
    // here.
    if (state != AI_RUN || !stillPlaying() || !_vo) return;
    const double now = std::floor(FrameManager::curTime());
    auto player = _userView.lock();
    const ConfigPassDropAIVO& row = *_vo;
    if (row.hasBomb == 1 && now > _bombNextMakeTime) {
        makeBomb();
        _bombNextMakeTime = now + row.bombMakeBaseTime + _bombMakeFloatTime * rt::random();
    }
    // At enough health the heart's time is left standing once it has passed, so a heart comes on
    // the first frame after health drops below the limit.
    if (row.hasHP == 1 && now > _hpNextMakeTime && player->vo->currentHP < MAX_HP_FOR_HEARTS) {
        makeFloating(_dropHpArray, "hpIcon_mc", row.hpBaseSpeed, row.hpFloatSpeed);
        _hpNextMakeTime = now + row.hpMakeBaseTime + _hpMakeFloatTime * rt::random();
    }
    if (row.hasClock == 1 && now > _clockNextMakeTime) {
        makeFloating(_clockArray, "clockIcon_mc", row.clockBaseSpeed, row.clockFloatSpeed);
        _clockNextMakeTime = now + row.clockMakeBaseTime + _clockMakeFloatTime * rt::random();
    }
    // The level's quota of bubbles works the same way: once it is used up, no new time is set.
    if (row.hasSkill == 1 && now > _skillNextMakeTime && player->vo->passGetSkillNum < player->vo->passGetSkillNumMax) {
        makeSkillBubbles();
        _skillNextMakeTime = now + _skillMakeBaseTime + _skillMakeFloatTime * rt::random();
    }
    if (row.hasJellyfish == 1 && now > _jellyfishNextMakeTime) {
        makeJellyfish();
        _jellyfishNextMakeTime = now + row.jellyfishMakeBaseTime + _jellyfishMakeFloatTime * rt::random();
    }
}

void DropAI::makeBomb() {
    auto scene = _passScene.lock();
    auto bomb = SymbolSource::makeClip("bomb_mc");
    if (!bomb) return;
    bomb->gotoAndStop(1);
    bomb->setX(rt::random() * scene->bgLayer->width());
    // The random height lets bombs made close together come into view at different moments.
    bomb->setY(BOMB_TOP - BOMB_TOP_SPREAD * rt::random());
    bomb->setProperty(SPEED, _vo->bombBaseSpeed + rt::random() * _vo->bombFloatSpeed);
    scene->itemLayer->addChild(bomb);
    _dropBombArray.proxyArray.push_back(bomb);
}

// Makes the items that drift in from the right, for now hearts and clocks. The speed is stored on
// the clip itself, where moveFloating reads it each frame.
void DropAI::makeFloating(MyArray<rt::MovieClip>& list, const std::string& symbol, int32_t base, int32_t spread) {
    auto scene = _passScene.lock();
    auto item = SymbolSource::makeClip(symbol);
    if (!item) return;
    const double W = scene->bgLayer->width(), H = scene->bgLayer->height();
    item->setX(W + ENTRY_RIGHT);
    // Keeps the margin free at top and bottom: with a height of 600 and a margin of 100, y runs
    // from 100 to 500.
    item->setY(FLOAT_MARGIN + (H - 2 * FLOAT_MARGIN) * rt::random());
    item->setProperty(SPEED, base + rt::random() * spread);
    scene->itemLayer->addChild(item);
    list.proxyArray.push_back(item);
}

// The pick is uniform, unless a magic of the level is still unlearnt: then the first of those, twice.
int32_t DropAI::chooseSkillID() const {
    auto player = _userView.lock();
    std::vector<int32_t> ids;
    std::stringstream all(_vo->allSkillID.value_or(""));
    for (std::string part; std::getline(all, part, '/');)
        if (!part.empty()) ids.push_back(std::atoi(part.c_str()));
    if (ids.empty()) return -1;
    // The draw is scaled to an index: 3 ids and a draw of 0.5 give 1.5, cut to 1. The remainder
    // keeps the index in range even if the product reached the size.
    int32_t pick = ids[size_t(rt::random() * double(ids.size())) % ids.size()];
    // Level 0 means not learnt yet. With "3/5/7" and both 5 and 7 unlearnt, 5 wins whatever was
    // drawn.
    for (int32_t id : ids) {
        auto entry = player->vo->skillList.searchItemOf("displayID", id);
        if (entry && entry->level == 0) {
            pick = id;
            break;
        }
    }
    return pick;
}

void DropAI::makeSkillBubbles() {
    auto player = _userView.lock();
    const int32_t id = chooseSkillID();
    auto entry = id < 0 ? nullptr : player->vo->skillList.searchItemOf("displayID", id);
    if (!entry) {
        // "-1", an empty list or a magic the player's list lacks: a bubble would carry no card.
        if (id >= 0) rt::trace("DropAI: 玩家没有魔法 " + std::to_string(id));
        return;
    }
    const double W = _passScene.lock()->bgLayer->width();
    makeSkillBubble(id, W + ENTRY_RIGHT);
    // An unlearnt magic gets a second bubble further along the same way in, so the player has
    // another chance to catch it.
    if (entry->level == 0) makeSkillBubble(id, W + SECOND_BUBBLE_RIGHT);
}

void DropAI::makeSkillBubble(int32_t skillID, double x) {
    auto scene = _passScene.lock();
    auto player = _userView.lock();
    auto bubble = SymbolSource::makeClip("dropSkillBol_mc");
    if (!bubble) return;
    if (auto icon = SymbolSource::make("skillIcon" + std::to_string(skillID))) {
        icon->setWidth(ICON_SIZE);
        icon->setHeight(ICON_SIZE);
        // Half the size to the left and up centres the icon on the bubble's origin; child index 0
        // puts it behind the bubble's own art.
        icon->setX(-ICON_SIZE / 2);
        icon->setY(-ICON_SIZE / 2);
        bubble->addChildAt(icon, 0);
    }
    const double H = scene->bgLayer->height();
    bubble->setProperty(SKILL_ID, skillID);
    bubble->setX(x);
    bubble->setY(FLOAT_MARGIN + (H - 2 * FLOAT_MARGIN) * rt::random());
    bubble->setProperty(SPEED, _vo->skillBaseSpeed + rt::random() * _vo->skillFloatSpeed);
    scene->itemLayer->addChild(bubble);
    _dropSkillArray.proxyArray.push_back(bubble);
    // Counted when made, not when caught, so a bubble the player misses still uses up the quota.
    ++player->vo->passGetSkillNum;
}

void DropAI::makeJellyfish() {
    auto scene = _passScene.lock();
    auto vo = ModelManager::configProxy()->buildMonsterVO(JELLYFISH_ROW);
    if (!vo) return;
    // Overrides the speed of the built row before the view gets it; the cast drops the fraction,
    // so 3.9 becomes 3.
    vo->speed = int32_t(_vo->jellyfishBaseSpeed + rt::random() * _vo->jellyfishFloatSpeed);
    auto jelly = std::make_shared<MonsterView>();
    jelly->setMonsterVO(vo);
    if (vo->file) jelly->init(*vo->file, vo->level);
    jelly->setX(rt::random() * scene->bgLayer->width());
    // Starts at the bottom edge or below it, because jellyfish rise.
    jelly->setY(scene->bgLayer->height() + JELLYFISH_BOTTOM_SPREAD * rt::random());
    scene->itemLayer->addChild(jelly);
    _jellyfishArray.proxyArray.push_back(jelly);
}

// --- motion and contact ------------------------------------------------------------------------------

void DropAI::dropEnterFrameHandler(FrameManagerEvent&) {
    // Asked again before each kind, since a contact may stop the clock or end play, and the movers
    // use the player without a null check.
    if (!stillPlaying()) return;
    moveBombs();
    if (!stillPlaying()) return;
    moveJellyfish();
    if (!stillPlaying()) return;
    moveHearts();
    if (!stillPlaying()) return;
    moveClocks();
    if (!stillPlaying()) return;
    moveBubbles();
}

void DropAI::moveBombs() {
    auto scene = _passScene.lock();
    auto player = _userView.lock();
    const double H = scene->bgLayer->height();
    for (auto& bomb : listed(_dropBombArray)) {
        if (!stillIn(_dropBombArray, bomb)) continue;
        if (bomb->y() < H + BOMB_OUT) {
            bomb->setY(bomb->y() + speedOf(*bomb));
            // Tested after the step, at the new position. A bomb that touches a player who can't
            // be hit just keeps falling.
            if (touchesPlayer(*bomb) && player->canBeBomb()) {
                // Off the list before the scene gets it, so this class no longer moves or clears a
                // bomb that has been handed over.
                _dropBombArray.removeItem(bomb);
                scene->userBeBomb(bomb);
                return;
            }
        } else {
            bomb->removeFromParent();
            _dropBombArray.removeItem(bomb);
        }
    }
}

void DropAI::moveJellyfish() {
    auto player = _userView.lock();
    for (auto& jelly : listed(_jellyfishArray)) {
        if (!stillIn(_jellyfishArray, jelly)) continue;
        if (jelly->y() > JELLYFISH_OUT) {
            jelly->setY(jelly->y() - jelly->vo->speed);
            // Contact is measured on the jellyfish's `hit` part, not its whole picture; without
            // that part it can't sting.
            if (jelly->hit && touchesPlayer(*jelly->hit) && player->canBeElectric()) {
                JellyfishSting::sting(*jelly, *player);
                ++_passScene.lock()->countedOutcome().stings;
                // The jellyfish isn't taken off the list here, unlike a bomb that hits. At most
                // one sting is dealt in a frame.
                return;
            }
        } else {
            _jellyfishArray.removeItem(jelly);
            jelly->removeSelf();
        }
    }
}

// Floating items travel from right to left, so x at 0 or below means the item has crossed the
// field. True tells the caller that the item is gone and must not be moved.
bool DropAI::leftTheField(MyArray<rt::MovieClip>& list, const std::shared_ptr<rt::MovieClip>& item) {
    if (item->x() > 0) return false;
    item->removeFromParent();
    list.removeItem(item);
    return true;
}

void DropAI::moveFloating(rt::MovieClip& item) const {
    const double speed = speedOf(item);
    // Adds a sine step to y, at most half the speed: a speed of 4 bobs between -2 and 2 a frame.
    // The shared frame count keeps the items in step, and one wave lasts twice BOB_FRAMES.
    item.setY(item.y() + speed / 2 * std::sin(std::numbers::pi / BOB_FRAMES * double(FrameManager::enterFrameTimes())));
    item.setX(item.x() - speed);
}

void DropAI::moveHearts() {
    auto scene = _passScene.lock();
    for (auto& heart : listed(_dropHpArray)) {
        if (!stillIn(_dropHpArray, heart)) continue;
        // An item leaving ends the pass for this frame, as a catch does; the rest of the list
        // moves on the next one.
        if (leftTheField(_dropHpArray, heart)) return;
        moveFloating(*heart);
        if (touchesPlayer(*heart)) {
            scene->userEatHeart();
            heart->removeFromParent();
            _dropHpArray.removeItem(heart);
            TextTipManager::showTip("您恢复了一滴血！");
            return;
        }
    }
}

void DropAI::moveClocks() {
    auto scene = _passScene.lock();
    auto player = _userView.lock();
    for (auto& clock : listed(_clockArray)) {
        if (!stillIn(_clockArray, clock)) continue;
        if (leftTheField(_clockArray, clock)) return;
        moveFloating(*clock);
        if (touchesPlayer(*clock)) {
            player->eatItem();
            ++scene->countedOutcome().clocksEaten;
            // clockAddTime is in milliseconds, and the tip below turns the same value into seconds
            // for the player.
            scene->addPassTime(_vo->clockAddTime);
            // The time shown flying to the panel is optional: without a panel or a mouth position,
            // the time is still added.
            if (auto& hud = ViewManager::passScenePanel)
                if (auto mouth = player->mouthStagePoint()) hud->addTime(mouth->x, mouth->y);
            clock->removeFromParent();
            _clockArray.removeItem(clock);
            TextTipManager::showTip("您增加了" + seconds(_vo->clockAddTime) + "秒钟！");
            return;
        }
    }
}

void DropAI::moveBubbles() {
    auto player = _userView.lock();
    for (auto& bubble : listed(_dropSkillArray)) {
        if (!stillIn(_dropSkillArray, bubble)) continue;
        if (leftTheField(_dropSkillArray, bubble)) return;
        moveFloating(*bubble);
        // A bubble touched while the player can't eat floats on and may be caught on a later
        // frame.
        if (touchesPlayer(*bubble) && player->canEat()) {
            catchBubble(bubble);
            return;
        }
    }
}

// Settles a caught bubble in one of three ways: an unknown magic just vanishes, a learnt one goes
// to the scene as a skill card, and an unlearnt one stops the game and opens the learning card.
void DropAI::catchBubble(const std::shared_ptr<rt::MovieClip>& bubble) {
    auto scene = _passScene.lock();
    auto player = _userView.lock();
    const int32_t id = bubble->propertyOr<int32_t>(SKILL_ID, -1);
    auto entry = player->vo->skillList.searchItemOf("displayID", id);
    player->eatItem();
    _dropSkillArray.removeItem(bubble);
    // Taken while the bubble still has a parent, because the conversion to stage coordinates needs
    // it and each branch below removes the bubble.
    const rt::Point at = bubble->parent() ? bubble->parent()->localToGlobal({bubble->x(), bubble->y()})
                                          : rt::Point{bubble->x(), bubble->y()};
    if (!entry) {
        bubble->removeFromParent();
        return;
    }
    if (entry->level != 0) {
        bubble->removeFromParent();
        scene->setSkillCardPosition(bubble, at);
        return;
    }
    SoundManager::playGetCoin();
    // The clock stands still while the learning card is up, and the handlers here then fail
    // stillPlaying, so nothing spawns or moves behind it.
    FrameManager::stop();
    scene->stopMovie();
    showLearnCard(entry, at);
    bubble->removeFromParent();
}

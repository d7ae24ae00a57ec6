/*
 * Runs a fish as a small state machine kept in its MonsterVO. A move that passes its checks writes
 * moveType and hands a target to startLeg, which makes one position tween; the tween's end
 * callback starts the next leg or sends an event. Buffs live in the record's list, and the
 * capability tests search that list on every call, so a change to it counts at once. Freezing
 * joins the two halves: it kills the tween, and the thaw swims on to the stored endX and endY.
 * Without a record the moves and buff calls do nothing.
 */
#include "view/scene/role/BaseMonster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/MyMath.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "model/vo/PassVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/role/MonsterViewEvent.h"

namespace {
// A speed of 0 or less (an edited workbook, a made-up fish) would make every leg endless.
constexpr double FALLBACK_SPEED = 1;
}  // namespace

// removeSelf already unhooks and clears _expiring, so this covers a fish destroyed without it.
BaseMonster::~BaseMonster() {
    if (_expiring) FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &BaseMonster::onBuffFrame);
}

void BaseMonster::setMonsterVO(std::shared_ptr<MonsterVO> monsterVO) {
    vo = std::move(monsterVO);
    // A second call swaps the record but keeps the one listener, so buffs are not checked twice a
    // frame.
    if (_expiring) return;
    _expiring = true;
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &BaseMonster::onBuffFrame);
}

// --- moves ---

double BaseMonster::legSeconds(int tx, int ty) const {
    double speed = vo->speed;
    // Negated so that NaN takes the fallback too. At speed 60, a target 300 px away gives 5
    // seconds.
    if (!(speed > 0)) {
        rt::trace("BaseMonster: fish " + std::to_string(vo->displayID) + " has speed " + std::to_string(vo->speed) +
                  ": counted as 1 px/s");
        speed = FALLBACK_SPEED;
    }
    return MyMath::getDistance(x(), y(), tx, ty) / speed;
}

// faceDirection is 1 for left and -1 for right; 0 passes both tests, so such a fish turns either
// way. A target at the same x turns nothing.
bool BaseMonster::faceToward(int tx) {
    if (tx > x() && vo->faceDirection >= 0) {
        setDerection(-1);
        return true;
    }
    if (tx < x() && vo->faceDirection <= 0) {
        setDerection(1);
        return true;
    }
    return false;
}

void BaseMonster::startLeg(int tx, int ty, double seconds, rt::EaseFn ease, std::function<void()> done) {
    // Kept in the record because undoBuff reads them to resume a leg cut short by a freeze.
    vo->endX = tx;
    vo->endY = ty;
    if (!(seconds > 0)) seconds = legSeconds(tx, ty);
    rt::Tween::to(this, seconds, {{"x", tx}, {"y", ty}}, {.ease = ease, .onComplete = std::move(done), .owner = this});
}

void BaseMonster::wander() {
    if (!vo || !canMove()) return;
    vo->moveType = MonsterVO::WANDER;
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    int tx, ty;
    if (vo->type == MonsterVO::TYPE_BOSS) {
        tx = int(BOSS_ROAM_EDGE + (W - BOSS_ROAM_EDGE) * rt::random());
        ty = int(BOSS_ROAM_EDGE + (H - BOSS_ROAM_EDGE) * rt::random());
    } else {
        // Out of the field on one side: in again from the far side, heading across.
        int dir = 0;  // -1: in from the right, swimming left; 1: in from the left
        // The first test that holds decides, x before y: a fish lost above comes in from the
        // right, one lost below from the left.
        if (x() < -OUT_MARGIN) dir = -1;
        else if (x() > W + OUT_MARGIN) dir = 1;
        else if (y() < -OUT_MARGIN) dir = -1;
        else if (y() > H + OUT_MARGIN) dir = 1;
        if (dir != 0) {
            // With W 1000, a fish at x 1031 has dir 1, is put at -20 and heads for an x between 80
            // and 180. The target is worked out after setX and setY, so it counts from the new
            // position.
            setX(dir < 0 ? W + REENTER_OFFSET : -REENTER_OFFSET);
            setY(int(H * rt::random()));
            double step = REENTER_STEP + REENTER_STEP * rt::random();
            tx = int(dir < 0 ? x() - step : x() + step);
            ty = int(y() + (REENTER_DRIFT - REENTER_DRIFT / 2.0 * rt::random()));
        } else {
            tx = int(rt::random() > 0.5 ? x() + vo->randomX : x() - vo->randomX);
            ty = int(rt::random() > 0.5 ? y() + vo->randomY : y() - vo->randomY);
        }
    }
    // A leg that starts with a turn eases in and out; a straight continuation does not.
    rt::EaseFn ease = faceToward(tx) ? rt::Ease::sineInOut : rt::Ease::linear;
    // Each finished leg calls wander again, so roaming goes on until the tween is killed or
    // replaced, or canMove fails.
    startLeg(tx, ty, 0, ease, [this] { wander(); });
}

void BaseMonster::wanderTo(int tx, int ty, double seconds) {
    if (!vo || !canMove()) return;
    vo->moveType = MonsterVO::WANDER_TO;
    startLeg(tx, ty, seconds, rt::Ease::quadOut, [this] {
        if (vo->isGroup == 1) arrive(vo->groupEndX, vo->groupEndY);
        else wander();
        // Sent after the next leg has begun, so a move started by a listener replaces that leg
        // instead of being replaced by it.
        send(MonsterViewEvent::WANDER_TO_END);
    });
    faceToward(tx);
}

void BaseMonster::arrive(int tx, int ty, double seconds) {
    if (!vo || !canMove()) return;
    vo->moveType = MonsterVO::ARRIVE;
    startLeg(tx, ty, seconds, rt::Ease::quadOut, [this] { send(MonsterViewEvent::ARRIVE_END); });
    faceToward(tx);
}

void BaseMonster::moveTo(int tx, int ty, double seconds) {
    // There is no canMove test here: even a frozen fish moves, and a running moveTo can be given a
    // new target.
    if (!vo) return;
    vo->moveType = MonsterVO::MOVE_TO;
    startLeg(tx, ty, seconds, rt::Ease::quadOut, [this] { send(MonsterViewEvent::MOVE_TO_END); });
    faceToward(tx);
}

void BaseMonster::seek(int tx, int ty) {
    if (!vo || !canMove()) return;
    wanderTo(tx, ty);
}

void BaseMonster::flee(int fromX, int fromY) {
    if (!vo || !canMove()) return;
    // Mirrors the threat through the fish: at x 300 with fromX 260 the target is 340, so a nearer
    // threat gives a shorter leg.
    int tx = int(x() + (x() - fromX)), ty = int(y() + (y() - fromY));
    if (vo->type == MonsterVO::TYPE_BOSS) {
        // A boss driven into a corner stays well inside the field.
        tx = std::clamp(tx, BOSS_FLEE_EDGE, std::max(BOSS_FLEE_EDGE, PassVO::passWidth - BOSS_FLEE_EDGE));
        // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
        // requires: in a field 300 high both are 200.
        ty = std::clamp(ty, BOSS_FLEE_EDGE, std::max(BOSS_FLEE_EDGE, PassVO::passHeight - BOSS_FLEE_EDGE));
    }
    wanderTo(tx, ty);
}

void BaseMonster::setDerection(int d) {
    if (vo) vo->faceDirection = d;
    // The tween is on body, not on the fish, so stopMove and a freeze leave a turn to finish.
    rt::Tween::to(body, TURN_SECONDS, {{"scaleX", d}}, {.delay = TURN_DELAY});
}

// moveType stays as it was, so a fish stopped during moveTo still fails canMove.
void BaseMonster::stopMove() { rt::Tween::killTweensOf(this); }

void BaseMonster::eatUser() {
    eat();
    shakeBody();
}

void BaseMonster::send(const std::string& type) {
    MonsterViewEvent e(type);
    dispatchEvent(e);
}

// --- buffs ---

bool BaseMonster::has(int buffID) const { return vo && vo->buffList.searchItemOf("displayID", buffID) != nullptr; }

std::shared_ptr<BuffVO> BaseMonster::searchBuffOf(int id) {
    return vo ? vo->buffList.searchItemOf("displayID", id) : nullptr;
}

void BaseMonster::addBuffOfVO(const std::shared_ptr<BuffVO>& buff) {
    if (!vo || !buff || searchBuffOf(buff->displayID)) return;
    vo->buffList.proxyArray.push_back(buff);
    applyBuff(*buff);
}

std::shared_ptr<BuffVO> BaseMonster::addBuffOfType(int id) {
    if (!vo) return nullptr;
    // Taking the old buff off first restarts the effect. For FROZEN the undo may start a wanderTo,
    // which applyBuff below kills again.
    removeBuffOfType(id);
    auto buff = std::make_shared<BuffVO>();
    buff->displayID = id;
    // lock() gives null instead of throwing when no shared_ptr owns the fish.
    buff->owner = std::static_pointer_cast<BaseRole>(weak_from_this().lock());
    // onBuffFrame skips -1, so this buff has no timed end.
    buff->buffCdTime = -1;
    vo->buffList.proxyArray.push_back(buff);
    applyBuff(*buff);
    return buff;
}

std::shared_ptr<BuffVO> BaseMonster::removeBuffOfVO(const std::shared_ptr<BuffVO>& buff) {
    if (!vo || !buff) return nullptr;
    auto removed = vo->buffList.removeItem(buff);
    if (removed) undoBuff(*removed);
    return removed;
}

std::shared_ptr<BuffVO> BaseMonster::removeBuffOfType(int id) {
    if (!vo) return nullptr;
    auto removed = vo->buffList.removeItemOf("displayID", id);
    // The buff has left the list by now, and must have: undoBuff calls wanderTo, whose canMove
    // test would still find FROZEN.
    if (removed) undoBuff(*removed);
    return removed;
}

void BaseMonster::clearAllBuffs() {
    if (vo) vo->buffList.proxyArray.clear();
}

void BaseMonster::applyBuff(const BuffVO& buff) {
    if (buff.displayID != FROZEN) return;
    // Stops on the spot: the move it was on ends without its end event.
    rt::Tween::killTweensOf(this);
    if (!_freezeClip) _freezeClip = SymbolSource::makeClip("buffEffect301_mc");
    if (!_freezeClip) return;
    _freezeClip->setAlpha(FREEZE_ALPHA);
    // Dividing by 2.0 keeps the halves: level 3 scales the ice to 1.5.
    _freezeClip->setScale(vo->level / 2.0);
    addChild(_freezeClip);
    _freezeClip->play();
}

void BaseMonster::undoBuff(const BuffVO& buff) {
    if (buff.displayID != FROZEN) return;
    // No duration is passed, so the rest of the path is timed by speed from where the fish
    // stopped. A leg begun by arrive therefore finishes with WANDER_TO_END, not ARRIVE_END.
    wanderTo(vo->endX, vo->endY);
    if (_freezeClip) {
        _freezeClip->gotoAndStop(1);
        _freezeClip->removeFromParent();
    }
}

void BaseMonster::onBuffFrame(FrameManagerEvent&) {
    if (!vo || vo->buffList.proxyArray.empty()) return;
    double now = FrameManager::curTime();
    // At most one buff leaves per game frame.
    auto list = vo->buffList.proxyArray;
    // Walks a copy, since removeBuffOfType edits the record's own list.
    for (const auto& buff : list) {
        if (buff->buffCdTime == -1) continue;
        // A buffCdTime of 5000 with initTime 1000 has 2000 left when now is 4000.
        double left = double(buff->buffCdTime) - (now - double(buff->initTime));
        // Clamped while still a double, because casting a value outside int32_t's range is
        // undefined. The upper bound also covers a clock reading earlier than initTime: the buff
        // then shows its full time.
        buff->buffLeftTime = int32_t(std::clamp(left, double(std::numeric_limits<int32_t>::min()), double(buff->buffCdTime)));
        if (left <= 0) {
            buff->buffLeftTime = 0;
            removeBuffOfType(buff->displayID);
            break;
        }
    }
}

bool BaseMonster::canMove() const {
    return !has(BuffVO::NOT_MOVE) && !has(FROZEN) && !(vo && vo->moveType == MonsterVO::MOVE_TO);
}
bool BaseMonster::canDoSkill() const { return !has(NO_SKILL_CURSE); }
bool BaseMonster::canEated() const { return !has(BuffVO::NOT_BE_EATED) && !has(BuffVO::INVINCIBLE); }
bool BaseMonster::canEat() const { return !has(NO_EAT_CURSE) && !has(BuffVO::NOT_EAT); }

void BaseMonster::removeSelf(bool removeBitmap) {
    BaseRole::removeSelf(removeBitmap);
    // Cleared rather than removed one by one, because undoBuff could start a new wanderTo on a
    // fish that has left. The ice is therefore taken off separately below.
    clearAllBuffs();
    rt::Tween::killTweensOf(this);
    rt::Tween::killTweensOf(body);
    if (_freezeClip) {
        _freezeClip->gotoAndStop(1);
        _freezeClip->removeFromParent();
    }
    if (_expiring) {
        // Lets a later setMonsterVO hook the listener again and keeps the destructor from
        // unhooking twice.
        _expiring = false;
        FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &BaseMonster::onBuffFrame);
    }
}

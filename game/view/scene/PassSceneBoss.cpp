// The boss of a boss level: set-up and entrance, the call queue, the per-frame boss rules (ball,
// calls, sight, bites, hit icons, shells), the call and talk sequences, the defeat, and the boss's
// part of stopping a level and emptying its field.
#include <algorithm>
#include <cmath>

#include "core/ai/AIEvent.h"
#include "core/ai/AIManager.h"
#include "core/ai/CallMovieTip.h"
#include "core/ai/BaseCallAI.h"
#include "core/ai/DropAI.h"
#include "core/base/MyMath.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/core/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/util/LineUtil.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/scene/role/UserView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
// Symbol names. BALL is only a prefix: setupBoss adds the skill id to it.
const std::string BALL = "bossBol", BALL_GLOW = "bossSkillBol_mc", CALL_TIP = "bossThinkTip_mc";
const std::string HIT_ICON = "hitBoss_mc";
// Property keys on the ball and the hit icons. GO marks a ball that has finished growing and may
// home in on the player.
const std::string GO = "go", HP = "hp", SPEED = "speed";
constexpr double CALL_TIP_X = 500, CALL_TIP_Y = 100;
constexpr double ENTRY_OUTSIDE = 500;           // both enter from this far outside the field
constexpr double PLAYER_ENTRY_SECONDS = 1, BOSS_ENTRY_SECONDS = 0.5;
constexpr double START_TALK_ABOVE = 200;
constexpr double STAGE_SECONDS = 0.5;           // to the call or talk spot
constexpr uint32_t CALL_TINT = 0xFF0000;
constexpr double CALL_TINT_AMOUNT = 0.5;
constexpr double BALL_ALPHA = 0.3, BALL_START_SCALE = 10, BALL_GROW_SECONDS = 1, BALL_TURNS = 2080;
constexpr double BALL_EXTRA_MS = 1000;          // its growth comes on top of the homing time
// In order: the distance that counts as a hit, the rotation added each frame, the share of the
// remaining way covered each frame, and the length of the fade when time runs out.
constexpr double BALL_REACH = 20, BALL_TURN = 60, BALL_STEP = 0.2, BALL_FADE_SECONDS = 0.5;
constexpr double SIGHT_INNER = 20;
constexpr double ICON_SCALE = 0.5, ICON_SPEED = 10, ICON_REACH = 100;
constexpr int32_t BEATEN_LEVEL = 1;
constexpr double DEFEAT_GROW_SCALE = 2, DEFEAT_GROW_SECONDS = 1, DEFEAT_MOVE_SECONDS = 0.5;
constexpr double BEATEN_SCALE = 0.3, SHRINK_SECONDS = 1;
constexpr int32_t BEATEN_SPEED = 100, BEATEN_SIGHT = 200;
constexpr int FACE_LEFT = 1, FACE_RIGHT = -1;
}  // namespace

bool PassSceneView::bossLevel() const {
    return passVO && passVO->config && passVO->config->type == TYPE_BOSS_LEVEL;
}

// Shifts a bubble's anchor so that its whole box stays 8 px inside the field. The bounds are
// relative to the anchor: with b.x = -50 and a width of 200 on a field 1024 wide, x is held
// between 58 and 866.
rt::Point PassSceneView::bubbleSpot(double x, double y) const {
    constexpr double MARGIN = 8;
    auto& bubble = ViewManager::movieTalkTipView;
    if (!bubble) return {x, y};
    const rt::Rectangle b = bubble->getBounds(bubble.get());
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    // std::clamp needs an upper bound that is not below the lower one. For a bubble wider than the
    // field the max makes them equal, which pins it to the left margin; y works the same way.
    x = std::clamp(x, MARGIN - b.x, std::max(MARGIN - b.x, W - MARGIN - (b.x + b.width)));
    y = std::clamp(y, MARGIN - b.y, std::max(MARGIN - b.y, H - MARGIN - (b.y + b.height)));
    return {x, y};
}

// --- set-up ------------------------------------------------------------------------------------------

void PassSceneView::setupBoss(int32_t passID) {
    const auto& config = ModelManager::configProxy();
    // Reset before the level type is tested, so an ordinary level does not inherit them from the
    // one before.
    _bossBallLogged = false;
    _netResult = -1;
    if (!bossLevel()) {
        _passBossAIConfig.reset();
        return;
    }
    // 1.
    auto vo = config->buildBossVO(passID);
    if (!vo) {
        rt::trace("createScene: 关卡 " + std::to_string(passID) + " 没有BOSS配置");
        return;
    }
    // Both values come from the level's row, whatever buildBossVO put there.
    vo->totalHP = vo->curHP = passVO->config->bossHP;
    // 2.
    bossView = roleOf<BossView>(vo);
    // The cool-down counts from set-up, so the first ball has to wait for skillCD as well.
    vo->doSkillTime = FrameManager::curTime();
    // 3.
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    vo->curX = int32_t(W / 2), vo->curY = int32_t(H / 2);
    bossView->setX(W / 2), bossView->setY(H / 2);
    bossView->body->setScaleX(vo->faceDirection);
    itemLayer->addChild(bossView);
    if (auto& hud = ViewManager::passScenePanel) hud->initBossHP(vo->totalHP);
    // 4. A skill needs its row and its curse; a row without either throws no ball.
    _bossSkillEffect.reset();
    if (vo->skillID != -1) {
        auto row = config->skillConfigDic.find(vo->skillID);
        // The curse is built here only to learn that it can be; bossBallFlight builds a fresh one
        // for each hit.
        const bool curse = row != config->skillConfigDic.end() && config->buildBuffOfTime(vo->skillID, vo->buffCD);
        _bossSkillEffect = curse ? SymbolSource::makeClip(BALL + std::to_string(vo->skillID)) : nullptr;
        if (!_bossSkillEffect) {
            rt::trace("createScene: BOSS魔法 " + std::to_string(vo->skillID) + " 没有魔法球或诅咒，不放魔法球");
        } else {
            // The glow is made once and then moved into the ball of each later boss. A null
            // _bossSkillEffect is what tells bossBallLaunch to throw nothing.
            if (!_bossSkillBol_mc) _bossSkillBol_mc = SymbolSource::makeClip(BALL_GLOW);
            if (_bossSkillBol_mc) _bossSkillEffect->addChild(_bossSkillBol_mc);
            _bossSkillEffect->setProperty("skillID", vo->skillID);
            _bossSkillEffect->setMouseEnabled(false);
            _bossSkillEffect->setMouseChildren(false);
        }
    } else if (vo->attackView != -1) {
        rt::trace("createScene: BOSS没有魔法却有施法范围，不放魔法球");
    }
    // 5.
    auto row = config->passBossAIConfigDic.find(passID);
    _passBossAIConfig = row == config->passBossAIConfigDic.end() ? nullptr : row->second;
    if (_passBossAIConfig) passVO->bossCallTimeBetween = _passBossAIConfig->callTime;
    // The first call waits one full interval. A callTime of -1 puts this time in the past, which
    // has no effect because buildBossAIArray then queues nothing.
    passVO->bossCallNextTime = FrameManager::curTime() + passVO->bossCallTimeBetween;
}

// Fills the queue that bossCall works through, in the order of the table below. It only appends;
// stopBossLevel empties the queue. With callBone and callBomb set, the calls run bone, bomb, bone,
// bomb, since bossCall puts each used type back at the end.
void PassSceneView::buildBossAIArray() {
    if (!_passBossAIConfig || _passBossAIConfig->callTime == -1) return;
    const ConfigPassBossAIVO& row = *_passBossAIConfig;
    const std::pair<int32_t, int32_t> order[] = {
        {row.callMask, AIManager::CALL_MASK_AI},           {row.callBone, AIManager::CALL_BONE_AI},
        {row.callKingFish, AIManager::CALL_KING_FISH_AI},  {row.callMonster, AIManager::CALL_MONSTER_AI},
        {row.callBomb, AIManager::CALL_BOMB_AI},           {row.callJellyfish, AIManager::CALL_JELLYFISH_AI},
        {row.callDorado, AIManager::CALL_DORADO_AI},
    };
    for (auto [flag, type] : order) {
        if (flag != 1) continue;
        // The type is queued even when no AI object exists for it; its turn then brings only the
        // boss's move and the warning.
        if (auto call = AIManager::callOf(type)) call->setData(sharedAs<PassSceneView>(), _passBossAIConfig);
        _bossAIArray.push_back(type);
    }
}

// Slides both figures in from outside the field, the player to a quarter of the width and the boss
// to three quarters. The player stays locked until the opening talk closes and bossStartTalkEnd
// runs, and only there do the level time and the frame handlers start.
void PassSceneView::bossEntrance() {
    if (!userView || !bossView) return;
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    UserVO& vo = *userView->vo;
    // 1.
    userView->addBuffOfType(BuffVO::NOT_MOVE);
    userView->setX(-ENTRY_OUTSIDE), userView->setY(H / 2);
    vo.curX = int32_t(-ENTRY_OUTSIDE), vo.curY = int32_t(H / 2);
    // The end point is the spot the tween leads to, so the player has no other target when the
    // lock comes off.
    vo.endX = int32_t(W / 4), vo.endY = int32_t(H / 2);
    userView->removeBuffOfType(BuffVO::IS_DIE);
    // 2.
    bossView->setX(W + ENTRY_OUTSIDE), bossView->setY(H / 2);
    bossView->setDerection(FACE_LEFT);
    // 3., 4.
    rt::Tween::to(userView, PLAYER_ENTRY_SECONDS, {{"x", W / 4}}, {.ease = rt::Ease::backOut});
    std::weak_ptr<BossView> boss = bossView;
    rt::Tween::to(bossView, BOSS_ENTRY_SECONDS, {{"x", 3 * W / 4}},
                  {.onComplete = [this, boss] {
                       auto b = boss.lock();
                       // The level may have ended or changed its boss during the half second, and
                       // such a late arrival must not open a talk.
                       if (!b || b != bossView || !_levelRunning || !userView) return;
                       userView->addBuffOfType(BuffVO::NOT_DO_SKILL);
                       auto& bubble = ViewManager::movieTalkTipView;
                       if (!bubble) return;
                       bubble->addEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossStartTalkEnd);
                       const rt::Point at = bubbleSpot(b->x(), b->y() - START_TALK_ABOVE);
                       bubble->showTip(this, b->vo->startTalk.value_or(""), int(at.x), int(at.y), MovieTalkTipView::CLICK);
                   },
                   .owner = this});
}

// Play begins here. The handler takes itself off first, because the same bubble serves the later
// talks and their COMPLETE would otherwise start the level again.
void PassSceneView::bossStartTalkEnd(rt::Event&) {
    if (auto& bubble = ViewManager::movieTalkTipView)
        bubble->removeEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossStartTalkEnd);
    if (!_levelRunning || !userView || !bossView) return;
    userView->removeBuffOfType(BuffVO::NOT_MOVE);
    userView->removeBuffOfType(BuffVO::NOT_DO_SKILL);
    bossView->wander();
    // Entrance and talk are over by now, so they do not count in the level time.
    passVO->startTime = FrameManager::curTime();
    if (AIManager::dropAI) AIManager::dropAI->startAI();
    _lineUtil->startDraw(sharedAs<PassSceneView>());
    showMonsterKind(0);
    auto& clock = FrameManager::instance();
    // Hooked last, so that the first frame finds the boss, the drops and the first monsters
    // already started.
    clock->addEventListener(FrameManagerEvent::ON_FRAME, this, &PassSceneView::enterFrameHandler);
    clock->addEventListener(FrameManagerEvent::ON_FRAME, this, &PassSceneView::enterFrameCreateMonster);
}

// --- the rules of each frame -------------------------------------------------------------------------

// Each step ends the frame's play when the one before ended the level or stopped the clock.
void PassSceneView::bossRules() {
    if (!bossView || !bossView->vo || !userView || !userView->vo) return;
    // Reads the members afresh on each use, since a step can end the level or let go of a view.
    // The reference below is used only while this holds.
    auto live = [this] { return _levelRunning && FrameManager::running() && bossView && userView; };
    MonsterVO& boss = *bossView->vo;
    // Measured once, before anything moves in this frame; it serves both the ball's range and the
    // boss's sight.
    const double d = MyMath::getDistance(bossView->x(), bossView->y(), userView->x(), userView->y());
    // 1., 2.
    bossBallLaunch(d);
    bossBallFlight();
    if (!live()) return;
    // 3.
    bossCall();
    if (!live()) return;
    // 4.
    if (boss.monsterView != -1 && SIGHT_INNER < d && d < boss.monsterView) {
        // The boss flees from a player whose eatLevel is at least its own level and hunts a weaker
        // one. With a sight of 300 it reacts at 150 px, but at 15 or at 300 it gets no new order
        // and keeps its course.
        if (userView->vo->eatLevel >= boss.level) bossView->flee(int(userView->x()), int(userView->y()));
        else bossView->seek(int(userView->x()), int(userView->y()));
    }
    // 5.
    if (bossView->canTouch() && userView->canTouch() && bossView->hit->hitTestObject(*userView->body, itemLayer.get()) && bossView->canEat())
        userBeEated(bossView);
    if (!live()) return;
    // 6.
    beatenBossBite();
    if (!live()) return;
    // 7., 8.
    moveHitIcons();
    if (!live()) return;
    moveBossCoins();
}

// Throws a ball when the boss is NORMAL, both sides' buffs allow it, the player is nearer than
// attackView and the cool-down is over. d is the distance bossRules measured.
void PassSceneView::bossBallLaunch(double d) {
    MonsterVO& boss = *bossView->vo;
    if (!_bossSkillEffect || boss.attackView == -1 || bossView->state != BossView::NORMAL) return;
    // With a skillCD of 5000 and the last throw at 10000, a time of 15000 is still too early; the
    // next millisecond is not.
    const double now = FrameManager::curTime();
    if (!userView->canBeSkill() || !bossView->canDoSkill() || d >= boss.attackView || now - boss.doSkillTime <= boss.skillCD)
        return;
    SoundManager::playDoSkill2();
    // Kept in bossCurSkillVO until the ball lands, when bossBallFlight takes the curse's id and
    // its buffOnly from it.
    auto skill = std::make_shared<SkillVO>();
    skill->displayID = boss.skillID;
    const auto& config = ModelManager::configProxy();
    if (auto row = config->skillConfigDic.find(boss.skillID); row != config->skillConfigDic.end()) skill->config = row->second;
    boss.doSkillTime = now;
    boss.bossCurSkillVO = skill;
    auto& ball = _bossSkillEffect;
    rt::Tween::killTweensOf(ball);  // one clip: a new throw takes over a ball still on the field
    ball->setAlpha(BALL_ALPHA);
    // A skillBolTime of 3000 gives 4000 ms from createTime; about 1000 of them pass in growing and
    // 3000 are left for the chase.
    ball->setProperty("lastTime", double(boss.skillBolTime) + BALL_EXTRA_MS);
    ball->setProperty("createTime", now);
    itemLayer->addChild(ball);
    ball->play();
    ball->setScaleX(BALL_START_SCALE), ball->setScaleY(BALL_START_SCALE);
    ball->setX(bossView->x()), ball->setY(bossView->y());
    // While GO is false bossBallFlight leaves the ball alone, and the tween's updates hold it on
    // the moving boss. The end of the growth sets GO and so releases it.
    ball->setProperty(GO, false);
    // The callbacks hold the boss weakly and the ball by plain pointer, so they keep neither
    // alive.
    std::weak_ptr<BossView> weakBoss = bossView;
    rt::MovieClip* raw = ball.get();
    rt::Tween::to(ball, BALL_GROW_SECONDS, {{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", BALL_TURNS}},
                  {.ease = rt::Ease::backOut,
                   .onUpdate = [weakBoss, raw] {
                       if (auto b = weakBoss.lock()) raw->setX(b->x()), raw->setY(b->y());
                   },
                   .onComplete = [weakBoss, raw] {
                       if (weakBoss.lock()) raw->setProperty(GO, true);
                   }});
}

// Moves a released ball one step, or ends it by a hit or by lack of time. Each step covers a fifth
// of the way left: from 100 px off a still player it goes to 80, then 64, and the eighth step
// brings it to about 17, inside BALL_REACH, so the next call counts a hit.
void PassSceneView::bossBallFlight() {
    auto ball = _bossSkillEffect;
    if (!ball || !ball->propertyOr<bool>(GO, false)) return;
    const double px = userView->x(), py = userView->y();
    const double d = MyMath::getDistance(ball->x(), ball->y(), px, py);
    const double now = FrameManager::curTime();
    if (d > BALL_REACH) {
        if (now - ball->propertyOr<double>("createTime", now) < ball->propertyOr<double>("lastTime", 0)) {
            ball->setRotation(ball->rotation() + BALL_TURN);
            ball->setX(ball->x() + (px - ball->x()) * BALL_STEP);
            ball->setY(ball->y() + (py - ball->y()) * BALL_STEP);
        } else if (ball->alpha() >= 1) {
            // With GO off, later frames return at the top: the fade is started once, and a fading
            // ball can no longer hit.
            ball->setProperty(GO, false);
            rt::MovieClip* raw = ball.get();
            rt::Tween::to(ball, BALL_FADE_SECONDS, {{"alpha", 0}, {"scaleX", 0}, {"scaleY", 0}},
                          {.onComplete = [raw] { raw->removeFromParent(); }});
        }
        return;
    }
    // A hit. The ball is taken off the field before the curse is looked up, so the early returns
    // below still leave it finished.
    SoundManager::playBossSkillBol();
    ball->setProperty(GO, false);
    rt::Tween::killTweensOf(ball);
    ball->stop();
    ball->removeFromParent();
    userView->beHit();
    MonsterVO& boss = *bossView->vo;
    if (!boss.bossCurSkillVO) return;
    // Built anew for each hit, because the player and the tip row are both handed this same
    // object.
    auto curse = ModelManager::configProxy()->buildBuffOfTime(boss.bossCurSkillVO->displayID, boss.buffCD);
    if (!curse) return;
    curse->hasIcon = true;
    curse->buffType = 0;
    if (boss.bossCurSkillVO->config) curse->buffOnly = boss.bossCurSkillVO->config->buffOnly;
    userView->addBuffOfVO(curse);
    if (auto& row = ViewManager::buffTipPanel) row->addBuff(curse);
}

// Takes the ball off the field in whatever phase it is and keeps the clip for the next throw. The
// tweens must be killed, since the end of the growth would set GO on a detached ball and
// bossBallFlight would then chase the player with it.
void PassSceneView::cancelBossBall() {
    if (!_bossSkillEffect) return;
    rt::Tween::killTweensOf(_bossSkillEffect);
    _bossSkillEffect->setProperty(GO, false);
    _bossSkillEffect->removeFromParent();
}

void PassSceneView::bossCall() {
    // Only a NORMAL boss calls, so the calls end with its defeat even if the queue still has
    // entries.
    if (_bossAIArray.empty() || FrameManager::curTime() <= passVO->bossCallNextTime || bossView->state != BossView::NORMAL)
        return;
    SoundManager::playBossCallWarn();
    const int32_t type = _bossAIArray.front();
    _bossAIArray.erase(_bossAIArray.begin());
    // Read in bossCallMoveEnd, once the boss has arrived, to choose what the warning shows.
    bossView->vo->bossCallType = type;
    bossToCallPosition();
    if (auto call = AIManager::callOf(type)) {
        call->startAI();
        call->addEventListener(AIEvent::AI_END, this, &PassSceneView::AIEndHandler);
    }
    _bossAIArray.push_back(type);
    // Counted from the start of this call, so the boss's move and the warning use up part of the
    // interval.
    passVO->bossCallNextTime = FrameManager::curTime() + passVO->bossCallTimeBetween;
}

// Serves one call only. It takes itself off the AI that sent the event, and the next turn of that
// type adds it again.
void PassSceneView::AIEndHandler(rt::Event& e) {
    if (auto* call = e.currentTarget())
        call->removeEventListener(AIEvent::AI_END, this, &PassSceneView::AIEndHandler);
}

// A bite on the boss travels as an icon. It carries the fish's score in HP, and the boss loses
// that amount only when moveHitIcons brings the icon to it.
void PassSceneView::makeHitIcon(const MonsterView& fish) {
    auto icon = SymbolSource::make(HIT_ICON);
    if (!icon) return;
    icon->setX(fish.x()), icon->setY(fish.y());
    icon->setScaleX(ICON_SCALE), icon->setScaleY(ICON_SCALE);
    icon->setProperty(HP, fish.vo->score);
    icon->setProperty(SPEED, ICON_SPEED);
    itemLayer->addChild(icon);
    hitIconArray->proxyArray.push_back(icon);
    SoundManager::playHitBol();
}

void PassSceneView::moveHitIcons() {
    // A copy, because icons that arrive are taken out of the live array inside the loop.
    const std::vector<std::shared_ptr<rt::DisplayObject>> icons = hitIconArray->proxyArray;
    for (const auto& icon : icons) {
        if (!bossView || !bossView->vo) return;
        const double bx = bossView->x(), by = bossView->y();
        // This is a divisor, so a smaller value is faster: 10 covers a tenth of the remaining way
        // each frame. The floor of 1 rules out a division by zero and a jump past the boss.
        const double speed = std::max(1.0, icon->propertyOr<double>(SPEED, ICON_SPEED));
        icon->setX(icon->x() + (bx - icon->x()) / speed);
        icon->setY(icon->y() + (by - icon->y()) / speed);
        // A mirrored icon points the other way, so its angle is measured from the boss back to the
        // icon.
        icon->setRotation(icon->scaleX() > 0 ? MyMath::getAngle(icon->x(), icon->y(), bx, by)
                                             : MyMath::getAngle(bx, by, icon->x(), icon->y()));
        // From 500 px off a still boss an icon needs sixteen frames to come within 100.
        if (MyMath::getDistance(icon->x(), icon->y(), bx, by) >= ICON_REACH) continue;
        MonsterVO& boss = *bossView->vo;
        const int32_t hp = icon->propertyOr<int32_t>(HP, 0);
        bossView->beHit();
        boss.curHP -= hp;
        bossView->setHP(hp);
        icon->removeFromParent();
        hitIconArray->removeItem(icon);
        if (auto& hud = ViewManager::passScenePanel) hud->setBossHP(boss.curHP, boss.totalHP);
        // The fight ends at bossDropCoinHP, which need not be zero. The test for NORMAL lets the
        // defeat run once; icons that arrive afterwards only lower curHP.
        if (boss.curHP <= passVO->config->bossDropCoinHP && bossView->state == BossView::NORMAL) bossDefeat();
    }
}

// --- the call and the talk ---------------------------------------------------------------------------

void PassSceneView::bossToCallPosition() {
    if (!bossView) return;
    // These two bans and the tint last until endBossCall lifts them, so the boss neither bites nor
    // throws during the call.
    bossView->addBuffOfType(BuffVO::NOT_EAT);
    bossView->addBuffOfType(BuffVO::NOT_DO_SKILL);
    bossView->setTint(CALL_TINT, CALL_TINT_AMOUNT);
    // The call goes on by events: arrival runs bossCallMoveEnd, which shows the warning, and the
    // end of that movie runs endBossCall.
    bossView->addEventListener(MonsterViewEvent::MOVE_TO_END, this, &PassSceneView::bossCallMoveEnd);
    bossView->moveTo(int(3 * PassVO::passWidth / 4), int(PassVO::passHeight / 2), STAGE_SECONDS);
}

void PassSceneView::bossCallMoveEnd(rt::Event&) {
    if (!bossView) return;
    // Talk moves end with the same event, so a listener left here would show a call warning at the
    // next talk.
    bossView->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &PassSceneView::bossCallMoveEnd);
    bossView->setDerection(FACE_LEFT);
    // The clip and its movie are made at the first call and used again for the later ones.
    if (!_bossCallTip_mc) {
        _bossCallTip_mc = SymbolSource::makeClip(CALL_TIP);
        if (_bossCallTip_mc) _bossCallTip_mc->setMouseEnabled(false), _bossCallTip_mc->setMouseChildren(false);
    }
    if (!_bossCallTipMovie_mc) _bossCallTipMovie_mc = std::make_shared<CallMovieTip>();
    if (_bossCallTip_mc) {
        _bossCallTip_mc->setX(CALL_TIP_X), _bossCallTip_mc->setY(CALL_TIP_Y);
        addChild(_bossCallTip_mc);
        // A reused clip stands where the last warning stopped it, so it is sent back to its first
        // frame.
        _bossCallTip_mc->gotoAndPlay(1);
        if (auto box = _bossCallTip_mc->getChildByNameAs<rt::DisplayObjectContainer>("movie_mc")) box->addChild(_bossCallTipMovie_mc);
    }
    _bossCallTipMovie_mc->addEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossCallComplete);
    _bossCallTipMovie_mc->showMovie(bossView->vo->bossCallType);
}

void PassSceneView::bossCallComplete(rt::Event&) { endBossCall(); }

// Closes a call, either when the warning movie completes or early from bossDefeat. The boss is
// given back its bite and skill before BOSS_CALL_END goes out, so listeners meet it in its usual
// state.
void PassSceneView::endBossCall() {
    if (_bossCallTipMovie_mc) {
        _bossCallTipMovie_mc->removeEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossCallComplete);
        _bossCallTipMovie_mc->stop();
        _bossCallTipMovie_mc->removeFromParent();
    }
    if (_bossCallTip_mc) {
        _bossCallTip_mc->stop();
        _bossCallTip_mc->removeFromParent();
    }
    if (!bossView) return;
    bossView->removeBuffOfType(BuffVO::NOT_EAT);
    bossView->removeBuffOfType(BuffVO::NOT_DO_SKILL);
    bossView->setTint(CALL_TINT, 0);
    MonsterViewEvent e(MonsterViewEvent::BOSS_CALL_END);
    bossView->dispatchEvent(e);
}

// Sends the boss to its talk spot and has it speak there. Arrival runs bossTalkMoveEnd, the
// bubble's COMPLETE runs bossTalkComplete, and that one lifts the bans set here and sends
// BOSS_TALK_END.
void PassSceneView::bossToTalkPosition(const std::string& msg) {
    if (!bossView || !userView) return;
    userView->addBuffOfType(BuffVO::NOT_DO_SKILL);
    bossView->addBuffOfType(BuffVO::NOT_EAT);
    bossView->addBuffOfType(BuffVO::NOT_DO_SKILL);
    // Held until the boss arrives, when bossTalkMoveEnd gives it to the bubble.
    bossView->vo->bossTalkMsg = msg;
    bossView->addEventListener(MonsterViewEvent::MOVE_TO_END, this, &PassSceneView::bossTalkMoveEnd);
    bossView->moveTo(int(3 * PassVO::passWidth / 4), int(PassVO::passHeight / 2), STAGE_SECONDS);
}

void PassSceneView::bossTalkMoveEnd(rt::Event&) {
    if (!bossView) return;
    bossView->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &PassSceneView::bossTalkMoveEnd);
    bossView->setDerection(FACE_LEFT);
    auto& bubble = ViewManager::movieTalkTipView;
    if (!bubble) return;
    bubble->addEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossTalkComplete);
    // The bubble is wanted a quarter of the boss's height above its position; bubbleSpot moves it
    // if it would leave the field.
    const rt::Point at = bubbleSpot(bossView->x(), int(bossView->y() - bossView->height() / 4));
    bubble->showTip(this, bossView->vo->bossTalkMsg.value_or(""), int(at.x), int(at.y), MovieTalkTipView::AUTO);
}

void PassSceneView::bossTalkComplete(rt::Event&) {
    if (auto& bubble = ViewManager::movieTalkTipView)
        bubble->removeEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossTalkComplete);
    if (!bossView || !userView) return;
    bossView->removeBuffOfType(BuffVO::NOT_EAT);
    bossView->removeBuffOfType(BuffVO::NOT_DO_SKILL);
    bossView->vo->moveType = MonsterVO::WANDER_TO;
    bossView->wanderTo(int(userView->x()), int(userView->y()));
    // Sent after the walk has been ordered. Following a defeat, bossEndTalkEnd answers it with a
    // wanderTo of its own, which then takes the place of the one above.
    MonsterViewEvent e(MonsterViewEvent::BOSS_TALK_END);
    bossView->dispatchEvent(e);
    userView->removeBuffOfType(BuffVO::NOT_DO_SKILL);
}

// --- the defeat --------------------------------------------------------------------------------------

void PassSceneView::bossDefeat() {
    // Turns the hunt around. Whatever the boss had under way is cancelled, the player is raised to
    // eatLevel 3 and moved to the left, and the boss shrinks, gives its end talk and is then
    // released as weak prey.
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    // 1.
    cancelBossBall();
    // 2. The warning ends as it would by itself; before it shows, the tint of the move goes all the same.
    if (_bossCallTip_mc && _bossCallTip_mc->parent()) endBossCall();
    bossView->setTint(CALL_TINT, 0);
    // 3.
    bossView->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &PassSceneView::bossCallMoveEnd);
    // A move already under way may still arrive; with its handlers gone it opens neither a warning
    // nor a talk.
    bossView->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &PassSceneView::bossTalkMoveEnd);
    bossView->removeEventListener(MonsterViewEvent::BOSS_TALK_END, this, &PassSceneView::bossEndTalkEnd);
    // 4.
    AIManager::removeAll();
    // 5.
    removeAllItem(false);
    // 6.
    if (userView && userView->vo) {
        UserVO& player = *userView->vo;
        // Above BEATEN_LEVEL, so from now on bossRules makes the boss flee from the player.
        player.eatLevel = 3;
        userView->clearDebuffs();
        SoundManager::playBodyChange();
        std::weak_ptr<UserView> weakPlayer = userView;
        // Copied now, because the callback runs a second later and holds no boss to ask.
        const std::string file = bossView->vo->file.value_or("");
        rt::Tween::to(userView, DEFEAT_GROW_SECONDS, {{"scaleX", DEFEAT_GROW_SCALE}, {"scaleY", DEFEAT_GROW_SCALE}},
                      {.onComplete = [weakPlayer, file] {
                           auto p = weakPlayer.lock();
                           if (!p || !p->vo) return;
                           // The growth to twice the size is only passing: the scale returns to 1
                           // before init sets the player up again.
                           p->setScaleX(1), p->setScaleY(1);
                           p->init(p->vo->userFileURL.value_or(""), 3);
                           p->showEatMonsterTip(file);
                       }});
        // The player's own movement would pull against the tween that takes it to its place.
        userView->stopMove();
        // It faces the way it will travel: left when it stands to the right of W / 4, otherwise
        // right.
        userView->setDerection(userView->x() > W / 4 ? FACE_LEFT : FACE_RIGHT);
        player.endX = int32_t(W / 4), player.endY = int32_t(H / 2);
        std::weak_ptr<BossView> weakBoss = bossView;
        rt::Tween::to(userView, DEFEAT_MOVE_SECONDS, {{"x", W / 4}, {"y", H / 2}},
                      {.onComplete = [weakPlayer, weakBoss] {
                           if (auto p = weakPlayer.lock()) p->setDerection(FACE_RIGHT);
                           if (auto b = weakBoss.lock()) b->setDerection(FACE_LEFT);
                       }});
    }
    // 7.
    bossView->addBuffOfType(BuffVO::INVINCIBLE);
    bossView->vo->level = BEATEN_LEVEL;
    // Launching a ball, calling and a second defeat all ask for NORMAL, so this one value shuts
    // off the three of them.
    bossView->state = BossView::FAIL;
    std::weak_ptr<BossView> weakBoss = bossView;
    rt::Tween::to(bossView, SHRINK_SECONDS, {{"scaleX", BEATEN_SCALE}, {"scaleY", BEATEN_SCALE}},
                  {.onComplete = [this, weakBoss] {
                       auto b = weakBoss.lock();
                       if (!b || b != bossView || !_levelRunning) return;
                       // Icons that landed during the shrinking may have pushed the HP further
                       // down; the boss starts its last phase at exactly the threshold.
                       b->vo->curHP = passVO->config->bossDropCoinHP;
                       // Added only now, so that the end of an earlier talk is not taken for the
                       // end of this one.
                       b->addEventListener(MonsterViewEvent::BOSS_TALK_END, this, &PassSceneView::bossEndTalkEnd);
                       bossToTalkPosition(b->vo->endTalk.value_or(""));
                   },
                   .owner = this});
    // 8.
    passVO->endTime = FrameManager::curTime();
    _outcome.defeatFrame = int32_t(FrameManager::enterFrameTimes());
}

// Lets play go on after the end talk. The player may move again, and the boss takes the speed and
// sight of a beaten one and heads for the right edge. INVINCIBLE goes last, when it is already on
// its way.
void PassSceneView::bossEndTalkEnd(rt::Event&) {
    if (!bossView) return;
    bossView->removeEventListener(MonsterViewEvent::BOSS_TALK_END, this, &PassSceneView::bossEndTalkEnd);
    if (userView) userView->startMove();
    bossView->vo->speed = BEATEN_SPEED;
    bossView->vo->monsterView = BEATEN_SIGHT;
    bossView->wanderTo(PassVO::passWidth, int(bossView->y()));
    bossView->removeBuffOfType(BuffVO::INVINCIBLE);
}

// --- stopping and emptying ---------------------------------------------------------------------------

void PassSceneView::stopBossLevel() {
    // Ends what is running and unhooks the handlers; the boss and the warning clips stay on the
    // field until removeBossItems.
    AIManager::removeAll();
    _bossAIArray.clear();
    cancelBossBall();
    // A warning, a move or a talk under way can still finish after this, and its handler would
    // then act on a stopped level.
    if (_bossCallTipMovie_mc)
        _bossCallTipMovie_mc->removeEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossCallComplete);
    if (bossView) {
        bossView->removeEventListener(MonsterViewEvent::BOSS_TALK_END, this, &PassSceneView::bossEndTalkEnd);
        bossView->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &PassSceneView::bossCallMoveEnd);
        bossView->removeEventListener(MonsterViewEvent::MOVE_TO_END, this, &PassSceneView::bossTalkMoveEnd);
    }
    // The bubble belongs to ViewManager, not to the level, so it could still call back once the
    // level is over.
    if (auto& bubble = ViewManager::movieTalkTipView) {
        bubble->removeEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossStartTalkEnd);
        bubble->removeEventListener(rt::Event::COMPLETE, this, &PassSceneView::bossTalkComplete);
    }
    removeCatchListeners();
    closeCatchPanel();
    miniButtonLocked = false;
}

void PassSceneView::removeBossItems() {
    if (bossView) {
        // Saved first, because the remaining HP is lost to the outcome once the boss is let go.
        if (bossView->vo) _outcome.bossHP = bossView->vo->curHP;
        // The tweens end before the view is removed, so none of them goes on changing a boss that
        // has left the field.
        rt::Tween::killTweensOf(bossView);
        bossView->removeSelf();
        bossView.reset();
    }
    if (_bossCallTip_mc && _bossCallTip_mc->parent()) {
        _bossCallTip_mc->stop();
        _bossCallTip_mc->removeFromParent();
    }
    if (_bossCallTipMovie_mc) {
        _bossCallTipMovie_mc->stop();
        _bossCallTipMovie_mc->removeFromParent();
        // The movie object is kept for the next boss level, so it is emptied here and not only
        // detached.
        _bossCallTipMovie_mc->clear();
    }
    clearItems(*hitIconArray);
    clearItems(_eatBossCoinArray);
}

// Ends each item's tweens before detaching it, so that no tween goes on moving something off the
// field.
void PassSceneView::clearItems(MyArray<rt::DisplayObject>& list) {
    for (auto& item : list.takeAll()) {
        rt::Tween::killTweensOf(item);
        item->removeFromParent();
    }
}

// The two figures are treated differently: _npc_mc is only detached and can be shown again, while
// _npcBoss is let go of. An _npc_mc that is not in the tree is passed over, its tweens included.
void PassSceneView::removeStoryFigures() {
    if (_npc_mc && _npc_mc->parent()) {
        rt::Tween::killTweensOf(_npc_mc);
        _npc_mc->removeFromParent();
    }
    if (_npcBoss) {
        rt::Tween::killTweensOf(_npcBoss);
        _npcBoss->removeSelf();
        _npcBoss.reset();
    }
}

// The level scene's field rules: magic teaching, shoal waves, the walk over the fish (sight, eating,
// bites), the countdown; eating, growth and the change to the top body level.
#include <cmath>
#include <numbers>

#include "core/ai/AIManager.h"
#include "core/ai/DropAI.h"
#include "core/base/MyMath.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "view/scene/PassSceneRules.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
// Measured from passVO->startTime on the FrameManager clock, so teaching begins 9.5 seconds into
// the level.
constexpr double TEACH_AFTER_MS = 9500;
constexpr double TEACH_SKILL_RATE = 0.05;
constexpr int32_t TEACH_SKILL_BUBBLES = 20;
// Pairs a level with the skill it teaches; skillID is matched against the displayID of the
// player's skills.
struct Teaching {
    int32_t passID, skillID;
};
constexpr Teaching TEACHINGS[] = {{1, 101}, {3, 102}};

constexpr int32_t WAVE_EXTRA = 3;          // a wave has 0, 1 or 2 fish more than its row says
constexpr double WAVE_SPREAD = 50;         // the fish start within this of the wave's point
constexpr double WAVE_DRIFT = 100;         // and end up to this much higher or lower
constexpr int32_t WAVE_SPEED_EXTRA = 50;
constexpr int32_t OUTSIDE = 200;

constexpr double SIGHT_INNER = 20;         // closer than this a fish is left to its own move
constexpr double MOUTH_JITTER = 20;

constexpr int32_t FOLLOW_SIGHT = 200;      // level-3 fish flee fast from a level-3 player
constexpr int32_t FOLLOW_SPEED = 300;

constexpr int32_t BLINK_STEPS = 20;        // flashTimes counts to here, one step every second frame
constexpr int32_t BLINK_END = 10;
constexpr double BLINK_REST = 0.3;         // the tint that stays at the top body level
constexpr uint32_t GIRL_TINT = 0xFFFF00, BOY_TINT = 0xFF0000;
const std::string CHANGE_BIG_MUSIC = "sound/passMap/changeBig.mp3";
}  // namespace

// A bite, a bomb or a dialog can stop the clock mid-frame: the frame's play ends there.
void PassSceneView::enterFrameHandler(FrameManagerEvent&) {
    if (!_levelRunning || !FrameManager::running()) return;
    teachMagic();
    // A wave due while the boss is not fighting skips the rest of the frame.
    if (bossLevel() && passVO->groupMonsterID != -1 &&
        PassSceneRules::waveDue(uint32_t(FrameManager::enterFrameTimes()), passVO->config->makeGroupMonsterTime) &&
        (!bossView || bossView->state != BossView::NORMAL))
        return;
    makeGroupWave();
    walkMonsters();
    if (bossLevel() && _levelRunning && FrameManager::running()) bossRules();
    // The countdown runs last and only if the level is still on, so a win by a bite in the frame
    // where time runs out counts as a win.
    if (_levelRunning && FrameManager::running()) countDownTimerHandler();
}

void PassSceneView::teachMagic() {
    // Past this time the body runs again on every frame. That does no harm, as it sets the same
    // two values each time.
    if (FrameManager::curTime() - passVO->startTime <= TEACH_AFTER_MS || !userView || !userView->vo) return;
    for (const Teaching& t : TEACHINGS) {
        if (passVO->itemID != t.passID) continue;
        auto skill = userView->vo->skillList.searchItemOf("displayID", t.skillID);
        // Teaching applies only while the skill is in the player's list at level 0; any other
        // level leaves the drop rate and the bubble limit alone.
        if (!skill || skill->level != 0) continue;
        if (AIManager::dropAI) AIManager::dropAI->setMakeSkillRate(TEACH_SKILL_RATE);
        userView->vo->passGetSkillNumMax = TEACH_SKILL_BUBBLES;
    }
}

// Releases one shoal when the frame count says a wave is due. The fish share a start area and a
// side, but each has its own end point and speed. A groupMonsterID of -1 means the level has no
// waves.
void PassSceneView::makeGroupWave() {
    const ConfigPassVO& row = *passVO->config;
    if (passVO->groupMonsterID == -1 || !PassSceneRules::waveDue(uint32_t(FrameManager::enterFrameTimes()),
                                                                  row.makeGroupMonsterTime))
        return;
    const double W = PassVO::passWidth;
    const int32_t count = passVO->groupMonsterNum + int32_t(WAVE_EXTRA * rt::random());
    const rt::Point p = makeMonsterInitPoint();
    // The side is settled once from the common point, before the spread, so the whole shoal swims
    // the same way even if single fish start a little off.
    const bool fromLeft = p.x < 0;
    showWaveArrow(p);
    ++_outcome.waves;
    const auto& config = ModelManager::configProxy();
    for (int32_t i = 0; i < count; ++i) {
        auto vo = config->buildMonsterVO(passVO->groupMonsterID);
        // A missing record ends the wave at this fish; the arrow and the wave count have already
        // been given.
        if (!vo) return;
        const double turn = 2 * std::numbers::pi;
        // Each axis draws its own angle, so a fish starts up to 50 from the point along x and,
        // independently, up to 50 along y.
        vo->curX = int32_t(p.x + WAVE_SPREAD * std::cos(turn * rt::random()));
        vo->curY = int32_t(p.y + WAVE_SPREAD * std::sin(turn * rt::random()));
        // The end lies beyond the opposite edge. With a field 2000 wide, a shoal from the left
        // ends at 2150 to 2250, one from the right at -150 to -250.
        vo->groupEndX = fromLeft ? int32_t(W + OUTSIDE + WAVE_SPREAD * std::cos(turn * rt::random()))
                                 : int32_t(-OUTSIDE - WAVE_SPREAD * std::cos(turn * rt::random()));
        vo->groupEndY = int32_t(vo->curY + WAVE_DRIFT * std::sin(turn * rt::random()));
        // Up to 49 is added to the speed, so the shoal stretches out as it swims.
        vo->speed += int32_t(WAVE_SPEED_EXTRA * rt::random());
        createMonsterView(vo);
    }
}

// The walk visits the fish listed when it began; a fish gone meanwhile is skipped, and fish added
// during it wait for the next frame.
void PassSceneView::walkMonsters() {
    if (!userView || !userView->vo) return;
    // The copy holds its own references, so a fish removed during the walk stays alive until the
    // walk is over and the references taken below remain valid.
    const std::vector<std::shared_ptr<MonsterView>> listed = monsterArray->proxyArray;
    UserVO& player = *userView->vo;
    for (const auto& fish : listed) {
        // A bite can win the level or open a panel that stops the clock, so this is tested before
        // each fish and not just once.
        if (!_levelRunning || !FrameManager::running()) return;
        const auto& list = monsterArray->proxyArray;
        if (std::find(list.begin(), list.end(), fish) == list.end()) continue;
        MonsterVO& vo = *fish->vo;
        // The player's position is read anew for each fish, because an earlier bite in the same
        // walk may have moved it to DIE_X.
        const double px = userView->x(), py = userView->y();
        const double d = MyMath::getDistance(fish->x(), fish->y(), px, py);
        // a. sight
        if (vo.monsterView != -1 && SIGHT_INNER < d && d < vo.monsterView) {
            // An equal level already makes the fish flee: a level 2 player scares level 1 and 2
            // fish, while a level 3 fish comes for it. With a sight of 200, a fish at distance 150
            // reacts, but one at 15 or at 200 does not.
            if (player.eatLevel >= vo.level) fish->flee(int32_t(px), int32_t(py));
            else fish->seek(int32_t(px), int32_t(py));
        }
        // Sight is handled before this test, so a fish that cannot be touched still flees or
        // seeks; only eating and biting are skipped.
        if (!userView->canTouch() || !fish->canTouch()) continue;
        // b. the player eats
        if (player.eatLevel >= vo.level && userView->hit->hitTestObject(*fish->body, itemLayer.get()) && fish->canEated() &&
            userView->canEat()) {
            // The player's own part comes first, since userEatMonster may end the level and empty
            // the field.
            userView->eatMonster(vo.level);
            userEatMonster(fish);
            if (auto mouth = userView->mouthLocalPoint())
                showQuickHitMovie(int32_t(mouth->x + MOUTH_JITTER * rt::random()),
                                  int32_t(mouth->y + MOUTH_JITTER * rt::random()));
            // An eaten fish is gone from the list and must not go on to the bite test below.
            continue;
        }
        // c. the fish bites
        if (fish->hit->hitTestObject(*userView->hit, itemLayer.get()) && fish->canEat()) userBeEated(fish);
    }
}

void PassSceneView::countDownTimerHandler() {
    const ConfigPassVO& row = *passVO->config;
    // endTime stays at -1 until the boss is defeated. From then on the time is frozen, so what
    // follows the defeat cannot run into a timeout.
    if (row.type == TYPE_BOSS_LEVEL && passVO->endTime != -1) return;
    const double elapsed = FrameManager::curTime() - passVO->startTime;
    auto& hud = ViewManager::passScenePanel;
    // maxTime is in seconds and the clock in milliseconds: a row of 120 gives 120000, and an
    // elapsed time of exactly 120000 is already a timeout.
    if (elapsed < row.maxTime * 1000.0) {
        const int32_t left = PassSceneRules::secondsLeft(row.maxTime, elapsed);
        if (hud) hud->setTime(left);
        // The volume depends on the seconds left and on the frame number; zero means no warning is
        // due in this frame.
        const double volume = PassSceneRules::timeWarningVolume(left, uint32_t(FrameManager::enterFrameTimes()));
        if (volume > 0) {
            SoundManager::playTimeWarningSound(volume);
            if (hud) hud->setTimeWarning(left);
        }
        return;
    }
    passTimeOut();
}

// --- eating ------------------------------------------------------------------------------------------

void PassSceneView::userEatMonster(const std::shared_ptr<MonsterView>& m) {
    // The steps below handle one eaten fish: count it, score it and perhaps grow or win, replace
    // it, then remove it. Two paths leave early, and each has to see that the fish still
    // disappears.
    if (!m || !userView || !userView->vo) return;
    UserVO& player = *userView->vo;
    // 1.
    player.combo += 1;
    ++_outcome.eaten;
    _outcome.maxCombo = std::max(_outcome.maxCombo, player.combo);
    // 2.
    rt::Tween::killTweensOf(m.get());
    m->addBuffOfType(BuffVO::NOT_MOVE);
    m->addBuffOfType(BuffVO::NOT_BE_EATED);
    const ConfigPassVO& row = *passVO->config;
    // Score, growth and the win by score belong to common levels; on a boss level a bite leaves a
    // hit icon instead.
    if (row.type == TYPE_COMMON_LEVEL) {
        // 3.
        player.curScore += m->vo->score;
        showRoleHeadTextMovie(m->vo->score);
        auto& hud = ViewManager::passScenePanel;
        if (hud) hud->setProgress(player.curScore, row.totalScore);
        // Growth is judged on the score that already includes this fish, so the bite that crosses
        // a threshold triggers the change itself.
        const auto growth = PassSceneRules::growthFor(player.eatLevel, player.curScore, row.score1, row.score2,
                                                      row.totalScore);
        if (growth == PassSceneRules::Growth::TO_LEVEL2) {
            growUp();
        } else if (growth == PassSceneRules::Growth::TO_LEVEL3) {
            if (passVO->itemID == 0) {
                // The free transform's panel holds the clock. This bite ends here.
                showFreeTransform();
                // The return skips the win test, the replacement and the last step, so the fish
                // has to be removed here.
                removeMonster(m);
                return;
            }
            changeLevel3();
        }
        // The score may overshoot: 490 plus 20 against a total of 500 gives 510, and the HUD is
        // then set to 500 of 500. The eaten fish is still in monsterArray, so endGame, called by
        // passWin, clears it with the rest and nothing more is done here.
        if (player.curScore >= row.totalScore) {
            if (hud) hud->setProgress(row.totalScore, row.totalScore);
            passWin();
            return;
        }
    }
    // 4.
    if (row.type == TYPE_BOSS_LEVEL) makeHitIcon(*m);
    // 5.
    if (m->vo->isGroup == 0) {
        // A fish with isGroup 0 is replaced by a new one of the same kind at a fresh start point,
        // which keeps the field stocked. Other fish are not replaced.
        auto vo = ModelManager::configProxy()->buildMonsterVO(m->vo->displayID);
        if (vo) {
            rt::Point at = makeMonsterInitPoint();
            vo->curX = int32_t(at.x), vo->curY = int32_t(at.y);
            createMonsterView(vo);
        }
    }
    // 6.
    removeMonster(m);
}

void PassSceneView::removeMonster(const std::shared_ptr<MonsterView>& m) {
    // The caller must hold its own reference to the fish, as walkMonsters does with its copy: m is
    // used again after the list has let go of it.
    monsterArray->removeItem(m);
    m->removeEventListener(MonsterViewEvent::ARRIVE_END, this, m.get());
    m->removeSelf();
}

void PassSceneView::growUp() {
    UserVO& player = *userView->vo;
    // The new level takes effect at once: in the same walk, the fish still to come are judged
    // against level 2.
    player.eatLevel = 2;
    userView->init(player.userFileURL.value_or(""), 2);
    showMonsterKind(1);
    if (auto& hud = ViewManager::passScenePanel) hud->setProgressLevel(2);
    SoundManager::playBodyChange();
    // changeLevel3 makes the same test with 3, so the level's row decides which of the two growths
    // starts the big fish.
    if (passVO->config->makeBigMonsterLevel == 2) startBigMonsterRelease();
}

void PassSceneView::changeLevel3() {
    if (!userView || !userView->vo || !passVO) return;
    UserVO& player = *userView->vo;
    // The blink handler counts up from this value, so it has to be zero before the handler is
    // attached below; a leftover count would cut the blinking short.
    player.flashTimes = 0;
    player.eatLevel = 3;
    userView->init(player.userFileURL.value_or(""), 3);
    showMonsterKind(2);
    if (auto& hud = ViewManager::passScenePanel) {
        hud->setProgressLevel(1);
        hud->setProgressLevel(2);
        hud->setProgressLevel(3);
    }
    SoundManager::playChangeBig();
    SoundManager::playBgSound(CHANGE_BIG_MUSIC);
    // From eatLevel 3 on, walkMonsters makes level 3 fish flee instead of seek, and this call
    // gives those now on the field their new sight and speed.
    changeFollowMonster();
    // The flag is true as long as the blink handler is attached; userChangeBigMovie clears it when
    // it detaches itself.
    _blinking = true;
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &PassSceneView::userChangeBigMovie);
    if (passVO->config->makeBigMonsterLevel == 3) startBigMonsterRelease();
}

void PassSceneView::changeFollowMonster() {
    for (const auto& fish : monsterArray->proxyArray) {
        // Fish without sight, marked by -1, keep their values. Giving them a sight range would
        // make them react to the player.
        if (fish->vo->level != 3 || fish->vo->monsterView <= 0) continue;
        fish->vo->monsterView = FOLLOW_SIGHT;
        fish->vo->speed = FOLLOW_SPEED;
    }
}

void PassSceneView::userChangeBigMovie(FrameManagerEvent&) {
    if (!userView || !userView->vo) return;
    UserVO& player = *userView->vo;
    const uint32_t tint = player.sex == 0 ? GIRL_TINT : BOY_TINT;
    // On even frames the count rises and the tint switches between full at even counts and none at
    // odd ones. Once the count has reached 10, the next odd frame takes the second branch and ends
    // the blinking.
    if (FrameManager::enterFrameTimes() % 2 == 0 && player.flashTimes < BLINK_STEPS) {
        player.flashTimes += 1;
        userView->setTint(tint, player.flashTimes % 2 == 0 ? 1 : 0);
    } else if (player.flashTimes >= BLINK_END) {
        // The tint left behind has the strength createUserView uses at eatLevel 3, so the player
        // looks the same after a later death and return.
        userView->setTint(tint, BLINK_REST);
        _blinking = false;
        FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this,
                                                      &PassSceneView::userChangeBigMovie);
    }
}

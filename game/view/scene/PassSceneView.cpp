// The level scene's set-up and its supply of fish.
#include "view/scene/PassSceneView.h"

#include "KelpavorMain.h"
#include "core/ai/AIManager.h"
#include "core/ai/CallMovieTip.h"
#include "core/ai/DropAI.h"
#include "core/base/MyBitmap.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigMonsterVO.h"
#include "model/vo/config/ConfigPassDropAIVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/tween/Tween.h"
#include "sdk/adManager/AdManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/util/DelayedCallBackUtil.h"
#include "tool/util/LineUtil.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/MonsterViewEvent.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
constexpr int SUPPLY_FRAMES = 10;            // one fish released every ten game frames at most
constexpr int32_t ENTRY_Y = -300;            // the player starts above the field ...
constexpr int32_t ENTRANCE_END_Y = 300;      // ... and swims down to here
constexpr double ENTRANCE_SECONDS = 1;
constexpr double OPENING_SOUND_DELAY_MS = 500;
constexpr int32_t OUTSIDE = 200;             // fish enter this far outside the left or right edge
// The supply compares with this strictly: a level 3 fish still swims in at once, a level 4 fish
// counts as big.
constexpr int32_t MAX_COMMON_LEVEL = 3;      // fish above this level are big fish
constexpr int32_t RELEASE_NOW = 1;           // makeBigMonsterLevel: big fish come from the start
constexpr int32_t INIT_SKILL_BUBBLES = 5;
constexpr double WARNING_ICON_SCALE = 0.8;
const std::string COMMON_MUSIC = "sound/passMap/commSound";
const std::string BOSS_MUSIC = "sound/passMap/bossSound";
const std::string BACKGROUND = "passSceneBD";
// The background of each sea page (the level id / 12), as the level map hands it over.
constexpr int SEA_BACKGROUNDS[] = {3, 1, 0, 2, 3};
}  // namespace

PassSceneView::PassSceneView() : _lineUtil(std::make_shared<LineUtil>()) {
    setMouseEnabled(true);
    // The clip may be missing, so its scale and mouse settings are applied only when it exists.
    // With the mouse off for the icon and its children, it takes no taps itself.
    _warningIcon1_mc = SymbolSource::makeClip("warningIcon1_mc");
    if (_warningIcon1_mc) {
        _warningIcon1_mc->setScaleX(WARNING_ICON_SCALE);
        _warningIcon1_mc->setScaleY(WARNING_ICON_SCALE);
        _warningIcon1_mc->setMouseEnabled(false);
        _warningIcon1_mc->setMouseChildren(false);
    }
    linkPanels();
}

PassSceneView::~PassSceneView() = default;

// Integer division picks the page: level 13 gives 13 / 12 = 1 and so background 1, level 59 gives
// page 4 and background 3. Level 60 gives page 5, past the table, and falls back to the first
// entry, as does a negative page.
int PassSceneView::seaBackgroundOfLevel(int32_t passID) {
    const int page = passID / 12;
    return page >= 0 && page < int(std::size(SEA_BACKGROUNDS)) ? SEA_BACKGROUNDS[page] : SEA_BACKGROUNDS[0];
}

// Gives null both when the symbol cannot be made and when it is something other than a bitmap.
// createScene logs that case and carries on with the set-up.
std::shared_ptr<rt::BitmapData> PassSceneView::seaBackground(int32_t passID) {
    auto picture = std::dynamic_pointer_cast<rt::Bitmap>(SymbolSource::make(BACKGROUND + std::to_string(seaBackgroundOfLevel(passID))));
    return picture ? picture->bitmapData() : nullptr;
}

// Both configurations are looked up before anything is changed, so an unknown level returns with
// the present scene untouched. After that the order matters: the field size must be known before
// the player is placed, and the drop data must be set before startPlay starts the drop AI.
void PassSceneView::createScene(int32_t passID) {
    const auto& config = ModelManager::configProxy();
    auto pass = config->buildPassVO(passID);
    auto drop = config->passDropAIConfigDic.find(passID);
    if (!pass || !pass->config || drop == config->passDropAIConfigDic.end()) {
        rt::trace("createScene: 关卡 " + std::to_string(passID) + " 没有关卡或掉落配置");
        return;
    }
    // 1. An interstitial ready for the pause button and the result.
    AdManager::instance()->cacheInterstitial();
    // Nothing of an earlier level is left on the field or in the lists.
    removeAllItem();
    // The scene object is reused, so the last win's records and rewards have to go here. Otherwise
    // newUserPassVO, saved and winReward would report the earlier level until this one is won.
    _newUserPassVO.reset();
    _storedUserPassVO.reset();
    _winHpReward = _winTimeReward = 0;
    _saved = Saved::NONE;
    _storyLine = -1;
    _storyWaiting = false;
    // 2.
    passVO = pass;
    passVO->endTime = -1;
    const ConfigPassVO& row = *passVO->config;
    // 3. The background the map handed over, else the sea's own.
    auto background = sceneBD ? sceneBD : seaBackground(passID);
    if (!background) rt::trace("createScene: 没有关卡背景 " + std::to_string(passID));
    bgLayer->setBitmapData(background);
    auto& hud = ViewManager::passScenePanel;
    if (hud) hud->setTime(row.maxTime);
    // 4.
    _passDropAIConfig = drop->second;
    // 5.
    if (auto main = ViewManager::mainView) main->addChildAt(sharedAs<PassSceneView>(), 0);
    setX(0), setY(0);
    // Big fish still held back from the last level would otherwise be let out into this one by the
    // next release.
    _bigMonsterVoArray.clear();
    _bigReleasing = false;
    _outcome = Outcome();
    // 6.
    const bool common = row.type == TYPE_COMMON_LEVEL;
    // These sizes are shared statics that resetPlayer and makeMonsterInitPoint read. They must be
    // set before step 7: a common level centres the player at 1500 / 2 = 750, any other at 1024 /
    // 2 = 512.
    PassVO::passWidth = common ? COMMON_WIDTH : BOSS_WIDTH;
    PassVO::passHeight = common ? COMMON_HEIGHT : BOSS_HEIGHT;
    bgLayer->setWidth(PassVO::passWidth);
    bgLayer->setHeight(PassVO::passHeight);
    // The path is built from the type and the sea: a common level with sea 2 plays
    // "sound/passMap/commSound2.mp3".
    SoundManager::playBgSound((common ? COMMON_MUSIC : BOSS_MUSIC) + std::to_string(row.sea) + ".mp3");
    // 7.
    resetPlayer();
    // 8.
    DelayedCallBackUtil::add([] { SoundManager::playTakePet(); }, OPENING_SOUND_DELAY_MS, this);
    // 9.
    addEventListener(rt::MouseEvent::CLICK, this, &PassSceneView::doubleClickHandler);
    if (auto& joystick = ViewManager::aimingCirclePanel)
        joystick->setVisible(ConfigProxy::controlMode == ConfigProxy::CONTROL_MODE3);
    // 10.
    setupBoss(passID);
    // 11.
    _bossAIArray.clear();
    if (AIManager::dropAI) AIManager::dropAI->setData(sharedAs<PassSceneView>(), _passDropAIConfig);
    // A level without a skill list hands the text "-1" to the HUD. updateSkillBar uses the same
    // fallback, so keep the two alike.
    const std::string skills = _passDropAIConfig->allSkillID.value_or("-1");
    if (hud) {
        hud->setSkills(skills);
        hud->setPassVO(passVO, skills);
        // A slot's tap casts through the gate, as a double tap does.
        std::weak_ptr<PassSceneView> self = sharedAs<PassSceneView>();
        // The HUD keeps this callback, so it holds the scene weakly: it neither prolongs the
        // scene's life nor touches it once it is gone.
        hud->castSkill = [self](int32_t id) {
            if (auto scene = self.lock()) scene->userDoSkill(id);
        };
    }
    // 12.
    buildBossAIArray();
    // 13. A boss level runs from here; its rules start when the start talk ends.
    if (common) {
        // Only this branch subscribes the frame handlers here. The boss branch sets the running
        // flag alone, without the drop AI's start or the fish supply.
        startPlay();
    } else {
        _levelRunning = true;
        bossEntrance();
    }
    // 14.
    startOffer();
}

// Puts the shared player view back to its starting values for the level and parks it above the
// field. It uses the field size, so createScene must have set that first. Without a player it logs
// and returns, and the rest of the set-up goes on.
void PassSceneView::resetPlayer() {
    userView = ViewManager::userView;
    if (!userView || !userView->vo) {
        rt::trace("createScene: 没有玩家");
        return;
    }
    UserVO& vo = *userView->vo;
    vo.eatLevel = 1;
    vo.viewScale = UserVO::BODY1;
    vo.curScore = 0;
    vo.passGetSkillNum = 0;
    vo.passGetSkillNumMax = INIT_SKILL_BUBBLES;
    vo.currentHP = UserVO::INIT_HP;
    vo.state = UserVO::STATE_IN_PASS;
    vo.flashTimes = 0;
    userView->init(vo.userFileURL.value_or(""), 1);
    userView->setDerection(-1);
    itemLayer->addChild(userView);
    userView->startMove();
    // Shields the player during the entrance. The end of startPlay's tween takes the buff off
    // again, or storyEnd does when the story has cut that tween short.
    userView->addBuffOfType(BuffVO::IS_DIE);
    vo.endX = PassVO::passWidth / 2;
    vo.endY = ENTRY_Y;
    createUserView();
    userView->setX(PassVO::passWidth / 2);
    userView->setY(ENTRY_Y);
    // The current position and the target now differ only in height. startPlay reads endY as the
    // goal of its tween, so the swim runs from -300 to 300, 600 units in one second.
    vo.curX = vo.endX = PassVO::passWidth / 2;
    vo.curY = ENTRY_Y;
    vo.endY = ENTRANCE_END_Y;
}

void PassSceneView::startPlay() {
    _lineUtil->startDraw(sharedAs<PassSceneView>());
    if (AIManager::dropAI) AIManager::dropAI->startAI();
    passVO->startTime = FrameManager::curTime();
    if (userView) {
        // The callback holds the player weakly, so a pending tween does not keep it alive. If the
        // tween is killed, as startStory does, this callback cannot be relied on to lift the buff.
        std::weak_ptr<UserView> player = userView;
        rt::Tween::to(userView, ENTRANCE_SECONDS, {{"y", double(userView->vo->endY)}},
                      {.onComplete = [player] {
                           if (auto p = player.lock()) p->removeBuffOfType(BuffVO::IS_DIE);
                       },
                       .owner = userView.get()});
    }
    // Both handlers below depend on this flag, so it is set before they are subscribed. The field
    // rules are subscribed ahead of the supply, in keeping with the frame order the header gives.
    _levelRunning = true;
    auto& clock = FrameManager::instance();
    clock->addEventListener(FrameManagerEvent::ON_FRAME, this, &PassSceneView::enterFrameHandler);
    clock->addEventListener(FrameManagerEvent::ON_FRAME, this, &PassSceneView::enterFrameCreateMonster);
}


// The kind is an index into the level's monsterConfigVoArray, counted from 0. An index past the
// end is ignored silently, while a row without a picture is logged.
void PassSceneView::showMonsterKind(size_t kind) {
    if (!userView || !passVO || kind >= passVO->monsterConfigVoArray.size()) return;
    const auto& row = passVO->monsterConfigVoArray[kind];
    if (!row || !row->file) {
        rt::trace("showEatMonsterTip: 没有鱼的图片 " + std::to_string(kind));
        return;
    }
    userView->showEatMonsterTip(*row->file);
}

// --- the supply --------------------------------------------------------------------------------------

rt::Point PassSceneView::makeMonsterInitPoint() const {
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    // On a common field a first draw of 0.7 gives x = 1500 + 200 = 1700, and 0.5 or less gives
    // -200. The second draw sets the height: 0.25 gives 250.
    if (rt::random() > 0.5) return {W + OUTSIDE, rt::random() * H};
    return {-double(OUTSIDE), rt::random() * H};
}

void PassSceneView::enterFrameCreateMonster(FrameManagerEvent&) {
    if (!_levelRunning || !FrameManager::running()) return;
    // Acts only on frame counts divisible by ten: 30 passes, 31 to 39 return. If the last fish
    // leaves on frame 50, frame 60 finds the queue empty and unsubscribes the handler.
    if (FrameManager::enterFrameTimes() % SUPPLY_FRAMES != 0) return;
    auto& queue = passVO->allMonsterVoArray;
    if (queue.empty()) {
        FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this,
                                                      &PassSceneView::enterFrameCreateMonster);
        return;
    }
    // Fish leave from the back, so the queue is served in reverse order. The pointer is copied
    // before the pop to keep the record alive.
    auto vo = queue.back();
    queue.pop_back();
    rt::Point at = makeMonsterInitPoint();
    vo->curX = int32_t(at.x), vo->curY = int32_t(at.y);
    // Level is tested before isGroup, so the shoal test applies only to fish up to level 3. A big
    // fish goes out now or waits in _bigMonsterVoArray for startBigMonsterRelease.
    if (vo->level > MAX_COMMON_LEVEL) {
        if (passVO->config->makeBigMonsterLevel == RELEASE_NOW) createMonsterView(vo);
        else _bigMonsterVoArray.push_back(vo);
    } else if (vo->isGroup == 0) {
        createMonsterView(vo);
    }
    // A shoal fish of the queue is dropped: shoals only come in waves.
}

// Starts emptying the reserve of big fish. Its handler works on the same tenth frames as the
// common supply, so one frame can bring in a fish from each.
void PassSceneView::startBigMonsterRelease() {
    _bigReleasing = true;
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this,
                                               &PassSceneView::enterFrameCreateBigMonster);
}

void PassSceneView::enterFrameCreateBigMonster(FrameManagerEvent&) {
    if (!_levelRunning || !FrameManager::running()) return;
    if (FrameManager::enterFrameTimes() % SUPPLY_FRAMES != 0) return;
    if (_bigMonsterVoArray.empty()) {
        // Big fish held back after this stay held back.
        _bigReleasing = false;
        FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this,
                                                      &PassSceneView::enterFrameCreateBigMonster);
        return;
    }
    auto vo = _bigMonsterVoArray.back();
    _bigMonsterVoArray.pop_back();
    // The fish was given an entry point when it was held back. A fresh one is drawn here and
    // replaces it.
    rt::Point at = makeMonsterInitPoint();
    vo->curX = int32_t(at.x), vo->curY = int32_t(at.y);
    createMonsterView(vo);
}

// Turns a fish record into a view on the field. The record's curX and curY must be set beforehand,
// as both supply handlers do. The view joins the display and monsterArray before it starts to
// move, and the two must stay in step: groupMonsterArrived takes a fish off both.
std::shared_ptr<MonsterView> PassSceneView::createMonsterView(const std::shared_ptr<MonsterVO>& vo) {
    auto fish = std::make_shared<MonsterView>();
    fish->setMonsterVO(vo);
    // Stamped on entry, because the record may have waited in a queue for a long time.
    vo->doSkillTime = FrameManager::curTime();
    if (vo->file) fish->init(*vo->file, 1);
    else rt::trace("createMonsterView: 鱼没有角色文件 " + std::to_string(vo->displayID));
    fish->setX(vo->curX), fish->setY(vo->curY);
    fish->body->setScaleX(vo->faceDirection);
    itemLayer->addChild(fish);
    monsterArray->proxyArray.push_back(fish);
    // Measured after the push, so the new fish counts towards the peak.
    _outcome.fishPeak = std::max(_outcome.fishPeak, monsterArray->length());
    if (vo->isGroup == 0) {
        fish->wander();
        // Checked once the fish is in monsterArray, and only for a new level 3 fish while the
        // player's eatLevel is 3.
        if (userView && userView->vo && userView->vo->eatLevel == 3 && vo->level == 3 && vo->monsterView > 0)
            changeFollowMonster();
    } else {
        // The listener is stored on the fish itself, so capturing a shared pointer would make the
        // fish own itself and never be freed. The raw pointer is also the key by which
        // groupMonsterArrived unsubscribes. Listening starts before arrive, so an immediate
        // arrival is not missed.
        MonsterView* raw = fish.get();
        fish->addEventListener(MonsterViewEvent::ARRIVE_END, this, raw,
                               [this, raw](rt::Event&) { groupMonsterArrived(raw); });
        fish->arrive(vo->groupEndX, vo->groupEndY);
    }
    return fish;
}

// A shoal fish that reaches its goal simply leaves: it is taken off the list and the display, and
// no count in the outcome changes.
void PassSceneView::groupMonsterArrived(MonsterView* fish) {
    fish->removeEventListener(MonsterViewEvent::ARRIVE_END, this, fish);
    auto keep = monsterArray->removeItem(fish);  // alive until it has left the field
    fish->removeSelf();
}

// The call warning runs on display frames: a pause stops it by hand.
void PassSceneView::stopMovie() {
    // Score tips are removed for good, and startMovie does not bring them back. The warning is
    // only stopped, so it can play on.
    removeAllScoreTip();
    if (_bossCallTipMovie_mc) _bossCallTipMovie_mc->stop();
}

void PassSceneView::startMovie() {
    // The stage check keeps a warning that is no longer on display from being started again after
    // a pause.
    if (_bossCallTipMovie_mc && _bossCallTipMovie_mc->stage()) _bossCallTipMovie_mc->play();
}

// Repeats createScene's two HUD calls in the same order, with the present level's data. It does
// nothing until a level has been set up, and it leaves the castSkill callback as it is.
void PassSceneView::updateSkillBar() {
    auto& hud = ViewManager::passScenePanel;
    if (!hud || !_passDropAIConfig) return;
    const std::string skills = _passDropAIConfig->allSkillID.value_or("-1");
    hud->setSkills(skills);
    hud->setPassVO(passVO, skills);
}

void PassSceneView::setSkillCardPosition(const std::shared_ptr<rt::DisplayObject>& card, rt::Point stagePoint) {
    if (auto& hud = ViewManager::passScenePanel) hud->setSkillCardPostion(card, stagePoint.x, stagePoint.y);
}

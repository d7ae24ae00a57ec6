#pragma once
// The level scene: one instance for the run, re-entered by createScene for every level and left by
// endGame and removeSelf. Each game frame runs, in this order, the drop spawner, the field rules
// (teaching, shoal wave, the walk over the fish, countdown) and the fish supply.
//
// The set-up and supply are in PassSceneView.cpp, the field rules, eating and growth in
// PassSceneField.cpp (their arithmetic in PassSceneRules.h), what the player sees of scoring and the
// camera in PassSceneFeedback.cpp, lives in PassSceneLives.cpp, the first-level story in
// PassSceneStory.cpp and the ends of a level (the win and its saving) in PassSceneEnd.cpp; a boss
// level's fight in PassSceneBoss.cpp, its beaten boss and catch in PassSceneCatch.cpp.
//
// Handlers of the frame event guard themselves with the level's running flag: the dispatcher still
// calls a handler unsubscribed during the same dispatch, so a win inside the field rules would
// otherwise let the supply put a fish on the emptied field. (Listeners of a destroyed scene are skipped
// by the dispatcher, so the destructor unhooks nothing.)
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/MyArray.h"
#include "runtime/display/MovieClip.h"
#include "runtime/gfx/BitmapData.h"
#include "view/scene/BaseScene.h"

class BaseMonster;
class CallMovieTip;
class BaseSkill;
class BossView;
class SkillVO;
class ConfigPassBossAIVO;
class ConfigPassDropAIVO;
class FrameManagerEvent;
class LineUtil;
class MonsterVO;
class MonsterView;
class MyBitmap;
class PassVO;
class UserPassVO;
class UserView;
class UserViewEvent;
class DataCenterProxyEvent;

class PassSceneView : public BaseScene {
public:
    // Field sizes by the level's type.
    static constexpr int32_t COMMON_WIDTH = 1500, COMMON_HEIGHT = 1000;
    static constexpr int32_t BOSS_WIDTH = 1024, BOSS_HEIGHT = 768;
    static constexpr int32_t TYPE_COMMON_LEVEL = 0, TYPE_BOSS_LEVEL = 1;
    static constexpr int32_t ADD_PASS_TIME_MS = 10000;
    static constexpr int32_t BUY_TIME_MS = 50000;
    static constexpr int32_t NOVICE_PASSES = 6;        // players with at most this many cleared levels are helped
    static constexpr double SKILL_LOCK_MS = 500;       // per magic; also the double tap's window
    static constexpr int32_t DIE_X = -1000;            // where the dead player is parked

    PassSceneView();
    ~PassSceneView() override;

    std::shared_ptr<UserView> userView;
    std::shared_ptr<BossView> bossView;
    std::shared_ptr<PassVO> passVO;
    // The background of the next level, set as the level map sets it before createScene.
    std::shared_ptr<rt::BitmapData> sceneBD;
    // One list object each for the run, emptied in place: level events and magic hold them.
    std::shared_ptr<MyArray<MonsterView>> monsterArray = std::make_shared<MyArray<MonsterView>>();
    std::shared_ptr<MyArray<MonsterView>> copyUserArray = std::make_shared<MyArray<MonsterView>>();
    std::shared_ptr<MyArray<rt::DisplayObject>> hitIconArray = std::make_shared<MyArray<rt::DisplayObject>>();

    void createScene(int32_t passID);
    std::shared_ptr<MonsterView> createMonsterView(const std::shared_ptr<MonsterVO>& vo);
    void userEatMonster(const std::shared_ptr<MonsterView>& m);
    void showQuickHitMovie(int32_t x, int32_t y);
    void showRoleHeadTextMovie(int32_t score);
    void stopMovie();
    void startMovie();
    void updateSkillBar();
    void setSkillCardPosition(const std::shared_ptr<rt::DisplayObject>& card, rt::Point stagePoint);
    // A fish or the boss bites the player if it is bigger and the player can be eaten.
    void userBeEated(const std::shared_ptr<BaseMonster>& attacker);
    void userLoseHP();
    // Lives, time and the magic gate (PassSceneDeath.cpp, PassSceneOffers.cpp, PassSceneGate.cpp).
    void userBeBomb(const std::shared_ptr<rt::MovieClip>& bomb);
    void userEatHeart();
    void addPassTime(int32_t ms = ADD_PASS_TIME_MS);
    // The cast record of an accepted cast; null (with its tip, if any) on a refusal.
    std::shared_ptr<SkillVO> userDoSkill(int32_t skillID);
    // The casts of the level, in cast order.
    const std::vector<std::shared_ptr<BaseSkill>>& skillArray() const { return _skillArray; }
    // What a magic id's cast is made by; null for an id without an effect.
    static std::shared_ptr<BaseSkill> makeSkill(int32_t skillID);
    static std::vector<int32_t> skillMakerIDs();
    void changeLevel3();
    void endGame();
    void removeSelf() override;

    // The background number of a level's sea page, and that background (none while it is not loaded).
    static int seaBackgroundOfLevel(int32_t passID);
    static std::shared_ptr<rt::BitmapData> seaBackground(int32_t passID);

    // Whether the field rules run: from the start of play to endGame.
    bool levelRunning() const { return _levelRunning; }
    // What a run of the level came to, for the developer entry points.
    struct Outcome {
        enum Result { UNFINISHED, WON, TIMEOUT, NO_HEARTS } result = UNFINISHED;
        int32_t eaten = 0, bites = 0, maxCombo = 0, waves = 0;
        int32_t deaths = 0, relivesBought = 0, timeBought = 0, bombs = 0, stings = 0, heartsEaten = 0, clocksEaten = 0,
                refused = 0, cardsUsed = 0;
        std::map<int32_t, int32_t> casts;  // accepted casts by magic id
        std::vector<int32_t> learned;      // magic ids learned in the level, in order
        // A boss level: the frame of the defeat, bites for shells, shells picked up, the catch.
        int32_t defeatFrame = -1, shellBites = 0, shells = 0, bossHP = 0;  // bossHP: when the boss left
        enum CatchKind { NO_CATCH, CATCH_FREE, CATCH_MONEY } catchKind = NO_CATCH;
        enum Caught { NOT_NETTED, CAUGHT, ESCAPED, ALREADY_PET } caught = NOT_NETTED;
        size_t fishPeak = 0;
        double timeMs = 0;
    };
    const Outcome& outcome() const { return _outcome; }
    // This level's result record, from the win on (none before).
    const std::shared_ptr<UserPassVO>& newUserPassVO() const { return _newUserPassVO; }
    // What the win saved: nothing yet, a new row, an update, or a failed insert (the level stays uncleared).
    enum class Saved { NONE, INSERT, UPDATE, FAILED };
    Saved saved() const { return _saved; }
    // The first-time gold this win granted (life and speed rows together).
    int32_t winReward() const { return _winHpReward + _winTimeReward; }
    // The first-level story: the line on show (1 to 8; 0 when none is, -1 once it has ended or never ran),
    // and whether that line waits for a tap.
    int storyLine() const { return _storyLine; }
    bool storyWaiting() const { return _storyWaiting; }
    // Set while the catch and its talk hold the clock: the mini button ignores taps.
    bool miniButtonLocked = false;
    Outcome& countedOutcome() { return _outcome; }  // for the level events and magic that count in it
    const std::vector<std::shared_ptr<MonsterVO>>& bigMonsterVoArray() const { return _bigMonsterVoArray; }
    const std::shared_ptr<LineUtil>& lineUtil() const { return _lineUtil; }
    const std::shared_ptr<rt::MovieClip>& warningIcon() const { return _warningIcon1_mc; }
    size_t scoreTipCount() const { return _scoreTipArray.length(); }
    bool bigMonsterReleasing() const { return _bigReleasing; }

    // The boss fight (PassSceneBoss.cpp) and the catch (PassSceneCatch.cpp).
    static constexpr int32_t LAST_BOSS_LEVEL = 59;
    static inline const std::string THANKS_TALK = "谢谢你把我救出来！我们一起回家吧！";
    void bossToTalkPosition(const std::string& msg);
    void bossToCallPosition();
    // What the fight shows, for the tests and the pilot.
    const std::shared_ptr<rt::MovieClip>& bossBall() const { return _bossSkillEffect; }
    bool bossBallGoing() const { return _bossSkillEffect && _bossSkillEffect->propertyOr<bool>("go", false); }
    const std::vector<int32_t>& bossAIArray() const { return _bossAIArray; }
    const std::shared_ptr<rt::MovieClip>& bossCallTip() const { return _bossCallTip_mc; }
    const std::shared_ptr<CallMovieTip>& bossCallTipMovie() const { return _bossCallTipMovie_mc; }
    const std::vector<std::shared_ptr<rt::DisplayObject>>& bossShells() const { return _eatBossCoinArray.proxyArray; }
    const std::shared_ptr<BossView>& npcBoss() const { return _npcBoss; }
    const std::shared_ptr<rt::MovieClip>& npcClip() const { return _npc_mc; }
    bool waitingAfterCatchTap() const { return _waitingAfterCatchTap; }
    // Whether the last net caught the boss (unset before any net).
    int netResult() const { return _netResult; }

private:
    // Set-up and supply (PassSceneView.cpp).
    void resetPlayer();
    void startPlay();
    void startOffer();
    void showMonsterKind(size_t kind);
    void enterFrameCreateMonster(FrameManagerEvent& e);
    void enterFrameCreateBigMonster(FrameManagerEvent& e);
    void startBigMonsterRelease();
    rt::Point makeMonsterInitPoint() const;
    void groupMonsterArrived(MonsterView* fish);

    // Field rules (PassSceneRules.cpp).
    void enterFrameHandler(FrameManagerEvent& e);
    void teachMagic();
    void makeGroupWave();
    void walkMonsters();
    void countDownTimerHandler();
    void growUp();
    void changeFollowMonster();
    void userChangeBigMovie(FrameManagerEvent& e);
    void removeMonster(const std::shared_ptr<MonsterView>& m);

    // Feedback (PassSceneFeedback.cpp).
    void removeAllScoreTip();
    void userMovingHandler(UserViewEvent& e);
    void showWaveArrow(rt::Point fieldPoint);

    // Lives and offers (PassSceneDeath.cpp, PassSceneOffers.cpp), the gate (PassSceneGate.cpp), the
    // ends of a level (PassSceneEnd.cpp).
    void createUserView();
    void hpRelive(rt::Event& e);
    void showNoHeartsOffer();
    void heartRelive();
    void reliveBuyMoney();
    void alertCancelHandler();
    void passTimeOut();
    void goAddPassTime();
    void buyPassTime();
    void goBackToMain();
    bool novice() const;
    void doubleClickHandler(rt::Event& e);
    // The start offers (PassSceneStart.cpp).
    void npcGoonHandler(rt::Event& e);
    void gameGoon();
    void useChangeBigHandler(rt::Event& e);
    void cancelChangeBigHandler(rt::Event& e);
    void shrinkToMiniButton();
    void hideChangeBigPanelTweenEnd();
    void showChangeBigFishPanel(rt::Event& e);
    void showFreeTransform();
    void freeUseChangeBigHandler(rt::Event& e);
    void removeOfferListeners();
    // What the magic page calls on the scene for its learning close (PassSceneLinks.cpp).
    void linkPanels();
    void learnGoonHandler(rt::Event& e);
    std::function<void()> _learnGoon;
    // endSkill of every cast of the level, then the list is emptied.
    void endSkills();
    void passWin();
    void makeUserPassVO();
    void showResult(const std::shared_ptr<UserPassVO>& shown, const std::shared_ptr<UserPassVO>& before);
    void insertUserPassDataSuccess(DataCenterProxyEvent& e);
    void insertUserPassDataError(DataCenterProxyEvent& e);
    void updateUserPassDataSuccess(DataCenterProxyEvent& e);
    void listenForSaving(bool on);
    void exitGame();
    void removeAllItem(bool withBoss = true);
    // The first-level story (PassSceneStory.cpp).
    void startStory();
    void showStoryLine(int line);
    void storyClickHandler(rt::Event& e);
    void storyBossEnters();
    void storyGuideCaught();
    void storyEnd();
    void removeStoryListeners();

    // The boss fight (PassSceneBoss.cpp).
    void setupBoss(int32_t passID);
    void buildBossAIArray();
    void bossEntrance();
    void bossStartTalkEnd(rt::Event& e);
    void bossRules();
    void bossBallLaunch(double distance);
    void bossBallFlight();
    void bossCall();
    void moveHitIcons();
    void moveBossCoins();
    void makeHitIcon(const MonsterView& fish);
    void cancelBossBall();
    void bossCallMoveEnd(rt::Event& e);
    void bossCallComplete(rt::Event& e);
    void endBossCall();
    void bossTalkMoveEnd(rt::Event& e);
    void bossTalkComplete(rt::Event& e);
    void AIEndHandler(rt::Event& e);
    void bossDefeat();
    void bossEndTalkEnd(rt::Event& e);
    void stopBossLevel();
    void removeBossItems();
    // Takes every item of the list off the field, its tweens ended, and empties the list.
    static void clearItems(MyArray<rt::DisplayObject>& list);
    void removeStoryFigures();
    bool bossLevel() const;
    // A talk bubble's spot moved just enough for the whole bubble to stay on the field.
    rt::Point bubbleSpot(double x, double y) const;
    // The beaten boss and the catch (PassSceneCatch.cpp).
    void beatenBossBite();
    void dropBossCoins();
    void lastBossBite();
    void startCatch();
    void coinCatchBoss(rt::Event& e);
    void moneyCatchBoss(rt::Event& e);
    void removeCatchListeners();
    // Hides the catch dialog and its mask if they are up (an answer, or leaving during the catch).
    void closeCatchPanel();
    void throwNet(bool withFood);
    void netBoss(bool success);
    void netBossEnd();
    void afterCatchTap(rt::Event& e);

    std::shared_ptr<rt::MovieClip> _bossSkillEffect, _bossSkillBol_mc, _bossCallTip_mc, _npc_mc;
    std::shared_ptr<CallMovieTip> _bossCallTipMovie_mc;
    std::shared_ptr<BossView> _npcBoss;
    MyArray<rt::DisplayObject> _eatBossCoinArray;
    bool _bossBallLogged = false;
    bool _waitingAfterCatchTap = false;
    int _netResult = -1;
    int32_t _netPrice = 0;  // the gold catch's price, paid as its net lands

    std::shared_ptr<ConfigPassDropAIVO> _passDropAIConfig;
    std::shared_ptr<ConfigPassBossAIVO> _passBossAIConfig;
    std::shared_ptr<UserPassVO> _newUserPassVO;
    std::shared_ptr<UserPassVO> _storedUserPassVO;  // a replay's record from before the win
    int32_t _winHpReward = 0, _winTimeReward = 0;   // the gold a first clear grants, drawn before it is stored
    Saved _saved = Saved::NONE;
    int _storyLine = -1;
    bool _storyWaiting = false;
    double _skillKeyTime = -SKILL_LOCK_MS;
    std::vector<std::shared_ptr<BaseSkill>> _skillArray;
    bool _listeningRelive = false;
    MyArray<MyBitmap> _scoreTipArray;
    std::vector<int32_t> _bossAIArray;
    std::shared_ptr<LineUtil> _lineUtil;
    std::shared_ptr<rt::MovieClip> _warningIcon1_mc;
    std::vector<std::shared_ptr<MonsterVO>> _bigMonsterVoArray;

    bool _levelRunning = false;
    bool _bigReleasing = false;
    bool _blinking = false;
    Outcome _outcome;
};

#pragma once
// The level scene: one instance for the run, re-entered by createScene for every level and left by
// endGame and removeSelf. Each game frame runs, in this order, the drop spawner, the field rules
// (teaching, shoal wave, the walk over the fish, countdown) and the fish supply.
//
// The set-up and supply are in PassSceneView.cpp, the field rules, eating and growth in
// PassSceneField.cpp (their arithmetic in PassSceneRules.h), what the player sees of scoring and the
// camera in PassSceneFeedback.cpp, lives in PassSceneLives.cpp and the ends of a level in
// PassSceneEnd.cpp.
//
// Handlers of the frame event guard themselves with the level's running flag: the dispatcher still
// calls a handler unsubscribed during the same dispatch, so a win inside the field rules would
// otherwise let the supply put a fish on the emptied field. (Listeners of a destroyed scene are skipped
// by the dispatcher, so the destructor unhooks nothing.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/MyArray.h"
#include "runtime/display/MovieClip.h"
#include "runtime/gfx/BitmapData.h"
#include "view/scene/BaseScene.h"

class BaseMonster;
class BossView;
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

class PassSceneView : public BaseScene {
public:
    // Field sizes by the level's type.
    static constexpr int32_t COMMON_WIDTH = 1500, COMMON_HEIGHT = 1000;
    static constexpr int32_t BOSS_WIDTH = 1024, BOSS_HEIGHT = 768;
    static constexpr int32_t TYPE_COMMON_LEVEL = 0, TYPE_BOSS_LEVEL = 1;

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
        enum Result { UNFINISHED, WON, TIMEOUT } result = UNFINISHED;
        int32_t eaten = 0, bites = 0, maxCombo = 0, waves = 0;
        size_t fishPeak = 0;
        double timeMs = 0;
    };
    const Outcome& outcome() const { return _outcome; }
    const std::vector<std::shared_ptr<MonsterVO>>& bigMonsterVoArray() const { return _bigMonsterVoArray; }
    const std::shared_ptr<LineUtil>& lineUtil() const { return _lineUtil; }
    const std::shared_ptr<rt::MovieClip>& warningIcon() const { return _warningIcon1_mc; }
    size_t scoreTipCount() const { return _scoreTipArray.length(); }
    bool bigMonsterReleasing() const { return _bigReleasing; }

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

    // Lives and the ends of a level (PassSceneLives.cpp, PassSceneEnd.cpp).
    void createUserView();
    void passTimeOut();
    void passWin();
    void removeAllItem(bool withBoss = true);

    std::shared_ptr<ConfigPassDropAIVO> _passDropAIConfig;
    std::shared_ptr<ConfigPassBossAIVO> _passBossAIConfig;
    std::shared_ptr<UserPassVO> _newUserPassVO;
    uint32_t _skillKeyTime = 0;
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

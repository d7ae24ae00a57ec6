#pragma once
// The in-level HUD over the level scene: the time and its big warning, gold and shells, a heart per
// life, the progress bar with the level's three fish heads and its two score marks (common levels), and
// the magic bar of up to five slots, from which the player casts or buys cards. It flies pickups to
// their place (a clock, shells, hearts, cards) and plays the lose-heart sequence, at whose end it sends
// "userRelive". It holds no rule of the game: the level scene and the drop spawner call it.
//
// Flying clips are put at stage coordinates inside the HUD's clip, which stands at the stage's origin.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/MyArray.h"
#include "view/ui/panel/BasePanel.h"

class PassVO;
class UserVO;
class SkillVO;
class PicNumView;
class BarSkillIcon;
class DataCenterProxy;
class DataCenterProxyEvent;
namespace rt {
class DisplayObject;
class Loader;
class TextField;

class Tween;
}  // namespace rt

class PassScenePanel : public BasePanel {
public:
    static constexpr int32_t SHOW_SKILL_NUM = 5;
    static constexpr int32_t TIP_COUNT = 8;
    static constexpr int32_t HEART_Y = 33;
    static constexpr int32_t HEART_STEP = 16;
    static constexpr int32_t SLOT_WIDTH = 90;
    static constexpr int32_t SLOT_GAP = 20;
    static constexpr int32_t WARNING_X = 550;
    static constexpr int32_t WARNING_Y = 70;
    static constexpr int32_t HEAD_HEIGHT = 32;
    static constexpr double RELIVE_DELAY_MS = 1000;
    static constexpr double PROGRESS_SECONDS = 0.3;
    static constexpr double CLOCK_SECONDS = 0.5;
    static constexpr double COIN_SECONDS = 1;
    static constexpr double HEART_SECONDS = 1;
    static constexpr double HEART_SHRINK_SECONDS = 2;
    static constexpr double CARD_SECONDS = 1.5;
    static constexpr double TIP_POP_SECONDS = 0.2;
    static constexpr double TIP_FLY_SECONDS = 0.5;

    explicit PassScenePanel(const rt::MovieClipPtr& clip);
    ~PassScenePanel() override;

    // Where the level scene flies its score texts, in stage coordinates.
    int32_t coinEndX = 0;
    int32_t coinEndY = 0;

    void setTime(int32_t seconds);
    void setTimeWarning(int32_t seconds);
    void setSkills(const std::string& allSkillID);
    void setPassVO(const std::shared_ptr<PassVO>& passVO, const std::string& allSkillID);
    void setProgress(int32_t score, int32_t total);
    void setProgressLevel(int32_t level);
    // A boss shows its hit points itself: these do nothing.
    void setBossHP(int32_t current, int32_t total);
    void initBossHP(int32_t total);

    void addTime(int32_t x, int32_t y);
    void addCoin(const std::shared_ptr<rt::DisplayObject>& coin, int32_t x, int32_t y);
    void removeAllCoinIcon();
    void addHP(int32_t x, int32_t y);
    void loseHP();
    void createInitHpIcon();
    void doSkill(const std::shared_ptr<SkillVO>& skill);
    void setSkillCardPostion(const std::shared_ptr<rt::DisplayObject>& card, double x, double y);
    void updateMoney();
    void updateCoin();

    // The player data it reads and stores purchases in (the game's own unless a test gives another).
    void setStore(std::shared_ptr<DataCenterProxy> store);

    // The settings button's answer: the settings panel over the stopped game, masked.
    void openSettings();

    // The level scene's cast of a magic by id (its userDoSkill), asked by a tap on a slot with cards.
    std::function<void(int32_t)> castSkill;

    // For the tests and the screenshots: what the HUD shows.
    const std::shared_ptr<rt::TextField>& timeText() const { return time_txt; }
    const std::vector<std::shared_ptr<BarSkillIcon>>& slots() const { return _allSkillIconArray.proxyArray; }
    const std::vector<rt::DisplayObjectPtr>& hearts() const { return _hpIconArray.proxyArray; }
    const std::vector<rt::MovieClipPtr>& loseHpTips() const { return _loseHpTipArray; }
    size_t coinsFlying() const { return _coinIconArray.length(); }
    const std::shared_ptr<PicNumView>& moneyNum() const { return _moneyNum; }
    const std::shared_ptr<PicNumView>& coinNum() const { return _coinNum; }
    const std::shared_ptr<PicNumView>& timeNum() const { return _timeNum; }
    const rt::MovieClipPtr& progress_mc() const { return _progress_mc; }
    const rt::MovieClipPtr& chooseSkillBar_mc() const { return _chooseSkillBar_mc; }
    const std::vector<std::shared_ptr<rt::Loader>>& headLoaders() const { return _monsterLoaderArray; }
    const rt::MovieClipPtr& stop_btn() const { return _stop_btn; }
    const rt::MovieClipPtr& controlMode_btn() const { return _controlMode_btn; }
    const std::shared_ptr<PassVO>& passVO() const { return _curPassVO; }
    // The time last set, in seconds (-1 before the first level).
    int32_t shownTime() const { return _shownTime; }
    // How often the time warning has been shown in this run.
    int32_t warningsShown() const { return _warningsShown; }
    // The width the progress bar is going to, and whether head i is lit.
    double barTargetWidth() const { return _barTargetWidth; }
    int32_t barInitWidth() const { return _barInitWidth; }
    bool headLit(size_t i) const;
    // The magics the bar offers for a level's list, in slot order (more than five when they qualify).
    std::vector<std::shared_ptr<SkillVO>> barSkills(const std::string& allSkillID) const;

private:
    void bindChildren();
    void onInitData(DataCenterProxyEvent&);
    void setUpHeads();
    void onHeadLoaded(size_t i);
    void hideLoseHpTips();
    void removeHearts();
    rt::DisplayObjectPtr makeHeart();
    double heartX(size_t index) const;
    void popLoseHpTips();
    void flyLoseHpTips(uint64_t round);
    void endLoseHp(uint64_t round);
    void onSlotTap(BarSkillIcon* slot);
    void askPurchase(const std::shared_ptr<SkillVO>& skill);
    void onBuy(std::shared_ptr<SkillVO> skill, int32_t shells, int32_t cards, bool clockWasRunning);
    static void closeDialog(bool clockWasRunning);
    void onPause();
    void onPauseContinue(bool clockWasRunning);
    void onPauseLeave();
    std::shared_ptr<BarSkillIcon> slotOf(int32_t displayID) const;
    void addCard(int32_t displayID);

    std::shared_ptr<DataCenterProxy> _store;
    std::shared_ptr<UserVO> _userVO;
    std::shared_ptr<PassVO> _curPassVO;
    std::shared_ptr<SkillVO> _curSkillVO;
    std::shared_ptr<BarSkillIcon> _curSkillIcon;
    int32_t _barInitWidth = 0;
    int32_t _shownTime = -1;
    int32_t _warningsShown = 0;
    double _barTargetWidth = 0;
    // Bumped by every reset and leave: a lose-heart sequence of an earlier round ends silently.
    uint64_t _round = 0;

    rt::MovieClipPtr _stop_btn, _controlMode_btn;
    std::shared_ptr<rt::TextField> time_txt;
    rt::MovieClipPtr _moneyNum_mc, _coinNum_mc, _timeNum_mc, _moneyIcon_mc, _hpIcon_mc, _coinIcon_mc, _clockIcon_mc;
    rt::MovieClipPtr _progress_mc, _chooseSkillBar_mc;
    rt::DisplayObjectPtr _bar_mc;
    rt::MovieClipPtr _scoreIcon1_mc, _scoreIcon2_mc;
    std::shared_ptr<PicNumView> _moneyNum, _coinNum, _timeNum;
    std::vector<rt::MovieClipPtr> _monsterIconArray;
    std::vector<std::shared_ptr<rt::Loader>> _monsterLoaderArray;
    std::vector<rt::MovieClipPtr> _loseHpTipArray;
    std::vector<std::pair<double, double>> _loseHpTipStart;
    MyArray<rt::DisplayObject> _coinIconArray;
    MyArray<BarSkillIcon> _allSkillIconArray;
    MyArray<rt::DisplayObject> _hpIconArray;
};

#pragma once
// The magic tab of the pets-and-magic screen: the nine magics on the carousel with their dots, the
// stats of the centred one at its level and at level 3, buying cards, the upgrade panel with its three
// movies, and the learning mode that a level opens (the level side comes in through LevelHooks).
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

class BuffVO;
class DataCenterProxy;
class DataCenterProxyEvent;
class DragBox2;
class PetListPanel;
class SkillVO;
class UserVO;

class SkillPage : public rt::EventDispatcher {
public:
    static constexpr int CARDS = 9;
    static constexpr int TOP_LEVEL = 3;
    static constexpr int FIRST_MAGIC = 101;  // its shell upgrade from level 1 never fails
    static constexpr int CURRENCY_SHELLS = 0, CURRENCY_GOLD = 1;
    static constexpr double STAR_FROM_X = 340, STAR_FROM_Y = 76, STAR_FROM_SCALE = 5, STAR_SECONDS = 0.5;
    static constexpr double RISE_SECONDS = 1;
    static constexpr int FIELD_HEIGHT_OUTSIDE = 768, RISE_BELOW = 100;
    static constexpr int LEARN_POINTER_X = 511, LEARN_POINTER_Y = 485, UPGRADE_POINTER_Y = 470, POINTER_SIZE = 30;
    static constexpr uint32_t UPGRADE_POINTER_COLOR = 0x990000;
    static constexpr double UPGRADE_POINTER_RISE = 200;
    static constexpr int INVINCIBLE_MS = 3000;
    static inline const std::string DOING_END = "doingUpSkillEnd";
    static inline const std::string FAIL_END = "upSkillFailMovieEnd";
    static inline const std::string SUCCESS_END = "upSkillSuccessMovieEnd";

    // What the level scene does for the learning mode's close (set by the scene; each may be empty). Without
    // showGuide the guide's box NpcPanel is used, without removeLearnMask the magic card's mask is removed.
    struct LevelHooks {
        std::function<void()> updateSkillBar;   // the HUD's magic bar from the level's list again
        std::function<void()> removeLearnMask;  // the mask the magic-learned card left up
        // The guide's dialogue box with the magic's icon, the text, the mask and the continue button;
        // `onGoon` when the player continues.
        std::function<void(const std::shared_ptr<SkillVO>&, const std::string&, std::function<void()> onGoon)> showGuide;
        std::function<void()> hideGuide;
        std::function<void()> startMovie;       // the level's visuals resume
        std::function<void(const std::shared_ptr<BuffVO>&)> addBuff;  // on the player and in the buff row
        std::function<void()> updateCounters;   // the HUD's gold and shells
    };
    static inline LevelHooks levelHooks;

    SkillPage(PetListPanel& screen, std::shared_ptr<DataCenterProxy> store);
    ~SkillPage() override;

    void setSkills(const std::shared_ptr<UserVO>& user);
    void showStats();
    void checkArrows();
    void next();
    void previous();
    void goTo(int index);
    int learnedCount() const;
    void setCarouselTaps(bool on);
    void removeSelf();

    void showLearnSkill(int index);
    bool learning() const { return _learnIndex >= 0; }
    const std::shared_ptr<SkillVO>& learningSkill() const { return _learningSkill; }  // fixed on entry
    void closeLearning();
    void endLearning();

    int centredIndex() const { return _centredIndex; }
    const std::shared_ptr<SkillVO>& current() const { return _skillVO; }
    DragBox2& carousel() { return *_dragBox; }
    const std::vector<rt::MovieClipPtr>& dots() const { return _dots; }

    rt::MovieClipPtr dragBox_mc, skillPageTip_mc, curSkillPanel_mc, maxSkillPanel_mc, openSkill_btn, upSkill_btn,
        buySkillCard_btn, skillMaxTip_mc, upSkillPanel_mc, coinUpSkill_btn, moneyUpSkill_btn, closeUpSkillPanel_btn,
        doingUpSkill_mc, upSkillFailMovie_mc, upSkillSuccessMovie_mc;
    rt::TextFieldPtr openSkillTip_txt, curATK_txt, curSkillNum_txt, curBuffTime_txt, maxATK_txt, maxSkillNum_txt,
        maxBuffTime_txt, upSkillCoinTip_txt, upSkillRateTip_txt, upSkillMoneyTip_txt;
    std::vector<rt::MovieClipPtr> stars;

private:
    void showSkill(const std::shared_ptr<SkillVO>& skill);
    void onChange(rt::Event& e);
    void onDot(rt::Event& e);
    void onBuy(rt::Event& e);
    void onUpSkill(rt::Event& e);
    void onCloseUpPanel(rt::Event& e);
    void closeUpPanel();
    void hideUpPanel();
    void onCoinUp(rt::Event& e);
    void onMoneyUp(rt::Event& e);
    void startAttempt(int currency);
    void onDoingEnd(rt::Event& e);
    void onFailEnd(rt::Event& e);
    void onUpSkillSuccess(DataCenterProxyEvent& e);
    void onOpenSkill(rt::Event& e);
    void onLearned(DataCenterProxyEvent& e);
    void onLearnError(DataCenterProxyEvent& e);
    void onNpcGoon(rt::Event& e);
    void landStar(int k);
    void setActionTaps(bool on);
    void removePointer();
    int priceOf(const SkillVO& s, const std::string& field, int level) const;
    double rateOf(const SkillVO& s, int level) const;

    PetListPanel& _screen;
    std::shared_ptr<DataCenterProxy> _store;
    std::shared_ptr<UserVO> _userVO;
    std::shared_ptr<DragBox2> _dragBox;
    std::shared_ptr<SkillVO> _skillVO;
    int _centredIndex = 0;
    std::vector<rt::MovieClipPtr> _dots;
    std::vector<rt::Point> _starHome;
    double _upSkillHomeY = 0;
    int _upPanelIndex = 0;  // its place on the page
    // The upgrade under way: its magic, level and currency until its own answer.
    int _upCurrency = CURRENCY_SHELLS;
    std::shared_ptr<SkillVO> _upSkill;
    int _upLevel = 0;
    // The learning mode.
    int _learnIndex = -1;
    std::shared_ptr<SkillVO> _learningSkill;
    int _learnRequested = -1;  // the magic whose learning was asked for
    bool _learnFailed = false;
    std::function<void()> _goon;  // what the guide's continue does
};

#pragma once
// The pets-and-magic screen: two tabs (pets, four to a page, and the magic carousel) under shared page
// arrows, counters of the count, shells and gold, and the learning mode that a level opens it in.
// This class is the frame and the pets tab; the magic tab is SkillPage.
#include <array>
#include <memory>
#include <vector>

#include "view/ui/panel/BasePanel.h"

class DataCenterProxy;
class DataCenterProxyEvent;
class PetContentItem;
class PicNumView;
class SkillPage;
class UserVO;

class PetListPanel : public BasePanel {
public:
    static constexpr int PETS_PER_PAGE = 4;
    static constexpr int MAX_PET_DOTS = 10;
    static constexpr double DOT_OUT_SECONDS = 0.3, DOT_IN_SECONDS = 0.5;
    static constexpr int POINTER_X = 310, POINTER_Y = 161, POINTER_SIZE = 30;
    static constexpr double HINT_FLY_SECONDS = 1;
    static inline const std::string NO_PETS = "亲，您还没有收集任何宝宝，挑战BOSS关卡可以抓到宝宝！";
    static inline const std::string PET_POINTER = "点击宝宝查看状态";

    // `store` for tests; the game's own by default.
    explicit PetListPanel(const rt::MovieClipPtr& clip, std::shared_ptr<DataCenterProxy> store = nullptr);
    ~PetListPanel() override;

    void setVisible(bool v) override;
    void showPetPanel();
    void showSkillPanel();
    void updateView();
    // Enters the learning mode on the player's magic at `index` (the level calls it after showing the screen).
    void showLearnSkill(int index);
    void removeSelf() override;

    bool petTabShown() const;
    int curPage() const { return _curPage; }
    int petPages() const;
    const std::array<std::shared_ptr<PetContentItem>, PETS_PER_PAGE>& slots() const { return _items; }
    const std::vector<rt::MovieClipPtr>& petDots() const { return _petDots; }
    SkillPage& skillPage() { return *_skillPage; }
    const std::shared_ptr<UserVO>& userVO() const { return _userVO; }
    // Plays the hint clip at its home position, flown in from the last pointer position.
    void flyInHint();
    // For the magic page: the shared arrows and counters.
    rt::MovieClipPtr pre_btn, next_btn, close_btn, showPetPanel_mc, showSkillPanel_mc, petPanel_mc, skillPanel_mc,
        havePetTip_mc, haveSkillTip_mc, curTip_mc, seaTip_mc, noPetTip_mc, petPageTip_mc;

private:
    void onInitData(DataCenterProxyEvent& e);
    void onDetached(rt::Event& e);
    void onPetTab(rt::Event& e) { showPetPanel(); }
    void onSkillTab(rt::Event& e) { showSkillPanel(); }
    void onNext(rt::Event& e);
    void onPre(rt::Event& e);
    void onClose(rt::Event& e);
    void onDot(rt::Event& e);
    void onAnyTap(rt::Event& e);
    void onFirstSlotTap(rt::Event& e);
    void checkPetArrows();
    void goPetPage(int page);
    void removePointer();

    std::shared_ptr<DataCenterProxy> _store;
    std::shared_ptr<UserVO> _userVO;
    int _curPage = 1;
    std::vector<rt::MovieClipPtr> _allDots;  // page0 ... page9
    std::vector<rt::MovieClipPtr> _petDots;  // the attached ones: page p's is at p - 1
    std::array<std::shared_ptr<PetContentItem>, PETS_PER_PAGE> _items;
    std::unique_ptr<PicNumView> _petNum, _coinNum, _moneyNum;
    std::shared_ptr<SkillPage> _skillPage;
    rt::Point _tipHome;
    bool _pointerArmed = false;
};

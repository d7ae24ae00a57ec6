#pragma once
// The level map: five seas of twelve level buttons, one sea at a time, with two portals between the
// seas. A cleared level's button opens its card, the next level's its briefing. The first step past a
// completed sea pays a one-time gold gift; the seas' ends show interstitial adverts; the sea on screen
// chooses the background the level scene plays on.
#include <array>
#include <cstdint>
#include <memory>

#include "model/vo/UserVO.h"
#include "runtime/gfx/BitmapData.h"
#include "view/ui/panel/BasePanel.h"
#include "view/ui/panel/passEnter/PassBtn.h"

namespace rt {
class Bitmap;
class MouseEvent;
}

class PassEnterPanel : public BasePanel {
public:
    static constexpr int SEA_COUNT = 5;
    static constexpr int PASS_PER_SEA = 12;
    // The start sea is the cleared count over 13, not 12: a map may open on a sea it has cleared.
    static constexpr int START_SEA_DIVISOR = 13;
    static constexpr int SEA_GIFT_STEP = 50;
    static constexpr int BG_WIDTH = 1024, BG_HEIGHT = 768;
    // The first-pet prompt: once a run, when exactly this many levels are cleared (it counts levels,
    // not pets), pointing at the home screen's pets button.
    static constexpr size_t PET_PROMPT_LEVELS = 3;
    static constexpr int PET_TIP_X = 260, PET_TIP_Y = 581, PET_TIP_SIZE = 30;
    static inline const std::string PET_PROMPT = "恭喜您捕获了一只宝宝，是否查看？";
    static inline const std::string PET_TIP = "点击这里查看宝宝";
    // The background picture of each sea ("passSceneBD" + k).
    static constexpr std::array<int, SEA_COUNT> SEA_BACKGROUNDS = {3, 1, 0, 2, 3};
    static inline const std::string SEA_BACKGROUND = "passSceneBD";

    explicit PassEnterPanel(const rt::MovieClipPtr& clip);
    ~PassEnterPanel() override;

    void setUserData(const std::shared_ptr<UserVO>& userVO);
    void updateView();
    // Turns to a sea as a portal does, without its sound, gift or advert (clamped to the five seas).
    void showSea(int sea);
    void setVisible(bool v) override;
    void removeSelf() override;

    static int startSeaOf(size_t cleared);
    static bool isBossIndex(int i) { return i % 3 == 2; }

    int curSea() const { return _curSea; }
    const std::array<std::shared_ptr<PassBtn>, PASS_PER_SEA>& buttons() const { return _passBtns; }
    // The background now shown in bgPic_mc and handed to the level scene.
    const rt::BitmapDataPtr& sceneBD() const { return _sceneBD; }
    bool petPromptShown() const { return _petPromptShown; }

    rt::MovieClipPtr close_btn, preSea_mc, nextSea_mc, seaTip_mc, bgPic_mc;

private:
    void setBackground();
    void onClose(rt::MouseEvent&);
    void onPreSea(rt::MouseEvent&);
    void onNextSea(rt::MouseEvent&);
    void goNextSea();
    void showPetPrompt();
    void unhookPetPrompt();
    void onPetSure(rt::Event&);
    void onPetCancel(rt::Event&);
    void giveSeaGift(int gift);
    static void showPortal(const rt::MovieClipPtr& portal, bool on);

    std::shared_ptr<UserVO> _userVO;
    int _curSea = 0;
    std::array<std::shared_ptr<PassBtn>, PASS_PER_SEA> _passBtns{};
    rt::BitmapDataPtr _sceneBD;
    std::shared_ptr<rt::Bitmap> _bgPic;
    bool _petPromptShown = false;
};

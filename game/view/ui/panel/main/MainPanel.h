#pragma once
// The home screen, over the home scene: the top bar with the player's fish and both currencies, the
// side bars (help, house advert, gift bag; about, settings, share) and three big buttons (pets, start,
// magic). Its hide only slides the bars away and leaves the clip attached, so the level map and the
// pets-and-magic screen open over it. On the first run a gift box counts the starting money up on game
// frames, then the start pointer shows until the first tap on the start button.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/base/MyLoader.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

class FrameManagerEvent;
class UserVO;
namespace rt {
class MouseEvent;
}

class MainPanel : public BasePanel {
public:
    static constexpr int32_t GIFT_MONEY = 500, GIFT_COIN = 5000;
    static constexpr int32_t GIFT_MONEY_STEP = 5, GIFT_COIN_STEP = 50, GIFT_ICON_PERIOD = 10;
    static constexpr double GIFT_X = 520, GIFT_Y = 305, MONEY_X = 289, MONEY_Y = 31, COIN_X = 750, COIN_Y = 31;
    static constexpr int32_t LEARNT_SKILL = 101;  // the magic button waits for this one alone
    static constexpr double PRESS_SCALE = 1.1, PRESS_SECONDS = 0.2;
    static constexpr int BUBBLES = 10;
    static constexpr double BUBBLE_RISE = 100;
    static inline const std::string NO_PET = "亲，您还没有收集任何宝宝，挑战BOSS关卡可以抓到宝宝！";
    static inline const std::string NO_SKILL = "亲，您还没有领悟任何魔法，先开始游戏吧，会有惊喜哦！";
    static inline const std::string OK = "确定";
    static inline const std::string SHARE_HEAD = "哇塞，我在【鳍浪争霸最强版】中收集了", SHARE_TAIL = "个宝宝了：";

    explicit MainPanel(const rt::MovieClipPtr& clip);
    ~MainPanel() override;

    void updateView();
    void setVisible(bool v) override;
    void removeSelf() override;

    // The share's text for a number of pets, with this system's download link.
    static std::string shareMessage(int pets);

    const std::shared_ptr<MyLoader>& headLoader() const { return _headLoader; }
    bool giftRunning() const { return _giftRunning; }
    size_t bubbleCount() const { return _bubbles.size(); }

    rt::MovieClipPtr startGame_btn, petList_btn, skill_btn, left_mc, right_mc, top_mc, giftBox_mc, curTip_mc;
    rt::MovieClipPtr weiBo_btn, tieBa_btn, gift_btn, about_btn, gameSet_btn, store_btn, headIcon_mc, box_mc;
    rt::TextFieldPtr money_txt, coin_txt;

private:
    struct Bubble {
        rt::MovieClipPtr clip;
        double startY, speed;
    };

    void bind();
    void armControls(bool on);
    void setBigButtonsEnabled(bool on);
    void slideIn();
    void slideOut();
    void showGiftBox();
    void loadHead(const UserVO& u);
    void onHeadLoaded(rt::Event&);
    void onHeadFailed(rt::Event&);

    void onPress(rt::MouseEvent& e);
    void onRollOut(rt::MouseEvent& e);
    void onStart(rt::MouseEvent&);
    void onPets(rt::MouseEvent&);
    void onSkills(rt::MouseEvent&);
    void onShare(rt::MouseEvent&);
    void onGiftBag(rt::MouseEvent&);
    void onSettings(rt::MouseEvent&);
    void onHelp(rt::MouseEvent&);
    void onAdvert(rt::MouseEvent&);
    void onAbout(rt::MouseEvent&);
    void onGiftTap(rt::MouseEvent&);
    void onGiftFrame(FrameManagerEvent&);
    void endGift();
    void flyIcon(const std::string& symbol, double toX, double toY);
    void openTab(const rt::MovieClipPtr& button, bool pets);
    void puff(const rt::MovieClipPtr& from);
    void onBubbleFrame(rt::Event&);

    std::shared_ptr<MyLoader> _headLoader;
    bool _headLoading = false;
    bool _giftRunning = false;
    double _topY = 0, _leftX = 0, _rightX = 0, _startY = 0, _petsY = 0, _skillY = 0;
    std::vector<Bubble> _bubbles;
    bool _bubblesHooked = false;
};

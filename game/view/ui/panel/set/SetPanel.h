#pragma once
// The settings: the control mode (touch, tilt, touch and tilt, joystick) and the sound switch. Nothing
// of it is stored: every start begins in touch mode with sound on. It also puts the platform's input in
// touch-point mode, which the magic bar's taps in a level need.
//
// Its opener shows it and puts its mask under it; the HUD also stops the game clock, after the show.
// Closing starts the clock again only if it ran when the settings were shown, so a level that stood
// under them (a story, a catch) is not set running.
#include <array>
#include <string>

#include "runtime/display/Stage.h"
#include "view/ui/panel/BasePanel.h"

namespace rt {
class MouseEvent;
}

class SetPanel : public BasePanel {
public:
    static inline const std::string TOUCH_POINT = "touchPoint";
    static inline const std::string UP = "up", DOWN = "down";
    static constexpr int MODE_COUNT = 4;
    static inline const std::array<std::string, MODE_COUNT> MODE_TIPS = {
        "您启用了【触屏】操作模式！", "您启用了【重力感应】操作模式！！", "您启用了【触屏+重力感应】操作模式！！",
        "您启用了【虚拟摇杆】操作模式！！"};

    explicit SetPanel(const rt::MovieClipPtr& clip);
    ~SetPanel() override;

    void setVisible(bool v) override;
    void removeSelf() override;

    // Whether the game clock ran when the panel was last shown.
    bool clockRanAtShow() const { return _clockRanAtShow; }

private:
    void onMode(rt::MouseEvent& e);
    void onOpenSound(rt::MouseEvent& e);
    void onCloseSound(rt::MouseEvent& e);
    void onClose(rt::MouseEvent& e);
    void chooseMode(int mode);
    void showJoystick(bool show);
    void unhook();

    std::array<rt::MovieClipPtr, MODE_COUNT> _modeBtns;
    rt::MovieClipPtr _openSound_btn, _closeSound_btn, _close_btn;
    bool _clockRanAtShow = true;
};

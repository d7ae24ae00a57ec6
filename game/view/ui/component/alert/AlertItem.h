#pragma once
// One message box on the skin's dialog clip: an HTML text, an optional icon and up to three buttons,
// each bound to an action of the caller. A button never closes its box: an action that should calls
// Alert::removeAlert.
#include <functional>
#include <memory>
#include <string>

#include "core/base/MySprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"
#include "view/ui/component/alert/Button.h"

class AlertItem : public rt::EventDispatcher {
public:
    using Action = std::function<void()>;
    static constexpr double ICON_NUDGE = 15;

    explicit AlertItem(rt::MovieClipPtr mc);
    ~AlertItem() override;

    void setData(const std::string& html, rt::DisplayObjectContainer* container, bool showPop, int icon,
                 const std::string& label1, Action action1, const std::string& label2, Action action2,
                 const std::string& label3, Action action3);
    void removeSelf();

    rt::MovieClipPtr mc;
    rt::TextFieldPtr tip_txt;
    rt::MovieClipPtr leftBtn_mc, middleBtn_mc, rightBtn_mc;
    rt::DisplayObjectContainer* container = nullptr;
    std::shared_ptr<Button> leftButton, middleButton, rightButton;
    Action fun0, fun1, fun2;
    bool showPop = true;
    // What the box was opened with, so that it can be opened again as it was.
    std::string html;
    int icon = -1;
    std::string label1, label2, label3;
    Action action1, action2, action3;

private:
    void onAddedToStage(rt::Event&);
    void setIcon(int icon);
    void onLeft(rt::Event&) { call(fun0); }
    void onMiddle(rt::Event&) { call(fun1); }
    void onRight(rt::Event&) { call(fun2); }
    static void call(Action action) {
        if (action) action();
    }

    std::shared_ptr<MySprite> _showIcon = std::make_shared<MySprite>();
};

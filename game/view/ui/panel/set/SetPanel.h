#pragma once
// The settings. For now the panel around its skin clip; its screen fills it. It already puts the
// platform's input in touch-point mode, which the magic bar's taps in a level need.
#include <string>

#include "runtime/display/Stage.h"
#include "view/ui/panel/BasePanel.h"

class SetPanel : public BasePanel {
public:
    static inline const std::string TOUCH_POINT = "touchPoint";

    explicit SetPanel(const rt::MovieClipPtr& clip) {
        init(clip);
        rt::stage().multitouchInputMode = TOUCH_POINT;
    }
};

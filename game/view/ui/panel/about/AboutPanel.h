#pragma once
// The about box: its content is drawn in the skin; its close button hides it. No mask.
#include "view/ui/panel/BasePanel.h"

namespace rt {
class MouseEvent;
}

class AboutPanel : public BasePanel {
public:
    explicit AboutPanel(const rt::MovieClipPtr& clip);
    ~AboutPanel() override;
    void removeSelf() override;

    rt::MovieClipPtr close_btn, content_mc;

private:
    void onClose(rt::MouseEvent&);
};

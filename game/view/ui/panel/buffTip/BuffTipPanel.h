#pragma once
// The row of buff icons shown with the head-up display. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class BuffTipPanel : public BasePanel {
public:
    explicit BuffTipPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

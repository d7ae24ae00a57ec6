#pragma once
// The about box. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class AboutPanel : public BasePanel {
public:
    explicit AboutPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

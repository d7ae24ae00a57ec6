#pragma once
// The help pages. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class HelpPanel : public BasePanel {
public:
    explicit HelpPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

#pragma once
// The home screen. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class MainPanel : public BasePanel {
public:
    explicit MainPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

#pragma once
// The in-level head-up display. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class PassScenePanel : public BasePanel {
public:
    explicit PassScenePanel(const rt::MovieClipPtr& clip) { init(clip); }
};

#pragma once
// The first-run role choice. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class ChooseRolePanel : public BasePanel {
public:
    explicit ChooseRolePanel(const rt::MovieClipPtr& clip) { init(clip); }
};

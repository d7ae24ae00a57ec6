#pragma once
// The pets-and-magic screen. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class PetListPanel : public BasePanel {
public:
    explicit PetListPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

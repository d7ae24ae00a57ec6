#pragma once
// The transform-card offer. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class ChangeBigFishPanel : public BasePanel {
public:
    explicit ChangeBigFishPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

#pragma once
// The card of a cleared level. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class PassDetailPanel : public BasePanel {
public:
    explicit PassDetailPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

#pragma once
// The level map. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class PassEnterPanel : public BasePanel {
public:
    explicit PassEnterPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

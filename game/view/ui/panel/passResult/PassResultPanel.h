#pragma once
// The level result. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class PassResultPanel : public BasePanel {
public:
    explicit PassResultPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

#pragma once
// The level briefing. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class PassExplainPanel : public BasePanel {
public:
    explicit PassExplainPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

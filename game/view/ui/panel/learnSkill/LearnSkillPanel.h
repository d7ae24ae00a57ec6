#pragma once
// The magic-learned card. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class LearnSkillPanel : public BasePanel {
public:
    explicit LearnSkillPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

#pragma once
// The dialogue box of the guide. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class NpcPanel : public BasePanel {
public:
    explicit NpcPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

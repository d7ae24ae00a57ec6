#pragma once
// The boss-catch choice. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class CatchBossPanel : public BasePanel {
public:
    explicit CatchBossPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

#pragma once
// The one-time gift bag. For now the panel around its skin clip; its screen fills it.
#include "view/ui/panel/BasePanel.h"

class GetGiftBagPanel : public BasePanel {
public:
    explicit GetGiftBagPanel(const rt::MovieClipPtr& clip) { init(clip); }
};

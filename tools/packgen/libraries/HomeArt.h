#pragma once
// The home screen and the first-run role choice of the UI skin, and the small panels opened from the
// home screen: settings, help, about and the gift bag.
#include "tools/packgen/Library.h"

namespace pack {

Clip mainPanelClip(Library& lib);
Clip chooseRolePanelClip(Library& lib);
Clip setPanelClip(Library& lib);
Clip helpPanelClip(Library& lib);
Clip aboutPanelClip(Library& lib);
Clip getGiftBagPanelClip(Library& lib);

// A clip of one frame: a glossy face of w x h with a drawn label, its top-left at (x0, y0) of its origin.
Clip labelButton(Library& lib, const std::string& art, double w, double h, uint32_t colour, const std::string& label,
                 double x0 = 0, double y0 = 0, double size = 24);

}  // namespace pack

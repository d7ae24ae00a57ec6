#pragma once
// The skin's level map (the sea page with its portals, title and twelve level buttons), the level card
// and the briefing. Each is a panel clip of the skin's root (UiSkin.cpp's panel()).
#include "tools/packgen/Library.h"

namespace pack {

// Full screen, origin top left.
Clip passEnterPanelClip(Library& lib);
// About 444 x 524, origin top left (centred at 290, 122).
Clip passDetailPanelClip(Library& lib);
// About 500 x 606, origin top left (centred at 262, 81).
Clip passExplainPanelClip(Library& lib);

}  // namespace pack

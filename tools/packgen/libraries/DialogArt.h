#pragma once
// The in-level dialogs and the level result of the skin: the guide's box, the catch choice, the
// transform offer, the magic-learned card and the result panel.
#include <string>

#include "tools/packgen/Library.h"

namespace pack {
struct Pack;

// The clip of that panel into `out`, true when the panel is one of these.
bool dialogPanel(Pack& pack, Library& lib, const std::string& name, Clip& out);
// Where the root places that panel: the panels centred by the skin sit at their centred corner, the
// others (placed by the game) at the origin.
Json dialogPlacement(const std::string& name);

}  // namespace pack

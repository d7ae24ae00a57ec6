#pragma once
// The art of the number and status widgets and of the fish and boss views: in the global assets the
// combo badge, the boss's damage digits, HP bar and ice, and an icon per buff; in the skin the buff
// row's icon, the digit strip of the counters and the magic bar's slot.
#include "tools/packgen/Pack.h"

namespace pack {

void addStatusArt(Pack& pack, Library& globalAsset);
void addStatusSkin(Library& uiSkin);

}  // namespace pack

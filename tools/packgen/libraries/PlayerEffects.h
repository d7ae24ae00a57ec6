#pragma once
// The player fish's effect clips, made into the global assets.
#include "tools/packgen/Library.h"

namespace pack {

void addPlayerEffects(Library& lib);

}  // namespace pack

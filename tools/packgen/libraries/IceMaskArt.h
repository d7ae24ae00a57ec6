#pragma once
// The ice mask of the boss's freezing call, in the global assets.
#include "tools/packgen/Library.h"

namespace pack {

// sceneMask_mc: frost over the whole 1024 x 768 field from its top-left corner, frame 1 the ice at rest,
// frames 2-24 a glint sweeping across it (the clip loops while shown); maskIce0 ... maskIce3: four
// small shards centred on their origin, drawn to be shown at scale 3.
void addIceMaskArt(Library& global);

}  // namespace pack

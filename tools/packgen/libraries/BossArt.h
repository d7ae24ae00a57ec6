#pragma once
// The boss fight's art in the global assets: bossBol301...306 (a spiked ball per curse, centred),
// bossSkillBol_mc (the glow the game puts inside a ball, playing) and catchBossNet_mc (the net, centred).
#include "tools/packgen/Library.h"

namespace pack {

void addBossArt(Library& global);

}  // namespace pack

#pragma once
// The drop spawner's items and the dart of the boss magic, in the global assets; the heart in the skin.
#include "tools/packgen/Library.h"

namespace pack {

// bomb_mc (a sea mine held on frame 1, its blast on 2-22, gone from its parent on 22), dropSkillBol_mc
// (a clear bubble the game puts a magic icon under; takes no pointer input) and hitBoss_mc (the dart).
void addDropArt(Library& global);
// hpIcon_mc: the heart that drifts in as a pickup and stands in the HUD's life row.
void addHeartIcon(Library& skin);

}  // namespace pack

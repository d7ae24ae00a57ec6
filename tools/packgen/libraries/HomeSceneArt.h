#pragma once
// The home scene's art in the global assets (its sea floor, the wave, the rising bubble) and the
// briefing's pictures and explanation movies under pic/pass/.
#include "tools/packgen/Pack.h"

namespace pack {

void addHomeSceneArt(Pack& pack, Library& globalAsset);
// pic/pass/: the two pictures and the five movies, each sized to the briefing's picture window.
void makePassPictures(Pack& pack);

// The briefing's picture window (its mask_mc), which every picture and movie fills.
constexpr double PASS_PIC_W = 440, PASS_PIC_H = 185;

}  // namespace pack

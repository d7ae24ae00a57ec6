#pragma once
// The level scene's own art: the sea backgrounds (global assets) and the wave arrow (UI skin).
namespace pack {
struct Pack;
class Library;
// passSceneBD0 .. passSceneBD3: bitmaps of the common level's field size.
void addSeaBackgrounds(Pack& pack, Library& lib);
// warningIcon1_mc: the arrow shown at the screen edge where a shoal comes in; origin at its centre.
void addWaveArrow(Library& lib);
}  // namespace pack

#pragma once
// The level backgrounds: a wide sea per background number, drawn to be scrolled across on a common level
// and shown squeezed to the screen on a boss level, so nothing in it may depend on its proportions.
#include <cstdint>
#include <string>

namespace pack {

// The seas the game names passSceneBD0 .. passSceneBD{SEA_BACKGROUNDS - 1}.
inline constexpr int SEA_BACKGROUNDS = 4;

// Background number `n` (0 .. SEA_BACKGROUNDS - 1) as an SVG document of w x h.
std::string seaBackgroundSvg(int n, double w, double h);

}  // namespace pack

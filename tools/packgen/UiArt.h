#pragma once
// The art of panels, buttons, bars, bubbles and icons, as SVG documents.
#include <cstdint>
#include <string>

namespace pack {

// A rounded panel of w x h with a light rim and a title strip (no title when empty).
std::string panelSvg(double w, double h, const std::string& title = "");
// A glossy rounded button face; `lit` is its pressed look.
std::string buttonSvg(double w, double h, uint32_t colour, bool lit = false);
// The loading bar's parts: the sunken track, the stretchable fill (a gradient that does not change
// along its length, so stretching it only reveals more) and the rim laid over both, which rounds
// the fill's ends.
std::string barTrackSvg(double w, double h);
std::string barFillSvg(double w, double h);
std::string barRimSvg(double w, double h, uint32_t panel);
// A speech bubble; its tail at the bottom, `tailAt` across its width (0..1).
std::string bubbleSvg(double w, double h, double tailAt, double tailHeight);
// A magic orb with a glyph.
std::string orbIconSvg(double size, uint32_t colour, const std::string& glyph);

std::string clockIconSvg(double size);
std::string fishFoodIconSvg(double size);
std::string goldIconSvg(double size);
std::string shellIconSvg(double size);

// A sea: water with light from above, kelp, rocks and sand. `seed` varies the kelp and pebbles.
std::string seaSvg(double w, double h, uint32_t seed);

}  // namespace pack

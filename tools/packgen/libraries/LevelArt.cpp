/*
 * Produces a level's sea backgrounds as PNG bitmaps and the wave warning badge as vector art. The
 * backgrounds go from SVG through rasterise and encodePng into the library, and a failed one is
 * reported in pack.errors; the badge stays SVG and is wrapped in a clip.
 */
#include "tools/packgen/libraries/LevelArt.h"

#include "tools/packgen/Pack.h"
#include "tools/packgen/Raster.h"
#include "tools/packgen/SeaArt.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {
// The field of a common level; a boss level shows the same picture squeezed to the screen.
constexpr int FIELD_WIDTH = 1500, FIELD_HEIGHT = 1000;
// addWaveArrow centres the badge from these same two sizes, so the drawing and its origin stay in
// step.
constexpr double ARROW_WIDTH = 150, ARROW_HEIGHT = 96;

// A warning badge with chevrons on both sides: the game never mirrors it, so it reads the same at the
// left edge and at the right, and the "!" stays upright.
std::string waveArrowSvg() {
    const double w = ARROW_WIDTH, h = ARROW_HEIGHT, cx = w / 2, cy = h / 2;
    std::string defs = "<linearGradient id=\"warn\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#ffe45c\"/>"
                       "<stop offset=\"1\" stop-color=\"#ff8a1f\"/></linearGradient>";
    std::string b;
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 2; ++i) {
            // Chevrons step inwards by 20: on the left the tips are at x = 4 and 24, with their
            // backs at 24 and 44.
            double tip = cx + side * (w / 2 - 4 - i * 20), back = tip - side * 20;
            std::string d = "M" + num(back) + "," + num(cy - 26) + " L" + num(tip) + "," + num(cy) + " L" + num(back) + "," +
                            num(cy + 26);
            b += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#7a1400\" stroke-width=\"13\" stroke-linecap=\"round\" "
                 "stroke-linejoin=\"round\"/>\n";
            // The same line drawn narrower, 8 over 13, leaves a dark rim of 2.5 on either side.
            b += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + std::string(i ? "#ffb020" : "#ff4a2a") +
                 "\" stroke-width=\"8\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        }
    }
    const double r = 30;
    b += "<path d=\"M" + num(cx) + "," + num(cy - r) + " L" + num(cx + r * 1.05) + "," + num(cy + r * 0.8) + " L" +
         num(cx - r * 1.05) + "," + num(cy + r * 0.8) +
         " Z\" fill=\"url(#warn)\" stroke=\"#7a1400\" stroke-width=\"5\" stroke-linejoin=\"round\"/>\n";
    b += "<rect x=\"" + num(cx - 3.5) + "\" y=\"" + num(cy - r * 0.45) + "\" width=\"7\" height=\"" + num(r * 0.7) +
         "\" rx=\"3.5\" fill=\"#7a1400\"/>\n";
    b += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy + r * 0.52) + "\" r=\"4.5\" fill=\"#7a1400\"/>\n";
    return svgDocument(w, h, defs, b);
}
}  // namespace

void addSeaBackgrounds(Pack& pack, Library& lib) {
    for (int n = 0; n < SEA_BACKGROUNDS; ++n) {
        std::string name = "passSceneBD" + std::to_string(n), error;
        Pixels p = rasterise(seaBackgroundSvg(n, FIELD_WIDTH, FIELD_HEIGHT), FIELD_WIDTH, FIELD_HEIGHT, error);
        // A width of zero marks a failed drawing. It is recorded and skipped, so the other
        // backgrounds are still made.
        if (p.width == 0) {
            pack.errors.push_back(name + ": " + error);
            continue;
        }
        lib.bitmap(name, encodePng(p));
    }
}

void addWaveArrow(Library& lib) {
    // Half the size as a negative offset puts the origin at the badge's centre.
    lib.svg("WaveArrowArt", waveArrowSvg(), -ARROW_WIDTH / 2, -ARROW_HEIGHT / 2);
    lib.clip("warningIcon1_mc", artClip("WaveArrowArt"));
}

}  // namespace pack

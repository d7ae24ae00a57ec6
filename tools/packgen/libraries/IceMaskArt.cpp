/*
 * Builds a frozen-screen overlay and four ice shards as SVG text, then registers them in the
 * library as clips. addIceMaskArt first has sheet and shards store their pictures by name, then
 * composes sceneMask_mc from the two sheet pictures, moving the glint a little further on each
 * frame. The irregular cracks and stars draw their numbers from Seq, whose seeds are constants, so
 * the number and order of draws decide the whole picture.
 */
#include "tools/packgen/libraries/IceMaskArt.h"

#include <cmath>
#include <cstdint>

#include "tools/packgen/Svg.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

constexpr double W = 1024, H = 768;
// The sweep divides by GLINT_FRAMES - 1 so that its last frame lands exactly on the end position;
// the count must therefore stay above 1.
constexpr int GLINT_FRAMES = 23;  // frames 2 .. 24

// A fixed sequence of numbers in [0, 1), so the pack stays the same from build to build.
struct Seq {
    // The whole state is this one word, so two sequences with the same seed give the same numbers.
    uint32_t s;
    double next() {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined and is the modulus this
        // generator relies on.
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones in such a generator, leaves 24, so the
        // largest result is (2^24 - 1) / 2^24, still below 1.
        return double(s >> 8) / double(1u << 24);
    }
};

// Crack lines running in from the edges, each forking once.
std::string cracks() {
    // An own seed keeps the cracks independent of the stars. An extra r.next() anywhere in the
    // loop would change what follows it.
    Seq r{20261227};
    std::string out;
    // The edges take turns through i % 4, so 14 cracks give top and right four each, bottom and
    // left three.
    for (int i = 0; i < 14; ++i) {
        double x, y, a;
        switch (i % 4) {
            // SVG's y axis points down, so an angle of +pi/2 leads from the top edge into the
            // field.
            case 0: x = W * r.next(), y = 0, a = M_PI / 2; break;
            case 1: x = W, y = H * r.next(), a = M_PI; break;
            case 2: x = W * r.next(), y = H, a = -M_PI / 2; break;
            default: x = 0, y = H * r.next(), a = 0; break;
        }
        std::string d = "M" + num(x) + "," + num(y);
        // Between 4 and 7 segments, since next() never reaches 1.
        const int steps = 4 + int(r.next() * 4);
        double fx = x, fy = y;
        for (int k = 0; k < steps; ++k) {
            // The turn is at most 0.45 radians either way, and it adds up, so a crack wanders
            // without doubling back sharply.
            a += (r.next() - 0.5) * 0.9;
            const double len = 30 + 40 * r.next();
            x += len * std::cos(a), y += len * std::sin(a);
            d += " L" + num(x) + "," + num(y);
            // Remembers where the fork starts: with 5 steps this is k = 2, the end of the third
            // segment.
            if (k == steps / 2) fx = x, fy = y;
        }
        // The fork turns 0.8 radians, about 46 degrees, from the crack's final heading, not from
        // its heading at the fork point.
        const double fa = a + (r.next() > 0.5 ? 0.8 : -0.8);
        // The capital M jumps back to the fork point; the small l is relative, so the branch is 60
        // long.
        d += " M" + num(fx) + "," + num(fy) + " l" + num(60 * std::cos(fa)) + "," + num(60 * std::sin(fa));
        out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.75\" stroke-width=\"" +
               num(1.5 + r.next() * 1.5) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    }
    return out;
}

// Six-armed frost stars scattered near the edges.
std::string frostStars() {
    Seq r{7013};
    std::string out;
    for (int i = 0; i < 26; ++i) {
        // Chooses which coordinate hugs an edge: x within 10 to 50 of the left or right side, or y
        // likewise at top or bottom. Both choices use three draws for the position.
        const bool side = r.next() > 0.5;
        double x = side ? (r.next() > 0.5 ? 40 * r.next() + 10 : W - 10 - 40 * r.next()) : W * r.next();
        double y = side ? H * r.next() : (r.next() > 0.5 ? 40 * r.next() + 10 : H - 10 - 40 * r.next());
        const double s = 8 + 14 * r.next();
        std::string d;
        // Three strokes through the centre make the six arms, 60 degrees apart plus up to 0.2
        // radians of jitter.
        for (int k = 0; k < 3; ++k) {
            const double a = k * M_PI / 3 + r.next() * 0.2;
            d += "M" + num(x - s * std::cos(a)) + "," + num(y - s * std::sin(a)) + " L" + num(x + s * std::cos(a)) + "," +
                 num(y + s * std::sin(a)) + " ";
        }
        out += "<path d=\"" + d + "\" stroke=\"#ffffff\" stroke-opacity=\"0.85\" stroke-width=\"2\" stroke-linecap=\"round\"/>\n";
    }
    return out;
}

void sheet(Library& lib) {
    // Opacity rises from 0.42 in the middle to 0.94 outside, keeping the centre of play visible.
    // The radius 0.72 just exceeds the 0.707 from centre to corner, so the corners come close to
    // the last stop.
    std::string defs =
        "<radialGradient id=\"iceSheet\" cx=\"0.5\" cy=\"0.5\" r=\"0.72\"><stop offset=\"0\" stop-color=\"#bfeaff\" "
        "stop-opacity=\"0.42\"/><stop offset=\"0.65\" stop-color=\"#d8f4ff\" stop-opacity=\"0.6\"/><stop offset=\"1\" "
        "stop-color=\"#f4fdff\" stop-opacity=\"0.94\"/></radialGradient>"
        "<linearGradient id=\"iceSheen\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#ffffff\" "
        "stop-opacity=\"0.25\"/><stop offset=\"0.5\" stop-color=\"#ffffff\" stop-opacity=\"0\"/><stop offset=\"1\" "
        "stop-color=\"#9fd8f2\" stop-opacity=\"0.2\"/></linearGradient>";
    std::string b = "<rect width=\"" + num(W) + "\" height=\"" + num(H) + "\" fill=\"url(#iceSheet)\"/>\n";
    b += "<rect width=\"" + num(W) + "\" height=\"" + num(H) + "\" fill=\"url(#iceSheen)\"/>\n";
    // A 6 wide stroke is centred on its path, so an inset of 3 keeps the border wholly inside the
    // picture.
    b += "<rect x=\"3\" y=\"3\" width=\"" + num(W - 6) + "\" height=\"" + num(H - 6) +
         "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.8\" stroke-width=\"6\" rx=\"18\"/>\n";
    b += cracks();
    b += frostStars();
    lib.svg("sceneMaskIceArt", svgDocument(W, H, defs, b));
    // A soft diagonal band of light, drawn once and moved by the frames.
    const double gw = 260;
    std::string gd = "<linearGradient id=\"iceGlint\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop offset=\"0\" "
                     "stop-color=\"#ffffff\" stop-opacity=\"0\"/><stop offset=\"0.5\" stop-color=\"#ffffff\" "
                     "stop-opacity=\"0.45\"/><stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></linearGradient>";
    // A parallelogram 260 wide that leans by half the height: 384 to 644 at the top, 0 to 260 at
    // the bottom. addIceMaskArt repeats the 260 for its start position, so change both together.
    std::string g = "<polygon points=\"" + num(H * 0.5) + ",0 " + num(H * 0.5 + gw) + ",0 " + num(gw) + "," + num(H) + " 0," +
                    num(H) + "\" fill=\"url(#iceGlint)\"/>\n";
    lib.svg("sceneMaskGlintArt", svgDocument(H * 0.5 + gw, H, gd, g));
}

// A shard: an angular sliver of ice with a bright facet, about 10-16 px before its scale of 3.
void shards(Library& lib) {
    // outlines, facets and size share one index. Each facet reuses two neighbouring outline
    // corners, so its outer edge lies on the shard's rim.
    const char* const outlines[4] = {"1,7 6,1 14,4 12,12 4,13", "2,2 12,3 9,11 1,9", "1,5 8,1 15,6 10,10 3,11",
                                     "4,1 11,2 13,9 6,14 1,8"};
    const char* const facets[4] = {"6,1 14,4 8,7", "2,2 12,3 6,6", "8,1 15,6 8,5", "4,1 11,2 7,6"};
    // One more than the largest x and y of the outline, leaving room for the stroke: shard 0
    // reaches 14,13 and gets 15 x 14.
    const double size[4][2] = {{15, 14}, {13, 12}, {16, 12}, {14, 15}};
    for (int i = 0; i < 4; ++i) {
        const double w = size[i][0], h = size[i][1];
        std::string defs = "<linearGradient id=\"shard" + std::to_string(i) +
                           "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#f6fdff\"/><stop "
                           "offset=\"1\" stop-color=\"#5fb8e0\"/></linearGradient>";
        std::string b = "<polygon points=\"" + std::string(outlines[i]) + "\" fill=\"url(#shard" + std::to_string(i) +
                        ")\" fill-opacity=\"0.92\" stroke=\"#2a7fae\" stroke-width=\"1.1\" stroke-linejoin=\"round\"/>\n";
        b += "<polygon points=\"" + std::string(facets[i]) + "\" fill=\"#ffffff\" fill-opacity=\"0.8\"/>\n";
        const std::string name = "maskIce" + std::to_string(i);
        // The offset puts the middle on the origin, so a shard turns and scales about its centre.
        lib.svg(name + "Art", svgDocument(w, h, defs, b), -w / 2, -h / 2);
        lib.clip(name, artClip(name + "Art"));
    }
}

}  // namespace

void addIceMaskArt(Library& global) {
    sheet(global);
    shards(global);
    Clip mask;
    mask.child("ice", "sceneMaskIceArt");
    mask.child("glint", "sceneMaskGlintArt");
    mask.frame(Json::array({{{"child", "ice"}}}));
    // The band starts just outside the left edge, at -(384 + 260) = -644, and ends just outside
    // the right, at 1024, so the jump when the clip loops is not seen.
    const double from = -(H * 0.5 + 260), to = W;
    for (int f = 0; f < GLINT_FRAMES; ++f) {
        const double t = double(f) / (GLINT_FRAMES - 1);
        // The ice is listed again under the glint because a frame names what it shows. Halfway, f
        // = 11 gives t = 0.5 and x = 190.
        mask.frame(Json::array({{{"child", "ice"}}, {{"child", "glint"}, {"x", from + (to - from) * t}}}));
    }
    global.clip("sceneMask_mc", mask);
}

}  // namespace pack

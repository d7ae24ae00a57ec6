/*
 * Builds a sea as SVG text: seaBackgroundSvg picks a colour row, seeds one random source and lets
 * one helper per layer append shapes from back to front, then svgDocument wraps them with the
 * gradients. The layers share that one Rand, so a draw added or removed in one changes what the
 * later ones look like. Call order is also paint order, and the fills find their gradients by the
 * ids that defs writes.
 */
#include "tools/packgen/SeaArt.h"

#include <cmath>

#include "tools/packgen/Svg.h"

namespace pack {

namespace {

// One sea's colours: water from the surface down, its light, far rocks, the weed, the corals and the floor.
struct SeaColours {
    // Colours are 0xRRGGBB, as hex and shade read them. The rows of SEAS fill these fields by
    // position, so the order here must match theirs.
    uint32_t top, middle, deep, light, rocks, weed, coralA, coralB, sandTop, sandBottom;
    // Opacity of a ray at its top. The glows in bubbles use 0.6 minus this, so it has to stay
    // below 0.6; the four rows give glows of 0.20, 0.30, 0.35 and 0.48.
    double lightOpacity;
};

// 0 a sunny shallow reef, 1 the open blue, 2 a violet twilight reef, 3 the dark deep.
const SeaColours SEAS[SEA_BACKGROUNDS] = {
    {0x58d8f0, 0x1c9cc8, 0x0a5a8c, 0xfffbe0, 0x1d6f8f, 0x3fae4f, 0xff7f6a, 0xffc24a, 0xf6e0a4, 0xc49a58, 0.40},
    {0x3fa9e8, 0x1460b0, 0x062c66, 0xe8f6ff, 0x0b3f78, 0x2e8b6e, 0xf2f2ff, 0x7fc8ff, 0xd8cfa8, 0x8f8058, 0.30},
    {0x9a7fe0, 0x4e3aa0, 0x1c1050, 0xffe8ff, 0x2c1c62, 0x6a3e9a, 0xff5fb0, 0x5fe0d0, 0xb8a0c8, 0x6a5080, 0.25},
    {0x1f5878, 0x0c2c4a, 0x02101e, 0xb8f0ff, 0x061c30, 0x1a5a50, 0x3fe8c8, 0xc86aff, 0x5a6a78, 0x2a3440, 0.12},
};

// Linear congruential generator scaled to lo..hi. The low eight bits are dropped because they
// repeat with short periods; the other 24 are divided by 2 to the 24th, so 0x800000 lands halfway.
struct Rand {
    uint32_t seed;
    double operator()(double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    }
};

// The ids water, ray, sand and glow must match the url(#...) fills below. Gradient coordinates are
// fractions of the filled shape's own box, so a ray fades out exactly at its foot whatever its
// length, and a glow reaches zero at its rim.
std::string defs(const SeaColours& c) {
    return "<linearGradient id=\"water\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + hex(c.top) +
           "\"/><stop offset=\"0.5\" stop-color=\"" + hex(c.middle) + "\"/><stop offset=\"1\" stop-color=\"" + hex(c.deep) +
           "\"/></linearGradient>"
           "<linearGradient id=\"ray\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + hex(c.light) +
           "\" stop-opacity=\"" + num(c.lightOpacity) + "\"/><stop offset=\"1\" stop-color=\"" + hex(c.light) +
           "\" stop-opacity=\"0\"/></linearGradient>"
           "<linearGradient id=\"sand\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + hex(c.sandTop) +
           "\"/><stop offset=\"1\" stop-color=\"" + hex(c.sandBottom) + "\"/></linearGradient>"
           "<radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0\" stop-color=\"" + hex(c.light) +
           "\" stop-opacity=\"0.5\"/><stop offset=\"1\" stop-color=\"" + hex(c.light) + "\" stop-opacity=\"0\"/></radialGradient>";
}

// Light falling from the surface, with the wavy band of the surface itself.
std::string surface(const SeaColours& c, double w, double h, Rand& rnd) {
    std::string b;
    // The extra one gives even a narrow picture a ray; a width of 2000 gives 11.
    int rays = int(w / 200) + 1;
    for (int i = 0; i < rays; ++i) {
        double x = w * (i + 0.3) / rays + rnd(-30, 30), top = rnd(50, 110);
        // Top edge to the right, slanted side down, then back left by 2.2 times the top width: a
        // top of 100 spreads to 220 at the foot.
        b += "<path d=\"M" + num(x) + ",0 h" + num(top) + " L" + num(x - 60 + rnd(0, 80)) + "," + num(h * rnd(0.6, 0.85)) +
             " h" + num(-top * 2.2) + " Z\" fill=\"url(#ray)\"/>\n";
    }
    std::string wave = "M0,0 V" + num(h * 0.03);
    // The ripple is about 251 units long (2 pi times 40), so steps of 25 put ten points on each
    // wave.
    for (double x = 0; x <= w; x += 25) wave += " L" + num(x) + "," + num(h * 0.03 + 6 * std::sin(x / 40.0));
    wave += " V0 Z";
    b += "<path d=\"" + wave + "\" fill=\"" + hex(c.light) + "\" opacity=\"0.25\"/>\n";
    return b;
}

// Two jagged ridges, each closed along the bottom edge. The width must be above zero, since the
// steps are fractions of it and a zero step would never end the loops.
std::string farRocks(const SeaColours& c, double w, double h, Rand& rnd) {
    std::string d = "M0," + num(h);
    // The slack of 1 keeps the last point at the right edge when the summed steps land a hair past
    // w.
    for (double x = 0; x <= w + 1; x += w / 12) d += " L" + num(x) + "," + num(h * rnd(0.62, 0.78));
    d += " L" + num(w) + "," + num(h) + " Z";
    std::string b = "<path d=\"" + d + "\" fill=\"" + hex(c.rocks) + "\" opacity=\"0.75\" stroke-linejoin=\"round\"/>\n";
    // A nearer ridge, darker.
    std::string n = "M0," + num(h);
    // Heights start where the far ridge's range ends (0.78), so this ridge stays below the far one
    // and leaves its peaks showing.
    for (double x = 0; x <= w + 1; x += w / 20) n += " L" + num(x) + "," + num(h * rnd(0.78, 0.86));
    n += " L" + num(w) + "," + num(h) + " Z";
    b += "<path d=\"" + n + "\" fill=\"" + hex(shade(c.rocks, -0.3)) + "\" opacity=\"0.8\"/>\n";
    return b;
}

// Swaying stalks with leaves. Their feet at 0.93 h are below the sand line near 0.9 h, and
// seaFloor, painted later, buries them.
std::string kelp(const SeaColours& c, double w, double h, Rand& rnd) {
    std::string b;
    // Below a width of 110 the count is 0 and the loop, with its division by count, is skipped.
    // Otherwise stalks are at least 110 apart, so a shift of up to 30 either way cannot swap
    // neighbours.
    int count = int(w / 110);
    for (int k = 0; k < count; ++k) {
        double x = w * (k + 0.5) / count + rnd(-30, 30), top = h * rnd(0.35, 0.62), bottom = h * 0.93;
        uint32_t green = shade(c.weed, rnd(-0.25, 0.15));
        std::string d = "M" + num(x) + "," + num(bottom);
        // Adding k shifts the sway from one stalk to the next, so they don't bend in step.
        for (double y = bottom; y > top; y -= h * 0.04) d += " L" + num(x + 16 * std::sin(y / 50.0 + k)) + "," + num(y);
        b += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(green) +
             "\" stroke-width=\"12\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        for (double y = bottom - h * 0.05; y > top; y -= h * 0.06) {
            // The same sine as the stalk's, so the leaf sits on it. The side comes from the
            // height: y 880 gives 125, odd, so right; y 760 gives 108, even, so left. The rotation
            // below lifts the outer tip on both sides.
            double lx = x + 16 * std::sin(y / 50.0 + k), side = (int(y) / 7) % 2 ? 1 : -1;
            b += "<ellipse cx=\"" + num(lx + 13 * side) + "\" cy=\"" + num(y) + "\" rx=\"16\" ry=\"6\" transform=\"rotate(" +
                 num(-30 * side) + " " + num(lx + 13 * side) + " " + num(y) + ")\" fill=\"" + hex(shade(green, 0.15)) + "\"/>\n";
        }
    }
    return b;
}

// Branching corals and round sponges standing on the floor.
std::string corals(const SeaColours& c, double w, double h, Rand& rnd) {
    std::string b;
    int count = int(w / 170);
    for (int i = 0; i < count; ++i) {
        double x = w * (i + rnd(0.1, 0.9)) / count, base = h * rnd(0.9, 0.93);
        // Colours alternate by two and shapes go by three, so sponges come in both colours: number
        // 2 takes coralB, number 5 coralA.
        uint32_t colour = i % 2 ? c.coralA : c.coralB;
        if (i % 3 == 2) {
            // The centre is 0.7 r above the base, so the lowest 0.3 r sinks below it: 6 units for
            // a radius of 20.
            double r = rnd(18, 30);
            b += "<circle cx=\"" + num(x) + "\" cy=\"" + num(base - r * 0.7) + "\" r=\"" + num(r) + "\" fill=\"" + hex(colour) +
                 "\" stroke=\"" + hex(shade(colour, -0.35)) + "\" stroke-width=\"3\"/>\n";
            // Offsets of up to 0.6 r each way keep a pore's centre within about 0.85 r, inside the
            // sponge.
            for (int p = 0; p < 5; ++p)
                b += "<circle cx=\"" + num(x + rnd(-r * 0.6, r * 0.6)) + "\" cy=\"" + num(base - r * 0.7 + rnd(-r * 0.6, r * 0.6)) +
                     "\" r=\"" + num(rnd(2.5, 5)) + "\" fill=\"" + hex(shade(colour, -0.3)) + "\"/>\n";
            continue;
        }
        std::string d;
        double height = rnd(60, 120);
        // Five branches share one foot, and the outer ones are shorter: a height of 100 gives tips
        // at 64, 82, 100, 82 and 64. Control points close to the stem make them rise together
        // before they spread.
        for (int branch = -2; branch <= 2; ++branch) {
            double tipX = x + branch * rnd(12, 22), tipY = base - height * (1 - std::abs(branch) * 0.18);
            d += "M" + num(x) + "," + num(base) + " Q" + num(x + branch * 4) + "," + num(base - height * 0.4) + " " + num(tipX) +
                 "," + num(tipY) + " ";
        }
        // The whole coral is stroked dark at 12, then in colour at 8, which leaves a rim of 2.
        // Doing this per branch would draw rims across the branches already painted.
        b += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(shade(colour, -0.3)) +
             "\" stroke-width=\"12\" stroke-linecap=\"round\"/>\n";
        b += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(colour) + "\" stroke-width=\"8\" stroke-linecap=\"round\"/>\n";
    }
    return b;
}

std::string seaFloor(const SeaColours& c, double w, double h, Rand& rnd) {
    std::string sand = "M0," + num(h * 0.9);
    for (double x = 0; x <= w; x += w / 40) sand += " L" + num(x) + "," + num(h * 0.9 + 12 * std::sin(x / 110.0));
    sand += " V" + num(h) + " H0 Z";
    std::string b = "<path d=\"" + sand + "\" fill=\"url(#sand)\"/>\n";
    for (int i = 0; i < int(w / 60); ++i)
        b += "<ellipse cx=\"" + num(rnd(0, w)) + "\" cy=\"" + num(h * rnd(0.93, 0.99)) + "\" rx=\"" + num(rnd(4, 12)) +
             "\" ry=\"" + num(rnd(3, 6)) + "\" fill=\"" + hex(shade(c.sandBottom, -0.3)) + "\" opacity=\"0.8\"/>\n";
    // A few shells, each a small fan.
    for (int i = 0; i < int(w / 400) + 1; ++i) {
        // The margin of 40 keeps the 24-wide fan off the side edges. Its arc runs over the top and
        // closes along a flat base at y.
        double x = rnd(40, w - 40), y = h * rnd(0.94, 0.97);
        b += "<path d=\"M" + num(x - 12) + "," + num(y) + " A12,12 0 0 1 " + num(x + 12) + "," + num(y) + " Z\" fill=\"" +
             hex(shade(c.coralA, 0.4)) + "\" stroke=\"" + hex(shade(c.coralA, -0.2)) + "\" stroke-width=\"2\"/>\n";
    }
    return b;
}

std::string bubbles(const SeaColours& c, double w, double h, Rand& rnd) {
    std::string b;
    for (int i = 0; i < int(w / 40); ++i) {
        double r = rnd(3, 11);
        b += "<circle cx=\"" + num(rnd(0, w)) + "\" cy=\"" + num(rnd(h * 0.05, h * 0.85)) + "\" r=\"" + num(r) + "\" fill=\"" +
             hex(c.light) + "\" fill-opacity=\"0.12\" stroke=\"#ffffff\" stroke-opacity=\"0.55\" stroke-width=\"1.5\"/>\n";
    }
    // Soft glows, the deep sea's own light.
    for (int i = 0; i < 3; ++i) {
        double r = rnd(80, 160);
        b += "<circle cx=\"" + num(rnd(0, w)) + "\" cy=\"" + num(rnd(h * 0.3, h * 0.7)) + "\" r=\"" + num(r) +
             "\" fill=\"url(#glow)\" opacity=\"" + num(0.6 - c.lightOpacity) + "\"/>\n";
    }
    return b;
}

}  // namespace

std::string seaBackgroundSvg(int n, double w, double h) {
    // Adding the count before the second remainder wraps negative numbers too: -1 becomes 3, and 5
    // becomes 1.
    const SeaColours& c = SEAS[((n % SEA_BACKGROUNDS) + SEA_BACKGROUNDS) % SEA_BACKGROUNDS];
    // Seeded from the unwrapped n, so 0 and 4 share colours but not shapes.
    Rand rnd{uint32_t(7919 * (n + 1))};
    std::string b = "<rect width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"url(#water)\"/>\n";
    b += surface(c, w, h, rnd);
    b += farRocks(c, w, h, rnd);
    b += kelp(c, w, h, rnd);
    b += seaFloor(c, w, h, rnd);
    // After the floor, so that corals stand in front of the sand instead of being buried like the
    // kelp.
    b += corals(c, w, h, rnd);
    b += bubbles(c, w, h, rnd);
    return svgDocument(w, h, defs(c), b);
}

}  // namespace pack

// The player fish's effect clips in the global assets: the next-fish bubble, the shields, the stun
// stars, the vacuum ring and the four curse clips with art. Each is centred on its origin (the
// fish's centre) and sized for the fish at body level 1 (96 x 66 px); the game scales them with the
// fish. All loop.
#include "tools/packgen/libraries/PlayerEffects.h"

#include <cmath>

#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

constexpr double PI = 3.14159265358979323846;

std::string circle(double cx, double cy, double r, const std::string& attrs) {
    return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" " + attrs + "/>\n";
}

std::string ellipse(double cx, double cy, double rx, double ry, const std::string& attrs) {
    return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) + "\" " +
           attrs + "/>\n";
}

std::string radial(const std::string& id, uint32_t inner, double innerOpacity, uint32_t outer, double outerOpacity) {
    return "<radialGradient id=\"" + id + "\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0\" stop-color=\"" +
           hex(inner) + "\" stop-opacity=\"" + num(innerOpacity) + "\"/><stop offset=\"1\" stop-color=\"" + hex(outer) +
           "\" stop-opacity=\"" + num(outerOpacity) + "\"/></radialGradient>";
}

// A five-pointed star of outer radius r centred on (cx, cy).
std::string star(double cx, double cy, double r, uint32_t fill) {
    std::string d;
    for (int i = 0; i < 10; ++i) {
        double a = -PI / 2 + i * PI / 5, rr = i % 2 ? r * 0.45 : r;
        d += (i ? " L" : "M") + num(cx + rr * std::cos(a)) + "," + num(cy + rr * std::sin(a));
    }
    return "<path d=\"" + d + " Z\" fill=\"" + hex(fill) + "\" stroke=\"" + hex(shade(fill, -0.5)) +
           "\" stroke-width=\"1.5\" stroke-linejoin=\"round\"/>\n";
}

// Art whose document is w x h with the origin at its centre.
void centred(Library& lib, const std::string& name, double w, double h, const std::string& defs, const std::string& body) {
    lib.svg(name, svgDocument(w, h, defs, body), -w / 2, -h / 2);
}

Json at(const std::string& child, double x, double y, double extra = 0, const std::string& key = "") {
    Json p = {{"child", child}, {"x", x}, {"y", y}};
    if (!key.empty()) p[key] = extra;
    return p;
}

// The next fish to hunt, shown in a small bubble over the player: the bubble's origin is the tip of
// its tail (bottom centre), and monsterIcon_mc, where the game puts the fish, is the bubble's middle.
void eatMonsterTip(Library& lib) {
    const double w = 76, h = 66, tail = 12;
    lib.svg("EatMonsterTipBg", bubbleSvg(w, h, 0.5, tail), -w / 2, -h);
    Clip c;
    c.child("bg_mc", "EatMonsterTipBg");
    c.child("monsterIcon_mc", Json{{"type", "clip"}, {"frames", Json::array({Json{{"place", Json::array()}}})}});
    c.frame(Json::array({{{"child", "bg_mc"}}, at("monsterIcon_mc", 0, -tail - (h - tail) / 2)}));
    lib.clip("EatMonsterTip_mc", c);
}

// A soap-bubble shield, a glint going round it.
void shield(Library& lib) {
    const double s = 104;
    std::string defs = radial("shieldFill", 0xbff4ff, 0.05, 0x4fc8ff, 0.45);
    std::string b = circle(s / 2, s / 2, s / 2 - 3, "fill=\"url(#shieldFill)\" stroke=\"#9fe9ff\" stroke-width=\"3\"");
    b += circle(s / 2, s / 2, s / 2 - 8, "fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.35\" stroke-width=\"2\"");
    centred(lib, "safeBolArt", s, s, defs, b);
    // The glint: an arc near the rim, in a document of the bubble's size so it turns about the centre.
    std::string g = "<path d=\"M" + num(s * 0.2) + "," + num(s * 0.42) + " A" + num(s * 0.34) + "," + num(s * 0.34) +
                    " 0 0 1 " + num(s * 0.46) + "," + num(s * 0.17) +
                    "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.85\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
    g += circle(s * 0.6, s * 0.15, 3, "fill=\"#ffffff\" fill-opacity=\"0.9\"");
    centred(lib, "safeBolGlint", s, s, "", g);
    Clip c;
    c.child("bubble", "safeBolArt");
    c.child("glint", "safeBolGlint");
    const int frames = 24;
    for (int i = 0; i < frames; ++i) {
        double pulse = 1 + 0.03 * std::sin(2 * PI * i / frames);
        c.frame(Json::array({{{"child", "bubble"}, {"scaleX", pulse}, {"scaleY", pulse}},
                             {{"child", "glint"}, {"rotation", 360.0 * i / frames}}}));
    }
    lib.clip("safeBol_mc", c);
}

// Three stars going round over the head; the far half of the round drawn smaller and fainter.
void dizzy(Library& lib) {
    centred(lib, "dizzyStar", 26, 26, "", star(13, 13, 12, 0xffe14a));
    Clip c;
    for (int s = 0; s < 3; ++s) c.child("star" + std::to_string(s), "dizzyStar");
    const int frames = 18;
    const double rx = 44, ry = 12;
    for (int i = 0; i < frames; ++i) {
        Json place = Json::array();
        for (int s = 0; s < 3; ++s) {
            double a = 2 * PI * (double(i) / frames + s / 3.0);
            double depth = (std::sin(a) + 1) / 2;  // 1 in front, 0 behind
            double k = 0.7 + 0.3 * depth;
            place.push_back({{"child", "star" + std::to_string(s)}, {"x", rx * std::cos(a)},
                             {"y", ry * std::sin(a)}, {"scaleX", k}, {"scaleY", k}, {"alpha", 0.6 + 0.4 * depth},
                             {"rotation", 40.0 * i}});
        }
        c.frame(place);
    }
    lib.clip("dizzyEffect_mc", c);
}

// The vacuum: a ring of exactly its diameter (the game sets its width and height), a swirl turning
// inside it. The swirl's document is small enough that turned it stays inside the ring's bounds.
void vacuumRing(Library& lib) {
    const double d = 200, sw = 128;
    std::string defs = radial("ringGlow", 0x7fe0ff, 0.0, 0x3fa8ff, 0.35);
    std::string b = circle(d / 2, d / 2, d / 2 - 4, "fill=\"url(#ringGlow)\" stroke=\"#bff0ff\" stroke-width=\"6\"");
    b += circle(d / 2, d / 2, d / 2 - 12, "fill=\"none\" stroke=\"#4fb6ff\" stroke-width=\"3\" stroke-dasharray=\"14 10\"");
    centred(lib, "vacuumRingArt", d, d, defs, b);
    std::string s;
    for (int arm = 0; arm < 3; ++arm) {
        double a0 = arm * 2 * PI / 3;
        std::string path;
        for (int k = 0; k <= 12; ++k) {
            double t = k / 12.0, a = a0 + t * 2.2, r = sw / 2 - 4 - t * (sw / 2 - 14);
            path += (k ? " L" : "M") + num(sw / 2 + r * std::cos(a)) + "," + num(sw / 2 + r * std::sin(a));
        }
        s += "<path d=\"" + path + "\" fill=\"none\" stroke=\"#e8fbff\" stroke-opacity=\"0.7\" stroke-width=\"4\" stroke-linecap=\"round\"/>\n";
    }
    centred(lib, "vacuumSwirl", sw, sw, "", s);
    Clip c;
    c.child("ring", "vacuumRingArt");
    c.child("swirl", "vacuumSwirl");
    const int frames = 20;
    for (int i = 0; i < frames; ++i)
        c.frame(Json::array({{{"child", "ring"}}, {{"child", "swirl"}, {"rotation", -360.0 * i / frames}}}));
    lib.clip("buffEffect105_mc", c);
}

// 303, sealed: chains crossed over the fish and a padlock on top.
void seal(Library& lib) {
    const double w = 120, h = 100;
    std::string chain;
    for (int k = 0; k < 2; ++k) {
        double x0 = k ? w - 8 : 8, x1 = k ? 8 : w - 8;
        for (int j = 0; j <= 8; ++j) {
            double t = j / 8.0, x = x0 + (x1 - x0) * t, y = 22 + (h - 30) * t;
            chain += ellipse(x, y, 7, 4.5, "fill=\"none\" stroke=\"#b9b2c9\" stroke-width=\"3\" transform=\"rotate(" +
                                                  num(k ? -30 : 30) + " " + num(x) + " " + num(y) + ")\"");
        }
    }
    centred(lib, "sealChains", w, h, "", chain);
    std::string lock = "<path d=\"M8,14 V9 A8,8 0 0 1 24,9 V14\" fill=\"none\" stroke=\"#8d7fb0\" stroke-width=\"4\"/>\n";
    lock += "<rect x=\"3\" y=\"13\" width=\"26\" height=\"20\" rx=\"4\" fill=\"#7a4fc0\" stroke=\"#3b2263\" stroke-width=\"2\"/>\n";
    lock += circle(16, 21, 3, "fill=\"#2b1648\"") + "<rect x=\"14.5\" y=\"22\" width=\"3\" height=\"6\" fill=\"#2b1648\"/>\n";
    centred(lib, "sealLock", 32, 36, "", lock);
    Clip c;
    c.child("chains", "sealChains");
    c.child("lock", "sealLock");
    const int frames = 24;
    for (int i = 0; i < frames; ++i) {
        double t = std::sin(2 * PI * i / frames);
        c.frame(Json::array({{{"child", "chains"}, {"alpha", 0.8 + 0.2 * t}}, at("lock", 0, -46 + 3 * t)}));
    }
    lib.clip("buffEffect303_mc", c);
}

// 304, slowed: a heavy grey-blue murk behind the fish, slow rings spreading from it.
void slow(Library& lib) {
    const double w = 150, h = 110;
    std::string defs = radial("murk", 0x4a5a78, 0.75, 0x2a3550, 0.0);
    centred(lib, "slowMurk", w, h, defs, ellipse(w / 2, h / 2, w / 2, h / 2, "fill=\"url(#murk)\""));
    centred(lib, "slowRipple", w, h, "",
            ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, "fill=\"none\" stroke=\"#9fb4d8\" stroke-width=\"3\""));
    Clip c;
    c.child("murk", "slowMurk");
    c.child("ripple", "slowRipple");
    const int frames = 30;
    for (int i = 0; i < frames; ++i) {
        double t = double(i) / frames;
        c.frame(Json::array({{{"child", "murk"}, {"scaleX", 0.95 + 0.05 * std::sin(2 * PI * t)}},
                             {{"child", "ripple"}, {"scaleX", 0.5 + 0.5 * t}, {"scaleY", 0.5 + 0.5 * t}, {"alpha", 1 - t}}}));
    }
    lib.clip("buffEffect304_mc", c);
}

// 305, poisoned: a green haze and bubbles rising off the fish.
void poison(Library& lib) {
    const double w = 130, h = 100;
    std::string defs = radial("haze", 0x7dff4a, 0.35, 0x2f9a1c, 0.0);
    centred(lib, "poisonHaze", w, h, defs, ellipse(w / 2, h / 2, w / 2, h / 2, "fill=\"url(#haze)\""));
    std::string bub = circle(8, 8, 6.5, "fill=\"#8dff5a\" fill-opacity=\"0.7\" stroke=\"#2c7a12\" stroke-width=\"1.5\"");
    bub += circle(6, 5.5, 1.8, "fill=\"#ffffff\" fill-opacity=\"0.8\"");
    centred(lib, "poisonBubble", 16, 16, "", bub);
    Clip c;
    c.child("haze", "poisonHaze");
    const double xs[] = {-30, 6, 34, -8};
    const double phase[] = {0, 0.5, 0.25, 0.75};
    for (int b = 0; b < 4; ++b) c.child("bubble" + std::to_string(b), "poisonBubble");
    const int frames = 24;
    for (int i = 0; i < frames; ++i) {
        Json place = Json::array({{{"child", "haze"}, {"alpha", 0.85 + 0.15 * std::sin(2 * PI * i / frames)}}});
        for (int b = 0; b < 4; ++b) {
            double t = std::fmod(double(i) / frames + phase[b], 1.0);
            double k = 0.6 + 0.5 * t;
            place.push_back({{"child", "bubble" + std::to_string(b)}, {"x", xs[b] + 4 * std::sin(2 * PI * t * 2)},
                             {"y", 20 - 70 * t}, {"scaleX", k}, {"scaleY", k}, {"alpha", 1 - t * t}});
        }
        c.frame(place);
    }
    lib.clip("buffEffect305_mc", c);
}

// A spiral of `turns` turns out to radius r, centred in a document of 2r + 6, flattened by `squash`.
std::string spiralSvg(double r, double turns, double squash, uint32_t colour, double width) {
    std::string d;
    const int steps = int(turns * 12);
    for (int k = 0; k <= steps; ++k) {
        double t = double(k) / steps, a = t * turns * 2 * PI, rr = 1.5 + t * (r - 1.5);
        d += (k ? " L" : "M") + num(r + 3 + rr * std::cos(a)) + "," + num(r + 3 + rr * std::sin(a) * squash);
    }
    return svgDocument(2 * r + 6, 2 * r + 6, "",
                       "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(colour) + "\" stroke-width=\"" + num(width) +
                           "\" stroke-linecap=\"round\"/>\n");
}

// 306, confused: small swirls going round the fish's head, a bigger one turning between them. Swirls
// read the same mirrored, and the clip is mirrored when the fish faces right.
void confusion(Library& lib) {
    lib.svg("confusionMark", spiralSvg(9, 2, 1, 0xff7ad9, 2.5), -12, -12);
    lib.svg("confusionSwirl", spiralSvg(15, 2, 0.6, 0xc86bff, 3), -18, -18);
    Clip c;
    c.child("swirl", "confusionSwirl");
    for (int m = 0; m < 3; ++m) c.child("mark" + std::to_string(m), "confusionMark");
    const int frames = 24;
    const double rx = 50, ry = 14, cy = -30;
    for (int i = 0; i < frames; ++i) {
        Json place = Json::array({{{"child", "swirl"}, {"y", cy}, {"rotation", -15.0 * i}}});
        for (int m = 0; m < 3; ++m) {
            double a = -2 * PI * (double(i) / frames + m / 3.0);
            double depth = (std::sin(a) + 1) / 2;
            place.push_back({{"child", "mark" + std::to_string(m)}, {"x", rx * std::cos(a)}, {"y", cy + ry * std::sin(a)},
                             {"alpha", 0.55 + 0.45 * depth}, {"rotation", 30.0 * i}});
        }
        c.frame(place);
    }
    lib.clip("buffEffect306_mc", c);
}

}  // namespace

void addPlayerEffects(Library& lib) {
    eatMonsterTip(lib);
    shield(lib);
    dizzy(lib);
    vacuumRing(lib);
    seal(lib);
    slow(lib);
    poison(lib);
    confusion(lib);
}

}  // namespace pack

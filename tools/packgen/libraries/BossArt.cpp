// The boss fight's own art in the global assets: a ball per curse (`bossBol` + curse id), the glow the
// game puts inside it, and the catch's net. Each is centred on its origin: the game places the ball
// on the boss and homes it by its centre, and the net sits on the boss's origin.
#include "tools/packgen/libraries/BossArt.h"

#include <cmath>

#include "tools/packgen/Svg.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

constexpr double PI = 3.14159265358979323846;

void centred(Library& lib, const std::string& name, double w, double h, const std::string& defs, const std::string& body) {
    lib.svg(name, svgDocument(w, h, defs, body), -w / 2, -h / 2);
}

std::string circle(double cx, double cy, double r, const std::string& attrs) {
    return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" " + attrs + "/>\n";
}

struct Curse {
    int id;
    uint32_t light, dark;
};
// 301 frozen, 302 mouth shut, 303 sealed, 304 slowed, 305 poisoned, 306 confused.
constexpr Curse CURSES[] = {{301, 0xC8F4FF, 0x2A7FD0}, {302, 0xFFB0A0, 0xB0182A}, {303, 0xE2C6FF, 0x5A2A9A},
                            {304, 0xC9D6E6, 0x3D5573}, {305, 0xD4FFB0, 0x2F8A1E}, {306, 0xFFC6EC, 0xB0207A}};

// The curse's mark in white strokes on a 72 px ball centred at (36, 36).
std::string mark(int id) {
    const std::string pen = "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"5\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    const double c = 36;
    std::string b;
    switch (id) {
        case 301:  // a snowflake
            for (int i = 0; i < 3; ++i) {
                const double a = i * PI / 3, dx = 17 * std::cos(a), dy = 17 * std::sin(a);
                b += "<line x1=\"" + num(c - dx) + "\" y1=\"" + num(c - dy) + "\" x2=\"" + num(c + dx) + "\" y2=\"" +
                     num(c + dy) + "\" " + pen + "/>\n";
            }
            b += circle(c, c, 5, "fill=\"#ffffff\"");
            break;
        case 302:  // a mouth crossed out
            b += "<path d=\"M22,38 Q36,50 50,38\" " + pen + "/>\n";
            b += "<line x1=\"22\" y1=\"22\" x2=\"50\" y2=\"50\" " + pen + "/>\n";
            break;
        case 303:  // a padlock
            b += "<path d=\"M28,34 V27 A8,8 0 0 1 44,27 V34\" " + pen + "/>\n";
            b += "<rect x=\"23\" y=\"33\" width=\"26\" height=\"18\" rx=\"3\" fill=\"#ffffff\"/>\n";
            b += circle(c, 42, 3, "fill=\"#5a2a9a\"");
            break;
        case 304: {  // a slow spiral
            std::string d;
            for (int k = 0; k <= 28; ++k) {
                const double t = k / 28.0, a = t * 4 * PI, r = 2 + 15 * t;
                d += (k ? " L" : "M") + num(c + r * std::cos(a)) + "," + num(c + r * std::sin(a));
            }
            b += "<path d=\"" + d + "\" " + pen + "/>\n";
            break;
        }
        case 305:  // poison drops
            for (auto [x, y, r] : {std::tuple{30.0, 30.0, 7.0}, {44.0, 40.0, 5.0}, {32.0, 47.0, 4.0}})
                b += "<path d=\"M" + num(x) + "," + num(y - 2 * r) + " Q" + num(x + r) + "," + num(y) + " " + num(x) +
                     "," + num(y + r) + " Q" + num(x - r) + "," + num(y) + " " + num(x) + "," + num(y - 2 * r) +
                     " Z\" fill=\"#ffffff\"/>\n";
            break;
        default:  // 306: a question mark of swirls
            b += "<path d=\"M27,28 A9,9 0 1 1 40,36 Q36,39 36,44\" " + pen + "/>\n";
            b += circle(c, 52, 3.5, "fill=\"#ffffff\"");
            break;
    }
    return b;
}

// A spiked orb of the curse's colours, 72 px across with its spikes, the mark on it.
void balls(Library& lib) {
    const double s = 72, c = s / 2, r = 24;
    for (const Curse& k : CURSES) {
        const std::string id = std::to_string(k.id);
        std::string defs = "<radialGradient id=\"ball" + id + "\" cx=\"0.38\" cy=\"0.34\" r=\"0.72\"><stop offset=\"0\" stop-color=\"" +
                           hex(k.light) + "\"/><stop offset=\"1\" stop-color=\"" + hex(k.dark) + "\"/></radialGradient>";
        std::string b;
        std::string spikes;
        for (int i = 0; i < 10; ++i) {
            const double a = i * PI / 5, a0 = a - 0.18, a1 = a + 0.18;
            spikes += "M" + num(c + (r - 1) * std::cos(a0)) + "," + num(c + (r - 1) * std::sin(a0)) + " L" +
                      num(c + (r + 10) * std::cos(a)) + "," + num(c + (r + 10) * std::sin(a)) + " L" +
                      num(c + (r - 1) * std::cos(a1)) + "," + num(c + (r - 1) * std::sin(a1)) + " Z ";
        }
        b += "<path d=\"" + spikes + "\" fill=\"" + hex(k.dark) + "\" stroke=\"" + hex(k.light) + "\" stroke-width=\"1.5\"/>\n";
        b += circle(c, c, r, "fill=\"url(#ball" + id + ")\" stroke=\"" + hex(k.light) + "\" stroke-width=\"2.5\"");
        b += mark(k.id);
        b += "<ellipse cx=\"27\" cy=\"24\" rx=\"7\" ry=\"4\" fill=\"#ffffff\" opacity=\"0.55\"/>\n";
        centred(lib, "bossBolArt" + id, s, s, defs, b);
        lib.clip("bossBol" + id, artClip("bossBolArt" + id));
    }
}

// The glow inside every ball: a halo hollow in the middle (the mark shows through), a dashed ring
// turning and four sparks going round, 12 frames.
void glow(Library& lib) {
    const double s = 112, c = s / 2;
    std::string defs = "<radialGradient id=\"bossGlow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0.5\" stop-color=\"#ffffff\" "
                       "stop-opacity=\"0\"/><stop offset=\"0.72\" stop-color=\"#fff6c8\" stop-opacity=\"0.55\"/><stop offset=\"1\" "
                       "stop-color=\"#ffd36b\" stop-opacity=\"0\"/></radialGradient>";
    centred(lib, "bossGlowHalo", s, s, defs, circle(c, c, c - 1, "fill=\"url(#bossGlow)\""));
    centred(lib, "bossGlowRing", 88, 88, "",
            circle(44, 44, 40, "fill=\"none\" stroke=\"#fff2b0\" stroke-opacity=\"0.8\" stroke-width=\"3\" stroke-dasharray=\"10 8\""));
    centred(lib, "bossGlowSpark", 14, 14, "",
            "<path d=\"M7,0 L8.5,5.5 L14,7 L8.5,8.5 L7,14 L5.5,8.5 L0,7 L5.5,5.5 Z\" fill=\"#ffffff\"/>\n");
    Clip clip;
    clip.child("halo", "bossGlowHalo").child("ring", "bossGlowRing");
    for (int i = 0; i < 4; ++i) clip.child("spark" + std::to_string(i), "bossGlowSpark");
    const int frames = 12;
    for (int f = 0; f < frames; ++f) {
        const double t = double(f) / frames, pulse = 1 + 0.08 * std::sin(2 * PI * t);
        Json place = Json::array({{{"child", "halo"}, {"scaleX", pulse}, {"scaleY", pulse}},
                                  {{"child", "ring"}, {"rotation", 360 * t}}});
        for (int i = 0; i < 4; ++i) {
            const double a = 2 * PI * (t + i / 4.0);
            place.push_back({{"child", "spark" + std::to_string(i)}, {"x", 46 * std::cos(a)}, {"y", 46 * std::sin(a)},
                             {"alpha", 0.6 + 0.4 * std::sin(2 * PI * (t * 2 + i / 4.0))}});
        }
        clip.frame(place);
    }
    lib.clip("bossSkillBol_mc", clip);
}

// The net: a rope rim round an oval mesh with knots, 360 x 300, the mesh see-through.
void net(Library& lib) {
    const double w = 360, h = 300, cx = w / 2, cy = h / 2, rx = w / 2 - 10, ry = h / 2 - 10;
    std::string defs = "<clipPath id=\"netOval\"><ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) +
                       "\" ry=\"" + num(ry) + "\"/></clipPath>";
    std::string mesh;
    const double step = 30;
    for (double k = -h; k <= w + h; k += step) {
        mesh += "<line x1=\"" + num(k) + "\" y1=\"0\" x2=\"" + num(k - h) + "\" y2=\"" + num(h) + "\"/>\n";
        mesh += "<line x1=\"" + num(k - h) + "\" y1=\"0\" x2=\"" + num(k) + "\" y2=\"" + num(h) + "\"/>\n";
    }
    std::string knots;
    for (double y = 0; y <= h; y += step / 2)
        for (double x = std::fmod(y, step); x <= w; x += step) {
            const double ex = (x - cx) / rx, ey = (y - cy) / ry;
            if (ex * ex + ey * ey < 0.92) knots += circle(x, y, 2.6, "fill=\"#f1dfb0\"");
        }
    std::string b = "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
                    "\" fill=\"#7ad0ff\" fill-opacity=\"0.12\"/>\n";
    b += "<g clip-path=\"url(#netOval)\" stroke=\"#6b4a1e\" stroke-width=\"4.5\">\n" + mesh + "</g>\n";
    b += "<g clip-path=\"url(#netOval)\" stroke=\"#e8cf92\" stroke-width=\"2.2\">\n" + mesh + "</g>\n";
    b += "<g clip-path=\"url(#netOval)\">\n" + knots + "</g>\n";
    b += "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
         "\" fill=\"none\" stroke=\"#5a3a12\" stroke-width=\"13\"/>\n";
    b += "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
         "\" fill=\"none\" stroke=\"#c79a4a\" stroke-width=\"7\" stroke-dasharray=\"9 5\"/>\n";
    centred(lib, "catchBossNetArt", w, h, defs, b);
    lib.clip("catchBossNet_mc", artClip("catchBossNetArt"));
}

}  // namespace

void addBossArt(Library& global) {
    balls(global);
    glow(global);
    net(global);
}

}  // namespace pack

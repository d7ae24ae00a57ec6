// The drop spawner's items and the dart, each centred on its origin (the game places them by their
// centre and tests touches by their boxes).
#include "tools/packgen/libraries/DropArt.h"

#include <cmath>

#include "tools/packgen/Svg.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

// Draws each item as SVG text, registers it in the library under a name, then registers a clip
// whose frames place that drawing. The clip finds its drawing by that string, so a name must
// change in both places at once. The mine, the fireball, the sparks and the smoke are separate
// drawings, so that one clip can scale, turn and fade each by its own rule. Nothing is kept
// between calls except what goes into the library passed in.
constexpr double PI = 3.14159265358979323846;
// Must stay above 2: the blast divides by BOMB_FRAMES - 2 to get its progress.
constexpr int BOMB_FRAMES = 22;  // 1 the mine, 2-22 the blast

// The attributes go in as they are, so the caller writes them complete with their quotes.
std::string circle(double cx, double cy, double r, const std::string& attrs) {
    return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" " + attrs + "/>\n";
}

// Offsets the drawing by half its size, so a 72 px square starts at -36. The body must therefore
// be drawn around (w / 2, h / 2), not around zero.
void centred(Library& lib, const std::string& name, double w, double h, const std::string& defs, const std::string& body) {
    lib.svg(name, svgDocument(w, h, defs, body), -w / 2, -h / 2);
}

// A dark sea mine with horns and a red eye, 56 px across.
void mine(Library& lib) {
    // The size leaves just enough room for the horns: their knobs sit at r + 10 = 32 and reach 3.5
    // plus half a stroke further, which is 36, the half size.
    const double s = 72, c = s / 2, r = 22;
    std::string defs = "<radialGradient id=\"mineBody\" cx=\"0.38\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" "
                       "stop-color=\"#6b7686\"/><stop offset=\"1\" stop-color=\"#1c222b\"/></radialGradient>";
    std::string b;
    // Eight horns, 45 degrees apart. Each line starts 2 px inside the body's radius, so no gap
    // opens at the rim.
    for (int i = 0; i < 8; ++i) {
        double a = i * PI / 4;
        double x0 = c + (r - 2) * std::cos(a), y0 = c + (r - 2) * std::sin(a);
        double x1 = c + (r + 10) * std::cos(a), y1 = c + (r + 10) * std::sin(a);
        b += "<line x1=\"" + num(x0) + "\" y1=\"" + num(y0) + "\" x2=\"" + num(x1) + "\" y2=\"" + num(y1) +
             "\" stroke=\"#2a313b\" stroke-width=\"5\" stroke-linecap=\"round\"/>\n";
        b += circle(x1, y1, 3.5, "fill=\"#c9a23a\" stroke=\"#5a4512\" stroke-width=\"1\"");
    }
    b += circle(c, c, r, "fill=\"url(#mineBody)\" stroke=\"#0e1116\" stroke-width=\"2\"");
    b += "<rect x=\"" + num(c - r) + "\" y=\"" + num(c - 3) + "\" width=\"" + num(2 * r) +
         "\" height=\"6\" fill=\"#3a4350\" opacity=\"0.8\"/>\n";
    b += circle(c, c, 6, "fill=\"#ff3b2f\" stroke=\"#5a0d08\" stroke-width=\"1.5\"");
    b += circle(c - 8, c - 9, 4, "fill=\"#ffffff\" fill-opacity=\"0.35\"");
    centred(lib, "bombMineArt", s, s, "", b);
}

// The blast: an orange fireball, a white-hot core and a ring of sparks, all drawn at full size; the
// frames scale and fade them.
void blast(Library& lib) {
    const double s = 200, c = s / 2;
    std::string defs = "<radialGradient id=\"blastFire\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0\" "
                       "stop-color=\"#fff6c0\"/><stop offset=\"0.35\" stop-color=\"#ffb020\"/><stop offset=\"0.75\" "
                       "stop-color=\"#ff4a12\" stop-opacity=\"0.85\"/><stop offset=\"1\" stop-color=\"#7a1a08\" "
                       "stop-opacity=\"0\"/></radialGradient>";
    std::string fire;
    std::string d;
    // A 16-corner star: even corners lie at radius 98, odd ones at 72. The first corner is the
    // move, M198,100, and the rest are lines.
    for (int i = 0; i < 16; ++i) {
        double a = i * PI / 8, rr = i % 2 ? c * 0.72 : c * 0.98;
        d += (i ? " L" : "M") + num(c + rr * std::cos(a)) + "," + num(c + rr * std::sin(a));
    }
    fire += "<path d=\"" + d + " Z\" fill=\"url(#blastFire)\"/>\n";
    centred(lib, "bombBlastArt", s, s, defs, fire);
    std::string sparks;
    // Twelve sparks, 30 degrees apart and turned by 0.2 radians. At radius 85 with 5 px dots they
    // end at 90, inside the half size of 100.
    for (int i = 0; i < 12; ++i) {
        double a = i * PI / 6 + 0.2;
        sparks += circle(c + c * 0.85 * std::cos(a), c + c * 0.85 * std::sin(a), 5, "fill=\"#ffe066\"");
    }
    centred(lib, "bombSparksArt", s, s, "", sparks);
    centred(lib, "bombSmokeArt", s, s, "", circle(c, c, c * 0.8, "fill=\"#4a4d55\" fill-opacity=\"0.55\""));
}

void bomb(Library& lib) {
    mine(lib);
    blast(lib);
    Clip c;
    c.child("mine", "bombMineArt");
    c.child("smoke", "bombSmokeArt");
    c.child("fire", "bombBlastArt");
    c.child("sparks", "bombSparksArt");
    // 1: the mine, held while it falls (the game stops it here).
    c.frame(Json::array({{{"child", "mine"}}}), "", Json::array({{{"do", "stop"}}}));
    for (int f = 2; f <= BOMB_FRAMES; ++f) {
        // Progress of the blast: frame 2 gives 0, frame 12 gives 0.5 and frame 22 gives 1.
        double t = double(f - 2) / (BOMB_FRAMES - 2);  // 0 .. 1
        // The square root makes the fireball burst out fast and then slow down: 0.25 at the start,
        // 0.725 after a quarter of the time, 1.2 at the end.
        double grow = 0.25 + 0.95 * std::sqrt(t);
        // Full strength for the first half, then a straight fall to 0 on the last frame; frame 17
        // has 0.5.
        double fade = t < 0.5 ? 1 : 1 - (t - 0.5) * 2;
        Json place = Json::array();
        place.push_back({{"child", "smoke"}, {"scaleX", 0.4 + 1.1 * t}, {"scaleY", 0.4 + 1.1 * t}, {"alpha", 0.8 * fade}});
        place.push_back({{"child", "fire"}, {"scaleX", grow}, {"scaleY", grow}, {"alpha", fade}, {"rotation", 8.0 * f}});
        // Sparks fade sooner than the fire and turn the other way. Their alpha would go below zero
        // from frame 19 (t = 0.85 gives -0.02), hence the clamp.
        place.push_back({{"child", "sparks"}, {"scaleX", 0.5 + 0.9 * t}, {"scaleY", 0.5 + 0.9 * t},
                         {"alpha", std::max(0.0, 1 - t * 1.2)}, {"rotation", -6.0 * f}});
        // The removal belongs to the last frame alone; an action on an earlier one would cut the
        // blast short.
        c.frame(place, "", f == BOMB_FRAMES ? Json::array({{{"do", "stopAndRemove"}}}) : Json::array());
    }
    lib.clip("bomb_mc", c);
}

// A clear bubble of 70 px with a rim and glints: the magic icon (58 x 58) shows through it.
void skillBubble(Library& lib) {
    const double s = 70, c = s / 2;
    // The first stop sits at 0.6, so the inner 60 percent stays almost clear and the tint gathers
    // towards the rim.
    std::string defs = "<radialGradient id=\"bolFill\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0.6\" "
                       "stop-color=\"#dff8ff\" stop-opacity=\"0.04\"/><stop offset=\"1\" stop-color=\"#8fe0ff\" "
                       "stop-opacity=\"0.55\"/></radialGradient>";
    std::string b = circle(c, c, c - 2, "fill=\"url(#bolFill)\" stroke=\"#e6fbff\" stroke-opacity=\"0.9\" stroke-width=\"2.5\"");
    b += "<path d=\"M" + num(c - 22) + "," + num(c - 6) + " A24,24 0 0 1 " + num(c - 4) + "," + num(c - 23) +
         "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.85\" stroke-width=\"4\" stroke-linecap=\"round\"/>\n";
    b += circle(c + 16, c + 17, 3, "fill=\"#ffffff\" fill-opacity=\"0.7\"");
    centred(lib, "dropSkillBolArt", s, s, defs, b);
    Clip clip;
    clip.child("bol", "dropSkillBolArt");
    clip.frame(Json::array({{{"child", "bol"}}}), "", Json::array({{{"do", "mouseOff"}}}));
    lib.clip("dropSkillBol_mc", clip);
}

// The dart flown at the boss: a fully opaque bone spike pointing left, 60 x 24.
void dart(Library& lib) {
    // The path points below are written for this 60 x 24 box, with the axis at y = 12. Changing w
    // or h alone would move the origin off the spike without resizing it.
    const double w = 60, h = 24;
    std::string b = "<path d=\"M2,12 L18,3 L56,8 Q60,12 56,16 L18,21 Z\" fill=\"#f4ecd6\" stroke=\"#8a6f3c\" "
                    "stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
    b += "<path d=\"M20,12 L52,12\" stroke=\"#c9b68a\" stroke-width=\"2\"/>\n";
    b += circle(54, 12, 4, "fill=\"#e8dcbc\" stroke=\"#8a6f3c\" stroke-width=\"1.5\"");
    centred(lib, "hitBossArt", w, h, "", b);
    lib.clip("hitBoss_mc", artClip("hitBossArt"));
}

}  // namespace

void addDropArt(Library& global) {
    bomb(global);
    skillBubble(global);
    dart(global);
}

void addHeartIcon(Library& skin) {
    // The heart's points are likewise fixed to a 48 px box; a new size needs new points.
    const double s = 48;
    std::string defs = "<linearGradient id=\"heartFill\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
                       "stop-color=\"#ff7a8c\"/><stop offset=\"1\" stop-color=\"#d8143a\"/></linearGradient>";
    std::string b = "<path d=\"M24,43 C10,32 3,24 3,15 C3,8 8,4 14,4 C19,4 22,7 24,11 C26,7 29,4 34,4 C40,4 45,8 45,15 "
                    "C45,24 38,32 24,43 Z\" fill=\"url(#heartFill)\" stroke=\"#7a0a1e\" stroke-width=\"2.5\" "
                    "stroke-linejoin=\"round\"/>\n";
    b += "<path d=\"M11,12 C12,9 15,8 17,9\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.8\" stroke-width=\"3\" "
         "stroke-linecap=\"round\"/>\n";
    centred(skin, "hpIconArt", s, s, defs, b);
    skin.clip("hpIcon_mc", artClip("hpIconArt"));
}

}  // namespace pack

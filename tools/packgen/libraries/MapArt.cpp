/*
 * Composes the level map, the level detail card and the briefing panel out of generated SVG
 * pictures, text fields and nested clips. Helpers either return SVG text, register art and return
 * its name, or return a clip for the caller to register; the three public functions join these by
 * name and return the finished panel unregistered. A frame's list gives both position and
 * stacking, later entries lying on top. The map registers its shared button parts before it builds
 * the two button kinds that use them.
 */
#include "tools/packgen/libraries/MapArt.h"

#include <cmath>

#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"
#include "tools/packgen/libraries/HomeSceneArt.h"

namespace pack {

namespace {

// SEA_NAMES and SEA_COLOURS share one index, and the loops below count to five by hand, so a new
// sea needs an entry in both and new loop limits.
const char* const SEA_NAMES[] = {"浅海珊瑚礁", "碧波海草林", "幽蓝海沟", "火山暗礁", "深渊龙宫"};
const uint32_t SEA_COLOURS[] = {0x2fb8ff, 0x49c94f, 0x3a6df0, 0xff7a2e, 0x9b5cf0};

// The twelve buttons along a winding path, from the bottom left up to the top right.
const double PASS_X[] = {110, 250, 400, 555, 700, 860, 760, 605, 450, 300, 470, 680};
// PASS_X[i] and PASS_Y[i] are the centre of button i. Both the buttons and the dotted path read
// them, so moving a point moves the two together.
const double PASS_Y[] = {650, 600, 625, 655, 610, 560, 430, 405, 420, 320, 240, 200};

// Face radii without the rim; stars, badge, marker and tap area are all placed relative to them.
constexpr double FACE_R = 42, BOSS_R = 56;

// One frame that places nothing: it gives the parent a named child with a position but no picture
// of its own.
Json emptyClip() { return Json{{"type", "clip"}, {"frames", Json::array({{{"place", Json::array()}}})}}; }

// Tags the field as a text symbol, so it can be handed to child() directly without being
// registered under a library name.
Json textSym(const std::string& text, double size, double w, double h, const std::string& colour = "#FFFFFF",
             const std::string& align = "center", bool bold = true) {
    Json t = textField(text, size, w, h, colour, align, bold);
    t["type"] = "text";
    return t;
}

std::string disc(double r, uint32_t colour, uint32_t rim) {
    std::string defs = "<radialGradient id=\"d\" cx=\"0.4\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" stop-color=\"" +
                       hex(shade(colour, 0.45)) + "\"/><stop offset=\"1\" stop-color=\"" + hex(shade(colour, -0.35)) +
                       "\"/></radialGradient>";
    // The margin of 4 round the disc holds half of the 5 wide rim and the shadow shifted down by
    // 3. The centre is therefore at r + 4, and callers register the disc at -r - 4. For r = 42 the
    // side is 92 and the shadow ends at 91.
    double s = 2 * r + 8;
    std::string b = "<circle cx=\"" + num(s / 2) + "\" cy=\"" + num(s / 2 + 3) + "\" r=\"" + num(r) + "\" fill=\"#05203a\" opacity=\"0.45\"/>\n";
    b += "<circle cx=\"" + num(s / 2) + "\" cy=\"" + num(s / 2) + "\" r=\"" + num(r) + "\" fill=\"url(#d)\" stroke=\"" + hex(rim) +
         "\" stroke-width=\"5\"/>\n";
    b += "<ellipse cx=\"" + num(s / 2) + "\" cy=\"" + num(s / 2 - r * 0.55) + "\" rx=\"" + num(r * 0.55) + "\" ry=\"" + num(r * 0.2) +
         "\" fill=\"#ffffff\" opacity=\"0.3\"/>\n";
    return svgDocument(s, s, defs, b);
}

std::string starSvg(double s, uint32_t fill) {
    std::string d;
    for (int k = 0; k < 10; ++k) {
        // Starts straight up and goes round in steps of 36 degrees, even corners on the outer
        // radius and odd ones on the inner. For s = 26 these are 12.48 and 5.72.
        double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? s * 0.22 : s * 0.48;
        d += (k ? " L" : "M") + num(s / 2 + r * std::cos(a)) + "," + num(s / 2 + r * std::sin(a));
    }
    return svgDocument(s, s, "", "<path d=\"" + d + " Z\" fill=\"" + hex(fill) + "\" stroke=\"#8a5200\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n");
}

std::string arrowSvg() {
    // The head points down, with its tip at 20,42. buttonParts registers it at -20,-44, so the tip
    // hovers 2 above the origin.
    return svgDocument(40, 44, "", "<path d=\"M8,2 h24 v18 h8 l-20,22 l-20,-22 h8 Z\" fill=\"#ffe14a\" stroke=\"#a34a00\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n");
}

std::string badgeSvg() {
    std::string b = "<path d=\"M4,30 L10,8 L22,20 L30,4 L38,20 L50,8 L56,30 Z\" fill=\"#ffd23c\" stroke=\"#8a5200\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
    b += "<rect x=\"4\" y=\"30\" width=\"52\" height=\"9\" rx=\"3\" fill=\"#ff9a1f\" stroke=\"#8a5200\" stroke-width=\"2\"/>\n";
    return svgDocument(60, 42, "", b);
}

std::string netSvg(double r) {
    double s = 2 * r;
    std::string b = "<clipPath id=\"n\"><circle cx=\"" + num(r) + "\" cy=\"" + num(r) + "\" r=\"" + num(r - 2) + "\"/></clipPath><g clip-path=\"url(#n)\">";
    // Each pass draws one line of either slope. Starting at -s lets falling lines enter through
    // the left side too, otherwise the lower left would miss them; whatever lies outside the
    // circle is cut by the clip path.
    for (double x = -s; x < 2 * s; x += 14) {
        b += "<line x1=\"" + num(x) + "\" y1=\"0\" x2=\"" + num(x + s) + "\" y2=\"" + num(s) + "\" stroke=\"#f4f0e0\" stroke-width=\"2.5\"/>";
        b += "<line x1=\"" + num(x + s) + "\" y1=\"0\" x2=\"" + num(x) + "\" y2=\"" + num(s) + "\" stroke=\"#f4f0e0\" stroke-width=\"2.5\"/>";
    }
    b += "</g><circle cx=\"" + num(r) + "\" cy=\"" + num(r) + "\" r=\"" + num(r - 2) + "\" fill=\"none\" stroke=\"#c8b070\" stroke-width=\"4\"/>\n";
    return svgDocument(s, s, "", b);
}

// A transparent disc that takes taps (its alpha is above 0).
std::string tapSvg(double r) {
    return svgDocument(2 * r, 2 * r, "", "<circle cx=\"" + num(r) + "\" cy=\"" + num(r) + "\" r=\"" + num(r) + "\" fill=\"#ffffff\" fill-opacity=\"0.02\"/>\n");
}

// A gate to another sea: a ring of the sea's colour with a swirl that turns (movie_mc).
void portal(Library& lib, const std::string& name) {
    // The radius of the ring; the swirl pictures are 2R wide and put their middle on the same
    // origin as the ring.
    const double R = 58;
    Clip swirl;
    const int FRAMES = 16;
    for (int f = 0; f < FRAMES; ++f) {
        std::string b;
        // Each frame turns the swirl by 22.5 degrees, so 16 frames make one full turn and the loop
        // closes without a jump.
        double a0 = f * 2 * M_PI / FRAMES;
        for (int k = 0; k < 3; ++k) {
            double a = a0 + k * 2 * M_PI / 3;
            // The curve bends because its end lies 1.2 radians ahead of its control point. The end
            // radius 52 plus half the stroke is 55, which stays inside R = 58.
            b += "<path d=\"M" + num(R) + "," + num(R) + " Q" + num(R + 40 * std::cos(a)) + "," + num(R + 40 * std::sin(a)) + " " +
                 num(R + 52 * std::cos(a + 1.2)) + "," + num(R + 52 * std::sin(a + 1.2)) +
                 "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.75\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
        }
        lib.svg(name + "Swirl" + std::to_string(f), svgDocument(2 * R, 2 * R, "", b), -R, -R);
        swirl.child("f" + std::to_string(f), name + "Swirl" + std::to_string(f));
    }
    // Frame f shows picture f alone, so playing the clip turns the swirl.
    for (int f = 0; f < FRAMES; ++f) swirl.frame(Json::array({{{"child", "f" + std::to_string(f)}}}));
    lib.clip(name + "Movie", swirl);

    // Frame k leads to sea k - 1 (counting seas from 0); the sixth frame, past the last sea, is never shown.
    Clip gate;
    gate.child("movie_mc", name + "Movie");
    for (int k = 0; k <= 5; ++k) {
        // The colour and name tables have five entries, so k = 5 must be caught here and at the
        // label below, or it would read past their end.
        uint32_t c = k == 5 ? 0x607080 : SEA_COLOURS[k];
        lib.svg(name + "Ring" + std::to_string(k), disc(R, c, 0xffffff), -R - 4, -R - 4);
        gate.child("ring" + std::to_string(k), name + "Ring" + std::to_string(k));
        gate.child("label" + std::to_string(k), textSym(k == 5 ? "" : SEA_NAMES[k], 18, 140, 26, "#FFFF66"));
    }
    // Ring, swirl and label are stacked in that order. The stop on each frame holds the gate on
    // the frame it was sent to while the nested swirl goes on playing. The label is 140 wide,
    // hence x = -70 to centre it.
    for (int k = 0; k <= 5; ++k)
        gate.frame(Json::array({{{"child", "ring" + std::to_string(k)}},
                                {{"child", "movie_mc"}},
                                {{"child", "label" + std::to_string(k)}, {"x", -70}, {"y", R + 6}}}),
                   "", Json::array({{{"do", "stop"}}}));
    lib.clip(name, gate);
}

Clip seaTitle(Library& lib) {
    lib.svg("MapSeaTitleBg", svgDocument(360, 62, "", "<rect x=\"2\" y=\"2\" width=\"356\" height=\"58\" rx=\"29\" fill=\"#0a3566\" "
                                                      "fill-opacity=\"0.8\" stroke=\"#9fe3ff\" stroke-width=\"3\"/>\n"));
    Clip t;
    t.child("bg", "MapSeaTitleBg");
    // Each sea's title is a child of its own, tinted from that sea's colour; the first reads
    // \"第1海域\" because s counts from 0.
    for (int s = 0; s < 5; ++s)
        t.child("t" + std::to_string(s), textSym("第" + std::to_string(s + 1) + "海域 · " + SEA_NAMES[s], 28, 340, 40, hex(shade(SEA_COLOURS[s], 0.5))));
    // Frame s + 1 shows the shared background and title s, then stops, so the title does not run
    // on through the seas.
    for (int s = 0; s < 5; ++s)
        t.frame(Json::array({{{"child", "bg"}}, {{"child", "t" + std::to_string(s)}, {"x", 10}, {"y", 10}}}), "", Json::array({{{"do", "stop"}}}));
    return t;
}

// The parts every level button has; the boss button's extra children go between face and tap area.
void buttonParts(Library& lib) {
    // These clips are shared by both button kinds, so they are registered once here rather than in
    // levelButton, which runs twice.
    lib.svg("MapStar", starSvg(26, 0xffd23c), -13, -13);
    lib.clip("MapStarClip", artClip("MapStar"));
    lib.svg("MapArrow", arrowSvg(), -20, -44);
    Clip marker;
    marker.child("a", "MapArrow");
    // Half a sine wave gives one hop per loop: 0 at f = 0, 8 up at f = 6, and about 2 up at f =
    // 11, just before it starts again.
    for (int f = 0; f < 12; ++f) marker.frame(Json::array({{{"child", "a"}, {"y", -8 * std::fabs(std::sin(f * M_PI / 12))}}}));
    lib.clip("MapCurTip", marker);
    lib.svg("MapBadge", badgeSvg(), -30, -21);
    lib.clip("MapBadgeClip", artClip("MapBadge"));
}

// Returns the clip without registering it; the caller picks the name. The kind is part of the art
// names, so the second call does not overwrite the first one's pictures.
Clip levelButton(Library& lib, bool boss) {
    const double r = boss ? BOSS_R : FACE_R;
    const std::string kind = boss ? "Boss" : "Common";
    lib.svg("MapFace" + kind, disc(r, boss ? 0xe8502a : 0x2fa0e8, boss ? 0xffd23c : 0xffffff), -r - 4, -r - 4);
    lib.clip("MapFace" + kind + "Clip", artClip("MapFace" + kind));
    // The tap disc is 4 larger than the face, so it covers the rim as well: 46 for a common
    // button, 60 for a boss.
    lib.svg("MapTap" + kind, tapSvg(r + 4), -r - 4, -r - 4);
    lib.clip("MapTap" + kind + "Clip", artClip("MapTap" + kind));
    Clip b;
    b.child("bg_mc", "MapFace" + kind + "Clip");
    // The list grows in stacking order, so a new part must be pushed at the depth where it should
    // appear.
    Json place = Json::array({{{"child", "bg_mc"}}});
    if (boss) {
        lib.svg("MapNet", netSvg(46), -46, -46);
        lib.clip("MapNetClip", artClip("MapNet"));
        // The empty head clip comes before the net in the list, so a head shown in it lies behind
        // the mesh.
        b.child("headIcon_mc", emptyClip()).child("net_mc", "MapNetClip");
        place.push_back({{"child", "headIcon_mc"}});
        place.push_back({{"child", "net_mc"}});
    } else {
        b.child("text_txt", textSym("60", 34, 80, 44, "#FFFFFF"));
        place.push_back({{"child", "text_txt"}, {"x", -40}, {"y", -24}});
    }
    // The star row hangs below the face: for a common button the middle star is at y = 54 and its
    // neighbours, 28 to either side, at y = 48.
    const double sy = r + 12;
    for (int k = 0; k < 3; ++k) {
        b.child("star" + std::to_string(k), "MapStarClip");
        place.push_back({{"child", "star" + std::to_string(k)}, {"x", (k - 1) * 28.0}, {"y", sy - (k == 1 ? 0 : 6)}});
    }
    b.child("levelTopTip_mc", "MapBadgeClip");
    place.push_back({{"child", "levelTopTip_mc"}, {"x", r * 0.7}, {"y", -r * 0.8}, {"rotation", 20}});
    b.child("curTip_mc", "MapCurTip");
    place.push_back({{"child", "curTip_mc"}, {"y", -r - 6}});
    // Added last so that it lies above the face, stars and marker and gets the taps first.
    b.child("enter_btn", "MapTap" + kind + "Clip");
    place.push_back({{"child", "enter_btn"}});
    b.frame(place);
    return b;
}

std::string pathSvg() {
    std::string d = "M" + num(PASS_X[0]) + "," + num(PASS_Y[0]);
    for (int i = 1; i < 12; ++i) {
        // The control point is the midpoint of the two buttons pushed 26 down for odd i and up for
        // even i, which makes the path wind. For i = 1 the midpoint 180,625 becomes 180,651.
        double mx = (PASS_X[i - 1] + PASS_X[i]) / 2, my = (PASS_Y[i - 1] + PASS_Y[i]) / 2 + (i % 2 ? 26 : -26);
        d += " Q" + num(mx) + "," + num(my) + " " + num(PASS_X[i]) + "," + num(PASS_Y[i]);
    }
    std::string b = "<path d=\"" + d + "\" fill=\"none\" stroke=\"#05203a\" stroke-opacity=\"0.5\" stroke-width=\"16\" stroke-linecap=\"round\"/>\n";
    // Round caps lengthen the 2 long dashes to 8, so they look like dots with gaps of 8. The wide
    // stroke drawn before them serves as their shadow.
    b += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#fff2c0\" stroke-width=\"6\" stroke-dasharray=\"2 14\" stroke-linecap=\"round\"/>\n";
    // The picture has the map's full size, so the button coordinates fit without an offset.
    return svgDocument(1024, 768, "", b);
}

// A labelled button of w x h, origin top left.
std::string labelButton(Library& lib, const std::string& name, const std::string& text, double w, double h, uint32_t colour) {
    // Registers face and button under names built from the given one, then returns the name, so a
    // call can stand directly inside child(). The name must be unique, or two buttons would share
    // a library entry.
    lib.svg(name + "Face", buttonSvg(w, h, colour));
    Clip c;
    // Text size and box follow the height: h = 58 gives size 26.1 in a box 40.6 high, placed 8.12
    // down.
    c.child("face", name + "Face").child("label", textSym(text, h * 0.45, w, h * 0.7));
    c.frame(Json::array({{{"child", "face"}}, {{"child", "label"}, {"y", h * 0.14}}}));
    lib.clip(name, c);
    return name;
}

std::string closeButton(Library& lib) {
    // The three panels share this button. The first call registers it; later ones find it and just
    // return the name.
    if (!lib.has("MapCloseBtn")) {
        std::string b = "<circle cx=\"26\" cy=\"26\" r=\"24\" fill=\"#e8332a\" stroke=\"#ffffff\" stroke-width=\"4\"/>"
                        "<path d=\"M17,17 L35,35 M35,17 L17,35\" stroke=\"#ffffff\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
        lib.svg("MapCloseArt", svgDocument(52, 52, "", b), -26, -26);
        lib.clip("MapCloseBtn", artClip("MapCloseArt"));
    }
    return "MapCloseBtn";
}

}  // namespace

Clip passEnterPanelClip(Library& lib) {
    buttonParts(lib);
    lib.clip("MapCommonPassBtn", levelButton(lib, false));
    lib.clip("MapBossPassBtn", levelButton(lib, true));
    portal(lib, "MapPreSea");
    portal(lib, "MapNextSea");
    lib.clip("MapSeaTitle", seaTitle(lib));
    lib.svg("MapPath", pathSvg());
    lib.clip("MapPathClip", artClip("MapPath"));
    Clip c;
    // The empty background comes first, so a picture placed in it stays behind the path and
    // buttons.
    c.child("bgPic_mc", emptyClip()).child("path", "MapPathClip");
    Json place = Json::array({{{"child", "bgPic_mc"}}, {{"child", "path"}}});
    for (int i = 0; i < 12; ++i) {
        const std::string n = "pass" + std::to_string(i);
        // Every third button is a boss: indexes 2, 5, 8 and 11. The child names count from pass0,
        // and each child is an instance of one of the two shared clips.
        c.child(n, i % 3 == 2 ? "MapBossPassBtn" : "MapCommonPassBtn");
        place.push_back({{"child", n}, {"x", PASS_X[i]}, {"y", PASS_Y[i]}});
    }
    c.child("preSea_mc", "MapPreSea").child("nextSea_mc", "MapNextSea").child("seaTip_mc", "MapSeaTitle");
    c.child("close_btn", closeButton(lib));
    place.push_back({{"child", "preSea_mc"}, {"x", 90}, {"y", 430}});
    place.push_back({{"child", "nextSea_mc"}, {"x", 900}, {"y", 170}});
    // The title is 360 wide, so x = (1024 - 360) / 2 = 332 centres it.
    place.push_back({{"child", "seaTip_mc"}, {"x", 332}, {"y", 22}});
    place.push_back({{"child", "close_btn"}, {"x", 980}, {"y", 44}});
    c.frame(place);
    return c;
}

Clip passDetailPanelClip(Library& lib) {
    // These names are local to the panel, and the right-hand positions below are derived from W.
    const double W = 444, H = 524;
    lib.svg("DetailBg", panelSvg(W, H, "关卡详情"));
    lib.svg("DetailSlot", svgDocument(W - 60, 1, "", ""));
    lib.svg("DetailLifeStar", starSvg(40, 0xff5a7a), -20, -20);
    lib.clip("DetailLifeStarClip", artClip("DetailLifeStar"));
    lib.svg("DetailSpeedStar", starSvg(48, 0xffd23c), -24, -24);
    lib.clip("DetailSpeedStarClip", artClip("DetailSpeedStar"));
    lib.svg("DetailStarSlot", svgDocument(W - 60, 62, "", "<rect width=\"" + num(W - 60) + "\" height=\"62\" rx=\"16\" fill=\"#04162b\" opacity=\"0.35\"/>\n"));
    Clip c;
    c.child("bg", "DetailBg").child("slot1", "DetailStarSlot").child("slot2", "DetailStarSlot");
    // The slots are 62 high, so their middles are at y = 267 and 337. The star rows below use
    // those values because star clips have their origin at the centre.
    Json place = Json::array({{{"child", "bg"}}, {{"child", "slot1"}, {"x", 30}, {"y", 236}}, {{"child", "slot2"}, {"x", 30}, {"y", 306}}});
    c.child("lifeLabel", textSym("生命星", 18, 80, 26, "#FFE6F0", "left"));
    c.child("speedLabel", textSym("速度星", 18, 80, 26, "#FFF6C0", "left"));
    place.push_back({{"child", "lifeLabel"}, {"x", 44}, {"y", 254}});
    place.push_back({{"child", "speedLabel"}, {"x", 44}, {"y", 324}});
    const char* tips[] = {"star3Tip_txt", "star2Tip_txt", "star1Tip_txt"};
    const char* samples[] = {"三星时间：0分55秒内过关", "二星时间：1分20秒内过关", "一星时间：2分20秒内过关"};
    // The rows run from three stars down to one, at y = 62, 102 and 142; tips and samples must
    // keep the same order.
    for (int i = 0; i < 3; ++i) {
        c.child(tips[i], textSym(samples[i], 22, W - 60, 32, "#FFFFFF", "left", false));
        place.push_back({{"child", tips[i]}, {"x", 40}, {"y", 62 + i * 40}});
    }
    c.child("bestTime_txt", textSym("历史最佳：1 分 59.999秒", 24, W - 60, 34, "#FFFF66", "left"));
    place.push_back({{"child", "bestTime_txt"}, {"x", 40}, {"y", 188}});
    // Five stars of 40 at a spacing of 50, with centres from x = 160 to 360, clear of the label on
    // the left.
    for (int k = 0; k < 5; ++k) {
        c.child("lifeStar" + std::to_string(k), "DetailLifeStarClip");
        place.push_back({{"child", "lifeStar" + std::to_string(k)}, {"x", 160 + k * 50.0}, {"y", 267}});
    }
    for (int k = 0; k < 3; ++k) {
        c.child("speedStar" + std::to_string(k), "DetailSpeedStarClip");
        place.push_back({{"child", "speedStar" + std::to_string(k)}, {"x", 180 + k * 70.0}, {"y", 337}});
    }
    // The upper two buttons keep a margin of 40: the first starts at x = 40, and the second runs
    // from 234 to 404 in a panel 444 wide.
    c.child("start_btn", labelButton(lib, "DetailStartBtn", "再玩一次", 170, 58, 0x49c94f));
    c.child("explain_btn", labelButton(lib, "DetailExplainBtn", "关卡说明", 170, 58, 0x2fb8ff));
    // The child's name in the panel and the library name are separate: this button is rank_btn
    // here and DetailShareBtn in the library.
    c.child("rank_btn", labelButton(lib, "DetailShareBtn", "炫耀一下", 356, 52, 0xff9a1f));
    c.child("close_btn", closeButton(lib));
    place.push_back({{"child", "start_btn"}, {"x", 40}, {"y", 388}});
    place.push_back({{"child", "explain_btn"}, {"x", W - 210}, {"y", 388}});
    place.push_back({{"child", "rank_btn"}, {"x", 44}, {"y", 456}});
    place.push_back({{"child", "close_btn"}, {"x", W - 22}, {"y", 22}});
    c.frame(place);
    return c;
}

Clip passExplainPanelClip(Library& lib) {
    const double W = 500, H = 606;
    lib.svg("ExplainBg", panelSvg(W, H, "关卡说明"));
    // A solid rectangle of exactly the picture's size. It must follow PASS_PIC_W and PASS_PIC_H,
    // as the frame does.
    lib.svg("ExplainMask", svgDocument(PASS_PIC_W, PASS_PIC_H, "", "<rect width=\"" + num(PASS_PIC_W) + "\" height=\"" + num(PASS_PIC_H) + "\" fill=\"#000000\"/>\n"));
    lib.clip("ExplainMaskClip", artClip("ExplainMask"));
    lib.svg("ExplainFrame", svgDocument(PASS_PIC_W + 12, PASS_PIC_H + 12, "", "<rect x=\"2\" y=\"2\" width=\"" + num(PASS_PIC_W + 8) + "\" height=\"" +
                                                                              num(PASS_PIC_H + 8) + "\" rx=\"10\" fill=\"none\" stroke=\"#9fe3ff\" stroke-width=\"3\"/>\n"));
    Clip pic;
    pic.child("frame", "ExplainFrame").child("mask_mc", "ExplainMaskClip");
    // The frame art is 12 larger each way, so -6,-6 centres it on the picture area, whose top left
    // corner stays the holder's origin.
    pic.frame(Json::array({{{"child", "frame"}, {"x", -6}, {"y", -6}}, {{"child", "mask_mc"}}}));
    lib.clip("ExplainPicHolder", pic);

    Json text = textSym("", 19, W - 60, 270, "#FFFFFF", "left", false);
    // Both flags are needed for a long text: multiline permits several lines, wordWrap breaks them
    // at the field's width.
    text["multiline"] = true;
    text["wordWrap"] = true;
    Clip c;
    c.child("bg", "ExplainBg").child("explainPic_mc", "ExplainPicHolder").child("text_txt", text);
    c.child("start_btn", labelButton(lib, "ExplainStartBtn", "开始游戏", 220, 62, 0x49c94f));
    c.child("close_btn", closeButton(lib));
    // The start button is centred by (500 - 220) / 2 = 140. It and the close button come last, so
    // they lie above the text field.
    c.frame(Json::array({{{"child", "bg"}},
                         {{"child", "explainPic_mc"}, {"x", 30}, {"y", 64}},
                         {{"child", "text_txt"}, {"x", 30}, {"y", 263}},
                         {{"child", "start_btn"}, {"x", (W - 220) / 2}, {"y", H - 84}},
                         {{"child", "close_btn"}, {"x", W - 22}, {"y", 22}}}));
    return c;
}

}  // namespace pack

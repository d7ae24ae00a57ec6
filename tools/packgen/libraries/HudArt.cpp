// The HUD's art. The clips the game binds by name are listed in data/pack/uiSkin.names.
#include "tools/packgen/libraries/HudArt.h"

#include <cmath>
#include <string>

#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

constexpr double STAGE_W = 1024, STAGE_H = 768;
// BAR_X centres the bar on the stage: (1024 - 400) / 2 = 312. Change it along with BAR_W.
constexpr double BAR_X = 312, BAR_Y = 62, BAR_W = 400, BAR_H = 18;
constexpr double SKILL_BAR_Y = STAGE_H - 96;
constexpr double JOYSTICK_RADIUS = 90, BALL_RADIUS = 34;

std::string heartSvg(double s, uint32_t fill, uint32_t line) {
    const double c = s / 2;
    std::string d = "M" + num(c) + " " + num(s * 0.86) + " C" + num(s * 0.05) + " " + num(s * 0.5) + " " + num(s * 0.02) +
                    " " + num(s * 0.12) + " " + num(c) + " " + num(s * 0.3) + " C" + num(s * 0.98) + " " +
                    num(s * 0.12) + " " + num(s * 0.95) + " " + num(s * 0.5) + " " + num(c) + " " + num(s * 0.86) + "Z";
    return svgDocument(s, s, "",
                       "<path d=\"" + d + "\" fill=\"" + hex(fill) + "\" stroke=\"" + hex(line) +
                           "\" stroke-width=\"2\"/>\n<ellipse cx=\"" + num(s * 0.33) + "\" cy=\"" + num(s * 0.32) +
                           "\" rx=\"" + num(s * 0.09) + "\" ry=\"" + num(s * 0.06) + "\" fill=\"#ffffff\" opacity=\"0.7\"/>\n");
}

// The glyph is ready SVG markup in the button's own coordinates, 0 to s, and is drawn over the
// face. The radius c - 2 with half the 3 px stroke ends half a pixel inside the square, so the rim
// is not cut off.
std::string roundButtonSvg(double s, uint32_t colour, const std::string& glyph) {
    const double c = s / 2;
    return svgDocument(s, s, "",
                       "<circle cx=\"" + num(c) + "\" cy=\"" + num(c) + "\" r=\"" + num(c - 2) + "\" fill=\"" + hex(colour) +
                           "\" stroke=\"#ffffff\" stroke-width=\"3\"/>\n" + glyph);
}

// Makes both buttons and adds each to the HUD twice over: as a named child and as an entry in
// place. The other helpers work the same way, and a child without its entry would not appear.
void buttons(Library& lib, Clip& hud, Json& place) {
    const double s = 50;
    const double c = s / 2;
    // Pause: two bars; settings: a cog.
    lib.svg("HudStopFace", roundButtonSvg(s, 0x1f7ad1,
                                          "<rect x=\"" + num(c - 10) + "\" y=\"" + num(c - 11) +
                                              "\" width=\"7\" height=\"22\" rx=\"2\" fill=\"#ffffff\"/>\n<rect x=\"" +
                                              num(c + 3) + "\" y=\"" + num(c - 11) +
                                              "\" width=\"7\" height=\"22\" rx=\"2\" fill=\"#ffffff\"/>\n"));
    std::string cog;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        // Each tooth is the same upright bar turned around the centre in steps of 45 degrees. It
        // reaches from 16 down to 7 above the centre, so the hub of radius 10 covers its inner 3
        // px and no gap shows.
        cog += "<rect x=\"" + num(c - 3.5) + "\" y=\"" + num(c - 16) + "\" width=\"7\" height=\"9\" fill=\"#ffffff\" transform=\"rotate(" +
               num(a * 180 / M_PI) + " " + num(c) + " " + num(c) + ")\"/>\n";
    }
    // The hole is painted, not cut, so its colour has to equal the button's face colour below.
    cog += "<circle cx=\"" + num(c) + "\" cy=\"" + num(c) + "\" r=\"10\" fill=\"#ffffff\"/>\n<circle cx=\"" + num(c) +
           "\" cy=\"" + num(c) + "\" r=\"4.5\" fill=\"#1f7ad1\"/>\n";
    lib.svg("HudSetFace", roundButtonSvg(s, 0x1f7ad1, cog));
    lib.clip("HudStopButton", artClip("HudStopFace"));
    lib.clip("HudSetButton", artClip("HudSetFace"));
    hud.child("stop_btn", "HudStopButton").child("controlMode_btn", "HudSetButton");
    // The buttons are 50 wide: this one covers x 962 to 1012, the next 904 to 954, which leaves 8
    // px between them and 12 px to the stage's edge.
    place.push_back({{"child", "stop_btn"}, {"x", STAGE_W - 62}, {"y", 8}});
    place.push_back({{"child", "controlMode_btn"}, {"x", STAGE_W - 120}, {"y", 8}});
}

// Lays out the row of counters. It draws only the strip and, if needed, the heart; the money, coin
// and clock icons and the digit strip are used by name and must be provided to the library
// elsewhere.
void topBar(Library& lib, Clip& hud, Json& place) {
    // A translucent strip behind the counters only: touches elsewhere reach the scene.
    lib.svg("HudTopStrip", svgDocument(760, 52, "",
                                       "<rect x=\"0\" y=\"0\" width=\"760\" height=\"52\" rx=\"24\" fill=\"#031528\" "
                                       "fill-opacity=\"0.45\"/>\n"));
    hud.child("topStrip", "HudTopStrip");
    place.push_back({{"child", "topStrip"}, {"x", 8}, {"y", 6}});

    // The heart of the life row, centred: the drops' art may have made it already.
    if (!lib.has("hpIcon_mc")) {
        lib.svg("HudHeartIconArt", heartSvg(28, 0xff3b5c, 0x7a0f24), -14, -14);
        lib.clip("hpIcon_mc", artClip("HudHeartIconArt"));
    }
    hud.child("hpIcon_mc", "hpIcon_mc");
    place.push_back({{"child", "hpIcon_mc"}, {"x", 30}, {"y", 33}});

    // The instance name and the art name are separate because they can differ: coinIcon_mc shows
    // coinIcon1_mc. Each counter starts 42 px to the right of its icon, 214 and 256, then 366 and
    // 408, so move them in pairs.
    auto icon = [&](const char* instance, const char* art, double x) {
        hud.child(instance, art);
        place.push_back({{"child", instance}, {"x", x}, {"y", 12}, {"scaleX", 0.62}, {"scaleY", 0.62}});
    };
    auto counter = [&](const char* instance, double x) {
        hud.child(instance, "picNumStrip_mc");
        place.push_back({{"child", instance}, {"x", x}, {"y", 18}, {"scaleX", 0.8}, {"scaleY", 0.8}});
    };
    icon("moneyIcon_mc", "moneyIcon_mc", 214);
    counter("moneyNum_mc", 256);
    icon("coinIcon_mc", "coinIcon1_mc", 366);
    counter("coinNum_mc", 408);
    icon("clockIcon_mc", "clockIcon_mc", 520);
    // A text field is described in place by a Json object instead of by the name of some art, and
    // its type entry marks it as text.
    hud.child("time_txt", [] {
        Json t = textField("剩余：0  分  0  秒", 22, 230, 32, "#FFFFFF", "left");
        t["type"] = "text";
        return t;
    }());
    place.push_back({{"child", "time_txt"}, {"x", 568}, {"y", 15}});
}

// Builds the bar as a clip of its own. Positions inside it count from the bar's top left corner,
// so moving BAR_X and BAR_Y carries the marks and head holders along.
void progress(Library& lib, Clip& hud, Json& place) {
    lib.svg("HudBarTrack", barTrackSvg(BAR_W, BAR_H));
    lib.svg("HudBarFill", barFillSvg(BAR_W, BAR_H));
    lib.clip("HudBarFillClip", artClip("HudBarFill"));
    // The offset puts the origin on the mark's middle line and 6 px below the top of its art. The
    // shape then runs from y -4 to 22 and sticks out 4 px above and below the 18 px bar.
    lib.svg("HudScoreMark", svgDocument(14, 30, "",
                                        "<path d=\"M7 2 L12 10 L7 28 L2 10 Z\" fill=\"#ffd27a\" stroke=\"#7a4a00\" "
                                        "stroke-width=\"1.5\"/>\n"),
            -7, -6);
    lib.clip("HudScoreMarkClip", artClip("HudScoreMark"));
    lib.svg("HudHeadRing", svgDocument(40, 40, "",
                                       "<circle cx=\"20\" cy=\"20\" r=\"18\" fill=\"#06223f\" fill-opacity=\"0.8\" "
                                       "stroke=\"#ffffff\" stroke-width=\"2\"/>\n"),
            -20, -20);
    lib.clip("HudHeadHolder", artClip("HudHeadRing"));
    Clip bar;
    bar.child("track", "HudBarTrack").child("mask_mc", "HudBarFillClip");
    bar.child("scoreIcon1_mc", "HudScoreMarkClip").child("scoreIcon2_mc", "HudScoreMarkClip");
    // The track is placed before the fill, and the marks come last so they stay visible over both.
    // They split the bar into thirds, at about x 133 and 267.
    Json inner = Json::array({{{"child", "track"}}, {{"child", "mask_mc"}},
                              {{"child", "scoreIcon1_mc"}, {"x", BAR_W / 3}}, {{"child", "scoreIcon2_mc"}, {"x", BAR_W * 2 / 3}}});
    for (int i = 0; i < 3; ++i) {
        const std::string head = "headIcon" + std::to_string(i);
        bar.child(head, "HudHeadHolder");
        // One holder stands near the start of each third, at x 10, 143 and 277. The rings are
        // centred on y 40, so they hang just below the bar.
        inner.push_back({{"child", head}, {"x", 10 + i * BAR_W / 3}, {"y", BAR_H + 22}});
    }
    bar.frame(inner);
    lib.clip("HudProgress", bar);
    hud.child("progress_mc", "HudProgress");
    place.push_back({{"child", "progress_mc"}, {"x", BAR_X}, {"y", BAR_Y}});
}

void timeWarning(Library& lib, Clip& hud, Json& place) {
    // Nine digits 24 px apart, their origin on the digits' vertical middle.
    Clip strip;
    Json inner = Json::array();
    for (int i = 0; i < 9; ++i) {
        const std::string item = "item" + std::to_string(i);
        strip.child(item, "picNumDigit_mc");
        inner.push_back({{"child", item}, {"x", i * 24}, {"y", -16}});
    }
    strip.frame(inner);
    lib.clip("HudTimeDigits", strip);
    hud.child("timeNum_mc", "HudTimeDigits");
    // These digits overlap the right part of the progress bar, so hudPanel has to add them after
    // it.
    place.push_back({{"child", "timeNum_mc"}, {"x", 550}, {"y", 70}});
}

void skillBar(Clip& hud, Json& place, Library& lib) {
    Clip bar;
    Json inner = Json::array();
    for (int i = 0; i < 5; ++i) {
        const std::string slot = "icon" + std::to_string(i);
        bar.child(slot, "skillBarSlot_mc");
        // The slots start at x 0, 110, 220, 330 and 440.
        inner.push_back({{"child", slot}, {"x", 110 * i}});
    }
    bar.frame(inner);
    lib.clip("HudSkillBar", bar);
    hud.child("chooseSkillBar_mc", "HudSkillBar");
    // The 530 that centres the bar is four steps of 110 plus 90 for the last slot, giving x 247. A
    // change in the number of slots or their spacing must be carried over here.
    place.push_back({{"child", "chooseSkillBar_mc"}, {"x", (STAGE_W - 530) / 2}, {"y", SKILL_BAR_Y}});
}

void loseHpTips(Library& lib, Clip& hud, Json& place) {
    // Eight broken hearts in an arc over the middle of the screen.
    lib.svg("HudLoseHpArt", heartSvg(56, 0x9aa3ad, 0x39414a), -28, -28);
    // The crack has the same 56 px square and the same offset as the heart, so the two line up
    // when both are placed at the origin.
    lib.svg("HudLoseHpCrack", svgDocument(56, 56, "",
                                          "<path d=\"M28 14 L22 26 L32 32 L25 46\" fill=\"none\" stroke=\"#39414a\" "
                                          "stroke-width=\"3\" stroke-linejoin=\"round\"/>\n"),
            -28, -28);
    Clip tip;
    tip.child("heart", "HudLoseHpArt").child("crack", "HudLoseHpCrack");
    tip.frame(Json::array({{{"child", "heart"}}, {{"child", "crack"}}}));
    lib.clip("HudLoseHpTip", tip);
    for (int i = 0; i < 8; ++i) {
        // The angle runs from 27 to 153 degrees in steps of 18. The minus before the cosine orders
        // the tips from left to right: tip 0 sits at about (334, 276), tip 3 near the top at (481,
        // 211) and tip 7 at (690, 276).
        const double a = M_PI * (0.15 + 0.7 * i / 7.0);
        const std::string name = "loseHpTip" + std::to_string(i);
        hud.child(name, "HudLoseHpTip");
        place.push_back({{"child", name}, {"x", STAGE_W / 2 - 200 * std::cos(a)}, {"y", 330 - 120 * std::sin(a)}});
    }
}

}  // namespace

// Each helper registers its art in lib, names its children on hud and appends their positions to
// place; the one frame is made only after all have run. The order of the calls is the stacking
// order, so the lost hearts lie on top.
Clip hudPanel(Library& lib) {
    Clip hud;
    Json place = Json::array();
    topBar(lib, hud, place);
    buttons(lib, hud, place);
    progress(lib, hud, place);
    timeWarning(lib, hud, place);
    skillBar(hud, place, lib);
    loseHpTips(lib, hud, place);
    hud.frame(place);
    return hud;
}

// The disc and the ball are both drawn around the origin, so they are placed without coordinates
// and start concentric. The disc must stay the first child and the ball keeps a clip and a name of
// its own. The disc's stroke ends exactly at radius 90, the edge of its art.
Clip joystickPanel(Library& lib) {
    const double r = JOYSTICK_RADIUS, s = 2 * r;
    lib.svg("JoystickDisc", svgDocument(s, s, "",
                                        "<circle cx=\"" + num(r) + "\" cy=\"" + num(r) + "\" r=\"" + num(r - 2) +
                                            "\" fill=\"#bfe6ff\" fill-opacity=\"0.28\" stroke=\"#ffffff\" "
                                            "stroke-opacity=\"0.7\" stroke-width=\"4\"/>\n<circle cx=\"" + num(r) +
                                            "\" cy=\"" + num(r) + "\" r=\"60\" fill=\"none\" stroke=\"#ffffff\" "
                                            "stroke-opacity=\"0.35\" stroke-width=\"2\" stroke-dasharray=\"6 6\"/>\n"),
            -r, -r);
    const double b = BALL_RADIUS;
    lib.svg("JoystickBall", svgDocument(2 * b, 2 * b,
                                        "<radialGradient id=\"ball\" cx=\"0.35\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" "
                                        "stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\"#2a8ad8\"/></radialGradient>",
                                        "<circle cx=\"" + num(b) + "\" cy=\"" + num(b) + "\" r=\"" + num(b - 2) +
                                            "\" fill=\"url(#ball)\" stroke=\"#ffffff\" stroke-width=\"3\"/>\n"),
            -b, -b);
    lib.clip("JoystickBallClip", artClip("JoystickBall"));
    Clip stick;
    stick.child("disc", "JoystickDisc").child("ball_mc", "JoystickBallClip");
    stick.frame(Json::array({{{"child", "disc"}}, {{"child", "ball_mc"}}}));
    return stick;
}

}  // namespace pack

/*
 * Builds the game's dialog panels as clips, chosen by symbol name. dialogPanel hands the name to
 * one builder, which adds the panel's art, buttons and inner clips to the library and returns the
 * outer clip without adding it; dialogPlacement gives the matching position. The catch and result
 * panels are drawn from their top left corner and need the offset from dialogPlacement, while the
 * others are drawn about their middle. Child names and placement names are plain strings that must
 * agree within each builder.
 */
#include "tools/packgen/libraries/DialogArt.h"

#include <cmath>

#include "tools/packgen/FishArt.h"
#include "tools/packgen/Pack.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

constexpr double STAGE_W = 1024, STAGE_H = 768;
constexpr double BTN_W = 140, BTN_H = 56;
constexpr uint32_t GREEN = 0x3cb44a, ORANGE = 0xf29a1f, RED = 0xe0483c, BLUE = 0x2f9be0, PURPLE = 0x8a5cf0;

// Text drawn into art: bold, centred on x, with an outline.
std::string drawnText(double x, double y, double size, const std::string& text, uint32_t fill, uint32_t outline) {
    // Both text elements use this one set of attributes, so the outline and the fill cannot drift
    // apart. y is the baseline of the text, not its top.
    std::string common = fmt("x=\"%s\" y=\"%s\" font-family=\"%s\" font-size=\"%s\" font-weight=\"bold\" "
                             "text-anchor=\"middle\"",
                             num(x).c_str(), num(y).c_str(), GAME_FONT, num(size).c_str());
    // The stroked copy comes first and the filled one covers its inner half. At size 24 the stroke
    // is 4.8 wide, which leaves 2.4 showing around each letter.
    return "<text " + common + " fill=\"none\" stroke=\"" + hex(outline) + "\" stroke-width=\"" + num(size * 0.2) +
           "\" stroke-linejoin=\"round\">" + xmlEscape(text) + "</text>\n<text " + common + " fill=\"" + hex(fill) +
           "\">" + xmlEscape(text) + "</text>\n";
}

std::string withBody(std::string svg, const std::string& extra) {
    // Inserting before the last closing tag paints the extra shapes over everything already drawn.
    // The input must contain that tag: without it rfind gives npos and insert throws
    // std::out_of_range.
    svg.insert(svg.rfind("</svg>"), extra);
    return svg;
}

// A button clip with its label drawn in: `name` is its symbol.
void button(Library& lib, const std::string& name, const std::string& label, uint32_t colour, double w = BTN_W) {
    const std::string art = name + "Art";
    // The baseline is BTN_H / 2 + 8, which is 36 on a button 56 high. Only the width varies
    // between buttons, and the label stays centred at w / 2.
    lib.svg(art, withBody(buttonSvg(w, BTN_H, colour), drawnText(w / 2, BTN_H / 2 + 8, 24, label, 0xffffff,
                                                                 shade(colour, -0.6))));
    lib.clip(name, artClip(art));
}

Json text(const std::string& initial, double size, double w, double h, const std::string& align = "center",
          bool html = false, bool wrap = false, const std::string& color = "#FFFFFF") {
    // The initial string goes into either "text" or "html"; an html field gets an empty "text".
    Json t = textField(html ? "" : initial, size, w, h, color, align);
    t["type"] = "text";
    if (html) t["html"] = initial;
    if (wrap) t["multiline"] = true, t["wordWrap"] = true;
    return t;
}

Json at(const std::string& child, double x, double y, double scale = 1) {
    Json p = {{"child", child}, {"x", x}, {"y", y}};
    // The scale goes to both axes, and at 1 the keys are left out.
    if (scale != 1) p["scaleX"] = scale, p["scaleY"] = scale;
    return p;
}

std::string starSvg(double s, uint32_t fill) {
    std::string pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart start at -90 degrees, which points up because y grows
        // downwards. Even corners use the full radius and odd ones 0.4 of it: for s = 64 that is
        // 29 and 11.6. The 3 px margin keeps the outline, which reaches 1.5 px outwards, inside
        // the picture.
        const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 ? 0.4 : 1) * (s / 2 - 3);
        pts += num(s / 2 + r * std::cos(a)) + "," + num(s / 2 + r * std::sin(a)) + " ";
    }
    std::string b = "<polygon points=\"" + pts + "\" fill=\"" + hex(fill) + "\" stroke=\"" + hex(shade(fill, -0.55)) +
                    "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
    b += fmt("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"#ffffff\" opacity=\"0.5\"/>\n", num(s * 0.42).c_str(),
             num(s * 0.38).c_str(), num(s * 0.12).c_str(), num(s * 0.07).c_str());
    return svgDocument(s, s, "", b);
}

// A dark slot behind a row of stars or a line of text.
std::string slot(double x, double y, double w, double h) {
    // A corner radius of half the height gives fully round ends, 32 for a slot 64 high.
    return fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"%s\" fill=\"#04213f\" opacity=\"0.45\"/>\n",
               num(x).c_str(), num(y).c_str(), num(w).c_str(), num(h).c_str(), num(h / 2).c_str());
}

// Only the body colour and the stripe count are set; the other fields keep the defaults of
// FishLook.
FishLook guideLook() {
    FishLook guide;  // the loading panel's fish
    guide.body = 0xFF9F2E;
    guide.stripes = 2;
    return guide;
}

// The guide, npc_mc: the loading panel's fish with a ribbon, facing left, 240 x 164 about its middle,
// drawn bold enough to read at half size (the boss carries it so).
constexpr double GUIDE_W = 240, GUIDE_H = 164;
void guide(Library& lib) {
    // Nothing is added when the library already holds npc_mc, so the existing guide is used and
    // its symbols are not added twice.
    if (lib.has("npc_mc")) return;
    lib.svg("npcGuideFish", fishSvg(guideLook(), {.tail = 10, .fin = 0.3, .mouth = 0.4}, GUIDE_W, GUIDE_H), -GUIDE_W / 2,
            -GUIDE_H / 2);
    const std::string bow =
        "<path d=\"M30,22 L6,8 Q0,22 6,36 Z M30,22 L54,8 Q60,22 54,36 Z\" fill=\"#ff4f9a\" stroke=\"#8a1048\" "
        "stroke-width=\"3\" stroke-linejoin=\"round\"/>\n"
        "<path d=\"M12,14 Q16,20 12,28 M48,14 Q44,20 48,28\" fill=\"none\" stroke=\"#ffd0e6\" stroke-width=\"2.5\" "
        "stroke-linecap=\"round\"/>\n"
        "<circle cx=\"30\" cy=\"22\" r=\"8\" fill=\"#ff7ab6\" stroke=\"#8a1048\" stroke-width=\"3\"/>\n";
    // The bow is 60 x 44 and its offset puts it at x -88 to -28 and y -80 to -36, near the fish's
    // top left, which is the head end since the fish faces left.
    lib.svg("npcGuideBow", svgDocument(60, 44, "", bow), -88, -GUIDE_H / 2 + 2);
    Clip c;
    c.child("fish", "npcGuideFish").child("bow", "npcGuideBow");
    c.frame(Json::array({{{"child", "fish"}}, {{"child", "bow"}}}));
    lib.clip("npc_mc", c);
}

// The guide's box: 640 x 260 about its middle; the guide on the left, the magic icon over its head.
Clip npcPanel(Library& lib) {
    constexpr double W = 640, H = 260;
    // Shrinks the 240 px guide to 170 px wide, which makes it about 116 high.
    constexpr double GUIDE_SCALE = 170 / GUIDE_W;
    lib.svg("NpcPanelBg", panelSvg(W, H), -W / 2, -H / 2);
    guide(lib);
    // The icon box's own art, a ring the 64 px icon sits in; the box is shown at half size.
    lib.svg("NpcPanelIconRing",
            svgDocument(88, 88, "",
                        "<circle cx=\"44\" cy=\"44\" r=\"41\" fill=\"#fff3c4\" stroke=\"#c98a00\" stroke-width=\"5\"/>\n"),
            -12, -12);
    // The ring's centre is at 44 in its own drawing, and the offset of -12 moves it to 32, the
    // middle of a 64 px icon whose corner is on the origin.
    lib.clip("NpcPanelIcon", artClip("NpcPanelIconRing"));
    button(lib, "NpcGoonButton", "继续", ORANGE);
    button(lib, "NpcSureButton", "确定", GREEN);
    button(lib, "NpcCancelButton", "取消", RED);
    Clip c;
    c.child("bg", "NpcPanelBg").child("guide", "npc_mc");
    // Starts empty, as html that wraps; the words are not part of the art.
    c.child("text_txt", text("", 22, 440, 140, "left", true, true));
    c.child("skillIcon_mc", "NpcPanelIcon");
    c.child("sure_btn", "NpcSureButton").child("goon_btn", "NpcGoonButton").child("cancel_btn", "NpcCancelButton");
    // The guide is placed by its middle: 16 is the gap to the panel's left edge and 85 half of its
    // 170 px, giving x -219. Likewise 58 is half its height, so its top is at -70.
    c.frame(Json::array({{{"child", "bg"}},
                         {{"child", "guide"}, {"x", -W / 2 + 16 + 85}, {"y", -70 + 58}, {"scaleX", GUIDE_SCALE}, {"scaleY", GUIDE_SCALE}},
                         at("text_txt", -140, -86), at("skillIcon_mc", -226, -108),
                         at("sure_btn", -110, 52), at("goon_btn", 30, 52), at("cancel_btn", 160, 52)}));
    return c;
}

// The catch choice: 560 x 320, its corner where the skin centres it.
constexpr double CATCH_W = 560, CATCH_H = 320;
Clip catchBossPanel(Library& lib) {
    std::string bg = panelSvg(CATCH_W, CATCH_H, "捕获BOSS");
    // The slots end at x 400, where the two buttons begin.
    bg = withBody(bg, slot(28, 78, 372, 64) + slot(28, 178, 372, 64) +
                          drawnText(CATCH_W / 2, 286, 18, "捕获的BOSS会成为你的宠物", 0xdff4ff, 0x0d3a6b));
    lib.svg("CatchBossPanelBg", bg);
    button(lib, "MoneyCatchButton", "金币捕获", ORANGE);
    button(lib, "CoinCatchButton", "免费捕获", GREEN);
    Clip c;
    // moneyIcon_mc, and coinIcon1_mc below, are used by name and not added by this builder, so the
    // library has to provide them.
    c.child("bg", "CatchBossPanelBg").child("gold", "moneyIcon_mc");
    c.child("moneyCatch_txt", text("200金币 50% 概率捕获BOSS", 22, 310, 34, "left", true));
    c.child("coinCatch_txt", text("免费 100% 概率捕获BOSS", 22, 310, 34, "left", true));
    c.child("moneyCatch_btn", "MoneyCatchButton").child("coinCatch_btn", "CoinCatchButton");
    c.child("shell", "coinIcon1_mc");
    // The second row repeats the first 100 px lower: slots at 78 and 178, icons at 86 and 186,
    // texts at 93 and 193, buttons at 82 and 182. Move the slots, which are part of the background
    // art, along with the rest.
    c.frame(Json::array({{{"child", "bg"}}, at("gold", 34, 86, 0.75), at("moneyCatch_txt", 86, 93),
                         at("shell", 34, 186, 0.75), at("coinCatch_txt", 86, 193), at("moneyCatch_btn", 400, 82),
                         at("coinCatch_btn", 400, 182)}));
    return c;
}

FishLook look(Pack& pack, const std::string& kind) {
    // The first row of the kind wins, and later duplicates are not looked at.
    for (auto& row : pack.ownTable("looks"))
        if (row["kind"] == kind) return lookFromRow(row);
    // The error is recorded and a default look returned, so the build goes on and other mistakes
    // can be reported in the same run.
    pack.errors.push_back("looks.tsv: no look for " + kind);
    return {};
}

// The big fish of a player sex: its role's look, grown fierce, in a golden glow.
void bigFish(Pack& pack, Library& lib, const std::string& kind) {
    FishLook l = look(pack, kind);
    // Set after the row is read, so these two hold whatever the table says, while colours and
    // other features still come from it.
    l.fierce = true;
    l.spikes = true;
    const std::string art = "BigFish_" + kind;
    lib.svg(art, fishSvg(l, {.tail = -8, .fin = 0.5, .mouth = 0.6}, 270, 180), -135, -90);
    Clip c;
    // The glow is one symbol shared by both fish, added by changeBigFishPanel before it calls
    // this. At 300 x 190 it reaches 15 px past the 270 x 180 drawing at each side and 5 px above
    // and below.
    c.child("glow", "BigFishGlow").child("fish", art);
    c.frame(Json::array({{{"child", "glow"}}, {{"child", "fish"}}}));
    lib.clip(art + "_mc", c);
}

// The transform offer: 560 x 380 about its middle, drawn to read as a button when shrunk to 0.15.
Clip changeBigFishPanel(Pack& pack, Library& lib) {
    constexpr double W = 560, H = 380;
    lib.svg("ChangeBigFishBg", panelSvg(W, H, "霸王鱼变身"), -W / 2, -H / 2);
    const std::string glow =
        "<radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0\" stop-color=\"#fff2a8\" "
        "stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"#ffcc33\" stop-opacity=\"0\"/></radialGradient>";
    lib.svg("BigFishGlow", svgDocument(300, 190, glow, "<ellipse cx=\"150\" cy=\"95\" rx=\"150\" ry=\"95\" fill=\"url(#glow)\"/>\n"),
            -150, -95);
    bigFish(pack, lib, "boy");
    bigFish(pack, lib, "girl");
    // Both tips are 480 wide and shifted by -240, so they are centred on x but hang down from
    // their y.
    lib.svg("FreeUseTipArt",
            svgDocument(480, 40, "", drawnText(240, 30, 26, "免费体验一次霸王鱼变身！", 0xffe14d, 0x6b3a00)), -240, 0);
    lib.clip("FreeUseTip", artClip("FreeUseTipArt"));
    lib.svg("UseCardTipArt",
            svgDocument(480, 40, "", drawnText(240, 30, 24, "使用变身卡，开局就是霸王鱼！", 0xffe14d, 0x6b3a00)), -240, 0);
    lib.clip("UseCardTip", artClip("UseCardTipArt"));
    button(lib, "BigUseButton", "使用", GREEN);
    button(lib, "BigCancelButton", "取消", RED);
    button(lib, "BigFreeUseButton", "免费使用", ORANGE, 180);
    Clip c;
    c.child("bg", "ChangeBigFishBg").child("boy_mc", "BigFish_boy_mc").child("girl_mc", "BigFish_girl_mc");
    c.child("freeUseTip_mc", "FreeUseTip").child("useCardTip_mc", "UseCardTip");
    c.child("numTip_txt", text("变身卡数量  X 0", 22, 300, 32, "center", false, false, "#DFF4FF"));
    c.child("use_btn", "BigUseButton").child("cancel_btn", "BigCancelButton").child("freeUse_btn", "BigFreeUseButton");
    // The two fish share one position, the tips overlap, and freeUse_btn at -90 to 90 lies across
    // use_btn and cancel_btn, which end at -20 and start at 20. The clip has a single frame that
    // places them all and makes no choice between them.
    c.frame(Json::array({{{"child", "bg"}}, at("boy_mc", 0, -62), at("girl_mc", 0, -62), at("freeUseTip_mc", 0, 40),
                         at("useCardTip_mc", 0, 28), at("numTip_txt", -150, 70), at("use_btn", -160, 112),
                         at("cancel_btn", 20, 112), at("freeUse_btn", -90, 112)}));
    return c;
}

// The magic-learned card: 420 x 400 about its middle, its face by magic kind.
Clip learnSkillPanel(Library& lib) {
    constexpr double W = 420, H = 400;
    // The order is the frame order of LearnSkillBg: frame 1 is blue, 2 purple and 3 red.
    const uint32_t kinds[] = {BLUE, PURPLE, RED};
    Clip bg;
    for (int i = 0; i < 3; ++i) {
        const std::string art = "LearnSkillBg" + std::to_string(i + 1);
        std::string svg = panelSvg(W, H, "领悟魔法");
        // The kind's colour over the face, and the well the icon sits in.
        svg = withBody(svg, fmt("<rect x=\"12\" y=\"44\" width=\"%s\" height=\"%s\" rx=\"18\" fill=\"%s\" opacity=\"0.45\"/>\n",
                                num(W - 24).c_str(), num(H - 66).c_str(), hex(kinds[i]).c_str()) +
                                fmt("<circle cx=\"%s\" cy=\"110\" r=\"62\" fill=\"%s\" stroke=\"#ffffff\" "
                                    "stroke-width=\"4\" opacity=\"0.9\"/>\n",
                                    num(W / 2).c_str(), hex(shade(kinds[i], 0.5)).c_str()));
        // Moves the 420 x 400 drawing so its middle is on the origin. The well at y 110 then lands
        // at -90, and the icon, 96 px high from y -138, has its middle there too.
        lib.svg(art, svg, -W / 2, -H / 2);
        bg.child("face" + std::to_string(i + 1), art);
    }
    // Each frame shows one face. Only the first carries the stop, which holds the clip there until
    // it is sent to another frame.
    for (int i = 0; i < 3; ++i)
        bg.frame(Json::array({{{"child", "face" + std::to_string(i + 1)}}}), "",
                 i == 0 ? Json::array({{{"do", "stop"}}}) : Json::array());
    lib.clip("LearnSkillBg", bg);
    lib.svg("LearnSkillIconPlaceholder", orbIconSvg(64, PURPLE, "魔"));
    lib.clip("LearnSkillIcon", artClip("LearnSkillIconPlaceholder"));
    button(lib, "OpenSkillButton", "学习魔法", ORANGE, 180);
    Clip c;
    c.child("bg_mc", "LearnSkillBg").child("skillIcon_mc", "LearnSkillIcon");
    c.child("skillName_txt", text("魔法", 30, 380, 42, "center", false, false, "#FFE14D"));
    c.child("skillExplain_txt", text("", 18, 396, 60, "center", false, true));
    c.child("openSkill_btn", "OpenSkillButton");
    c.frame(Json::array({{{"child", "bg_mc"}}, at("skillIcon_mc", -48, -138, 1.5), at("skillName_txt", -190, -6),
                         at("skillExplain_txt", -198, 44), at("openSkill_btn", -90, 120)}));
    return c;
}

// The win effect: rays fading outwards, turning behind a ring of sparkles, looping over eight frames.
void successEffect(Library& lib) {
    constexpr int FRAMES = 8;
    constexpr double S = 360, C = S / 2, RAY = 175;
    // The gradient uses the picture's own coordinates so that every ray fades from the common
    // centre. Measured by each polygon's bounding box instead, the fade would start at a different
    // point in each ray.
    const std::string defs = fmt("<radialGradient id=\"ray\" gradientUnits=\"userSpaceOnUse\" cx=\"%s\" cy=\"%s\" "
                                 "r=\"%s\"><stop offset=\"0\" stop-color=\"#fff3a0\" stop-opacity=\"0.7\"/>"
                                 "<stop offset=\"1\" stop-color=\"#fff3a0\" stop-opacity=\"0\"/></radialGradient>",
                                 num(C).c_str(), num(C).c_str(), num(RAY).c_str());
    Clip c;
    for (int f = 0; f < FRAMES; ++f) {
        std::string b;
        for (int i = 0; i < 12; ++i) {
            // Twelve rays stand 30 degrees apart and turn 3.75 degrees a frame. After eight frames
            // each has reached the next one's place, so the loop has no jump. Writing 30.0 keeps
            // the step fractional, and a2 makes each ray about 8 degrees wide.
            const double a = (i * 30 + f * 30.0 / FRAMES) * M_PI / 180, a2 = a + 0.14;
            b += fmt("<polygon points=\"%s,%s %s,%s %s,%s\" fill=\"url(#ray)\"/>\n", num(C).c_str(), num(C).c_str(),
                     num(C + RAY * std::cos(a)).c_str(), num(C + RAY * std::sin(a)).c_str(),
                     num(C + RAY * std::cos(a2)).c_str(), num(C + RAY * std::sin(a2)).c_str());
        }
        for (int i = 0; i < 8; ++i) {
            // Eight sparkles turn 11.25 degrees a frame while their radius swings between 42 and
            // 78. Doubling x and taking 0.7 of y below flattens the ring into a wide oval that
            // reaches at most 156 px sideways, inside the 180 px half width.
            const double a = (i * 45 + f * 11.25) * M_PI / 180, r = 60 + 18 * std::sin((f + i) * M_PI / 4);
            // The radius of a sparkle cycles through 3, 4 and 5, and its opacity switches between
            // 0.5 and 1 from frame to frame. Neighbours differ because i is added to f.
            b += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#ffffff\" opacity=\"%s\"/>\n",
                     num(C + r * std::cos(a) * 2).c_str(), num(C + r * std::sin(a) * 0.7).c_str(),
                     num(3 + (f + i) % 3).c_str(), num(0.5 + 0.5 * ((f + i) % 2)).c_str());
        }
        const std::string art = "SuccessEffect" + std::to_string(f + 1);
        lib.svg(art, svgDocument(S, S, defs, b), -C, -C);
        c.child("f" + std::to_string(f + 1), art);
        // Each frame places only its own child, and none carries a stop.
        c.frame(Json::array({{{"child", "f" + std::to_string(f + 1)}}}));
    }
    lib.clip("SuccessEffect", c);
}

// The result: 640 x 580, its corner where the skin centres it.
constexpr double RESULT_W = 640, RESULT_H = 580;
constexpr double STAR = 64;
Clip passResultPanel(Library& lib) {
    std::string bg = panelSvg(RESULT_W, RESULT_H, "通关成功");
    // The slots span y 62 to 142 and 152 to 232, so their middles are at 102 and 192, the heights
    // used for the stars below.
    bg = withBody(bg, slot(40, 62, 560, 80) + slot(40, 152, 560, 80) +
                          drawnText(96, 114, 22, "生命星", 0xffe14d, 0x6b3a00) +
                          drawnText(96, 204, 22, "速度星", 0xffe14d, 0x6b3a00));
    lib.svg("PassResultBg", bg);
    // Stars have their origin at their centre, so their placements give centres, while text fields
    // and buttons are placed by their top left corner.
    lib.svg("ResultStarArt", starSvg(STAR, 0xffcc1f), -STAR / 2, -STAR / 2);
    lib.svg("ResultSpeedStarArt", starSvg(STAR, 0x5fd9ff), -STAR / 2, -STAR / 2);
    lib.clip("ResultLifeStar", artClip("ResultStarArt"));
    lib.clip("ResultSpeedStar", artClip("ResultSpeedStarArt"));
    successEffect(lib);
    button(lib, "ResultExitButton", "返回", GREEN, 160);
    button(lib, "ResultShareButton", "分享", BLUE, 160);
    Clip c;
    // Placements are collected here as the children are added and go into a single frame at the
    // end. A child without an entry in this list would not be shown.
    Json place = Json::array({{{"child", "bg"}}});
    c.child("bg", "PassResultBg").child("successEffect_mc", "SuccessEffect");
    place.push_back(at("successEffect_mc", RESULT_W / 2, 30));
    // Stars are numbered from 0, lifeStar0 to lifeStar4, unlike the card faces, which count from
    // 1. Their centres run from x 220 to 524 in steps of 76, and the three speed stars use the
    // same first columns.
    for (int i = 0; i < 5; ++i) {
        const std::string n = "lifeStar" + std::to_string(i);
        c.child(n, "ResultLifeStar");
        place.push_back(at(n, 220 + i * 76, 102));
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = "speedStar" + std::to_string(i);
        c.child(n, "ResultSpeedStar");
        place.push_back(at(n, 220 + i * 76, 192));
    }
    c.child("time_txt", text("通关时间：0 分 0 秒", 24, 560, 36));
    c.child("hp_txt", text("剩余血量：5 / 5", 24, 560, 36));
    place.push_back(at("time_txt", 40, 248));
    place.push_back(at("hp_txt", 40, 290));
    // Adds one reward line to both c and place, which it captures by reference. With the prefix
    // "hp" the fields are hpReward_txt and hpRewardRandom_txt, spanning x 60 to 360 and 370 to
    // 560, with the coin after them. The coin's name is passed whole.
    auto row = [&](const std::string& prefix, const std::string& coin, double y) {
        c.child(prefix + "Reward_txt", text("首次满星金币奖励：+0", 22, 300, 32, "left", false, false, "#FFE14D"));
        c.child(prefix + "RewardRandom_txt", text("意外奖励：+0", 22, 190, 32, "left", false, false, "#9CFF8A"));
        c.child(coin, "moneyIcon_mc");
        place.push_back(at(prefix + "Reward_txt", 60, y));
        place.push_back(at(prefix + "RewardRandom_txt", 370, y));
        place.push_back(at(coin, 556, y - 4, 0.6));
    };
    row("hp", "hpCoinIcon_mc", 344);
    row("time", "timeCoinIcon_mc", 390);
    c.child("exit_btn", "ResultExitButton").child("rank_btn", "ResultShareButton");
    // The buttons are 160 wide and leave 130 px free at each side of the 640 px panel, with 60 px
    // between them.
    place.push_back(at("exit_btn", 130, 470));
    place.push_back(at("rank_btn", 350, 470));
    c.frame(place);
    return c;
}

}  // namespace

// Returns false for a name it does not build, leaving out and the library untouched. A match runs
// the builder again on each call, adding its symbols anew, so call it once per library for each
// panel. pack is used only by the transform offer, for its looks and errors.
bool dialogPanel(Pack& pack, Library& lib, const std::string& name, Clip& out) {
    if (name == "npcPanel_mc") out = npcPanel(lib);
    else if (name == "catchBossPanel_mc") out = catchBossPanel(lib);
    else if (name == "changeBigFishPanel_mc") out = changeBigFishPanel(pack, lib);
    else if (name == "learnSkillPanel_mc") out = learnSkillPanel(lib);
    else if (name == "passResultPanel_mc") out = passResultPanel(lib);
    else return false;
    return true;
}

// Gives a placement for any name without checking it; panels drawn about their middle get no x or
// y here.
Json dialogPlacement(const std::string& name) {
    Json p = {{"child", name}};
    // Centres the panel on the stage: (1024 - 560) / 2 = 232 across and (768 - 320) / 2 = 224
    // down. The sizes are the constants the art is drawn with, so a resized panel stays centred.
    if (name == "catchBossPanel_mc") p["x"] = (STAGE_W - CATCH_W) / 2, p["y"] = (STAGE_H - CATCH_H) / 2;
    if (name == "passResultPanel_mc") p["x"] = (STAGE_W - RESULT_W) / 2, p["y"] = (STAGE_H - RESULT_H) / 2;
    return p;
}

}  // namespace pack

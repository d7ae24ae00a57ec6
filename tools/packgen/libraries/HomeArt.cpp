/*
 * Builds the home screen and the role choice as trees of clips, from the leaves up: draw a part as
 * SVG, register it, wrap it in a clip, then name that clip as a child of a larger one. The two
 * panel functions register their parts in the library but return the outermost clip unregistered,
 * so the caller has to name and store it. Most parts have their origin at their centre, and the
 * root frame places them on a 1024 x 768 stage. Symbol names are built from prefixes, so two parts
 * with the same prefix would collide.
 */
#include "tools/packgen/libraries/HomeArt.h"

#include "tools/packgen/FishArt.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

// SIDE_GAP is the step from one button's top to the next. It has to hold the 76 px button and its
// caption, which ends at 70 + 22 = 92, so 12 px stay free.
constexpr double SIDE_BUTTON = 76, SIDE_GAP = 104, SIDE_Y = 180;
constexpr double BIG_R = 78, START_R = 96;

Json placed(const std::string& child, double x, double y) { return {{"child", child}, {"x", x}, {"y", y}}; }

// Changes the type of what textField returns to "text", which is the form used here for a text
// given directly as a clip's child.
Json label(const std::string& text, double size, double w, double h) {
    Json t = textField(text, size, w, h);
    t["type"] = "text";
    return t;
}

// A round glossy button with a drawn glyph and a caption under it, origin at its centre.
std::string roundButtonSvg(double r, uint32_t colour, const std::string& glyph, double glyphSize) {
    // Leaves a 4 px margin around the radius, so the centre is at (r + 4, r + 4). The shadow hangs
    // 3 px lower and ends at 2r + 7, just inside the picture.
    const double d = 2 * r + 8;
    // The gradient can be called "g" for every button because each button is an SVG document of
    // its own.
    std::string defs = fmt("<radialGradient id=\"g\" cx=\"0.4\" cy=\"0.3\" r=\"0.8\"><stop offset=\"0\" stop-color=\"%s\"/>"
                           "<stop offset=\"1\" stop-color=\"%s\"/></radialGradient>",
                           hex(shade(colour, 0.45)).c_str(), hex(shade(colour, -0.35)).c_str());
    std::string b;
    b += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#04162b\" opacity=\"0.4\"/>\n", num(r + 4).c_str(), num(r + 7).c_str(),
             num(r).c_str());
    // The radius is 2 px short because half of the 4 px stroke lies outside it; the rim then ends
    // exactly at r.
    b += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"url(#g)\" stroke=\"#ffffff\" stroke-width=\"4\"/>\n", num(r + 4).c_str(),
             num(r + 4).c_str(), num(r - 2).c_str());
    b += fmt("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"#ffffff\" opacity=\"0.3\"/>\n", num(r + 4).c_str(),
             num(r * 0.55 + 4).c_str(), num(r * 0.6).c_str(), num(r * 0.3).c_str());
    // SVG puts text by its baseline, so the glyph is lowered by 0.36 of its size to look centred:
    // r = 96 with size 48 gives y = 117.28. The glyph goes in unescaped, so it must be valid XML
    // text.
    b += fmt("<text x=\"%s\" y=\"%s\" font-family=\"%s\" font-size=\"%s\" font-weight=\"bold\" fill=\"#ffffff\" "
             "stroke=\"%s\" stroke-width=\"2\" text-anchor=\"middle\">%s</text>\n",
             num(r + 4).c_str(), num(r + 4 + glyphSize * 0.36).c_str(), GAME_FONT, num(glyphSize).c_str(),
             hex(shade(colour, -0.6)).c_str(), glyph.c_str());
    // The picture starts at its top left corner and holds no caption. bigButton shifts it by -r -
    // 4 to centre it, while the side bars leave it at the corner and add the caption themselves.
    return svgDocument(d, d, defs, b);
}

// Bubbles that drift up around a big button, looping.
Clip bubbleLoop(Library& lib, const std::string& name, double r) {
    // One drawing serves all three bubbles. It is registered here, but the looping clip is
    // returned for the caller to register.
    lib.svg(name + "Art", svgDocument(18, 18, "", "<circle cx=\"9\" cy=\"9\" r=\"7\" fill=\"#bfefff\" opacity=\"0.35\" "
                                                  "stroke=\"#ffffff\" stroke-width=\"2\"/>\n<circle cx=\"6\" cy=\"6\" r=\"2\" "
                                                  "fill=\"#ffffff\"/>\n"));
    Clip c;
    c.child("a", name + "Art").child("b", name + "Art").child("c", name + "Art");
    const int steps = 12;
    for (int i = 0; i < steps; ++i) {
        // Stops at 11/12 and never reaches 1, so the step back to the first frame is as long as
        // the others and the loop shows no pause.
        const double t = double(i) / steps;
        auto at = [&](const char* ch, double phase, double x) {
            // Keeps the fractional part, so each bubble runs the same path at its own phase. In
            // step 9 the third one has 0.75 + 0.7 = 1.45, so p = 0.45. The bubble rises from 0.6r
            // to -r and fades as it goes, which hides its jump back to the bottom.
            double p = t + phase - int(t + phase);
            return Json{{"child", ch}, {"x", x}, {"y", r * 0.6 - p * r * 1.6}, {"alpha", 1 - p}};
        };
        c.frame(Json::array({at("a", 0, -r - 6), at("b", 0.35, r - 4), at("c", 0.7, -r * 0.3)}), "", Json::array(), 3);
    }
    return c;
}

Clip bigButton(Library& lib, const std::string& name, double r, uint32_t colour, const std::string& glyph,
               const std::string& caption) {
    // The offset is half the picture's 2r + 8 and must follow if the margin in roundButtonSvg
    // changes.
    lib.svg(name + "Face", roundButtonSvg(r, colour, glyph, r * 0.5), -r - 4, -r - 4);
    lib.clip(name + "Bol", bubbleLoop(lib, name + "Bubble", r));
    Clip b;
    (void)caption;  // the glyph says it
    b.child("face", name + "Face").child("bol_mc", name + "Bol");
    b.frame(Json::array({placed("face", 0, 0), placed("bol_mc", 0, 0)}));
    return b;
}

// A radius of 0 gives the square corners of the top bar, which spans the whole screen width.
std::string barSvg(double w, double h, double radius) {
    return svgDocument(w, h, "",
                       fmt("<rect width=\"%s\" height=\"%s\" rx=\"%s\" fill=\"#05284a\" opacity=\"0.55\" stroke=\"#8fe0ff\" "
                           "stroke-opacity=\"0.6\" stroke-width=\"2\"/>\n",
                           num(w).c_str(), num(h).c_str(), num(radius).c_str()));
}

// Sets just the fields in which the two roles differ or leave the FishLook defaults; the rest keep
// those defaults.
FishLook roleLook(bool girl) {
    FishLook l;
    l.body = girl ? 0xff7fb0 : 0x3fa7f0;
    l.belly = girl ? 0xffe6f0 : 0xe2f4ff;
    l.fin = girl ? 0xe8508f : 0x1f6fc0;
    l.bodyHeight = girl ? 1.05 : 1;
    l.eyeSize = girl ? 1.15 : 1.1;
    l.extra = girl ? FishLook::Extra::Bow : FishLook::Extra::Cap;
    return l;
}

}  // namespace

// (x0, y0) is the face's top left corner as seen from the clip's origin, so minus half the size
// centres the button. The text is centred by its font size and then raised by 6: for h = 64, size
// = 30 and y0 = -32 it starts at -21. The face is registered here, the returned clip is not.
Clip labelButton(Library& lib, const std::string& art, double w, double h, uint32_t colour, const std::string& text,
                 double x0, double y0, double size) {
    lib.svg(art, buttonSvg(w, h, colour));
    Clip b;
    b.child("face", art).child("label", label(text, size, w, h - 8));
    b.frame(Json::array({placed("face", x0, y0), placed("label", x0, y0 + (h - size) / 2 - 6)}));
    return b;
}

Clip mainPanelClip(Library& lib) {
    // The top bar: the head holder, then gold and shells by their coins, counters where the gift's icons land.
    lib.svg("HomeTopBar", barSvg(1024, 62, 0));
    lib.svg("HomeHeadRing", svgDocument(60, 60, "", "<circle cx=\"30\" cy=\"30\" r=\"27\" fill=\"#0b3a5e\" stroke=\"#ffd27a\" "
                                                    "stroke-width=\"4\"/>\n"), -30, -30);
    lib.svg("HomeGold", goldIconSvg(44), -22, -22);
    lib.svg("HomeShell", shellIconSvg(44), -22, -22);
    // A single empty frame makes a valid clip that shows nothing, so the child exists by name
    // before it has content. HomeNothing and ChooseRoleEffect are made the same way.
    Clip head;
    head.frame(Json::array());
    lib.clip("HomeHeadIcon", head);
    Clip top;
    top.child("bar", "HomeTopBar").child("ring", "HomeHeadRing").child("headIcon_mc", "HomeHeadIcon");
    top.child("gold", "HomeGold").child("shell", "HomeShell");
    // Made by hand because label() cannot pass on a colour and an alignment.
    Json money = textField("0000000", 28, 170, 40, "#FFE27A", "left");
    money["type"] = "text";
    Json coin = textField("0000000", 28, 170, 40, "#BFEFFF", "left");
    coin["type"] = "text";
    top.child("money_txt", money).child("coin_txt", coin);
    // The icons are centred on their origin and sit at y = 31, half the 62 px bar. The texts go by
    // their top left corner, and both start 7 px after their icon: 289 + 22 + 7 = 318 and 750 + 22
    // + 7 = 779.
    top.frame(Json::array({placed("bar", 0, 0), placed("ring", 46, 31), placed("headIcon_mc", 46, 31), placed("gold", 289, 31),
                           placed("money_txt", 318, 10), placed("shell", 750, 31), placed("coin_txt", 779, 10)}));
    lib.clip("HomeTop", top);

    // The side bars: the left's origin on the screen's left edge, the right's on its own left edge.
    auto sideBar = [&](const std::string& name, bool left, const char* const ids[3], const char* const glyphs[3],
                       const char* const captions[3], uint32_t colour) {
        lib.svg(name + "Bg", barSvg(SIDE_BUTTON + 20, 3 * SIDE_GAP + 6, 18));
        Clip bar;
        bar.child("bg", name + "Bg");
        // The left bar stands at x = 0, so its background begins 18 px off the screen. That equals
        // the corner radius and hides the rounded left corners.
        Json place = Json::array({placed("bg", left ? -18 : 0, -8)});
        // The [3] in the parameters is not checked by the compiler, so each array passed in must
        // really hold three entries.
        for (int i = 0; i < 3; ++i) {
            const std::string art = name + "Button" + std::to_string(i);
            // A radius of 34 makes the picture 2 * 34 + 8 = 76 px wide, exactly SIDE_BUTTON.
            lib.svg(art, roundButtonSvg(SIDE_BUTTON / 2 - 4, colour, glyphs[i], 26));
            Clip b;
            b.child("face", art).child("caption", label(captions[i], 15, SIDE_BUTTON, 22));
            b.frame(Json::array({placed("face", 6, 0), placed("caption", 0, SIDE_BUTTON - 6)}));
            lib.clip(art + "Clip", b);
            bar.child(ids[i], art + "Clip");
            place.push_back(placed(ids[i], left ? 2 : 8, i * SIDE_GAP));
        }
        bar.frame(place);
        lib.clip(name, bar);
    };
    // The three arrays of a side belong together by index. A child's name need not match what the
    // button shows: store_btn carries the caption for sharing. Reorder all three together.
    const char* const leftIds[] = {"weiBo_btn", "tieBa_btn", "gift_btn"};
    const char* const leftGlyphs[] = {"?", "荐", "礼"};
    const char* const leftCaptions[] = {"帮助", "推荐", "大礼包"};
    const char* const rightIds[] = {"about_btn", "gameSet_btn", "store_btn"};
    const char* const rightGlyphs[] = {"i", "设", "享"};
    const char* const rightCaptions[] = {"关于", "设置", "分享"};
    sideBar("HomeLeft", true, leftIds, leftGlyphs, leftCaptions, 0x2a9d8f);
    sideBar("HomeRight", false, rightIds, rightGlyphs, rightCaptions, 0x3a7bd5);

    lib.clip("HomePetsButton", bigButton(lib, "HomePets", BIG_R, 0xf29a1f, "宝宝", "宠物"));
    lib.clip("HomeStartButton", bigButton(lib, "HomeStart", START_R, 0x3cb44a, "开始", "开始游戏"));
    lib.clip("HomeSkillButton", bigButton(lib, "HomeSkill", BIG_R, 0x8a5cf0, "魔法", "魔法"));

    // The gift box, centred on its spot: closed, then open with its coins showing.
    std::string closed = "<rect x=\"10\" y=\"60\" width=\"180\" height=\"120\" rx=\"10\" fill=\"#e0483c\" stroke=\"#7a1410\" "
                         "stroke-width=\"4\"/>\n<rect x=\"0\" y=\"36\" width=\"200\" height=\"36\" rx=\"8\" fill=\"#f25c4f\" "
                         "stroke=\"#7a1410\" stroke-width=\"4\"/>\n<rect x=\"88\" y=\"36\" width=\"24\" height=\"144\" "
                         "fill=\"#ffd23f\"/>\n<path d=\"M100 36 C70 0 40 10 60 36 M100 36 C130 0 160 10 140 36\" fill=\"none\" "
                         "stroke=\"#ffd23f\" stroke-width=\"9\"/>\n";
    std::string open = "<rect x=\"10\" y=\"60\" width=\"180\" height=\"120\" rx=\"10\" fill=\"#e0483c\" stroke=\"#7a1410\" "
                       "stroke-width=\"4\"/>\n<rect x=\"88\" y=\"60\" width=\"24\" height=\"120\" fill=\"#ffd23f\"/>\n"
                       "<circle cx=\"70\" cy=\"56\" r=\"20\" fill=\"#ffd23f\" stroke=\"#b07800\" stroke-width=\"4\"/>\n"
                       "<circle cx=\"128\" cy=\"50\" r=\"20\" fill=\"#ffd23f\" stroke=\"#b07800\" stroke-width=\"4\"/>\n"
                       "<ellipse cx=\"100\" cy=\"34\" rx=\"18\" ry=\"14\" fill=\"#e6f6ff\" stroke=\"#6b8fa8\" stroke-width=\"3\"/>\n"
                       "<rect x=\"-6\" y=\"0\" width=\"200\" height=\"36\" rx=\"8\" fill=\"#f25c4f\" stroke=\"#7a1410\" "
                       "stroke-width=\"4\" transform=\"rotate(-22 0 36)\"/>\n";
    // Both states share one picture size and one offset, and the box body has the same place in
    // each, so opening it does not make it jump.
    lib.svg("GiftBoxClosed", svgDocument(200, 190, "", closed), -100, -110);
    lib.svg("GiftBoxOpen", svgDocument(200, 190, "", open), -100, -110);
    Clip box;
    box.child("closed", "GiftBoxClosed").child("open", "GiftBoxOpen").child("tip", label("点击打开礼盒", 26, 260, 40));
    // Each frame stops, so the box stays closed until something moves it to the second frame. The
    // tip belongs to the closed state and is left out of the open one.
    box.frame(Json::array({placed("closed", 0, 0), placed("tip", -130, 96)}), "", Json::array({{{"do", "stop"}}}));
    box.frame(Json::array({placed("open", 0, 0)}), "", Json::array({{{"do", "stop"}}}));
    lib.clip("GiftBoxBox", box);
    Clip gift;
    gift.child("box_mc", "GiftBoxBox");
    for (int i = 0; i < 16; ++i) {  // the box bobs while it is up
        // Rises 1 px a frame to -8 and comes back: step 7 gives -7, step 8 gives -8, step 15 gives
        // -1, and the loop goes on at 0. The bobbing is in the outer clip, so the stops inside the
        // box do not halt it.
        const double dy = i < 8 ? -i : i - 16;
        gift.frame(Json::array({placed("box_mc", 0, dy)}), "", Json::array());
    }
    lib.clip("GiftBox", gift);

    // The pointer at the start button: a hand that taps, looping.
    std::string hand = "<path d=\"M30 4 C36 4 38 8 38 14 V40 L52 38 C60 38 62 44 62 50 V70 C62 84 52 92 40 92 H28 "
                       "C18 92 12 86 8 78 L0 58 C-2 52 4 48 10 52 L22 62 V14 C22 8 24 4 30 4 Z\" fill=\"#ffffff\" "
                       "stroke=\"#3a2a1a\" stroke-width=\"4\"/>\n";
    // The offset puts the origin at the fingertip, so the clip is placed by the point it touches.
    lib.svg("HomePointer", svgDocument(70, 100, "", hand), -30, 0);
    Clip pointer;
    pointer.child("hand", "HomePointer");
    // Moves down 3 px a frame to 18 and back up to 3, which joins the 0 of the first frame.
    for (int i = 0; i < 12; ++i) pointer.frame(Json::array({placed("hand", 0, i < 6 ? i * 3 : (12 - i) * 3)}));
    lib.clip("HomeCurTip", pointer);

    Clip empty;
    empty.frame(Json::array());
    lib.clip("HomeNothing", empty);
    Clip c;
    c.child("nothing", "HomeNothing").child("top_mc", "HomeTop").child("left_mc", "HomeLeft").child("right_mc", "HomeRight");
    c.child("petList_btn", "HomePetsButton").child("startGame_btn", "HomeStartButton").child("skill_btn", "HomeSkillButton");
    c.child("giftBox_mc", "GiftBox").child("curTip_mc", "HomeCurTip");
    // The right bar starts at 928, so its 96 px background ends on the screen's edge. The big
    // buttons are placed by their centres; the start button is larger and sits 20 px higher, so
    // the three end almost level near y = 750. The pointer's tip at (540, 600) falls within the
    // start button.
    c.frame(Json::array({placed("nothing", 0, 0), placed("top_mc", 0, 0), placed("left_mc", 0, SIDE_Y),
                         placed("right_mc", 1024 - SIDE_BUTTON - 20, SIDE_Y), placed("petList_btn", 260, 668),
                         placed("startGame_btn", 512, 648), placed("skill_btn", 764, 668), placed("giftBox_mc", 520, 305),
                         placed("curTip_mc", 540, 600)}));
    return c;
}

Clip chooseRolePanelClip(Library& lib) {
    lib.svg("ChooseRoleBg", svgDocument(1024, 768, "", "<rect width=\"1024\" height=\"768\" fill=\"#031528\" opacity=\"0.45\"/>\n"));
    // The panel gets an empty title because the heading is a separate text of the same 520 px
    // width. Both stand at (1024 - 520) / 2 = 252.
    lib.svg("ChooseRoleTitle", panelSvg(520, 90, ""));
    for (bool girl : {true, false}) {
        const std::string name = girl ? "ChooseRoleGirl" : "ChooseRoleBoy";
        lib.svg(name + "Stand", svgDocument(300, 300, "", fmt("<circle cx=\"150\" cy=\"150\" r=\"140\" fill=\"%s\" opacity=\"0.35\" "
                                                               "stroke=\"#ffffff\" stroke-width=\"4\"/>\n",
                                                               girl ? "#ff9fc6" : "#7fc8ff")),
                -150, -150);
        // The fish is centred sideways but lifted: its box runs from -90 to 60 instead of -75 to
        // 75, which leaves room for the name at 90.
        lib.svg(name + "Fish", fishSvg(roleLook(girl), {.tail = 8, .fin = 0.3}, 220, 150), -110, -90);
        Clip r;
        r.child("stand", name + "Stand").child("fish", name + "Fish").child("name", label(girl ? "美人鱼妹妹" : "勇士鱼哥哥", 28, 240, 40));
        r.frame(Json::array({placed("stand", 0, 0), placed("fish", 0, 0), placed("name", -120, 90)}));
        lib.clip(name, r);
    }
    // The corner (-90, -32) is half of 180 x 64, so the button is placed by its centre like the
    // other parts.
    lib.clip("ChooseRoleSure", labelButton(lib, "ChooseRoleSureFace", 180, 64, 0x3cb44a, "确定", -90, -32, 30));
    Clip tip;
    tip.child("t", label("请点击选择你的小鱼", 30, 480, 44));
    tip.frame(Json::array({placed("t", -240, -22)}));
    lib.clip("ChooseRoleTip", tip);
    Clip effect;
    effect.frame(Json::array());
    lib.clip("ChooseRoleEffect", effect);
    Clip c;
    c.child("bg", "ChooseRoleBg").child("title", "ChooseRoleTitle").child("heading", label("选择角色", 40, 520, 56));
    // The number in the child's name is the role: 0 is the girl, 1 the boy. Whoever reads the
    // choice depends on this order.
    c.child("effect_mc", "ChooseRoleEffect").child("role0_mc", "ChooseRoleGirl").child("role1_mc", "ChooseRoleBoy");
    c.child("tip_mc", "ChooseRoleTip").child("sure_btn", "ChooseRoleSure");
    // The roles stand 192 px to either side of the middle, at 320 and 704. Their discs reach 142
    // px with the stroke, so 100 px stay free between them.
    c.frame(Json::array({placed("bg", 0, 0), placed("title", 252, 60), placed("heading", 252, 72), placed("effect_mc", 512, 380),
                         placed("role0_mc", 320, 370), placed("role1_mc", 704, 370), placed("tip_mc", 512, 580),
                         placed("sure_btn", 512, 640)}));
    return c;
}

}  // namespace pack

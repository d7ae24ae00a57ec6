/*
 * Builds the magic card in layers: SVG text becomes art in the library, the art is wrapped in
 * clips, and one card clip places those clips with two text fields. addSkillCard drives this,
 * while cardSvg and lockSvg only return drawings. The drawings and the placements share the size
 * and offset constants below, so changing one of those moves a painted plate and whatever lies on
 * it together.
 */
#include "tools/packgen/libraries/CarouselArt.h"

#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

constexpr double W = 242, H = 300;  // the game lays the cards out for 242 px; its window is 309 high
constexpr double ICON_SCALE = 1.5;  // the 64 px magic icons shown at 96 px
constexpr double ICON_Y = 30, NAME_Y = 146, EXPLAIN_Y = 196;

// Both colours are 0xRRGGBB. The face colour is shaded for the gradients, the inner border and the
// ribbon, while rim is used as it is for the outer edge and the ring of the well.
struct Category {
    uint32_t face, rim;
};
// Swimming and eating magics, guarding magics, curses.
const Category CATEGORIES[] = {{0x1f7fc4, 0x8fe0ff}, {0x7a4cc9, 0xd6b8ff}, {0xb8373a, 0xffb0a0}};

std::string cardSvg(const Category& c) {
    // The ids "face" and "well" are what the url(#face) and url(#well) fills below refer to, so
    // they must be renamed together.
    std::string defs = "<linearGradient id=\"face\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
                       hex(shade(c.face, 0.25)) + "\"/><stop offset=\"1\" stop-color=\"" + hex(shade(c.face, -0.35)) +
                       "\"/></linearGradient>";
    defs += "<radialGradient id=\"well\" cx=\"0.5\" cy=\"0.45\" r=\"0.6\"><stop offset=\"0\" stop-color=\"" +
            hex(shade(c.face, 0.55)) + "\"/><stop offset=\"1\" stop-color=\"" + hex(shade(c.face, -0.2)) +
            "\"/></radialGradient>";
    std::string b;
    // Later shapes paint over earlier ones, so the order is shadow, rim, face. The shadow spans y
    // 6 to 300 and the rim 2 to 294, which leaves a strip of shadow showing below the card.
    b += fmt("<rect x=\"3\" y=\"6\" width=\"%s\" height=\"%s\" rx=\"24\" fill=\"#051a30\" opacity=\"0.45\"/>\n",
             num(W - 6).c_str(), num(H - 6).c_str());
    b += fmt("<rect x=\"2\" y=\"2\" width=\"%s\" height=\"%s\" rx=\"24\" fill=\"%s\"/>\n", num(W - 4).c_str(),
             num(H - 8).c_str(), hex(c.rim).c_str());
    b += fmt("<rect x=\"8\" y=\"8\" width=\"%s\" height=\"%s\" rx=\"19\" fill=\"url(#face)\" stroke=\"%s\" "
             "stroke-width=\"2\"/>\n",
             num(W - 16).c_str(), num(H - 20).c_str(), hex(shade(c.face, -0.6)).c_str());
    // The well behind the icon, the ribbon behind the name, the slate behind the explanation.
    b += fmt("<circle cx=\"%s\" cy=\"%s\" r=\"58\" fill=\"url(#well)\" stroke=\"%s\" stroke-width=\"3\"/>\n",
             num(W / 2).c_str(), num(ICON_Y + 48).c_str(), hex(c.rim).c_str());
    b += fmt("<rect x=\"14\" y=\"%s\" width=\"%s\" height=\"40\" rx=\"12\" fill=\"%s\" opacity=\"0.85\"/>\n",
             num(NAME_Y - 2).c_str(), num(W - 28).c_str(), hex(shade(c.face, -0.55)).c_str());
    // The slate runs from y 190 to 282, and the explanation field placed by addSkillCard, 86 high
    // from y 196, ends on the same line.
    b += fmt("<rect x=\"16\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"12\" fill=\"#04162b\" opacity=\"0.35\"/>\n",
             num(EXPLAIN_Y - 6).c_str(), num(W - 32).c_str(), num(H - EXPLAIN_Y - 12).c_str());
    b += fmt("<ellipse cx=\"%s\" cy=\"22\" rx=\"90\" ry=\"9\" fill=\"#ffffff\" opacity=\"0.18\"/>\n", num(W / 2).c_str());
    return svgDocument(W, H, defs, b);
}

std::string lockSvg() {
    std::string b;
    // The same shackle is stroked twice, 9 wide and then 5 wide, so 2 units of the dark stroke
    // remain as an outline on each side.
    b += "<path d=\"M12 28 V18 a14 14 0 0 1 28 0 V28\" fill=\"none\" stroke=\"#5b4a2a\" stroke-width=\"9\"/>\n";
    b += "<path d=\"M12 28 V18 a14 14 0 0 1 28 0 V28\" fill=\"none\" stroke=\"#c9ced6\" stroke-width=\"5\"/>\n";
    // The body starts at y 26 and is painted after the shackle, hiding the open ends at y 28.
    b += "<rect x=\"2\" y=\"26\" width=\"48\" height=\"36\" rx=\"7\" fill=\"#f0b429\" stroke=\"#7a4f00\" stroke-width=\"3\"/>\n";
    b += "<rect x=\"7\" y=\"30\" width=\"38\" height=\"8\" rx=\"4\" fill=\"#ffffff\" opacity=\"0.35\"/>\n";
    b += "<circle cx=\"26\" cy=\"43\" r=\"5\" fill=\"#5a3a00\"/>\n<rect x=\"24\" y=\"44\" width=\"4\" height=\"10\" "
         "rx=\"2\" fill=\"#5a3a00\"/>\n";
    return svgDocument(52, 64, "", b);
}

}  // namespace

void addSkillCard(Library& lib) {
    Clip bg;
    Json frames = Json::array();
    for (size_t i = 0; i < std::size(CATEGORIES); ++i) {
        const std::string art = "SkillCardBg" + std::to_string(i + 1);
        // The art is drawn from x 0 to 242, and the offset of -W / 2 puts its top centre on the
        // origin.
        lib.svg(art, cardSvg(CATEGORIES[i]), -W / 2, 0);
        bg.child("face" + std::to_string(i + 1), art);
    }
    // A frame per category; the card stands on its own (the game stops it).
    for (size_t i = 0; i < std::size(CATEGORIES); ++i)
        bg.frame(Json::array({{{"child", "face" + std::to_string(i + 1)}}}), "", i == 0 ? Json::array({{{"do", "stop"}}}) : Json::array());
    // All the faces are children of this clip, but each frame places just one: frame 2 shows
    // face2, drawn from the second entry of CATEGORIES.
    lib.clip("SkillCardBg", bg);

    lib.svg("SkillCardIconPlaceholder", orbIconSvg(64, 0x8a5cf0, "魔"));
    lib.clip("SkillCardIcon", artClip("SkillCardIconPlaceholder"));
    lib.svg("SkillCardLock", lockSvg());
    lib.clip("SkillCardLockClip", artClip("SkillCardLock"));

    Json name = textField("魔法", 26, W - 20, 38);
    name["type"] = "text";
    Json explain = textField("", 16, W - 48, H - EXPLAIN_Y - 18, "#E8F6FF", "left", false);
    explain["type"] = "text";
    // Both settings are added here because textField leaves them out, and the explanation has to
    // break over several lines within its 194 px.
    explain["multiline"] = true;
    explain["wordWrap"] = true;

    Clip card;
    card.child("bg_mc", "SkillCardBg")
        .child("skillIcon_mc", "SkillCardIcon")
        .child("lock_mc", "SkillCardLockClip")
        .child("skillName_txt", name)
        .child("skillExplain_txt", explain);
    // The names must match those given to child above. The icon's x is half of 64 px times the
    // scale, -48, so it spans -48 to 48 and its middle falls on the well's centre at y 78. The
    // lock starts at 26, 82 and covers the icon's lower right corner.
    card.frame(Json::array({{{"child", "bg_mc"}},
                            {{"child", "skillIcon_mc"}, {"x", -32 * ICON_SCALE}, {"y", ICON_Y}, {"scaleX", ICON_SCALE},
                             {"scaleY", ICON_SCALE}},
                            {{"child", "lock_mc"}, {"x", 26}, {"y", ICON_Y + 52}},
                            {{"child", "skillName_txt"}, {"x", -(W - 20) / 2}, {"y", NAME_Y}},
                            {{"child", "skillExplain_txt"}, {"x", -(W - 48) / 2}, {"y", EXPLAIN_Y}}}));
    lib.clip("skillDragBoxItem_mc", card);
}

}  // namespace pack

/*
 * Builds SVG text in code, stores it in a library as named drawings, and wraps those in clips
 * whose child names the game can address. There are two entry points: addStatusArt fills one
 * library with the art shown over fish and bosses and takes the buff icons from the skill table,
 * while addStatusSkin fills another with the widgets of the interface. They share the bar, track
 * and digit helpers but no state. The damage digits differ from the rest in being rasterised to
 * bitmaps, and a failure there is added to the pack's errors instead of stopping the run.
 */
#include "tools/packgen/libraries/StatusArt.h"

#include <cmath>
#include <cstdlib>

#include "tools/packgen/Raster.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

// Bars whose width the game sets: registration at the left end, shaded across the height only, so
// any width looks the same.
std::string stretchBarSvg(double w, double h, uint32_t colour) {
    std::string defs = "<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
                       hex(shade(colour, 0.45)) + "\"/><stop offset=\"0.55\" stop-color=\"" + hex(colour) +
                       "\"/><stop offset=\"1\" stop-color=\"" + hex(shade(colour, -0.35)) + "\"/></linearGradient>";
    // The corners stay square because rounded ones would be distorted when the width is changed.
    // The light band below covers the height from 12% to 32%, again across the full width.
    std::string b = "<rect width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"url(#g)\"/>\n";
    b += "<rect y=\"" + num(h * 0.12) + "\" width=\"" + num(w) + "\" height=\"" + num(h * 0.2) +
         "\" fill=\"#ffffff\" opacity=\"0.4\"/>\n";
    return svgDocument(w, h, defs, b);
}

std::string trackSvg(double w, double h, uint32_t colour) {
    // The rectangle is inset by 0.5 so that its 1-wide stroke lies wholly inside the w x h box.
    // The corner radius of half the height gives round ends.
    return svgDocument(w, h, "",
                       "<rect x=\"0.5\" y=\"0.5\" width=\"" + num(w - 1) + "\" height=\"" + num(h - 1) + "\" rx=\"" +
                           num(h / 2) + "\" fill=\"" + hex(colour) + "\" stroke=\"#041a30\" stroke-width=\"1\"/>\n");
}

// A digit drawn bold with a dark outline, in a box of w x h.
std::string digitSvg(char d, double w, double h, uint32_t fill, uint32_t outline) {
    std::string t = std::string(1, d);
    // The same text is drawn twice, first as a stroke and then as a fill on top. The fill covers
    // the inner half of the stroke, so the digit keeps its full weight: at h = 42 the stroke is
    // 5.88 wide and about 2.94 of it shows outside the glyph.
    std::string common = "x=\"" + num(w / 2) + "\" y=\"" + num(h * 0.84) + "\" font-family=\"" + GAME_FONT +
                         "\" font-size=\"" + num(h * 0.95) + "\" font-weight=\"bold\" text-anchor=\"middle\"";
    return svgDocument(w, h, "",
                       "<text " + common + " fill=\"none\" stroke=\"" + hex(outline) + "\" stroke-width=\"" +
                           num(h * 0.14) + "\" stroke-linejoin=\"round\">" + t + "</text>\n<text " + common +
                           " fill=\"" + hex(fill) + "\">" + t + "</text>\n");
}

void comboBadge(Library& lib) {
    // Drawn at twice the size it is shown at: the scene shows it at 0.5 and pops it larger.
    const double w = 300, h = 180;
    std::string b;
    std::string star;
    // A star of 12 points: 24 corners 15 degrees apart, with radius 88 on even i and 72 on odd,
    // stretched by 1.6 across. i = 0 gives (290.8, 90) and i = 1 about (261.3, 108.6). The first
    // corner is written with M and the others with L, and the Z below closes the path.
    for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12, r = i % 2 ? 72 : 88;
        star += (i ? " L" : "M") + num(w / 2 + r * 1.6 * std::cos(a)) + "," + num(h / 2 + r * std::sin(a));
    }
    b += "<path d=\"" + star + " Z\" fill=\"#ff7a1a\" stroke=\"#7a2500\" stroke-width=\"6\" stroke-linejoin=\"round\"/>\n";
    b += "<ellipse cx=\"" + num(w / 2) + "\" cy=\"" + num(h / 2) + "\" rx=\"112\" ry=\"60\" fill=\"#ffd23a\"/>\n";
    b += "<ellipse cx=\"" + num(w / 2 - 20) + "\" cy=\"" + num(h / 2 - 30) + "\" rx=\"70\" ry=\"16\" fill=\"#ffffff\" opacity=\"0.5\"/>\n";
    std::string common = std::string("font-family=\"") + GAME_FONT + "\" font-weight=\"bold\" text-anchor=\"middle\"";
    // paint-order puts the stroke under the fill, so the thick outline does not eat into the
    // characters.
    b += "<text x=\"" + num(w / 2) + "\" y=\"" + num(h - 12) + "\" " + common +
         " font-size=\"34\" fill=\"#ffffff\" stroke=\"#7a2500\" stroke-width=\"6\" paint-order=\"stroke\">连击</text>\n";
    // The offset puts the origin in the middle of the badge, so it grows from its centre when
    // scaled.
    lib.svg("QuickHitBadge", svgDocument(w, h, "", b), -w / 2, -h / 2);
    Clip c;
    c.child("badge", "QuickHitBadge");
    c.child("text_txt", Json{{"type", "text"}, {"text", "0"}, {"font", GAME_FONT}, {"size", 76}, {"color", "#B3260B"},
                             {"bold", true}, {"align", "center"}, {"width", 220}, {"height", 96}});
    // The number's box is 220 wide, so x = -110 centres it on the origin. It runs from y = -62 to
    // 34, which sets it above the middle and leaves room for the word at the bottom.
    c.frame(Json::array({{{"child", "badge"}}, {{"child", "text_txt"}, {"x", -110}, {"y", -62}}}));
    lib.clip("QuickHit_mc", c);
}

void damageDigits(Pack& pack, Library& lib) {
    // One size for every digit: the number lays digit i at i times its width.
    const int w = 30, h = 42;
    for (char d = '0'; d <= '9'; ++d) {
        std::string error;
        Pixels px = rasterise(digitSvg(d, w, h, 0xffe14a, 0x9a1208), w, h, error);
        // No pixels means the drawing failed. The error is recorded with the asset's name and the
        // loop goes on, so one run reports all the digits that fail; a failed digit gets no
        // bitmap.
        if (px.argb.empty()) {
            pack.errors.push_back("bossHpNumber" + std::string(1, d) + ": " + error);
            continue;
        }
        lib.bitmap("bossHpNumber" + std::string(1, d), encodePng(px));
    }
}

void hpBar(Library& lib) {
    const double w = 180, h = 16, m = 3;
    lib.svg("BossHpTrack", trackSvg(w + 2 * m, h + 2 * m, 0x2a0d12));
    lib.svg("BossHpFill", stretchBarSvg(w, h, 0xe8332a));
    lib.clip("BossHpFillClip", artClip("BossHpFill"));
    Clip bar;
    bar.child("track", "BossHpTrack").child("bar_mc", "BossHpFillClip");
    // The track is 3 larger than the fill on all sides and is moved back by that margin, so bar_mc
    // stays at the origin. As the fill starts at x = 0, changing its width leaves its left end
    // where it is.
    bar.frame(Json::array({{{"child", "track"}, {"x", -m}, {"y", -m}}, {{"child", "bar_mc"}}}));
    lib.clip("bossHpBar_mc", bar);
}

// Ice over a frozen fish: a block with facets and a glint that runs across it, centred on its origin.
void ice(Library& lib) {
    const double w = 170, h = 120;
    const int FRAMES = 12;
    for (int f = 0; f < FRAMES; ++f) {
        std::string defs = "<linearGradient id=\"ice\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#e8fbff\"/>"
                           "<stop offset=\"0.5\" stop-color=\"#8fd8f5\"/><stop offset=\"1\" stop-color=\"#3c9fd6\"/></linearGradient>";
        // These seven corners are repeated in the clip path below, and the two must change
        // together. As the outline is clipped by its own shape, only the inner half of its stroke
        // shows.
        std::string b = "<path d=\"M22,14 L96,4 L160,26 L166,88 L120,116 L30,112 L4,70 Z\" fill=\"url(#ice)\" "
                        "fill-opacity=\"0.85\" stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
        b += "<path d=\"M22,14 L70,50 L96,4 M70,50 L160,26 M70,50 L30,112 M70,50 L120,116 M120,116 L166,88 L110,60 L70,50\" "
             "fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.6\" stroke-width=\"2\"/>\n";
        // The glint moves 250 / 12, about 20.8, per frame, from x = -40. Frame 0 lies wholly left
        // of the block, and a frame 12 would be at 210, wholly to its right, so the jump back to
        // the start cannot be seen. Dividing by FRAMES - 1 would add a second blank frame to the
        // loop.
        double gx = -40 + f * (w + 80) / FRAMES;
        b += "<path d=\"M" + num(gx) + ",0 l24,0 l-50," + num(h) + " l-24,0 Z\" fill=\"#ffffff\" opacity=\"0.45\"/>\n";
        // Half a sine wave: 0.3 at frame 0, 1 at frame 6 and back towards 0.3, so the spark loops
        // without a jump too.
        double spark = 0.3 + 0.7 * std::fabs(std::sin(f * M_PI / FRAMES));
        b += "<path d=\"M132,30 l4,10 l10,4 l-10,4 l-4,10 l-4,-10 l-10,-4 l10,-4 Z\" fill=\"#ffffff\" opacity=\"" +
             num(spark) + "\"/>\n";
        // Clip the glint to the block.
        std::string doc = svgDocument(w, h, defs + "<clipPath id=\"c\"><path d=\"M22,14 L96,4 L160,26 L166,88 L120,116 L30,112 L4,70 Z\"/></clipPath>",
                                      "<g clip-path=\"url(#c)\">" + b + "</g>\n");
        lib.svg("IceFrame" + std::to_string(f), doc, -w / 2, -h / 2);
    }
    Clip c;
    for (int f = 0; f < FRAMES; ++f) c.child("f" + std::to_string(f), "IceFrame" + std::to_string(f));
    // A frame lists just the one child it shows, so the drawings replace one another instead of
    // piling up.
    for (int f = 0; f < FRAMES; ++f) c.frame(Json::array({{{"child", "f" + std::to_string(f)}}}));
    lib.clip("buffEffect301_mc", c);
}

// A short looping icon: an orb with its glyph whose glow pulses, every frame within the same box.
void buffIcon(Library& lib, const std::string& id, uint32_t colour, const std::string& glyph) {
    const double s = 64;
    const int FRAMES = 8;
    Clip c;
    for (int f = 0; f < FRAMES; ++f) {
        // One full cosine over the loop: 0.6 at frame 0, 0.425 at frame 2, 0.25 at frame 4, then
        // up again, so the last frame leads smoothly into the first.
        double glow = 0.25 + 0.35 * (0.5 + 0.5 * std::cos(f * 2 * M_PI / FRAMES));
        std::string orb = orbIconSvg(s - 8, colour, glyph);
        // The orb inside a fixed box with a halo, so the bounds never change.
        std::string body = "<rect width=\"" + num(s) + "\" height=\"" + num(s) + "\" fill=\"none\"/>\n";
        body += "<circle cx=\"" + num(s / 2) + "\" cy=\"" + num(s / 2) + "\" r=\"" + num(s / 2 - 1) + "\" fill=\"" +
                hex(shade(colour, 0.5)) + "\" opacity=\"" + num(glow) + "\"/>\n";
        // Keeps only what is inside the orb's outer svg element, so that it can be nested in a
        // group. The search for '>' starts at "<svg", which skips anything written before that
        // tag; the next line cuts at the last closing tag. This relies on orbIconSvg returning one
        // outer svg element.
        std::string inner = orb.substr(orb.find('>', orb.find("<svg")) + 1);
        inner = inner.substr(0, inner.rfind("</svg>"));
        // The orb is 56 wide, so moving it by 4 centres it in the box of 64 and lets the halo, of
        // radius 31, show around it.
        body += "<g transform=\"translate(4,4)\">" + inner + "</g>\n";
        std::string art = "buffIconArt" + id + "_" + std::to_string(f);
        lib.svg(art, svgDocument(s, s, "", body));
        c.child("f" + std::to_string(f), art);
    }
    for (int f = 0; f < FRAMES; ++f) c.frame(Json::array({{{"child", "f" + std::to_string(f)}}}));
    lib.clip("buffIcon" + id, c);
}

uint32_t buffColour(int id) {
    static const uint32_t palette[] = {0xff8a1f, 0x2fb8ff, 0x49c94f, 0xf04fa8, 0x8a5cf0, 0xffcc00};
    // The ranges are tested from the highest down, so the order of these lines matters.
    if (id >= 1000) return id == 1008 ? 0xf0d020 : 0x40d0ff;
    if (id >= 301) return 0x6a3d8f;
    // The 201 range uses the same six colours but starts three further on: 101 gets entry 0 and
    // 201 entry 3, so ids with the same last digits look different. After six ids the colours
    // repeat, 107 being like 101.
    if (id >= 201) return palette[(id - 201 + 3) % 6];
    return palette[(id - 101) % 6];
}

std::string firstChar(const std::string& s) {
    if (s.empty()) return "?";
    // The first byte of a UTF-8 character tells its length: below 0x80 one byte, 110xxxxx two,
    // 1110xxxx three, otherwise four. "晕" starts with 0xE6, and 0xE6 >> 4 is 14, so three bytes
    // are taken. The byte must be unsigned, because a signed char would be negative here and pass
    // the first test. Cutting by single bytes would split the Chinese skill names.
    unsigned char c = s[0];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    return s.substr(0, n);
}

}  // namespace

void addStatusArt(Pack& pack, Library& lib) {
    comboBadge(lib);
    damageDigits(pack, lib);
    hpBar(lib);
    ice(lib);
    // displayID serves twice: as text it ends the clip's name, and as a number it picks the
    // colour. The icon's glyph is the first character of the skill's name.
    for (auto& row : pack.tables.rows("skill"))
        buffIcon(lib, row["displayID"], buffColour(std::atoi(row["displayID"].c_str())), firstChar(row["skillName"]));
    // These two take their glyphs from here, not from a skill's name; their ids fall in the range
    // from 1000 up, where buffColour gives 1008 a colour of its own.
    buffIcon(lib, "1008", buffColour(1008), "晕");
    buffIcon(lib, "1009", buffColour(1009), "无");
}

void addStatusSkin(Library& lib) {
    // The buff row's icon: the icon centred on icon_mc's origin, the name, and the two time bars.
    const double cw = 210, ch = 72, barW = 128, barH = 12;
    lib.svg("BuffIconCard", svgDocument(cw, ch, "",
                                        "<rect x=\"1\" y=\"1\" width=\"" + num(cw - 2) + "\" height=\"" + num(ch - 2) +
                                            "\" rx=\"18\" fill=\"#0b2f55\" fill-opacity=\"0.8\" stroke=\"#7fd3f0\" stroke-width=\"2\"/>\n"
                                            "<circle cx=\"36\" cy=\"36\" r=\"31\" fill=\"#06223f\"/>\n"));
    // The track is 4 larger than the bars both ways and is placed 2 further left and higher, at
    // (70, 44) against (72, 46), which leaves an even rim of 2.
    lib.svg("BuffIconTrack", trackSvg(barW + 4, barH + 4, 0x06223f));
    lib.svg("BuffBarFill", stretchBarSvg(barW, barH, 0x3cd24a));
    lib.svg("DebuffBarFill", stretchBarSvg(barW, barH, 0xe0483c));
    lib.clip("BuffBarClip", artClip("BuffBarFill"));
    lib.clip("DebuffBarClip", artClip("DebuffBarFill"));
    // A clip with one empty frame: it gives the card a named child with an origin to hang an icon
    // on, and draws nothing itself.
    lib.clip("BuffIconHolder", Clip().frame(Json::array()));
    Clip card;
    card.child("bg", "BuffIconCard").child("icon_mc", "BuffIconHolder").child("track", "BuffIconTrack");
    card.child("buffBar_mc", "BuffBarClip").child("debuffBar_mc", "DebuffBarClip");
    card.child("name_txt", Json{{"type", "text"}, {"text", ""}, {"font", GAME_FONT}, {"size", 20}, {"color", "#FFFFFF"},
                                {"align", "left"}, {"width", barW + 10}, {"height", 28}});
    // The icon's origin is the centre of the dark disc drawn at (36, 36) on the card, so the two
    // must move together. Both time bars lie on the same spot over one track, with the debuff bar
    // in front.
    card.frame(Json::array({{{"child", "bg"}},
                            {{"child", "icon_mc"}, {"x", 36}, {"y", 36}},
                            {{"child", "name_txt"}, {"x", 72}, {"y", 8}},
                            {{"child", "track"}, {"x", 70}, {"y", 44}},
                            {{"child", "buffBar_mc"}, {"x", 72}, {"y", 46}},
                            {{"child", "debuffBar_mc"}, {"x", 72}, {"y", 46}}}));
    lib.clip("buffIcon_mc", card);

    // The counters' digits: one clip of ten frames (digit d on frame d, 0 on frame 10) and a strip of
    // nine of them, from which the HUD and the pets screen build their counters.
    const double dw = 24, dh = 32, step = 21;
    Clip digit;
    for (int f = 1; f <= 10; ++f) {
        std::string art = "PicNumDigit" + std::to_string(f % 10);
        lib.svg(art, digitSvg(char('0' + f % 10), dw, dh, 0xffffff, 0x0b2f55));
        digit.child("d" + std::to_string(f), art);
    }
    // Only frame 1 carries a stop. Without it a new digit would run through all ten frames; with
    // it the digit rests on 1 until it is sent to another frame.
    for (int f = 1; f <= 10; ++f) digit.frame(Json::array({{{"child", "d" + std::to_string(f)}}}), "",
                                              f == 1 ? Json::array({{{"do", "stop"}}}) : Json::array());
    lib.clip("picNumDigit_mc", digit);
    Clip strip;
    Json place = Json::array();
    for (int i = 0; i < 9; ++i) {
        strip.child("item" + std::to_string(i), "picNumDigit_mc");
        // The step of 21 is less than the digit's box of 24, so neighbouring boxes overlap by 3
        // and the digits stand closer together. The last item starts at 168. All nine share one
        // symbol, yet each instance can stand on its own frame.
        place.push_back({{"child", "item" + std::to_string(i)}, {"x", i * step}});
    }
    strip.frame(place);
    lib.clip("picNumStrip_mc", strip);

    // A slot of the magic bar, origin top left: the icon holder (sized by the game to 60 x 58), the frame
    // over it and the card count.
    const double sw = 90, sh = 84;
    lib.svg("SkillSlotBack", svgDocument(sw, sh, "",
                                         "<rect x=\"3\" y=\"3\" width=\"" + num(sw - 6) + "\" height=\"" + num(sh - 6) +
                                             "\" rx=\"20\" fill=\"#06223f\" fill-opacity=\"0.75\"/>\n"));
    // Back and frame are separate drawings so that the icon can lie between them. The stroke is 5
    // wide on a rectangle inset by 3, so its outer edge stays 0.5 inside the box.
    lib.svg("SkillSlotFrame", svgDocument(sw, sh, "",
                                          "<rect x=\"3\" y=\"3\" width=\"" + num(sw - 6) + "\" height=\"" + num(sh - 6) +
                                              "\" rx=\"20\" fill=\"none\" stroke=\"#ffd27a\" stroke-width=\"5\"/>\n"
                                              "<circle cx=\"" + num(sw - 16) + "\" cy=\"" + num(sh - 16) +
                                              "\" r=\"14\" fill=\"#e0483c\" stroke=\"#ffffff\" stroke-width=\"2\"/>\n"));
    lib.clip("SkillSlotFrameClip", artClip("SkillSlotFrame"));
    lib.clip("SkillSlotIcon", Clip().frame(Json::array()));
    Clip slot;
    slot.child("back", "SkillSlotBack").child("icon_mc", "SkillSlotIcon").child("frame_mc", "SkillSlotFrameClip");
    slot.child("num_txt", Json{{"type", "text"}, {"text", "0"}, {"font", GAME_FONT}, {"size", 16}, {"color", "#FFFFFF"},
                               {"bold", true}, {"align", "center"}, {"width", 28}, {"height", 22}});
    // An icon 60 wide at x = 15 is centred in the 90 of the slot. The count's box is 28 wide from
    // x = 60, so its middle is at 74, the centre of the red disc at sw - 16; moving the disc means
    // moving the text as well.
    slot.frame(Json::array({{{"child", "back"}},
                            {{"child", "icon_mc"}, {"x", 15}, {"y", 10}},
                            {{"child", "frame_mc"}},
                            {{"child", "num_txt"}, {"x", sw - 30}, {"y", sh - 27}}}));
    lib.clip("skillBarSlot_mc", slot);
}

}  // namespace pack

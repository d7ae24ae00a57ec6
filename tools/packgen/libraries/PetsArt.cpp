/*
 * Assembles the pet list panel, with its page of four pet slots and its page of spells and
 * upgrades, from generated faces, text fields and nested clips. Small helpers register a part and
 * return its name, so their calls can sit inside the lists that place the children; larger ones
 * return a clip for the caller to register. petListPanelClip registers both pages, then places
 * them on the same spot with the tabs, counters and arrows round them. The upgrade movies report
 * back by dispatching an event on a set frame.
 */
#include "tools/packgen/libraries/PetsArt.h"

#include "tools/packgen/Svg.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

// Four slots and three gaps take 4 * 230 + 3 * 18 = 974 of the 1024 pixels; petPage splits the
// remainder evenly.
constexpr double SLOT_W = 230, SLOT_H = 330, SLOT_Y = 170, SLOT_GAP = 18;
constexpr double BAR_W = 180, BAR_H = 16;
// The END values are the frames that dispatch the movies' events. The first movie has frames
// beyond its end; the other two finish on it.
constexpr int DOING_FRAMES = 60, DOING_END = 51, FAIL_END = 25, SUCCESS_END = 36;

Json text(const std::string& s, double size, double w, double h, const std::string& color = "#FFFFFF",
          const std::string& align = "center", bool bold = true) {
    Json t = textField(s, size, w, h, color, align, bold);
    // The type tag makes the field a symbol that can be placed directly as a child, without a
    // library name of its own.
    t["type"] = "text";
    return t;
}

// A button clip: a glossy face and its label.
std::string button(Library& lib, const std::string& name, double w, double h, uint32_t colour, const std::string& label,
                   double size = 22) {
    // The face and the clip get different names, and the clip's is returned for use in a child
    // list. The label starts 0.16 of the height down in a box 0.7 high, so it follows the button's
    // size.
    lib.svg(name + "Face", buttonSvg(w, h, colour));
    Clip b = Clip::still({{"bg", name + "Face", 0, 0}, {"label", text(label, size, w, h * 0.7), 0, h * 0.16}});
    lib.clip(name, b);
    return name;
}

std::string disc(double r, uint32_t fill, uint32_t rim, const std::string& glyph = "", double glyphSize = 0) {
    // A radius of r - 2 plus half of the 3 wide rim reaches r - 0.5, so the disc fits its 2r
    // square. Its centre is at r, and an offset of -r, -r puts that on the origin.
    std::string b = fmt("<circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>\n",
                        num(r).c_str(), num(r).c_str(), num(r - 2).c_str(), hex(fill).c_str(), hex(rim).c_str());
    if (!glyph.empty())
        b += fmt("<text x=\"%s\" y=\"%s\" font-family=\"%s\" font-size=\"%s\" font-weight=\"bold\" fill=\"#ffffff\" "
                 "text-anchor=\"middle\">%s</text>\n",
                 num(r).c_str(), num(r + glyphSize * 0.36).c_str(), GAME_FONT, num(glyphSize).c_str(), glyph.c_str());
    return svgDocument(2 * r, 2 * r, "", b);
}

std::string rect(double w, double h, double rx, uint32_t fill, double opacity = 1, uint32_t stroke = 0, double sw = 0) {
    // The rectangle is inset by half the stroke so the border is not cut off: 300 x 150 with a
    // stroke of 2 starts at 1,1 and measures 298 x 148. The tag stays open here and is closed on
    // return, after the optional stroke.
    std::string b = fmt("<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" rx=\"%s\" fill=\"%s\" opacity=\"%s\"",
                        num(sw / 2).c_str(), num(sw / 2).c_str(), num(w - sw).c_str(), num(h - sw).c_str(), num(rx).c_str(),
                        hex(fill).c_str(), num(opacity).c_str());
    if (sw > 0) b += fmt(" stroke=\"%s\" stroke-width=\"%s\"", hex(stroke).c_str(), num(sw).c_str());
    return svgDocument(w, h, "", b + "/>\n");
}

// A tab label: "up" dim, "down" lit.
std::string tab(Library& lib, const std::string& name, const std::string& label) {
    lib.svg(name + "Up", buttonSvg(150, 54, 0x2a6f9e));
    lib.svg(name + "Down", buttonSvg(150, 54, 0xf29a1f, true));
    Clip c;
    c.child("upFace", name + "Up").child("downFace", name + "Down").child("label", text(label, 24, 150, 36));
    // Both frames are named and stop, so the tab rests on \"up\" until it is sent to \"down\".
    // They share one label, so the text cannot differ between the states.
    c.frame(Json::array({{{"child", "upFace"}}, {{"child", "label"}, {"y", 9}}}), "up", Json::array({{{"do", "stop"}}}));
    c.frame(Json::array({{{"child", "downFace"}}, {{"child", "label"}, {"y", 9}}}), "down", Json::array({{{"do", "stop"}}}));
    lib.clip(name, c);
    return name;
}

// A row of page dots page0 ... page(n-1), each a ring with its lit icon_mc (centred on its origin).
std::string dots(Library& lib, const std::string& name, int n) {
    // Both pages have a row of dots, so the parts are registered by whichever is built first and
    // reused by the other.
    if (!lib.has("PageDot")) {
        lib.svg("PageDotRing", disc(11, 0x0b2f55, 0x8fd3ff), -11, -11);
        lib.svg("PageDotLit", disc(7, 0xffd21f, 0xfff3a0), -7, -7);
        lib.clip("PageDotIcon", artClip("PageDotLit"));
        // The lit centre is a named child of its own, so it can be hidden while the ring stays.
        lib.clip("PageDot", Clip::still({{"ring", "PageDotRing", 0, 0}, {"icon_mc", "PageDotIcon", 0, 0}}));
    }
    std::vector<std::tuple<std::string, Json, double, double>> row;
    // The first centre is at 11, the ring's radius, so the row starts at x = 0. With a spacing of
    // 32, ten dots end at 11 + 288 + 11 = 310.
    for (int i = 0; i < n; ++i) row.emplace_back("page" + std::to_string(i), "PageDot", 11 + i * 32, 11);
    lib.clip(name, Clip::still(row));
    return name;
}

std::string petSlot(Library& lib) {
    lib.svg("PetSlotBg", panelSvg(SLOT_W, SLOT_H));
    lib.svg("PetHeadWell", disc(78, 0x1f6fa3, 0x8fe0ff), -78, -78);
    // An empty clip whose origin sits on the well's centre, so a head drawn round its own origin
    // appears in the middle.
    lib.clip("PetHeadHolder", Clip().frame(Json::array()));
    lib.svg("PetBarTrack", barTrackSvg(BAR_W, BAR_H));
    lib.svg("PetBarFill", barFillSvg(BAR_W, BAR_H));
    lib.clip("PetBarFillClip", artClip("PetBarFill"));
    // The fill is a clip of its own and starts at the left end of the track, so scaling it in x
    // shortens it from the right.
    lib.clip("PetProgress", Clip::still({{"track", "PetBarTrack", 0, 0}, {"bar_mc", "PetBarFillClip", 0, 0}}));
    lib.svg("PetGetCoinFace", disc(34, 0xe0609a, 0xffd0e4, "收", 24), -34, -34);
    lib.svg("PetGetMoneyFace", disc(34, 0xe0a000, 0xfff0a0, "收", 24), -34, -34);
    lib.clip("PetGetCoinBtn", artClip("PetGetCoinFace"));
    lib.clip("PetGetMoneyBtn", artClip("PetGetMoneyFace"));
    // Children are stacked in list order: the head holder above its well, the collect buttons
    // above both. The two buttons take the same spot and differ in colour, so showing both would
    // hide the first. The bar is centred by (230 - 180) / 2 = 25.
    Clip slot = Clip::still({{"bg", "PetSlotBg", 0, 0},
                             {"well", "PetHeadWell", SLOT_W / 2, 135},
                             {"content_mc", "PetHeadHolder", SLOT_W / 2, 135},
                             {"name_txt", text("宝宝", 24, SLOT_W - 20, 34), 10, 14},
                             {"level_txt", text("LV 1", 22, SLOT_W - 20, 30, "#FFE9A0"), 10, 244},
                             {"progress_mc", "PetProgress", (SLOT_W - BAR_W) / 2, 286},
                             {"getCoin_btn", "PetGetCoinBtn", 166, 197},
                             {"getMoney_btn", "PetGetMoneyBtn", 166, 197}});
    lib.clip("PetSlot", slot);
    return "PetSlot";
}

std::string seaTip(Library& lib) {
    Clip c;
    for (int i = 1; i <= 10; ++i) c.child("sea" + std::to_string(i), text("第 " + std::to_string(i) + " 页", 22, 200, 30, "#BFE8FF"));
    // Frame i shows the label of page i. Only the first frame stops, so a jump to another page
    // must also stop there, or the clip plays on to its end and back to frame 1.
    for (int i = 1; i <= 10; ++i)
        c.frame(Json::array({{{"child", "sea" + std::to_string(i)}}}), "", i == 1 ? Json::array({{{"do", "stop"}}}) : Json::array());
    lib.clip("PetSeaTip", c);
    return "PetSeaTip";
}

Clip petPage(Library& lib) {
    // The calls inside the list register their clips while it is being built and leave just their
    // names in it.
    std::vector<std::tuple<std::string, Json, double, double>> parts = {
        {"seaTip_mc", seaTip(lib), 412, 126},
        {"noPetTip_mc", [&] {
             // The lambda lets this one-off text clip be registered at its place in the list.
             lib.clip("PetNoPetTip", Clip::still({{"t", text("还没有宝宝：挑战BOSS关卡可以抓到宝宝！", 26, 700, 40), 0, 0}}));
             return Json("PetNoPetTip");
         }(), 162, 330},
        {"petPageTip_mc", dots(lib, "PetPageDots", 10), 0, 530}};
    const std::string slot = petSlot(lib);
    // (1024 - 920 - 54) / 2 = 25, so the slots start at x = 25, 273, 521 and 769, and the last
    // ends at 999.
    const double left = (1024 - 4 * SLOT_W - 3 * SLOT_GAP) / 2;
    for (int j = 0; j < 4; ++j) parts.emplace_back("pet" + std::to_string(j), slot, left + j * (SLOT_W + SLOT_GAP), SLOT_Y);
    return Clip::still(parts);
}

std::string star(Library& lib) {
    lib.svg("SkillStarArt", svgDocument(40, 40, "",
                                        "<path d=\"M20 2 L25 15 L39 15 L28 24 L32 38 L20 30 L8 38 L12 24 L1 15 L15 15 Z\" "
                                        "fill=\"#ffd21f\" stroke=\"#a86a00\" stroke-width=\"2\"/>\n"),
            -20, -20);
    lib.svg("SkillStarSpark", disc(28, 0xffffff, 0xfff3a0), -28, -28);
    // movie_mc: a flash that plays once when the star lands.
    Clip spark;
    spark.child("s", "SkillStarSpark");
    // The first frame is empty and stops, so nothing flashes until the movie is told to play.
    spark.frame(Json::array(), "", Json::array({{{"do", "stop"}}}));
    // Over eight frames the spark grows from 0.4 to 1.45 of its size while its opacity falls from
    // 1 to 0.16.
    for (int f = 0; f < 8; ++f)
        spark.frame(Json::array({{{"child", "s"}, {"scaleX", 0.4 + f * 0.15}, {"scaleY", 0.4 + f * 0.15}, {"alpha", 1 - f * 0.12}}}));
    // This empty last frame stops as well; without it the clip would return to the first.
    spark.frame(Json::array(), "", Json::array({{{"do", "stop"}}}));
    lib.clip("SkillStarMovie", spark);
    // The movie lies under the star, so the flash shows round the star's edge and does not cover
    // it.
    lib.clip("SkillStar", Clip::still({{"movie_mc", "SkillStarMovie", 0, 0}, {"art", "SkillStarArt", 0, 0}}));
    return "SkillStar";
}

Clip statColumn(Library& lib, const std::string& prefix, const std::string& title, bool stars) {
    // The two columns share this background, so the second call must not register it again.
    if (!lib.has("SkillColumnBg")) lib.svg("SkillColumnBg", rect(300, 150, 16, 0x04162b, 0.55, 0x8fd3ff, 2));
    std::vector<std::tuple<std::string, Json, double, double>> parts = {
        {"bg", "SkillColumnBg", 0, 0},
        {"title", text(title, 20, 280, 28, "#8FE0FF", "left"), 12, 8},
        {prefix + "ATK_txt", text("能力：", 20, 280, 28, "#FFFFFF", "left", false), 12, 40},
        {prefix + "SkillNum_txt", text("", 20, 280, 28, "#FFFF00", "left", false), 12, 72},
        {prefix + "BuffTime_txt", text("持续时间：", 20, 280, 28, "#FFFFFF", "left", false), 12, 104}};
    if (stars) {
        const std::string s = star(lib);
        // The centres are at x = 200, 234 and 268; a star is 40 wide, so the last ends at 288,
        // inside the 300 wide column.
        for (int k = 0; k < 3; ++k) parts.emplace_back("skillStar" + std::to_string(k), s, 200 + k * 34, 22);
    }
    return Clip::still(parts);
}

Clip upPanel(Library& lib) {
    lib.svg("UpSkillPanelBg", panelSvg(500, 300, "魔法升级"));
    // Each row pairs a fixed title with an empty field for the value, 42 below the last. The third
    // title is 180 wide instead of 140, so its value starts at 230 rather than 180.
    return Clip::still({{"bg", "UpSkillPanelBg", 0, 0},
                        {"rateTitle", text("成功率：", 22, 140, 30, "#FFFFFF", "left"), 40, 70},
                        {"upSkillRateTip_txt", text("", 22, 160, 30, "#FFE14A", "left"), 180, 70},
                        {"coinTitle", text("贝壳：", 22, 140, 30, "#FFFFFF", "left"), 40, 112},
                        {"upSkillCoinTip_txt", text("", 22, 160, 30, "#FFC4D6", "left"), 180, 112},
                        {"moneyTitle", text("金币（必成功）：", 22, 180, 30, "#FFFFFF", "left"), 40, 154},
                        {"upSkillMoneyTip_txt", text("", 22, 120, 30, "#FFD21F", "left"), 230, 154},
                        {"coinUpSkill_btn", button(lib, "UpSkillCoinBtn", 140, 54, 0xe0609a, "贝壳升级"), 40, 220},
                        {"moneyUpSkill_btn", button(lib, "UpSkillMoneyBtn", 140, 54, 0xe0a000, "金币升级"), 190, 220},
                        {"closeUpSkillPanel_btn", button(lib, "UpSkillCloseBtn", 120, 54, 0xe0483c, "关闭"), 340, 220}});
}

// A movie centred on (0, 0): a ring that grows over `frames` frames, with a caption.
Clip movie(Library& lib, const std::string& name, uint32_t colour, const std::string& caption, int frames, int endFrame,
           const std::string& event, bool stopAtEnd) {
    lib.svg(name + "Ring", disc(120, colour, 0xffffff), -120, -120);
    Clip m;
    m.child("ring", name + "Ring").child("caption", text(caption, 34, 400, 50, "#FFFFFF"));
    // Counts from 1 so that f is the frame's own number and can be compared with endFrame
    // directly.
    for (int f = 1; f <= frames; ++f) {
        // The scale grows from about 0.3 to 1.2 at endFrame. The min holds it there on later
        // frames: with an end at 51, frames 52 to 60 stay at 1.2.
        const double t = double(f) / endFrame, s = 0.3 + 0.9 * std::min(t, 1.0);
        Json actions = Json::array();
        // Waits on the first frame until started. A movie that does not stop at its end also comes
        // to rest here after its last frame.
        if (f == 1) actions.push_back({{"do", "stop"}});
        if (f == endFrame) {
            // The stop is listed ahead of the dispatch, so the movie is already told to halt when
            // the event goes out.
            if (stopAtEnd) actions.push_back({{"do", "stop"}});
            actions.push_back({{"do", "dispatch"}, {"event", event}});
        }
        // A movie that rests on its end frame ends clear: the game leaves it shown there.
        const bool clear = stopAtEnd && f == endFrame;
        // The disc fades to half by the end frame, and the max keeps it from falling below 0.35 if
        // a movie runs much longer. The caption is placed separately from the disc, so it neither
        // grows nor fades; half its width of 400 as x centres it.
        m.frame(Json::array({{{"child", "ring"}, {"scaleX", s}, {"scaleY", s}, {"alpha", clear ? 0.0 : std::max(0.35, 1 - t * 0.5)}},
                             {{"child", "caption"}, {"x", -200}, {"y", -24}, {"alpha", clear ? 0.0 : 1.0}}}),
                "", actions);
    }
    lib.clip(name, m);
    return m;
}

Clip skillPage(Library& lib) {
    // The columns differ by prefix, and the first one alone gets stars, so star() runs once.
    lib.clip("SkillColumnCur", statColumn(lib, "cur", "当前等级", true));
    lib.clip("SkillColumnMax", statColumn(lib, "max", "最高等级", false));
    lib.clip("UpSkillPanel", upPanel(lib));
    // An empty holder that gives the page a fixed origin for content added to it.
    lib.clip("SkillDragBoxHolder", Clip().frame(Json::array()));
    // skillMaxTip_mc: "已满级" pulsing, looping.
    Clip maxTip;
    maxTip.child("t", text("已满级", 30, 200, 40, "#FFE14A"));
    for (int f = 0; f < 20; ++f) {
        // Rises for ten frames and falls for ten: 1 at f = 0, 1.08 at f = 10 and 1.008 at f = 19,
        // so the loop has no visible jump.
        const double s = 1 + 0.08 * (f < 10 ? f : 20 - f) / 10;
        maxTip.frame(Json::array({{{"child", "t"}, {"scaleX", s}, {"scaleY", s}}}));
    }
    lib.clip("SkillMaxTip", maxTip);
    // Passes on frame 51 without stopping, so the event comes before the movie's last frames have
    // played.
    movie(lib, "DoingUpSkill", 0x3a7fd0, "升级中……", DOING_FRAMES, DOING_END, "doingUpSkillEnd", false);
    // End and length are equal here and in the next movie, and stopAtEnd is set, so they rest
    // clear on their last frame.
    movie(lib, "UpSkillFailMovie", 0x6b7a8a, "升级失败", FAIL_END, FAIL_END, "upSkillFailMovieEnd", true);
    movie(lib, "UpSkillSuccessMovie", 0xf2b01f, "升级成功！", SUCCESS_END, SUCCESS_END, "upSkillSuccessMovieEnd", true);
    // The single frame places all the parts at once, though several overlap, such as the learn and
    // upgrade buttons and the full-level tip. Which of them is visible must be set on the named
    // children. The upgrade panel and the three movies come last so that they cover the rest; the
    // movies share the centre 512,330.
    return Clip::still({{"dragBox_mc", "SkillDragBoxHolder", 162, 118},
                        {"skillPageTip_mc", dots(lib, "SkillPageDots", 9), 376, 436},
                        {"curSkillPanel_mc", "SkillColumnCur", 190, 468},
                        {"maxSkillPanel_mc", "SkillColumnMax", 534, 468},
                        {"openSkillTip_txt", text("还没有领悟这个魔法：在关卡里吃到它的魔法泡泡就能领悟。", 22, 760, 40, "#BFE8FF"), 132, 486},
                        // The tutorial pointer's tail lands on the learn button and, after learning, on the
                        // upgrade button.
                        {"openSkill_btn", button(lib, "OpenSkillBtn", 170, 60, 0x3cb44a, "领悟魔法", 26), 540, 636},
                        {"upSkill_btn", button(lib, "UpSkillBtn", 150, 54, 0x3cb44a, "升级"), 544, 634},
                        {"buySkillCard_btn", button(lib, "BuySkillCardBtn", 150, 54, 0xe0609a, "买卡片"), 330, 634},
                        {"skillMaxTip_mc", "SkillMaxTip", 520, 640},
                        {"upSkillPanel_mc", "UpSkillPanel", 262, 200},
                        {"doingUpSkill_mc", "DoingUpSkill", 512, 330},
                        {"upSkillFailMovie_mc", "UpSkillFailMovie", 512, 330},
                        {"upSkillSuccessMovie_mc", "UpSkillSuccessMovie", 512, 330}});
}

}  // namespace

Clip petListPanelClip(Library& lib) {
    lib.svg("PetListBg", seaSvg(1024, 768, 26));
    lib.svg("PetListShade", rect(1000, 700, 30, 0x04162b, 0.45, 0x8fd3ff, 3));
    // Registered from the top left corner, unlike the dots and collect buttons, so the positions
    // given to the arrows below are corners, not centres.
    lib.svg("PetListArrowL", disc(34, 0x2a6f9e, 0xbfe8ff, "◀", 30), 0, 0);
    lib.svg("PetListArrowR", disc(34, 0x2a6f9e, 0xbfe8ff, "▶", 30), 0, 0);
    lib.clip("PetListPre", artClip("PetListArrowL"));
    lib.clip("PetListNext", artClip("PetListArrowR"));
    lib.svg("PetListCloseFace", disc(28, 0xe0483c, 0xffd0c8, "✕", 28));
    lib.clip("PetListClose", artClip("PetListCloseFace"));
    lib.clip("PetListHavePet", Clip::still({{"t", text("宝宝数量", 22, 110, 30, "#FFE9A0", "left"), 0, 0}}));
    lib.clip("PetListHaveSkill", Clip::still({{"t", text("已领悟魔法", 22, 130, 30, "#FFE9A0", "left"), 0, 0}}));
    lib.svg("PetListHintArt", bubbleSvg(300, 70, 0.2, 18));
    Clip hint;
    hint.child("bg", "PetListHintArt").child("t", text("点击宝宝，收获贝壳和金币！", 20, 280, 30, "#203040"));
    // Background and text share one offset and so move as one: up a pixel per frame to -6 at f =
    // 6, then down to -1 at f = 11, which leads back to 0. The text adds 18 to sit inside the
    // bubble.
    for (int f = 0; f < 12; ++f)
        hint.frame(Json::array({{{"child", "bg"}, {"y", f < 6 ? -f : f - 12}}, {{"child", "t"}, {"x", 10}, {"y", (f < 6 ? -f : f - 12) + 18}}}));
    lib.clip("PetListHint", hint);
    // Both pages are registered before the panel names them as children.
    lib.clip("PetListPetPage", petPage(lib));
    lib.clip("PetListSkillPage", skillPage(lib));
    // Both pages sit at 0,0 and both count titles at 380,30, so one of each pair has to be hidden
    // when a tab is chosen. The number strip is placed three times under different child names,
    // which lets each be set separately. Arrows, close button and hint come after the pages, so
    // the pages cannot cover them.
    return Clip::still({{"bg", "PetListBg", 0, 0},
                        {"shade", "PetListShade", 12, 56},
                        {"showPetPanel_mc", tab(lib, "PetListPetTab", "宝宝"), 40, 18},
                        {"showSkillPanel_mc", tab(lib, "PetListSkillTab", "魔法"), 200, 18},
                        {"havePetTip_mc", "PetListHavePet", 380, 30},
                        {"haveSkillTip_mc", "PetListHaveSkill", 380, 30},
                        {"petNum_mc", "picNumStrip_mc", 510, 26},
                        {"coinIcon", "coinIcon1_mc", 790, 20},
                        {"coinNum_mc", "picNumStrip_mc", 853, 36},
                        {"moneyIcon", "moneyIcon_mc", 790, 77},
                        {"moneyNum_mc", "picNumStrip_mc", 854, 93},
                        {"petPanel_mc", "PetListPetPage", 0, 0},
                        {"skillPanel_mc", "PetListSkillPage", 0, 0},
                        {"pre_btn", "PetListPre", 22, 330},
                        {"next_btn", "PetListNext", 934, 330},
                        {"close_btn", "PetListClose", 960, 2},
                        {"curTip_mc", "PetListHint", 360, 520}});
}

}  // namespace pack

// The global assets: the speech bubbles, a magic icon per magic, the game's sound effects with a
// cry for every boss, and the service SDK's share sheet, house advert and mask.
#include <cstdlib>

#include "tools/packgen/Pack.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/Synth.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"
#include "tools/packgen/libraries/HomeSceneArt.h"
#include "tools/packgen/libraries/LevelArt.h"
#include "tools/packgen/libraries/BossArt.h"
#include "tools/packgen/libraries/DropArt.h"
#include "tools/packgen/libraries/IceMaskArt.h"
#include "tools/packgen/libraries/PlayerEffects.h"
#include "tools/packgen/libraries/StatusArt.h"

namespace pack {

namespace {

void bubbles(Library& lib) {
    // The story and boss bubble: the game sets its text and moves it; the tail points down-left.
    const double w = 520, h = 140;
    lib.svg("MovieTalkTipBg", bubbleSvg(w, h, 0.16, 24));
    lib.clip("MovieTalkTipBgClip", artClip("MovieTalkTipBg"));
    Clip movie;
    movie.child("bg_mc", "MovieTalkTipBgClip");
    movie.child("text_txt", Json{{"type", "text"}, {"html", ""}, {"font", GAME_FONT}, {"size", 20}, {"color", "#1A2A40"},
                                 {"width", w - 40}, {"height", h - 50}, {"multiline", true}, {"wordWrap", true}});
    movie.frame(Json::array({{{"child", "bg_mc"}}, {{"child", "text_txt"}, {"x", 20}, {"y", 14}}}));
    lib.clip("MovieTalkTip_mc", movie);

    // The small bubble over a fish: its origin is the tip of its tail, at the bottom centre, so the game
    // can stretch it to its text and the tail stays pointing at the fish.
    const double tw = 120, th = 70;
    lib.svg("TalkTipBg", bubbleSvg(tw, th, 0.5, 16), -tw / 2, -th);
    lib.clip("TalkTipBgClip", artClip("TalkTipBg"));
    Clip talk;
    talk.child("bg_mc", "TalkTipBgClip");
    talk.child("text_txt", Json{{"type", "text"}, {"html", ""}, {"font", GAME_FONT}, {"size", 16}, {"color", "#1A2A40"},
                                {"width", tw - 40}, {"height", th - 35}});
    talk.frame(Json::array({{{"child", "bg_mc"}}, {{"child", "text_txt"}, {"x", -tw / 2 + 30}, {"y", -th + 10}}}));
    lib.clip("TalkTip_mc", talk);
}

// A colour per kind of magic: speed and rush warm, shields cool, the boss curses dark.
uint32_t magicColour(int id) {
    static const uint32_t palette[] = {0xff8a1f, 0x2fb8ff, 0x49c94f, 0xf04fa8, 0x8a5cf0, 0xffcc00};
    if (id >= 301) return 0x6a3d8f;
    if (id >= 201) return palette[(id - 201 + 3) % 6];
    return palette[(id - 101) % 6];
}

// The first character of a UTF-8 text.
std::string firstChar(const std::string& s) {
    if (s.empty()) return "?";
    unsigned char c = s[0];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    return s.substr(0, n);
}

void magicIcons(Pack& pack, Library& lib) {
    for (auto& row : pack.tables.rows("skill")) {
        int id = std::atoi(row["displayID"].c_str());
        std::string art = "skillIconArt" + row["displayID"];
        lib.svg(art, orbIconSvg(64, magicColour(id), firstChar(row["skillName"])));
        lib.clip("skillIcon" + row["displayID"], artClip(art));
    }
}

void bossCries(Pack& pack, Library& lib) {
    for (auto& row : pack.tables.rows("boss")) {
        // Later bosses are bigger and cry lower.
        int id = std::atoi(row["displayID"].c_str());
        Effect cry{"roar", 0.9, 1.3 - id / 80.0, 0, seedFor("BossSound" + row["displayID"])};
        lib.sound("BossSound" + row["displayID"], wavFile(synthesise(cry)));
    }
}

constexpr double STAGE_W = 1024, STAGE_H = 768;

// A round close button with a cross, its origin at its centre.
Clip closeButton(Library& lib, const std::string& art, double diameter) {
    const double r = diameter / 2, arm = r * 0.42;
    std::string body = "<circle cx=\"" + num(r) + "\" cy=\"" + num(r) + "\" r=\"" + num(r - 1) +
                       "\" fill=\"#c8372d\" stroke=\"#ffffff\" stroke-width=\"2.5\"/>\n" +
                       "<path d=\"M" + num(r - arm) + " " + num(r - arm) + " L" + num(r + arm) + " " + num(r + arm) + " M" +
                       num(r + arm) + " " + num(r - arm) + " L" + num(r - arm) + " " + num(r + arm) +
                       "\" stroke=\"#ffffff\" stroke-width=\"4\" stroke-linecap=\"round\"/>\n";
    lib.svg(art, svgDocument(diameter, diameter, "", body), -r, -r);
    return artClip(art);
}

// The share sheet: a panel with a button per service, labelled in words (no makers' logos).
void shareSheet(Library& lib) {
    const double w = 600, h = 300, bw = 164, bh = 120;
    lib.svg("ShareUIBg", panelSvg(w, h, "分享到"));
    lib.clip("ShareUIClose", closeButton(lib, "ShareUICloseArt", 36));
    const struct {
        const char* name;
        uint32_t colour;
        const char* label;
    } services[] = {{"sinaWeibo_btn", 0xe6162d, "新浪微博"}, {"twitter_btn", 0x1d9bf0, "Twitter"}, {"facebook_btn", 0x1877f2, "Facebook"}};
    Clip sheet;
    sheet.child("bg", "ShareUIBg").child("close_btn", "ShareUIClose");
    Json place = Json::array({{{"child", "bg"}}, {{"child", "close_btn"}, {"x", w - 30}, {"y", 30}}});
    for (int i = 0; i < 3; ++i) {
        std::string face = std::string(services[i].name) + "Face";
        lib.svg(face, buttonSvg(bw, bh, services[i].colour));
        Clip button;
        button.child("face", face);
        button.child("label_txt", [&] {
            Json t = textField(services[i].label, 24, bw, 34);
            t["type"] = "text";
            return t;
        }());
        button.frame(Json::array({{{"child", "face"}}, {{"child", "label_txt"}, {"y", (bh - 34) / 2}}}));
        std::string symbol = std::string("ShareUI_") + services[i].name;
        lib.clip(symbol, button);
        sheet.child(services[i].name, symbol);
        place.push_back({{"child", services[i].name}, {"x", 30 + i * (bw + 19)}, {"y", 120}});
    }
    sheet.frame(place);
    lib.clip("ShareUI_mc", sheet);
}

// The house advert: a stage-sized card that the loaded picture replaces, the loading text in its
// middle and the close button, which the SDK puts in a corner.
void houseAdvert(Library& lib) {
    // The card stands in the middle of a stage-sized clear sheet, so the clip is the stage's size and
    // the screen under the mask shows around it while the picture loads.
    const double cw = 640, ch = 400, cx = (STAGE_W - cw) / 2, cy = (STAGE_H - ch) / 2;
    std::string card = "<rect width=\"" + num(STAGE_W) + "\" height=\"" + num(STAGE_H) + "\" fill=\"none\"/>\n" +
                       "<rect x=\"" + num(cx) + "\" y=\"" + num(cy) + "\" width=\"" + num(cw) + "\" height=\"" + num(ch) +
                       "\" rx=\"40\" fill=\"url(#adSea)\" stroke=\"#7fd3f0\" stroke-width=\"4\"/>\n" +
                       "<rect x=\"" + num(cx + 40) + "\" y=\"" + num(cy + 150) + "\" width=\"" + num(cw - 80) +
                       "\" height=\"100\" rx=\"30\" fill=\"#0b2f55\" opacity=\"0.55\"/>\n";
    for (int i = 0; i < 5; ++i)
        card += "<circle cx=\"" + num(cx + 70 + i * 125) + "\" cy=\"" + num(cy + ch - 60 + (i % 2) * 14) + "\" r=\"" +
                num(8 + i % 3 * 4) + "\" fill=\"none\" stroke=\"#bfeaff\" stroke-width=\"2\" opacity=\"0.7\"/>\n";
    std::string defs = "<linearGradient id=\"adSea\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                       "<stop offset=\"0\" stop-color=\"#2a8fc9\"/><stop offset=\"1\" stop-color=\"#0a3763\"/></linearGradient>";
    lib.svg("MyAdCard", svgDocument(STAGE_W, STAGE_H, defs, card));
    // One child, the placeholder, that the loaded picture replaces whole: the card and its title.
    Json title = textField("精彩推荐", 40, cw, 56, "#FFE066");
    title["type"] = "text";
    Clip placeholder;
    placeholder.child("card", "MyAdCard").child("title", title);
    placeholder.frame(Json::array({{{"child", "card"}}, {{"child", "title"}, {"x", cx}, {"y", cy + 50}}}));
    lib.clip("MyAdPlaceholder", placeholder);
    lib.clip("MyAdClose", closeButton(lib, "MyAdCloseArt", 36));
    Clip ad;
    const double tw = 500, th = 50;
    Json loading = textField("loading 0 %", 32, tw, th);
    loading["type"] = "text";
    ad.child("placeholder", "MyAdPlaceholder").child("loading_txt", loading).child("close_btn", "MyAdClose");
    ad.frame(Json::array({{{"child", "placeholder"}},
                          {{"child", "loading_txt"}, {"x", (STAGE_W - tw) / 2}, {"y", (STAGE_H - th) / 2}},
                          {{"child", "close_btn"}, {"x", STAGE_W - 25}, {"y", 25}}}));
    lib.clip("MyAd_mc", ad);

    lib.svg("SdkMaskFill", svgDocument(STAGE_W, STAGE_H, "", "<rect width=\"1024\" height=\"768\" fill=\"#000000\" opacity=\"0.6\"/>\n"));
    lib.clip("Mask_mc", artClip("SdkMaskFill"));
}

}  // namespace

void makeGlobalAsset(Pack& pack) {
    Library& lib = pack.library("globalAsset.kpa");
    bubbles(lib);
    addPlayerEffects(lib);
    addDropArt(lib);
    addIceMaskArt(lib);
    addBossArt(lib);
    magicIcons(pack, lib);
    addStatusArt(pack, lib);
    addSounds(pack, lib);
    bossCries(pack, lib);
    addSeaBackgrounds(pack, lib);
    addBossThinkTip(lib);
    shareSheet(lib);
    houseAdvert(lib);
    addHomeSceneArt(pack, lib);
}

void makeLaterLibraries(Pack& pack) {
    // Loaded at start-up; their screens and events fill them.
    pack.library("iconAsset.kpa");
    pack.library("skillEffect1.kpa");
    pack.library("bossCallAsset.kpa");
}

}  // namespace pack

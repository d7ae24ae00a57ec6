// The global assets: the speech bubbles, a magic icon per magic, and the game's sound effects with a
// cry for every boss.
#include <cstdlib>

#include "tools/packgen/Pack.h"
#include "tools/packgen/Synth.h"
#include "tools/packgen/UiArt.h"
#include "tools/packgen/libraries/Common.h"
#include "tools/packgen/libraries/LevelArt.h"
#include "tools/packgen/libraries/DropArt.h"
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

}  // namespace

void makeGlobalAsset(Pack& pack) {
    Library& lib = pack.library("globalAsset.kpa");
    bubbles(lib);
    addPlayerEffects(lib);
    addDropArt(lib);
    magicIcons(pack, lib);
    addStatusArt(pack, lib);
    addSounds(pack, lib);
    bossCries(pack, lib);
    addSeaBackgrounds(pack, lib);
    addBossThinkTip(lib);
}

void makeLaterLibraries(Pack& pack) {
    // Loaded at start-up; their screens and events fill them.
    pack.library("iconAsset.kpa");
    pack.library("skillEffect1.kpa");
    pack.library("bossCallAsset.kpa");
}

}  // namespace pack

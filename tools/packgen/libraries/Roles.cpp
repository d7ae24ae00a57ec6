// Role files: the player's two fish, and one library per fish and boss kind of the levels. A role
// file's root holds `mc`, whose labelled frames the game bakes into its swimming frames, and `mc`
// holds `hit_mc` at the mouth.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/packgen/FishArt.h"
#include "tools/packgen/Pack.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

struct Animation {
    const char* label;
    int frames;
    FishPose (*pose)(double t);  // t: 0 at the first frame, 1 past the last
};

const Animation ANIMATIONS[] = {
    {"move", 12,
     [](double t) {
         double a = 2 * M_PI * t;
         return FishPose{.tail = 18 * std::sin(a), .fin = std::sin(a + 1), .dy = 0.02 * std::sin(a)};
     }},
    {"attack", 8,
     [](double t) {
         // Jaws open as it lunges, snap shut, and it settles back.
         double open = t < 0.4 ? t / 0.4 : (t < 0.55 ? 0 : 0.0);
         double lunge = t < 0.5 ? -0.06 * t / 0.5 : -0.06 * (1 - (t - 0.5) / 0.5);
         return FishPose{.tail = 22 * std::sin(2 * M_PI * t * 2), .fin = 1, .mouth = open, .tilt = -4 * std::sin(M_PI * t),
                         .dx = lunge};
     }},
    {"attacked", 8,
     [](double t) {
         // Knocked back with a flash, a wobble that dies away.
         double decay = 1 - t;
         return FishPose{.tail = -25 * decay, .fin = -1, .squash = 1 - 0.12 * decay, .tilt = -14 * decay * std::cos(6 * t),
                         .flash = decay, .dx = 0.04 * decay};
     }},
    {"turnToRight", 6,
     [](double t) {
         // Through a thin fish seen nose-on and out again, nose lifting.
         return FishPose{.tail = 20 * std::sin(2 * M_PI * t), .fin = 1, .squash = 0.2 + 0.8 * std::fabs(std::cos(M_PI * t)),
                         .tilt = -8 * std::sin(M_PI * t)};
     }},
    {"turnToLeft", 6,
     [](double t) {
         return FishPose{.tail = -20 * std::sin(2 * M_PI * t), .fin = 1, .squash = 0.2 + 0.8 * std::fabs(std::cos(M_PI * t)),
                         .tilt = 8 * std::sin(M_PI * t)};
     }},
};

// The library of one role: every frame is its own drawing, and hit_mc stays on the mouth.
void role(Library& lib, const std::string& kind, const FishLook& look, double w, double h, bool jelly) {
    // The mouth is a box the game measures, never sees: drawn fully transparent.
    const double hitSize = std::round(std::min(w, h) * 0.24);
    lib.svg(kind + "HitArea",
            svgDocument(hitSize, hitSize, "",
                        "<rect width=\"" + num(hitSize) + "\" height=\"" + num(hitSize) + "\" fill=\"#ff3040\" fill-opacity=\"0\"/>\n"),
            -hitSize / 2, -hitSize / 2);
    lib.clip(kind + "Hit", artClip(kind + "HitArea"));
    // The mouth: the front of the head, where every eating test looks.
    const double mouthX = jelly ? w * 0.5 : std::round(w * 0.15), mouthY = jelly ? std::round(h * 0.5) : std::round(h * 0.52);

    Clip mc;
    mc.child("hit_mc", kind + "Hit");
    int n = 0;
    for (auto& a : ANIMATIONS) {
        for (int i = 0; i < a.frames; ++i) {
            ++n;
            std::string art = kind + "Frame" + std::to_string(n);
            FishPose pose = a.pose(double(i) / a.frames);
            lib.svg(art, jelly ? jellyfishSvg(look.body, std::fmod(n / 12.0, 1.0), w, h) : fishSvg(look, pose, w, h));
            mc.child(art, art);
            mc.frame(Json::array({{{"child", art}}, {{"child", "hit_mc"}, {"x", mouthX}, {"y", mouthY}}}),
                     i == 0 ? a.label : "");
        }
    }
    lib.clip(kind + "_mc", mc);
    Clip root;
    root.child("mc", kind + "_mc").frame(Json::array({{{"child", "mc"}}}));
    lib.root(root);
}

// The base name of a role file ("fishClown.kpa" -> "fishClown").
std::string baseName(const std::string& file) {
    std::string s = file.substr(file.rfind('/') + 1);
    return s.substr(0, s.find('.'));
}

}  // namespace

// Sizes at scale 1: the player's fish, then the fish of each body level (a fish of level n is eaten by a
// player of body level n, shown at 1, 1.7 and 2.4), the big fish, and the bosses.
constexpr double PLAYER_W = 96, PLAYER_H = 66;
const double FISH_W[] = {70, 56, 120, 176, 250};
constexpr double BOSS_W = 300;

void makeRoles(Pack& pack) {
    auto looks = pack.ownTable("looks");
    auto lookFor = [&](const std::string& kind) -> std::map<std::string, std::string>* {
        for (auto& row : looks)
            if (row["kind"] == kind) return &row;
        pack.errors.push_back("looks.tsv: no look for " + kind);
        return nullptr;
    };
    auto make = [&](const std::string& file, const std::string& kind, double w, double h) {
        auto* row = lookFor(kind);
        if (!row) return;
        bool jelly = (*row)["features"] == "jelly";
        if (jelly) h = w * 1.25;
        role(pack.library(file), kind, lookFromRow(*row), w, h, jelly);
    };
    // The player's fish, under the names the configuration gives.
    for (auto& file : pack.tables.column("globalConfig", "girlFileURL")) make(file, "girl", PLAYER_W, PLAYER_H);
    for (auto& file : pack.tables.column("globalConfig", "boyFileURL")) make(file, "boy", PLAYER_W, PLAYER_H);
    // The fish of the levels and the bosses, in the folder the configuration puts them in.
    std::map<std::string, int> levels;
    for (auto& row : pack.tables.rows("monster")) {
        int& level = levels[row["file"]];
        level = std::max(level, std::atoi(row["level"].c_str()));
    }
    for (auto& [file, level] : levels) {
        double w = FISH_W[std::clamp(level, 0, 4)];
        make("monster/" + file, baseName(file), w, std::round(w * 0.69));
    }
    for (auto& row : pack.tables.rows("boss")) make("monster/" + row["file"], baseName(row["file"]), BOSS_W, std::round(BOSS_W * 0.69));
}

}  // namespace pack

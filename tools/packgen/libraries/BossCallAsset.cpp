// The boss-call warnings: `bossCallAsset.kpa` holds one sheet per call, `bossThinkBD` + type, each the
// frames of its animation trimmed and packed; the frame lists of the same sheets go to the game as a
// generated source, so a sheet and its list are always made together. The banner that frames the
// warning on the field, `bossThinkTip_mc`, belongs to the global assets.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "tools/packgen/CallArt.h"
#include "tools/packgen/Pack.h"
#include "tools/packgen/Raster.h"
#include "tools/packgen/SpriteSheet.h"
#include "tools/packgen/Svg.h"
#include "tools/packgen/libraries/Common.h"

namespace pack {

namespace {

// The seven lists: the frame names, the numbers drawn (the last, and those left out) and the sheet's
// width to pack to; the height follows from the frames.
struct CallList {
    int type;
    const char* name;
    int last;
    std::vector<int> skipped;
    int sheetWidth;
};
const CallList LISTS[] = {
    {1, "BombList", 16, {13, 15}, 1678},
    {2, "ArrowList", 20, {}, 2014},
    {3, "FishKingList", 17, {}, 1944},
    {4, "MonsterList", 24, {2, 8, 13, 15, 17, 18, 19, 21, 23}, 1204},
    {5, "medusaList", 21, {}, 1090},
    {6, "swordfishList", 19, {}, 1978},
    {7, "IceList", 11, {}, 1820},
};

std::string frameName(const char* list, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return std::string(list) + digits + ".png";
}

CallLooks callLooks(Pack& pack) {
    CallLooks looks;
    const char* summoned[] = {"fishClown", "fishDamsel", "fishButterfly", "fishCardinal", "fishLionfish", "fishSardine"};
    for (auto& row : pack.ownTable("looks")) {
        const std::string& kind = row["kind"];
        if (kind == "fishKing") looks.king = lookFromRow(row);
        if (kind == "fishDorado") looks.dorado = lookFromRow(row);
        for (auto s : summoned)
            if (kind == s) looks.summoned.push_back(lookFromRow(row));
    }
    if (looks.summoned.empty()) looks.summoned.push_back(FishLook{});
    return looks;
}

// One frame: its layers drawn and laid over each other.
Pixels drawFrame(int type, double u, const CallLooks& looks, std::string& error) {
    Pixels canvas{CALL_CANVAS_WIDTH, CALL_CANVAS_HEIGHT,
                  std::vector<unsigned char>(size_t(CALL_CANVAS_WIDTH) * CALL_CANVAS_HEIGHT * 4, 0)};
    for (auto& svg : callFrameLayers(type, u, looks)) {
        Pixels layer = rasterise(svg, CALL_CANVAS_WIDTH, CALL_CANVAS_HEIGHT, error);
        if (layer.width == 0) return {};
        compositeOver(canvas, layer);
    }
    return canvas;
}

std::string literal(const Json& text) { return text.dump(); }  // ASCII names: JSON's quoting is C++'s

std::string rectSource(const Json& r) {
    return "{" + std::to_string(r["x"].get<int>()) + ", " + std::to_string(r["y"].get<int>()) + ", " +
           std::to_string(r["w"].get<int>()) + ", " + std::to_string(r["h"].get<int>()) + "}";
}
std::string sizeSource(const Json& s) {
    return "{" + std::to_string(s["w"].get<int>()) + ", " + std::to_string(s["h"].get<int>()) + "}";
}

// The lists as compiled data of CallMovieTip: every field of every record, in the list's order.
std::string listsSource(const std::vector<Json>& lists) {
    std::string s =
        "// Made by tools/packgen together with the sheets bossThinkBD1 to bossThinkBD7 of bossCallAsset.kpa.\n"
        "// Do not edit: the build writes it again whenever the pack is made.\n"
        "#include \"core/ai/CallMovieTip.h\"\n\nnamespace {\n";
    for (size_t i = 0; i < lists.size(); ++i) {
        s += "\nconstexpr CallAssetFrame FRAMES" + std::to_string(i + 1) + "[] = {\n";
        for (auto& f : lists[i]["frames"])
            s += "    {" + literal(f["filename"]) + ", " + rectSource(f["frame"]) + ", " +
                 (f["rotated"].get<bool>() ? "true" : "false") + ", " + (f["trimmed"].get<bool>() ? "true" : "false") +
                 ", " + rectSource(f["spriteSourceSize"]) + ", " + sizeSource(f["sourceSize"]) + "},\n";
        s += "};\n";
    }
    s += "\n}  // namespace\n";
    for (size_t i = 0; i < lists.size(); ++i) {
        const Json& m = lists[i]["meta"];
        s += "\nconst CallAssetData CallMovieTip::bossCallAssetData" + std::to_string(i + 1) + " = {\n    FRAMES" +
             std::to_string(i + 1) + ",\n    {" + literal(m["app"]) + ", " + literal(m["version"]) + ", " +
             literal(m["image"]) + ", " + literal(m["format"]) + ", " + sizeSource(m["size"]) + ", " +
             literal(m["scale"]) + ", " + literal(m["smartupdate"]) + "},\n};\n";
    }
    return s;
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

void makeBossCallAsset(Pack& pack) {
    Library& lib = pack.library("bossCallAsset.kpa");
    CallLooks looks = callLooks(pack);
    const size_t n = std::size(LISTS);
    std::vector<SpriteSheet> sheets(n);
    std::vector<std::string> errors(n);
    // One worker per sheet: the drawing is most of the time, and the sheets share nothing.
    std::vector<std::thread> workers;
    for (size_t i = 0; i < n; ++i)
        workers.emplace_back([&, i] {
            const CallList& list = LISTS[i];
            std::vector<SheetFrame> frames;
            for (int k = 1; k <= list.last; ++k) {
                if (std::find(list.skipped.begin(), list.skipped.end(), k) != list.skipped.end()) continue;
                Pixels canvas = drawFrame(list.type, double(k - 1) / (list.last - 1), looks, errors[i]);
                if (canvas.width == 0) {
                    errors[i] = frameName(list.name, k) + ": " + errors[i];
                    return;
                }
                frames.push_back({frameName(list.name, k), std::move(canvas)});
            }
            sheets[i] = packSheet(frames, list.sheetWidth, errors[i]);
        });
    for (auto& w : workers) w.join();

    std::vector<Json> lists;
    for (size_t i = 0; i < n; ++i) {
        if (!errors[i].empty()) {
            pack.errors.push_back("bossCallAsset.kpa: " + errors[i]);
            return;
        }
        std::string t = std::to_string(LISTS[i].type);
        lib.bitmap("bossThinkBD" + t, encodePng(sheets[i].image), false);
        pack.sources["core/ai/bossCallAssetData" + t + ".json"] = bytesOf(sheets[i].list.dump(1) + "\n");
        lists.push_back(sheets[i].list);
    }
    pack.sources["core/ai/BossCallAssetData.cpp"] = bytesOf(listsSource(lists));
}

void addBossThinkTip(Library& lib) {
    // The banner frames the warning's 330 x 250 canvas, whose corner is movie_mc's origin. It grows in
    // over its first frames and stops; its rim pulses on by itself.
    const double w = CALL_CANVAS_WIDTH, h = CALL_CANVAS_HEIGHT, m = 14, top = 38;
    const double bw = w + 2 * m, bh = h + m + top;
    std::string panel = svgDocument(
        bw, bh,
        "<linearGradient id=\"water\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#1a2f5a\" "
        "stop-opacity=\"0.82\"/><stop offset=\"1\" stop-color=\"#0a1330\" stop-opacity=\"0.82\"/></linearGradient>"
        "<linearGradient id=\"tab\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#ff6a3a\"/>"
        "<stop offset=\"1\" stop-color=\"#c0201a\"/></linearGradient>",
        "<rect x=\"3\" y=\"" + num(top - 10) + "\" width=\"" + num(bw - 6) + "\" height=\"" + num(bh - top + 7) +
            "\" rx=\"22\" fill=\"url(#water)\" stroke=\"#ffb03a\" stroke-width=\"5\"/>\n"
            "<rect x=\"" + num(m - 4) + "\" y=\"" + num(top - 4) + "\" width=\"" + num(w + 8) + "\" height=\"" + num(h + 8) +
            "\" rx=\"14\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.25\" stroke-width=\"2\"/>\n"
            "<path d=\"M" + num(bw / 2 - 90) + ",2 h180 a12,12 0 0 1 12,12 v" + num(top - 18) + " h-204 v" +
            num(-(top - 18)) + " a12,12 0 0 1 12,-12 Z\" fill=\"url(#tab)\" stroke=\"#ffe08a\" stroke-width=\"3\"/>\n");
    // The glow around the panel's rim, 12 px wider on every side.
    std::string rim = svgDocument(
        bw + 24, bh + 24, "",
        "<rect x=\"10\" y=\"" + num(top - 3) + "\" width=\"" + num(bw + 4) + "\" height=\"" + num(bh - top + 17) +
            "\" rx=\"26\" fill=\"none\" stroke=\"#ff3a20\" stroke-width=\"10\" stroke-opacity=\"0.55\"/>\n"
            "<rect x=\"5\" y=\"" + num(top - 8) + "\" width=\"" + num(bw + 14) + "\" height=\"" + num(bh - top + 27) +
            "\" rx=\"32\" fill=\"none\" stroke=\"#ff3a20\" stroke-width=\"5\" stroke-opacity=\"0.3\"/>\n");
    // Centred on their symbols' origins, so a scale grows them from the middle of the canvas.
    const double cx = w / 2, cy = (h + m + top) / 2 - top;
    lib.svg("bossThinkTipPanel", panel, -bw / 2, -bh / 2);
    lib.svg("bossThinkTipRim", rim, -(bw + 24) / 2, -(bh + 24) / 2);

    Clip pulse;
    pulse.child("rim", "bossThinkTipRim");
    const int pulseFrames = 24;
    for (int f = 0; f < pulseFrames; ++f)
        pulse.frame(Json::array({{{"child", "rim"}, {"alpha", 0.35 + 0.65 * (0.5 + 0.5 * std::cos(2 * M_PI * f / pulseFrames))}}}));
    lib.clip("bossThinkTipPulse", pulse);

    Clip movie;  // the warning's holder: the game puts the animation in it
    movie.frame(Json::array());
    lib.clip("bossThinkTipMovie", movie);
    Clip tip;
    tip.child("rim_mc", "bossThinkTipPulse");
    tip.child("panel_mc", "bossThinkTipPanel");
    tip.child("title_txt", Json{{"type", "text"}, {"text", "首领召唤"}, {"font", GAME_FONT}, {"size", 20},
                                {"color", "#FFF6D0"}, {"bold", true}, {"align", "center"}, {"width", 180}, {"height", 28}});
    tip.child("movie_mc", "bossThinkTipMovie");
    const double grow[] = {0.55, 0.75, 0.92, 1.04, 1.0};
    for (size_t f = 0; f < std::size(grow); ++f) {
        double s = grow[f], a = std::min(1.0, 0.4 + 0.15 * double(f));
        Json place = Json::array({{{"child", "rim_mc"}, {"x", cx}, {"y", cy}, {"scaleX", s}, {"scaleY", s}, {"alpha", a}},
                                  {{"child", "panel_mc"}, {"x", cx}, {"y", cy}, {"scaleX", s}, {"scaleY", s}, {"alpha", a}},
                                  {{"child", "movie_mc"}}});
        if (s == 1.0) place.insert(place.end() - 1, Json{{"child", "title_txt"}, {"x", cx - 90}, {"y", -top + 4}});
        tip.frame(place, "", f + 1 == std::size(grow) ? Json::array({{{"do", "stop"}}}) : Json::array());
    }
    lib.clip("bossThinkTip_mc", tip);
}

}  // namespace pack

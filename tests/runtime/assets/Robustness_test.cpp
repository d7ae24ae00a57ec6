// Libraries damaged at random are refused or read, never a crash (under the sanitizers).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "AssetFixture.h"
#include "runtime/assets/Library.h"

namespace kpt {
namespace {

using Json = nlohmann::json;

// Mixes plain symbols with a nested inline clip, and points at children both by name and by index
// ("a", 1), so damage can land in many branches of the reader.
const char* MANIFEST = R"({"format":1,"package":"p","symbols":[
  {"name":"Art","type":"svg","file":"a.svg","x":-2,"y":3},
  {"name":"Pic","type":"bitmap","file":"p.png","smoothing":true},
  {"name":"Snd","type":"sound","file":"s.wav"},
  {"name":"Txt","type":"text","text":"分数","size":20,"color":"#ff0000","align":"right","width":50,"height":20},
  {"name":"Clip","type":"clip","children":[{"name":"a","symbol":"Art"},{"name":"t","symbol":"Txt"},
     {"name":"in","symbol":{"type":"clip","children":[{"name":"p","symbol":"Pic"}],"frames":[{"place":[{"child":0}]}]}}],
   "frames":[{"label":"move","place":[{"child":"a","x":1},{"child":1,"alpha":0.5}],"actions":[{"do":"show","child":"a"}]},
             {"repeat":3,"place":[{"child":"in"}],"actions":[{"do":"childGotoAndPlay","child":"in","label":"2"},
                                                              {"do":"dispatch","event":"e","bubbles":true}]}]}],
  "root":{"children":[{"name":"mc","symbol":"Clip"}],"frames":[{"place":[{"child":"mc"}]},{"actions":[{"do":"stop"}]}]}})";

// The assets the manifest names; each test adds library.json itself.
Files files() {
    return {{"a.svg", svgRect(8, 8, "#00ff00")}, {"p.png", pictureOf(3, 3, 0xFF0000FF)}, {"s.wav", wavOf(100)}};
}

// Every node of a JSON document, for picking one to damage.
void nodes(Json& j, std::vector<Json*>& out) {
    // The node goes in before its children, so the list is never empty and the whole document can
    // be picked too. The pointers hold only until the document is next changed.
    out.push_back(&j);
    if (j.is_structured())
        for (auto& c : j) nodes(c, out);
}

// A refusal must come with a reason. An accepted library is also played for five frames and has
// every symbol made, since damage that reading lets through may only show in use.
void readAndUse(const std::string& archive) {
    std::string error;
    auto lib = rt::Library::read("lib", archive, error);
    if (!lib) {
        EXPECT_FALSE(error.empty());
        return;
    }
    auto root = lib->makeRoot();
    for (int i = 0; i < 5; ++i) root->advance();
    for (const auto& s : lib->symbols()) s->make();
}

TEST(LibraryDamage, ManifestsWithAnyNodeReplacedAreReadOrRefused) {
    const Json good = Json::parse(MANIFEST);
    std::string error;
    // The undamaged manifest must read, or the rounds below could pass with every library refused.
    ASSERT_TRUE(rt::Library::read("lib", [&] { Files f = files(); f["library.json"] = good.dump(); return tarOf(f); }(), error))
        << error;
    const std::vector<Json> odd = {nullptr, -1, 0, 1e308, -1e308, 4294967296.0, "", "x", "../a.svg", "#zzzzzz",
                                   Json::array(), Json::object(), true, Json::array({1, "a"}), 18446744073709551615ull};
    // A fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    rt::setLogEcho(false);
    for (int round = 0; round < 400; ++round) {
        Json doc = good;
        // The bound is drawn again on each pass, giving one to three replacements.
        for (int k = 0; k < 1 + int(rng() % 3); ++k) {
            std::vector<Json*> all;
            // Listed afresh for each replacement: the one before may have freed a whole subtree
            // and left old pointers dangling.
            nodes(doc, all);
            *all[rng() % all.size()] = odd[rng() % odd.size()];
        }
        Files f = files();
        f["library.json"] = doc.dump();
        readAndUse(tarOf(f));
    }
    rt::setLogEcho(true);
}

TEST(LibraryDamage, ArchivesWithBytesChangedOrCutAreReadOrRefused) {
    Files f = files();
    f["library.json"] = MANIFEST;
    const std::string good = tarOf(f);
    std::mt19937 rng(11);
    rt::setLogEcho(false);
    for (int round = 0; round < 300; ++round) {
        std::string bad = good;
        // One round in four cuts the archive, possibly to nothing; the rest overwrite one to six
        // bytes at random places.
        if (round % 4 == 0) {
            bad.resize(rng() % good.size());
        } else {
            for (int k = 0; k < 1 + int(rng() % 6); ++k) bad[rng() % bad.size()] = char(rng());
        }
        readAndUse(bad);
    }
    rt::setLogEcho(true);
}

}  // namespace
}  // namespace kpt

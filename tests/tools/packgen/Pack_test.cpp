// The asset pack as the build made it (the application folder of this build), read by the runtime as
// the game reads it, against the names lists; and the generator's own rules on small inputs.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/assets/Library.h"
#include "runtime/assets/Picture.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/media/Music.h"
#include "runtime/media/SoundClip.h"
#include "runtime/text/TextField.h"
#include "tools/packgen/Names.h"
#include "tools/packgen/Pack.h"
#include "tools/packgen/Synth.h"
#include "TsvTable.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

const fs::path SOURCE = KP_SOURCE_DIR;
// The pack is read from the build's output, not the source tree, so it has to be generated before
// these tests can pass.
const fs::path APP = fs::path(KP_BINARY_DIR) / "app";

// A file that cannot be opened gives an empty string and no error, so the caller must check what
// it decodes from the result.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Uses EXPECT because an ASSERT can only return from a void function. After a failed load the test
// is marked as failed but carries on with whatever the tables hold.
pack::Tables sourceTables() {
    pack::Tables t;
    std::string error;
    EXPECT_TRUE(t.load((SOURCE / "data").string(), error)) << error;
    return t;
}

// The library is named by its path without the extension, folder included: "monster/a.kpa" is read
// from that file under APP and named "monster/a". A failed read is recorded here and gives null,
// so callers assert on the pointer before they use it.
std::shared_ptr<const Library> readLibrary(const std::string& file) {
    std::string error;
    auto lib = Library::read(file.substr(0, file.rfind('.')), readFile(APP / file), error);
    EXPECT_TRUE(lib) << file << ": " << error;
    return lib;
}

// What of one need the library lacks, found through instances as the game finds them.
std::string lacking(const Library& lib, const pack::Need& need) {
    auto steps = need.steps();
    // `at` moves down the path one child at a time, while `holder` keeps the top instance owned
    // until the checks are done.
    DisplayObjectPtr at, holder;
    size_t i = 0;
    // A path from the root names only children, so the walk starts at step 0: "/mc" is looked up
    // inside the root. Any other path begins with a symbol name, which is instantiated here, so in
    // "Panel_mc/bar_mc" the walk starts at step 1 with bar_mc.
    if (need.fromRoot()) {
        holder = at = lib.makeRoot();
    } else {
        auto sym = lib.find(steps[0]);
        if (!sym) return "no symbol " + steps[0];
        // A sound is judged from its symbol alone and returns before make(); later steps, labels
        // and frame counts are not looked at for this kind.
        if (need.kind == "sound") return sym->kind == Symbol::Kind::Sound && sym->sound ? "" : steps[0] + " is no sound";
        holder = at = sym->make();
        i = 1;
    }
    // A step that is not found, or that asks for a child of something that is no container, leaves
    // `at` null and ends the walk. Both cases are reported below as the whole path missing.
    for (; at && i < steps.size(); ++i) {
        auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(at);
        at = c ? c->getChildByName(steps[i]) : nullptr;
    }
    if (!at) return "no " + need.path;
    auto clip = std::dynamic_pointer_cast<MovieClip>(at);
    // Only clip, text and bitmap are held to a type. A need of another kind passes here once its
    // path resolves.
    if (need.kind == "clip" && !clip) return need.path + " is no clip";
    if (need.kind == "text" && !std::dynamic_pointer_cast<TextField>(at)) return need.path + " is no text field";
    if (need.kind == "bitmap" && !std::dynamic_pointer_cast<Bitmap>(at)) return need.path + " is no bitmap";
    // A frame count of 0 means that none was asked for. Asking for frames or labels implies a
    // clip, so on any other object these checks fail instead of being skipped.
    if (need.frames && (!clip || clip->totalFrames() != need.frames)) return need.path + " has another frame count";
    for (auto& l : need.labels)
        if (!clip || !clip->frameOfLabel(l)) return need.path + " has no frame labelled " + l;
    // The empty string stands for nothing lacking. The tests compare against "" so that a failure
    // prints the reason itself.
    return "";
}

}  // namespace

// One case per library of the names lists, so that the libraries are read side by side.
struct LibraryCase {
    // Path relative to the application folder, which also serves as the source of the test's name.
    std::string file;
    std::vector<pack::Need> needs;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LibraryCase. Without it a failure would print the parameter's raw bytes.
void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.file; }

// Every library of the lists, or only the role files.
std::vector<LibraryCase> libraryCases(bool rolesOnly) {
    pack::Tables tables;
    std::vector<pack::NamesList> lists;
    std::string error;
    std::vector<LibraryCase> out;
    // This runs while the tests are being registered, outside any test body, so nothing can be
    // asserted. An error becomes a case of its own whose file name is the message, and that case
    // then fails for want of such a library instead of the suite silently coming up empty.
    if (!tables.load((SOURCE / "data").string(), error) || !pack::readAllNames((SOURCE / "data/pack").string(), tables, lists, error)) {
        out.push_back({"names lists unreadable: " + error, {}});
        return out;
    }
    for (auto& list : lists) {
        if (rolesOnly && fs::path(list.file).filename() != "roles.names") continue;
        // A list may cover several libraries. Each one becomes a case with the full set of needs,
        // so every library of a list has to meet all of them.
        for (auto& file : list.libraries) out.push_back({file, list.needs});
    }
    return out;
}

struct EachLibrary : testing::TestWithParam<LibraryCase> {};

TEST_P(EachLibrary, HoldsWhatItsNamesListAsks) {
    // The last argument 0 leaves a driver already chosen in the environment alone. Otherwise SDL's
    // dummy driver is used, so that no sound device is needed; it has to be set before SDL opens
    // its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto lib = readLibrary(GetParam().file);
    ASSERT_TRUE(lib);
    for (auto& need : GetParam().needs) {
        // Needs of this kind are paths in the application folder, not symbols;
        // HoldsTheFilesTheNamesListsAsk checks them.
        if (need.kind == "file") continue;
        EXPECT_EQ(lacking(*lib, need), "") << need.where;
    }
}

struct EachRoleFile : testing::TestWithParam<LibraryCase> {};

TEST_P(EachRoleFile, FramesKeepToTheBakedArea) {
    // The bake keeps only what lies right of and below a frame's origin, and reads the mouth on every frame.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto lib = readLibrary(GetParam().file);
    ASSERT_TRUE(lib);
    auto root = lib->makeRoot();
    auto mc = root->getChildByNameAs<MovieClip>("mc");
    ASSERT_TRUE(mc);
    Rectangle first;
    // Frames count from 1, so the last one is totalFrames() itself.
    for (int f = 1; f <= mc->totalFrames(); ++f) {
        mc->gotoAndStop(f);
        // Measured in the clip's own coordinates, which puts the frame's origin at 0,0. A negative
        // x or y therefore means drawing to the left of it or above it.
        Rectangle b = mc->getBounds(mc.get());
        // The first frame sets the limit for the mouth on all frames, so a later frame that is
        // drawn wider does not move it. With first.x 10 and first.width 100, the mouth may lie no
        // further right than 60.
        if (f == 1) first = b;
        EXPECT_GE(b.x, 0) << "frame " << f;
        EXPECT_GE(b.y, 0) << "frame " << f;
        // Looked up again after each gotoAndStop, so that a single frame without its hit_mc is
        // caught.
        auto hit = mc->getChildByName("hit_mc");
        ASSERT_TRUE(hit) << "frame " << f;
        // The mouth is at the front (art faces left) or, for a drifter, in the middle; never outside.
        EXPECT_LE(hit->x(), first.x + first.width * 0.5) << "frame " << f;
        EXPECT_GT(hit->width(), 4);
    }
}

std::string caseName(const testing::TestParamInfo<LibraryCase>& info) {
    std::string name;
    // googletest allows only letters, digits and underscores in a test name and wants each name to
    // be unique: "monster/a.kpa" becomes "monster_a_kpa". Two files that differ only in
    // punctuation would clash. The cast is needed because isalnum is undefined for negative char
    // values.
    for (char c : info.param.file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// With caseName the tests read like Pack/EachLibrary.HoldsWhatItsNamesListAsks/monster_a_kpa, so
// one library can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Pack, EachLibrary, testing::ValuesIn(libraryCases(false)), caseName);
INSTANTIATE_TEST_SUITE_P(Pack, EachRoleFile, testing::ValuesIn(libraryCases(true)), caseName);

TEST(AssetPack, HoldsTheFilesTheNamesListsAsk) {
    auto tables = sourceTables();
    std::vector<pack::NamesList> lists;
    std::string error;
    ASSERT_TRUE(pack::readAllNames((SOURCE / "data/pack").string(), tables, lists, error)) << error;
    for (auto& list : lists)
        for (auto& need : list.needs) {
            if (need.kind != "file") continue;
            // file_size throws for a missing file, hence the exists test first; a missing file
            // counts as 0 bytes. The floor of 1000 bytes also catches files that were created but
            // left almost empty.
            EXPECT_GT(fs::exists(APP / need.path) ? fs::file_size(APP / need.path) : 0, 1000u) << need.path;
        }
}

TEST(AssetPack, FollowsTheSourceTables) {
    // A boss, a sea or a magic added to the data reaches the lists without editing them.
    auto tables = sourceTables();
    pack::NamesList global, files;
    std::string error;
    ASSERT_TRUE(pack::readNames((SOURCE / "data/pack/globalAsset.names").string(), tables, global, error)) << error;
    ASSERT_TRUE(pack::readNames((SOURCE / "data/pack/files.names").string(), tables, files, error)) << error;
    // Compares the expanded path only, not the kind, so a need of any kind with this path counts.
    auto has = [](const pack::NamesList& l, const std::string& path) {
        return std::any_of(l.needs.begin(), l.needs.end(), [&](auto& n) { return n.path == path; });
    };
    for (auto& id : tables.column("boss", "displayID")) EXPECT_TRUE(has(global, "BossSound" + id)) << id;
    for (auto& id : tables.column("skill", "displayID")) EXPECT_TRUE(has(global, "skillIcon" + id)) << id;
    for (auto& sea : tables.column("pass", "sea")) {
        EXPECT_TRUE(has(files, "sound/passMap/commSound" + sea + ".mp3"));
        EXPECT_TRUE(has(files, "sound/passMap/bossSound" + sea + ".mp3"));
    }
    // A count kept by hand: a sea added to the tables needs no edit in the names lists, but it
    // does need one here.
    EXPECT_EQ(tables.column("pass", "sea").size(), 5u);
}

TEST(AssetPack, TheLaunchPictureIsReadAtOnceAtTheStageSize) {
    std::string error;
    auto pic = decodePicture(readFile(APP / "KelpavorMain_BgImg.jpg"), error);
    ASSERT_TRUE(pic) << error;
    EXPECT_EQ(pic->width(), 1024);
    EXPECT_EQ(pic->height(), 768);
    // Not black: the sea at the top, the sand at the bottom.
    uint32_t top = pic->getPixel32(512, 20), bottom = pic->getPixel32(512, 740);
    // Pixels are ARGB, so the low byte is blue and bits 16 to 23 are red. Each has to be above 128
    // of 255.
    EXPECT_GT(top & 0xFF, 0x80u);          // blue water
    EXPECT_GT((bottom >> 16) & 0xFF, 0x80u);  // warm sand
}

TEST(AssetPack, SkinPartsHaveTheShapesTheGameSizesThemBy) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto skin = readLibrary("uiSkin.kpa");
    auto global = readLibrary("globalAsset.kpa");
    ASSERT_TRUE(skin && global);
    // A full loading bar is 285 px of mask_mc, starting at the bar's own origin.
    auto panel = std::dynamic_pointer_cast<MovieClip>(skin->find("LoadingPanel_mc")->make());
    auto bar = panel->getChildByNameAs<MovieClip>("bar_mc");
    auto mask = bar->getChildByName("mask_mc");
    EXPECT_DOUBLE_EQ(mask->width(), 285);
    EXPECT_DOUBLE_EQ(mask->x(), 0);
    // Half the progress shows half the bar, unstretched in height.
    mask->setWidth(142.5);
    // Setting the width must change only the horizontal scale: 142.5 of 285 is a factor of 0.5,
    // while scaleY stays 1.
    EXPECT_DOUBLE_EQ(mask->width(), 142.5);
    EXPECT_DOUBLE_EQ(mask->scaleY(), 1);
    // The talk bubble stands on its origin: its background ends at y 0, centred on x 0.
    auto talk = std::dynamic_pointer_cast<MovieClip>(global->find("TalkTip_mc")->make());
    // Taken in the coordinates of the whole bubble, so y + height is the lower edge relative to
    // its origin. A background 100 wide would have to start at x -50 to be centred.
    Rectangle bg = talk->getChildByName("bg_mc")->getBounds(talk.get());
    EXPECT_NEAR(bg.y + bg.height, 0, 0.5);
    EXPECT_NEAR(bg.x + bg.width / 2, 0, 0.5);
}

TEST(AssetPack, MusicLoadsAsTheGamePlaysIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto tables = sourceTables();
    // This track belongs to no sea, so it is listed by hand; the others follow from the pass
    // table.
    std::vector<std::string> tracks = {"sound/passMap/changeBig.mp3"};
    for (auto& sea : tables.column("pass", "sea")) {
        tracks.push_back("sound/passMap/commSound" + sea + ".mp3");
        tracks.push_back("sound/passMap/bossSound" + sea + ".mp3");
    }
    for (auto& t : tracks) {
        // A new Music for each track, so that no result depends on the track loaded before it.
        Music m;
        EXPECT_TRUE(m.load((APP / t).string())) << t;
    }
}

TEST(Sounds, EverySoundRunsOnPastWhereTheGameStartsIt) {
    // The game plays some effects from an offset into the recording; what follows must still be a sound.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Symbol name and the offset in milliseconds at which playback starts; 0 means from the
    // beginning.
    const std::pair<const char*, int> offsets[] = {
        {"BombSound", 200}, {"DoSkillSound1", 120}, {"DoSkillSound2", 200}, {"TakePetSound", 100},
        {"BeElectricSound", 200}, {"BossSkillBolSound", 200}, {"UserDiedSound", 0}, {"getCoinSound", 0},
        {"btnClickSound", 0}, {"EatMonsterSound1", 0}};
    auto skin = readLibrary("uiSkin.kpa"), global = readLibrary("globalAsset.kpa");
    ASSERT_TRUE(skin && global);
    for (auto& [name, offset] : offsets) {
        // A sound may live in either library. The global one is asked first and the skin only if
        // it has none.
        auto sym = global->find(name) ? global->find(name) : skin->find(name);
        ASSERT_TRUE(sym && sym->sound) << name;
        // At least 80 ms must remain after the offset, so BombSound has to last longer than 280
        // ms.
        EXPECT_GT(sym->sound->lengthMs(), offset + 80) << name;
    }
    std::string error;
    TsvTable table;
    ASSERT_TRUE(readTsv((SOURCE / "tools/packgen/sounds.tsv").string(), table, error)) << error;
    for (auto& row : table.rows) {
        // Column 1 holds the symbol name and column 5 the lead-in in milliseconds. The seed is
        // fixed at 7 so that the measured loudness is the same on every run.
        pack::Effect fx{row[2], std::atof(row[3].c_str()), std::atof(row[4].c_str()), std::atoi(row[5].c_str()), 7};
        for (auto& [name, offset] : offsets) {
            if (row[1] == name) {
                EXPECT_EQ(fx.leadMs, offset) << name << ": its lead-in is not what the game skips";
            }
        }
        auto samples = pack::synthesise(fx);
        // Turns the lead-in into a sample index; 200 ms is a fifth of SAMPLE_RATE. Multiplying
        // before dividing keeps the integer division from cutting 200 / 1000 down to 0. The
        // assertion below also guarantees at least one sample to divide by in the mean.
        size_t from = size_t(fx.leadMs) * pack::SAMPLE_RATE / 1000;
        ASSERT_GT(samples.size(), from) << row[1];
        double energy = 0;
        for (size_t i = from; i < samples.size(); ++i) energy += samples[i] * samples[i];
        // The root mean square of the part after the lead-in. A recording that has died away by
        // then comes out near 0 and fails.
        EXPECT_GT(std::sqrt(energy / (samples.size() - from)), 0.05) << row[1];
    }
}

TEST(Sounds, ABombIsLowAndAChimeIsHigh) {
    // The mean frequency from the slope of the wave: a swapped or broken recipe would not pass.
    auto brightness = [](const std::vector<float>& s) {
        // For a sine of frequency f well below the sample rate, the squared differences divided by
        // the squared samples come to about (2 * pi * f / rate) squared, so the root scaled by
        // rate / (2 * pi) gives f back. A silent or empty wave gives 0 / 0, which is not a number,
        // and the comparisons below fail on it.
        double slope = 0, level = 0;
        for (size_t i = 1; i < s.size(); ++i) slope += (s[i] - s[i - 1]) * (s[i] - s[i - 1]), level += s[i] * s[i];
        return pack::SAMPLE_RATE / (2 * M_PI) * std::sqrt(slope / level);
    };
    double bomb = brightness(pack::synthesise({"bomb", 1.6, 1, 200, 3}));
    double roar = brightness(pack::synthesise({"roar", 0.9, 1, 0, 3}));
    double bite = brightness(pack::synthesise({"bite", 0.3, 1, 0, 3}));
    double chime = brightness(pack::synthesise({"chime", 0.9, 1, 0, 3}));
    EXPECT_LT(bomb, 700);
    EXPECT_LT(roar, 700);
    EXPECT_GT(chime, 1000);
    EXPECT_LT(bite, chime);
}

TEST(Sounds, SameSeedSameSamples) {
    // Exact equality of floats is intended: the samples may depend on the recipe and its seed
    // only, not on state left by an earlier call.
    EXPECT_EQ(pack::synthesise({"splash", 0.5, 1, 0, 9}), pack::synthesise({"splash", 0.5, 1, 0, 9}));
    EXPECT_NE(pack::synthesise({"splash", 0.5, 1, 0, 9}), pack::synthesise({"splash", 0.5, 1, 0, 10}));
    // An unknown recipe gives an empty wave, so a mistyped name has to be caught by a check on the
    // length.
    EXPECT_TRUE(pack::synthesise({"no such recipe", 0.5, 1, 0, 1}).empty());
}

TEST(PackGenerator, MakesTheSameLibraryTwice) {
    auto tables = sourceTables();
    // Each call starts from an empty Pack and makes the libraries in the same order. The archives
    // are compared byte for byte, so a time stamp or an unstable order of entries would show.
    auto once = [&] {
        pack::Pack p{tables, (SOURCE / "tools/packgen").string(), "", {}, {}, {}};
        pack::makeUiSkin(p);
        pack::makeGlobalAsset(p);
        EXPECT_TRUE(p.errors.empty());
        std::vector<pack::Bytes> out;
        for (auto& l : p.libraries) out.push_back(l->archive());
        return out;
    };
    EXPECT_EQ(once(), once());
}

namespace {

struct NamesFixture : testing::Test {
    fs::path dir = scratchDir("packgen-names");
    pack::Tables tables;
    void SetUp() override {
        fs::create_directories(dir / "tables");
        // The rows hold a repeated pair and a -1 pair on purpose, to show what expansion drops.
        // The stream is a temporary that closes at the end of the statement, so the table is
        // complete on disk before it is loaded.
        std::ofstream(dir / "tables/boss.tsv") << "displayID\tfile\n2\ta.kpa\n5\tb.kpa\n-1\t-1\n5\tb.kpa\n";
        std::string error;
        ASSERT_TRUE(tables.load((dir / "tables").string(), error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Each call overwrites x.names, so one test can read several texts in turn. On false the
    // message is in `error`.
    bool read(const std::string& text, pack::NamesList& out, std::string& error) {
        std::ofstream(dir / "x.names") << text;
        return pack::readNames((dir / "x.names").string(), tables, out, error);
    }
};

}  // namespace

TEST_F(NamesFixture, PlaceholdersExpandToEachValueOnceAndNoneIsLeftOut) {
    pack::NamesList l;
    std::string error;
    ASSERT_TRUE(read("library monster/{boss.file}\nsound BossSound{boss.displayID}  # a cry\n"
                     "clip /mc labels=move,attack frames=40\nfile pic/monsterHead/{boss.file:base}.png\n",
                     l, error))
        << error;
    EXPECT_EQ(l.libraries, (std::vector<std::string>{"monster/a.kpa", "monster/b.kpa"}));
    // Two sounds, one clip and two files, in the order of their lines. Of the four rows only the
    // values 2 and 5, or a and b, remain, because the -1 row and the second 5 are dropped. The
    // :base form also strips the extension, so "a.kpa" gives "a".
    ASSERT_EQ(l.needs.size(), 5u);
    EXPECT_EQ(l.needs[3].path, "pic/monsterHead/a.png");
    EXPECT_EQ(l.needs[4].path, "pic/monsterHead/b.png");
    EXPECT_EQ(l.needs[0].path, "BossSound2");
    EXPECT_EQ(l.needs[1].path, "BossSound5");
    EXPECT_EQ(l.needs[2].labels, (std::vector<std::string>{"move", "attack"}));
    EXPECT_EQ(l.needs[2].frames, 40);
    EXPECT_TRUE(l.needs[2].fromRoot());
}

TEST_F(NamesFixture, FaultsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"sound A\nsound B{boss.nope}\n", "x.names:2: no table column {boss.nope}"},
        {"sound B{nope.id}\n", "x.names:1: no table column {nope.id}"},
        {"\n\nsymbol A\n", "x.names:3: expected KIND PATH"},
        {"clip A speed=3\n", "x.names:1: unknown option speed=3"},
        {"clip\n", "x.names:1: expected KIND PATH"},
    };
    // Blank lines count towards the number, as the third case shows. An unknown kind gets the same
    // message as a missing path.
    for (auto& [text, message] : cases) {
        pack::NamesList l;
        std::string error;
        EXPECT_FALSE(read(text, l, error)) << text;
        // Searched for as a part of the message, so the scratch folder in front of x.names does
        // not matter.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(ManifestCheck, NamesWhatIsMissing) {
    // A child's symbol is either the name of another symbol or an inline definition, and both
    // forms occur here. Panel_mc has 1 labelled frame plus one repeated 3 times, which makes the 4
    // frames the cases below count on.
    auto manifest = pack::Json::parse(R"({"format": 1, "symbols": [
        {"name": "Art", "type": "svg", "file": "art/a.svg"},
        {"name": "Panel_mc", "type": "clip",
         "children": [{"name": "bar_mc", "symbol": {"children": [{"name": "mask_mc", "symbol": "Art"}], "frames": [{}]}},
                      {"name": "tip_txt", "symbol": {"type": "text", "text": "?"}}],
         "frames": [{"label": "move"}, {"repeat": 3}]}],
        "root": {"children": [{"name": "mc", "symbol": "Panel_mc"}], "frames": [{}]}})");
    // Every need gets "w" as its place, which is why each expected message starts with "w: ".
    // Frames left at 0 ask for no count.
    auto need = [](std::string kind, std::string path, std::vector<std::string> labels = {}, int frames = 0) {
        pack::Need n;
        n.kind = kind, n.path = path, n.labels = labels, n.frames = frames, n.where = "w";
        return n;
    };
    const std::pair<pack::Need, std::string> cases[] = {
        {need("clip", "Panel_mc"), ""},
        {need("svg", "Panel_mc/bar_mc/mask_mc"), ""},
        {need("text", "Panel_mc/tip_txt"), ""},
        {need("clip", "/mc", {"move"}, 4), ""},
        {need("clip", "Nope_mc"), "w: no Nope_mc"},
        {need("clip", "Panel_mc/bar_mc/nope_mc"), "w: no Panel_mc/bar_mc/nope_mc"},
        {need("clip", "Panel_mc/tip_txt"), "w: Panel_mc/tip_txt is a text, not a clip"},
        {need("clip", "/mc", {"attack"}), "w: /mc has no frame labelled attack"},
        {need("clip", "/mc", {}, 5), "w: /mc has 4 frames, not 5"},
        {need("any", "/mc/tip_txt"), ""},
    };
    for (auto& [n, expected] : cases) {
        // One need at a time, so the first message is the one for this case; no message is
        // compared as the empty string.
        auto missing = pack::checkManifest(manifest, {n});
        EXPECT_EQ(missing.empty() ? "" : missing[0], expected) << n.path;
    }
}

TEST(AssetPack, AMissingSymbolLeavesTheLineTheSmokeRunLooksFor) {
    // scripts/test.sh fails a headless run whose log holds this line; keep the two in step.
    LogCapture log;
    // The capture above has to exist before this call to receive the line. make() reports an
    // unknown name in the log and returns null.
    EXPECT_EQ(Symbols::make("skillIcon999"), nullptr);
    EXPECT_TRUE(log.contains("Symbols: no symbol named skillIcon999"));
}

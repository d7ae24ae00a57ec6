// Libraries: broken manifests, the shared symbols and their lookups.
#include <gtest/gtest.h>

#include <optional>

#include "AssetFixture.h"
#include "runtime/assets/Tar.h"
#include "runtime/display/Bitmap.h"
#include "runtime/media/SoundClip.h"
#include "runtime/text/TextField.h"
#include "support/ScratchDir.h"

namespace kpt {
namespace {

const std::string RED = svgRect(10, 10, "#ff0000");

// An absent `file` and an empty string are different cases: the first leaves nothing on disk, the
// second writes a file of no bytes.
struct Broken {
    const char* what;
    std::optional<std::string> file;  // the library file as it lies in the folder (none: no file at all)
    const char* fragment;   // what the error must say
};

std::string lib(const std::string& manifest, Files extra = {}) {
    extra["library.json"] = manifest;
    return tarOf(extra);
}

// Wraps one or more symbol objects, joined by commas, into a manifest that defines `Art` first so
// that the clips can use it. The archive must then also hold `a.svg`, which is why the cases built
// on it pass `art`.
std::string clip(const std::string& body) {
    return R"({"format":1,"symbols":[{"name":"Art","type":"svg","file":"a.svg"},)" + body + "]}";
}

// Each pass wraps the clip so far as the only child of a new one, so `depth` passes give `depth +
// 1` clips inside each other. With 1, the root holds a single inline clip.
std::string nestedClips(int depth) {
    std::string body = R"({"type":"clip","frames":[{}]})";
    for (int i = 0; i < depth; ++i) body = R"({"type":"clip","children":[{"symbol":)" + body + R"(}],"frames":[{}]})";
    return R"({"format":1,"root":)" + body + "}";
}

TEST_F(AssetTest, BrokenLibrariesGiveALoggedErrorNamingFileAndFault) {
    Files art{{"a.svg", RED}};
    // The spaces make the manifest 312 bytes long, still valid JSON. Cut at 600 bytes, the archive
    // keeps the whole 512-byte header but only 88 bytes of the data it promises, which is the "cut
    // short" case.
    std::string good = tarOf({{"library.json", R"({"format":1})" + std::string(300, ' ')}});
    // The cases go from the file itself through the archive and the manifest to single symbols,
    // clips and the root. Each should hold just the one fault it is named for, or an earlier check
    // may answer with another message. Positions in messages count from 1 for symbols and frames,
    // while a child given by number is quoted as written: the placement in the second frame is
    // "frame 2: child 3".
    const std::vector<Broken> cases = {
        {"no file", std::nullopt, "No such file"},
        {"empty file", std::string(), "library.json is missing"},
        {"not a tar archive", std::string(2000, 'x'), "not a tar archive"},
        {"archive cut short", good.substr(0, 600), "cut short"},
        {"no manifest", tarOf({{"a.svg", RED}}), "library.json is missing"},
        {"manifest not JSON", lib("{\"format\":1,"), "not JSON"},
        {"manifest not an object", lib("[1,2]"), "JSON object"},
        {"no format", lib("{}"), "\"format\" is missing"},
        {"another format", lib(R"({"format":2})"), "format should be 1"},
        {"symbols not a list", lib(R"({"format":1,"symbols":{}})"), "\"symbols\" has the wrong type"},
        {"symbol without a name", lib(R"({"format":1,"symbols":[{"type":"svg"}]})"), "symbol 1: \"name\" is missing"},
        {"dotted name", lib(R"({"format":1,"symbols":[{"name":"a.b","type":"svg"}]})"), "hold no dot"},
        {"unknown type", lib(R"({"format":1,"symbols":[{"name":"A","type":"movie"}]})"), "unknown type \"movie\""},
        {"file not in the library", lib(R"({"format":1,"symbols":[{"name":"A","type":"bitmap","file":"x.png"}]})"),
         "file \"x.png\" is not in the library"},
        {"file climbing out", lib(R"({"format":1,"symbols":[{"name":"A","type":"svg","file":"../a.svg"}]})", art),
         "not a path inside the library"},
        {"bitmap not a picture", lib(R"({"format":1,"symbols":[{"name":"A","type":"bitmap","file":"a.png"}]})",
                                     {{"a.png", "not a png"}}),
         "symbol A: not a picture"},
        {"bitmap declaring a huge picture",
         lib(R"({"format":1,"symbols":[{"name":"A","type":"bitmap","file":"a.png"}]})",
             {{"a.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x0a\x08\x06\0\0\0\0\0\0\0", 33)}}),
         "symbol A: picture of 100000 x 10 is too large"},
        {"broken SVG", lib(R"({"format":1,"symbols":[{"name":"A","type":"svg","file":"a.svg"}]})", {{"a.svg", "<svg"}}),
         "symbol A: not an SVG document"},
        {"SVG without a size", lib(R"({"format":1,"symbols":[{"name":"A","type":"svg","file":"a.svg"}]})",
                                   {{"a.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"}}),
         "without a usable size"},
        {"sound not a sound", lib(R"({"format":1,"symbols":[{"name":"S","type":"sound","file":"s.wav"}]})",
                                  {{"s.wav", "RIFFnonsense"}}),
         "symbol S: the sound cannot be decoded"},
        {"text of a bad colour", lib(R"({"format":1,"symbols":[{"name":"T","type":"text","color":"red"}]})"),
         "\"color\" should be"},
        {"number as text", lib(R"({"format":1,"symbols":[{"name":"T","type":"text","size":"big"}]})"),
         "\"size\" should be a number"},
        {"clip without frames", lib(clip(R"({"name":"C","type":"clip","frames":[]})"), art), "clip C: has no frames"},
        {"placement of an unknown child",
         lib(clip(R"({"name":"C","type":"clip","frames":[{"place":[{"child":"mc"}]}]})"), art),
         "clip C, frame 1: no child named \"mc\""},
        {"child index out of range",
         lib(clip(R"({"name":"C","type":"clip","children":[{"name":"a","symbol":"Art"}],"frames":[{},{"place":[{"child":3}]}]})"), art),
         "clip C, frame 2: child 3 does not exist"},
        {"child of an unknown symbol",
         lib(clip(R"({"name":"C","type":"clip","children":[{"name":"mc","symbol":"Nope"}],"frames":[{}]})"), art),
         "clip C, child mc: names an unknown symbol \"Nope\""},
        {"clip inside itself",
         lib(clip(R"({"name":"A1","type":"clip","children":[{"name":"b","symbol":"B1"}],"frames":[{}]},
                     {"name":"B1","type":"clip","children":[{"name":"a","symbol":{"type":"clip","children":[{"symbol":"A1"}],"frames":[{}]}}],"frames":[{}]})"),
             art),
         "contains itself"},
        {"unknown action", lib(clip(R"({"name":"C","type":"clip","frames":[{"actions":[{"do":"jump"}]}]})"), art),
         "unknown action \"jump\""},
        {"action on a missing child",
         lib(clip(R"({"name":"C","type":"clip","frames":[{"actions":[{"do":"hide","child":"x"}]}]})"), art),
         "hide names no child \"x\""},
        {"repeat of none", lib(clip(R"({"name":"C","type":"clip","frames":[{"repeat":0}]})"), art), "\"repeat\""},
        {"repeat beyond the limit", lib(clip(R"({"name":"C","type":"clip","frames":[{"repeat":1e9}]})"), art),
         "\"repeat\""},
        {"inline clips nested without end", lib(nestedClips(5000)), "nest too deeply"},
        {"root naming no clip", lib(R"({"format":1,"root":"Nope"})"), "root: names no clip symbol"},
    };
    rt::setLogEcho(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with an empty registry and without the file of the case before.
        // Otherwise "no file" would find the last archive written.
        rt::Symbols::resetForTests();
        std::filesystem::remove(app / "broken.kpa");
        if (c.file) put("broken.kpa", *c.file);
        // The capture is made anew in each round, before the load, so a message from an earlier
        // case cannot satisfy this one.
        rt::LogCapture log;
        auto loader = std::make_shared<rt::Loader>();
        // The path has no extension, yet the error must name `broken.kpa`, the file that was
        // looked for. The shared space is used so that the check on the registry below means
        // something.
        auto w = loadAll(loader, "broken", rt::SymbolSpace::Shared);
        // This has to hold before `back()` is called, which is not allowed on an empty list.
        ASSERT_TRUE(w.done());
        const std::string& last = w.events.back();
        EXPECT_EQ(last.rfind("ioError", 0), 0u) << last;
        EXPECT_NE(last.find("broken.kpa"), std::string::npos) << last;
        EXPECT_NE(last.find(c.fragment), std::string::npos) << last;
        EXPECT_TRUE(log.contains(c.fragment));
        // A failed load leaves nothing behind: no content in the loader and no library among the
        // shared symbols.
        EXPECT_TRUE(loader->empty());
        EXPECT_TRUE(rt::Symbols::libraries().empty());
    }
    rt::setLogEcho(true);
}

// A library of one symbol of each kind, loaded into the shared space.
struct SharedLibraryTest : AssetTest {
    // The base set-up comes first because it creates the folder the libraries are written to. Both
    // files are only written here; each test loads what it needs, in the order it needs. `Same` is
    // defined three times on purpose, twice in the first library and once in the second, and the
    // pictures differ in size and colour so that a test can tell them apart.
    void SetUp() override {
        AssetTest::SetUp();
        putLibrary("globalAsset.kpa", R"({"format":1,"symbols":[
            {"name":"skillIcon101","type":"bitmap","file":"i.png"},
            {"name":"Fin","type":"svg","file":"f.svg","x":-5,"y":-5},
            {"name":"BossSound2","type":"sound","file":"s.wav"},
            {"name":"Title_txt","type":"text","text":"开始游戏","size":24,"color":"#FFEE00","bold":true,
             "align":"center","width":200,"height":32},
            {"name":"Same","type":"svg","file":"f.svg"},
            {"name":"Same","type":"bitmap","file":"i.png"},
            {"name":"Fish_mc","type":"clip","children":[{"name":"fin","symbol":"Fin"}],
             "frames":[{"place":[{"child":"fin"}]}]}]})",
                   {{"i.png", pictureOf(4, 3, 0xFF00FF00)}, {"f.svg", svgRect(10, 10, "#0000ff")}, {"s.wav", wavOf(2205)}});
        putLibrary("iconAsset.kpa", R"({"format":1,"package":"icons","symbols":[
            {"name":"Same","type":"bitmap","file":"i.png"},
            {"name":"skillIcon102","type":"bitmap","file":"i.png"}]})",
                   {{"i.png", pictureOf(2, 2, 0xFFFF0000)}});
    }
    void loadShared(const std::string& path) {
        auto l = std::make_shared<rt::Loader>();
        auto w = loadAll(l, path, rt::SymbolSpace::Shared);
        // A failure here ends only this helper, not the test that called it.
        ASSERT_EQ(w.events.back(), "complete");
    }
};

TEST_F(SharedLibraryTest, SymbolsOfEveryKindAreMadeByNameAndByPackage) {
    loadShared("globalAsset");
    loadShared("iconAsset.kpa");
    // Libraries are listed in the order they were loaded, by file name without the extension,
    // whether or not the path gave one. The package `icons` does not appear here.
    EXPECT_EQ(rt::Symbols::libraries(), (std::vector<std::string>{"globalAsset", "iconAsset"}));

    int id = 101;
    auto icon = std::dynamic_pointer_cast<rt::Bitmap>(rt::Symbols::make("skillIcon" + std::to_string(id)));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->bitmapData()->width(), 4);
    auto copy = rt::Symbols::bitmapData("skillIcon101");
    ASSERT_TRUE(copy);
    // `bitmapData` hands out a separate copy, so painting on it must not show in the icon made
    // from the same symbol.
    copy->setPixel32(0, 0, 0xFF123456);  // the caller's own pixels
    EXPECT_EQ(icon->bitmapData()->getPixel32(0, 0), 0xFF00FF00u);

    auto fin = rt::Symbols::make("globalAsset.Fin");
    ASSERT_TRUE(fin);
    // The manifest's x of -5 moves the art inside the object, so its bounds start at -5 while the
    // width stays 10.
    EXPECT_EQ(fin->getBounds(nullptr).x, -5);
    EXPECT_EQ(fin->width(), 10);

    auto sound = rt::Symbols::sound("globalAsset.BossSound2");
    ASSERT_TRUE(sound);
    // 2205 samples at 22050 a second last 100 ms; the tolerance allows for rounding in decoding.
    EXPECT_NEAR(sound->lengthMs(), 100, 2);

    auto title = std::dynamic_pointer_cast<rt::TextField>(rt::Symbols::make("Title_txt"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "开始游戏");
    EXPECT_EQ(title->width(), 200);
    EXPECT_EQ(title->textColor(), 0xFFEE00u);
    EXPECT_EQ(*title->defaultTextFormat().size, 24);
    EXPECT_TRUE(*title->defaultTextFormat().bold);
    EXPECT_EQ(*title->defaultTextFormat().align, rt::TextFormatAlign::CENTER);

    auto fish = rt::Symbols::makeClip("Fish_mc");
    ASSERT_TRUE(fish);
    EXPECT_TRUE(fish->getChildByName("fin"));
    EXPECT_NE(rt::Symbols::makeClip("Fish_mc"), fish);  // every make is a new instance

    // The package of a library is its name unless the manifest gives one.
    EXPECT_TRUE(rt::Symbols::make("icons.skillIcon102"));
    // A package given in the manifest replaces the library's name as prefix, so the file name no
    // longer works. The next line shows that a prefixed name is looked up in that library alone,
    // though another loaded one has the symbol.
    EXPECT_FALSE(rt::Symbols::has("iconAsset.skillIcon102"));
    EXPECT_FALSE(rt::Symbols::has("globalAsset.skillIcon102"));
}

TEST_F(SharedLibraryTest, TheFirstDefinitionOfANameWins) {
    // Both notices are written while the libraries load, so the capture has to exist before that.
    rt::LogCapture log;
    loadShared("globalAsset");
    loadShared("iconAsset");
    // Written twice in one library, and again in a later library: the svg of globalAsset stays.
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::VectorArt>(rt::Symbols::make("Same")));
    EXPECT_TRUE(log.contains("Same is written twice"));
    EXPECT_TRUE(log.contains("Same of iconAsset is already defined by globalAsset"));
    // The later one is still reached through its package, and comes forward once the first goes.
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::Bitmap>(rt::Symbols::make("icons.Same")));
    // The first call removes the library and says so; the second finds nothing to remove and
    // returns false.
    EXPECT_TRUE(rt::Symbols::unload("globalAsset"));
    EXPECT_FALSE(rt::Symbols::unload("globalAsset"));
    // The plain name now leads to the bitmap of `iconAsset`, which was held back but not discarded
    // when it was loaded. Names that only the unloaded library had are gone.
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::Bitmap>(rt::Symbols::make("Same")));
    EXPECT_FALSE(rt::Symbols::has("skillIcon101"));
}

TEST_F(SharedLibraryTest, MissingOrMismatchedSymbolsAreNullAndLogged) {
    loadShared("globalAsset");
    rt::setLogEcho(false);
    rt::LogCapture log;
    EXPECT_FALSE(rt::Symbols::make("skillIcon999"));
    EXPECT_TRUE(log.contains("no symbol named skillIcon999"));
    // `Fin` exists in `globalAsset`, but a name with a package is not tried again without it. The
    // log quotes the full name.
    EXPECT_FALSE(rt::Symbols::make("bossCallAsset.Fin"));
    EXPECT_TRUE(log.contains("no symbol named bossCallAsset.Fin"));
    EXPECT_FALSE(rt::Symbols::makeClip("Fin"));
    EXPECT_TRUE(log.contains("Fin is a svg symbol, not a clip"));
    // A symbol that exists but is of the wrong kind gives null as well: `make` builds no sounds,
    // `sound` takes no SVG and `bitmapData` takes no text.
    EXPECT_FALSE(rt::Symbols::make("BossSound2"));
    EXPECT_FALSE(rt::Symbols::sound("Fin"));
    EXPECT_FALSE(rt::Symbols::bitmapData("Title_txt"));
    rt::setLogEcho(true);
}

// The second load reuses the library already registered, so both loaders point to the same one,
// but each builds its own root. Changing one loader's content therefore leaves the other's alone.
TEST_F(SharedLibraryTest, ALibraryLoadedTwiceIsRegisteredOnceWithAFreshRootEachTime) {
    auto a = std::make_shared<rt::Loader>(), b = std::make_shared<rt::Loader>();
    loadAll(a, "globalAsset", rt::SymbolSpace::Shared);
    loadAll(b, "globalAsset", rt::SymbolSpace::Shared);
    EXPECT_EQ(rt::Symbols::libraries().size(), 1u);
    ASSERT_TRUE(a->content() && b->content());
    EXPECT_NE(a->content(), b->content());
    EXPECT_EQ(a->library(), b->library());
}

TEST_F(SharedLibraryTest, APrivateLoadRegistersNothing) {
    rt::LogCapture log;
    auto l = std::make_shared<rt::Loader>();
    // Without a third argument the load is private (`SymbolSpace::Own`).
    auto w = loadAll(l, "globalAsset");
    ASSERT_EQ(w.events.back(), "complete");
    EXPECT_TRUE(rt::Symbols::libraries().empty());
    EXPECT_FALSE(rt::Symbols::has("skillIcon101"));
    ASSERT_TRUE(l->library());
    // The loader's own library is the way to these symbols, since the shared lookup does not see
    // them.
    EXPECT_TRUE(l->library()->find("Fish_mc"));  // its symbols stay its own
    // A later shared load of the same file is registered as usual.
    loadShared("globalAsset");
    EXPECT_TRUE(rt::Symbols::has("skillIcon101"));
}

// `base` must be loaded first and into the shared space, because `top` names `base.Dot` and has no
// such symbol itself. `top` is loaded privately, which shows that a private library can still draw
// on shared ones.
TEST_F(AssetTest, ClipsReferToSymbolsOfEarlierSharedLibraries) {
    putLibrary("base.kpa", R"({"format":1,"symbols":[{"name":"Dot","type":"svg","file":"d.svg"}]})",
               {{"d.svg", svgRect(4, 4, "#00ff00")}});
    putLibrary("top.kpa", R"({"format":1,"root":{"children":[{"name":"dot","symbol":"base.Dot"}],
               "frames":[{"place":[{"child":"dot","x":7}]}]}})");
    auto a = std::make_shared<rt::Loader>(), b = std::make_shared<rt::Loader>();
    ASSERT_EQ(loadAll(a, "base", rt::SymbolSpace::Shared).events.back(), "complete");
    ASSERT_EQ(loadAll(b, "top").events.back(), "complete");
    auto root = b->contentAs<rt::MovieClip>();
    ASSERT_TRUE(root);
    auto dot = root->getChildByName("dot");
    ASSERT_TRUE(dot);
    // The x comes from the placement in the root's first frame, so that frame is already applied
    // when the load completes.
    EXPECT_EQ(dot->x(), 7);
}

TEST(Tar, ArchivesOfTheSystemTarAreRead) {
    // The generator's route: a folder written out and archived by tar, long names included.
    auto dir = scratchDir("kp-tar");
    // The file name alone is 124 characters, more than the 100 bytes of a tar name field. The pax
    // and gnu formats each store such names in their own way, and the reader must handle both.
    std::string deep = "art/" + std::string(120, 'n') + ".svg";
    std::filesystem::create_directories(dir / "in" / "art");
    std::ofstream(dir / "in" / "library.json") << "{}";
    std::ofstream(dir / "in" / deep) << "<svg/>";
    for (const char* format : {"ustar", "pax", "gnu"}) {
        SCOPED_TRACE(format);
        std::string out = (dir / "lib.kpa").string();
        // Archiving `.` makes tar write names with a leading `./`. The lookups below use plain
        // names, so `readTar` has to drop that prefix. The command needs a `tar` that knows these
        // options.
        std::string cmd = std::string("tar --format=") + format + " --sort=name --mtime=@0 --owner=0 --group=0 -cf " + out +
                          " -C " + (dir / "in").string() + " . 2>/dev/null";
        if (std::string(format) == "ustar") {
            // ustar cannot hold the long name; archive the short one alone.
            cmd = "tar --format=ustar -cf " + out + " -C " + (dir / "in").string() + " library.json";
        }
        // Stops at once if tar fails, as there would be no archive to read.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::map<std::string, std::string> files;
        std::string error;
        ASSERT_TRUE(rt::readTar(bytes, files, error)) << error;
        EXPECT_EQ(files["library.json"], "{}");
        // The ustar archive was made from the manifest alone, so the long name is looked up only
        // for the other two.
        if (std::string(format) != "ustar") {
            EXPECT_EQ(files[deep], "<svg/>");
        }
        EXPECT_FALSE(files.count("art"));  // folders are not files
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kpt

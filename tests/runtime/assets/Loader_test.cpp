// The loader: progress and completion, clips and pictures shown through it, replacing and unloading.
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "runtime/core/Clock.h"
#include "runtime/device/Files.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace kpt {
namespace {

// A role file: a root child `mc` with the five labels and a persistent `hit_mc`.
const char* ROLE = R"({"format":1,"symbols":[
  {"name":"Body","type":"svg","file":"body.svg"},
  {"name":"Hit","type":"svg","file":"hit.svg"},
  {"name":"Role_mc","type":"clip",
   "children":[{"name":"body","symbol":"Body"},{"name":"hit_mc","symbol":"Hit"}],
   "frames":[
     {"label":"move","place":[{"child":"body"},{"child":"hit_mc","x":2,"y":8}]},
     {"repeat":2,"place":[{"child":"body","y":1},{"child":"hit_mc","x":2,"y":8}]},
     {"label":"attack","place":[{"child":"body","scaleX":1.2},{"child":"hit_mc","x":2,"y":8}]},
     {"label":"attacked","place":[{"child":"body","alpha":0.5},{"child":"hit_mc","x":2,"y":8}]},
     {"label":"turnToRight","place":[{"child":"body"},{"child":"hit_mc","x":2,"y":8}]},
     {"label":"turnToLeft","place":[{"child":"body"},{"child":"hit_mc","x":2,"y":8}]}]}],
  "root":{"children":[{"name":"mc","symbol":"Role_mc"}],"frames":[{"place":[{"child":"mc","x":20,"y":10}]}]}})";

// The base set-up runs first, then the role library is written, so tests on this fixture can load
// monster/fish1 at once. The body is 40 by 20 in red and the hit shape 6 by 6 in blue; the pixel
// checks further down are worked out from these sizes and colours.
struct LoaderTest : AssetTest {
    void SetUp() override {
        AssetTest::SetUp();
        putLibrary("monster/fish1.kpa", ROLE,
                   {{"body.svg", svgRect(40, 20, "#ff0000")}, {"hit.svg", svgRect(6, 6, "#0000ff")}});
    }
};

TEST_F(LoaderTest, ProgressComesBeforeCompletionAndNothingInsideLoad) {
    // The slice size is static and so shared by all loads in the process. It is made small here so
    // that the file arrives in more than one piece and a partial progress event can be seen.
    size_t old = rt::FileRead::sliceBytes;
    rt::FileRead::sliceBytes = 1024;
    auto l = std::make_shared<rt::Loader>();
    Watch w;
    w.attach(*l);
    l->load("monster/fish1.kpa");
    // The load has begun but nothing has been reported yet: a listener hears from it once frames
    // run, not from within the call.
    EXPECT_TRUE(w.events.empty());
    EXPECT_TRUE(l->loading());
    // The frame limit makes a load that never ends fail the checks below instead of hanging the
    // run.
    for (int i = 0; i < 30 && !w.done(); ++i) frames(1);
    // Put back before the first ASSERT, because a failed ASSERT returns from the test at once and
    // would leave the small slice to the tests that follow.
    rt::FileRead::sliceBytes = old;
    // At least a partial progress, a full progress and the completion are needed; this also guards
    // the index size() - 2 below.
    ASSERT_GE(w.events.size(), 3u);
    uint64_t total = std::filesystem::file_size(app / "monster/fish1.kpa");
    EXPECT_EQ(w.events.front(), "progress 1024/" + std::to_string(total));
    EXPECT_EQ(w.events[w.events.size() - 2], "progress " + std::to_string(total) + "/" + std::to_string(total));
    EXPECT_EQ(w.events.back(), "complete");
    EXPECT_EQ(l->contentLoaderInfo()->bytesLoaded(), total);
    EXPECT_EQ(l->contentLoaderInfo()->url(), "monster/fish1.kpa");
    EXPECT_EQ(l->contentLoaderInfo()->content(), l->content());
    EXPECT_FALSE(l->loading());
}

TEST_F(LoaderTest, ARoleClipWithLabelsAndAPersistentChildShowsThroughTheLoader) {
    auto l = std::make_shared<rt::Loader>();
    l->setX(100);
    l->setY(50);
    rt::Stage::instance()->addChild(l);
    EXPECT_TRUE(l->empty());
    // The path is given without its ending here, while the file on disk is monster/fish1.kpa.
    ASSERT_EQ(loadAll(l, "monster/fish1", rt::SymbolSpace::Shared).events.back(), "complete");
    auto mc = l->contentAs<rt::MovieClip>()->getChildByNameAs<rt::MovieClip>("mc");
    ASSERT_TRUE(mc);
    // One "move" frame, two from the "repeat":2 entry and four single labelled ones make 7, which
    // is why "attack" falls on frame 4 and not on 3.
    EXPECT_EQ(mc->totalFrames(), 7);
    std::vector<std::pair<std::string, int>> labels;
    for (const auto& lb : mc->labels()) labels.push_back({lb.name, lb.frame});
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, int>>{
                          {"move", 1}, {"attack", 4}, {"attacked", 5}, {"turnToRight", 6}, {"turnToLeft", 7}}));

    // hit_mc is one instance for the whole loop, through every frame that places it.
    auto hit = mc->getChildByName("hit_mc");
    ASSERT_TRUE(hit);
    std::set<int> seen;
    // Nine steps on a seven-frame loop go past the end and round again, so the check also covers
    // the jump from the last frame to the first, where a new hit_mc could otherwise appear.
    for (int i = 0; i < 9; ++i) {
        frames(1);
        seen.insert(mc->currentFrame());
        EXPECT_EQ(mc->getChildByName("hit_mc"), hit);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(hit->x(), 2);

    // The clip is held on "attack" so that the picture is taken with the body stretched by 1.2 and
    // doesn't depend on how many frames ran before.
    mc->gotoAndStop("attack");
    EXPECT_EQ(mc->currentFrame(), 4);
    // The background is opaque black, so a pixel that nothing covers reads 0xFF000000.
    rt::BitmapData shot(200, 120, false, 0xFF000000);
    rt::drawInto(shot, *rt::Stage::instance());
    shot.writePng(KP_BINARY_DIR "/tests/assets-role.png");
    // The body (scaled 1.2 on "attack") from (120, 60), the blue mouth at (122, 68).
    EXPECT_EQ(shot.getPixel32(121, 61), 0xFFFF0000u);
    // The blue shape lies within the red body, so reading blue here also shows that hit_mc is
    // drawn above it. It covers 122 to 127 across and 68 to 73 down.
    EXPECT_EQ(shot.getPixel32(124, 70), 0xFF0000FFu);
    // The body spans 120 to 167: 40 * 1.2 = 48 pixels. So 166 is still red, and 169 in the next
    // check is already background.
    EXPECT_EQ(shot.getPixel32(120 + 46, 65), 0xFFFF0000u);  // 48 px wide on this frame
    EXPECT_EQ(shot.getPixel32(120 + 49, 65), 0xFF000000u);
    EXPECT_EQ(shot.getPixel32(119, 59), 0xFF000000u);
}

TEST_F(AssetTest, FrameActionsOfAnExplanationMovie) {
    // pass0: the fish shown on frame 1, the player's fish bites from frame 3, the fish hidden on 4,
    // an event on 5, and a one-shot clip that takes itself away at its end.
    putLibrary("pic/pass/pass0.kpa", R"({"format":1,"symbols":[
      {"name":"Dot","type":"svg","file":"d.svg"},
      {"name":"User_mc","type":"clip","children":[{"name":"d","symbol":"Dot"}],
       "frames":[{"label":"move","place":[{"child":"d"}]},{"place":[{"child":"d"}],"actions":[{"do":"stop"}]},
                 {"label":"attack","place":[{"child":"d"}]},{"place":[{"child":"d"}],"actions":[{"do":"stop"}]}]},
      {"name":"Bomb_mc","type":"clip","frames":[{},{"actions":[{"do":"stopAndRemove"}]}]}],
      "root":{"children":[{"name":"monster_mc","symbol":"Dot"},{"name":"user_mc","symbol":"User_mc"},
                          {"name":"bomb_mc","symbol":"Bomb_mc"}],
        "frames":[
          {"place":[{"child":0},{"child":1},{"child":2}],"actions":[{"do":"show","child":"monster_mc"},{"do":"mouseOff"}]},
          {"place":[{"child":0},{"child":1},{"child":2}]},
          {"place":[{"child":0},{"child":1},{"child":2}],"actions":[{"do":"childGotoAndPlay","child":"user_mc","label":"attack"}]},
          {"place":[{"child":0},{"child":1},{"child":2}],"actions":[{"do":"hide","child":"monster_mc"}]},
          {"place":[{"child":0},{"child":1},{"child":2}],"actions":[{"do":"dispatch","event":"pass0End","bubbles":true}]}]}})",
               {{"d.svg", svgRect(4, 4, "#00ff00")}});
    auto holder = std::make_shared<rt::Sprite>();
    auto l = std::make_shared<rt::Loader>();
    // The movie sits in the loader and the loader in the holder. The listener goes on the holder,
    // so it hears "pass0End" only if the event bubbles up through both.
    holder->addChild(l);
    rt::Stage::instance()->addChild(holder);
    int heard = 0;
    holder->addEventListener("pass0End", nullptr, &heard, [&](rt::Event&) { ++heard; });
    ASSERT_EQ(loadAll(l, "pic/pass/pass0").events.back(), "complete");
    auto movie = l->contentAs<rt::MovieClip>();
    auto monster = movie->getChildByName("monster_mc");
    auto user = movie->getChildByNameAs<rt::MovieClip>("user_mc");
    // The actions of frame 1 have already run by the time the load is complete, without a further
    // frame: the mouse is off and the monster is shown.
    EXPECT_FALSE(movie->mouseEnabled());
    EXPECT_TRUE(monster->visible());
    EXPECT_TRUE(movie->getChildByName("bomb_mc"));
    // From here a call to frames(1) moves the movie and its playing children on by one frame, so
    // the checks below depend on the exact number of calls.
    frames(1);  // frame 2: the user's clip stops, the bomb leaves
    EXPECT_EQ(user->currentFrame(), 2);
    EXPECT_FALSE(user->isPlaying());
    EXPECT_FALSE(movie->getChildByName("bomb_mc"));
    // The movie's third frame sends the user's clip, stopped on its frame 2, to "attack", which is
    // that clip's frame 3.
    frames(1);  // frame 3
    EXPECT_EQ(user->currentFrameLabel(), "attack");
    frames(1);  // frame 4
    EXPECT_FALSE(monster->visible());
    // Checked just before frame 5, so an event sent too early would be noticed.
    EXPECT_EQ(heard, 0);
    frames(1);  // frame 5
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(movie->isPlaying());
    // The movie has five frames and no stop action, so it loops. The "show" on frame 1 runs again
    // and undoes the "hide" of frame 4.
    frames(1);  // back to frame 1, where the fish is shown again
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_TRUE(monster->visible());
}

TEST_F(AssetTest, PicturesShowAsBitmapsPngAndJpeg) {
    put("pic/monsterHead/boss1.png", pictureOf(30, 20, 0x80FF0000));
    put("pic/pass/pass1.jpg", pictureOf(16, 8, 0xFF00FF00, true));
    // The tuple takes the path literals as const char*, so both entries have the same type and can
    // stand in one braced list although the strings differ in length.
    for (auto [path, w, h, argb] : {std::tuple{"pic/monsterHead/boss1.png", 30, 20, 0x80FF0000u},
                                    std::tuple{"pic/pass/pass1.jpg", 16, 8, 0xFF00FF00u}}) {
        SCOPED_TRACE(path);
        auto l = std::make_shared<rt::Loader>();
        auto ev = loadAll(l, path, rt::SymbolSpace::Shared);
        ASSERT_EQ(ev.events.back(), "complete");
        // Searching backwards from position 0 can match at the very start only, so this is a
        // "starts with" test.
        EXPECT_EQ(ev.events.front().rfind("progress", 0), 0u);
        auto bmp = l->contentAs<rt::Bitmap>();
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->bitmapData()->width(), w);
        EXPECT_EQ(bmp->bitmapData()->height(), h);
        // The centre is read, away from the edges: (15, 10) for the PNG and (8, 4) for the JPEG.
        uint32_t got = bmp->bitmapData()->getPixel32(w / 2, h / 2);
        // The four channels, alpha first, are compared one by one with a slack of 3, because JPEG
        // is lossy. A green of 252 still passes for 255, where comparing whole pixels would fail.
        for (int shift : {24, 16, 8, 0}) EXPECT_NEAR(int((got >> shift) & 0xFF), int((argb >> shift) & 0xFF), 3);
        EXPECT_FALSE(l->library());
        EXPECT_TRUE(rt::Symbols::libraries().empty());  // a picture registers nothing
    }
    // The log echo is off while an error is expected, so the output of a passing run stays quiet.
    rt::setLogEcho(false);
    put("pic/pass/broken.png", "not a png at all");
    auto l = std::make_shared<rt::Loader>();
    auto ev = loadAll(l, "pic/pass/broken.png");
    // Only the beginning of the message is compared, so more detail may follow it. The failure
    // arrives as an event and the loader goes through the same frames as a good load.
    EXPECT_EQ(ev.events.back().rfind("ioError cannot load pic/pass/broken.png: not a picture", 0), 0u) << ev.events.back();
    rt::setLogEcho(true);
}

TEST_F(AssetTest, PathsOutsideTheApplicationFolderAreRefused) {
    rt::setLogEcho(false);
    // A real picture is put at the first path tried, so its refusal can't be mistaken for a file
    // that isn't there. The three paths climb out directly, start from the root, and climb out
    // after entering a folder.
    put("../outside.png", pictureOf(2, 2, 0xFFFFFFFF));
    for (const char* path : {"../outside.png", "/etc/hostname.png", "pic/../../outside"}) {
        SCOPED_TRACE(path);
        auto l = std::make_shared<rt::Loader>();
        auto w = loadAll(l, path);
        ASSERT_TRUE(w.done());
        // The reason is matched too, since any other load error would also leave the loader empty.
        EXPECT_NE(w.events.back().find("not a game path"), std::string::npos) << w.events.back();
        EXPECT_TRUE(l->empty());
    }
    rt::setLogEcho(true);
}

TEST_F(LoaderTest, ANewLoadReplacesTheContentWhenItCompletes) {
    put("pic/a.png", pictureOf(3, 3, 0xFFFFFFFF));
    auto l = std::make_shared<rt::Loader>();
    loadAll(l, "monster/fish1");
    // Holding a pointer to the old content keeps it alive after it is replaced, so its parent can
    // still be asked for at the end.
    auto first = l->content();
    ASSERT_TRUE(first);
    Watch w;
    // Attached after the first load has finished, so that load's events can't end the waiting loop
    // below.
    w.attach(*l);
    l->load("pic/a.png");
    frames(1);
    EXPECT_EQ(l->content(), first);  // kept until the new one is in
    for (int i = 0; i < 5 && !w.done(); ++i) frames(1);
    EXPECT_TRUE(l->contentAs<rt::Bitmap>());
    // The old content is taken out when the new one goes in: one child remains, and the clip held
    // in `first` has no parent.
    EXPECT_EQ(l->numChildren(), 1);
    EXPECT_FALSE(first->parent());
}

TEST_F(LoaderTest, UnloadCloseAndCancel) {
    auto l = std::make_shared<rt::Loader>();
    rt::Stage::instance()->addChild(l);
    loadAll(l, "monster/fish1");
    // The inner clip is held across the unload, so it can be seen that it was stopped and not
    // merely taken off the stage.
    auto mc = l->contentAs<rt::MovieClip>()->getChildByNameAs<rt::MovieClip>("mc");
    l->unloadAndStop();
    EXPECT_TRUE(l->empty());
    EXPECT_EQ(l->numChildren(), 0);
    EXPECT_FALSE(mc->isPlaying());

    // A load cut short sends cancel on a later frame and never completes.
    Watch w;
    w.attach(*l);
    l->load("monster/fish1");
    l->close();
    EXPECT_TRUE(w.events.empty());
    // More frames than the cancel alone should need, which gives a leftover progress or completion
    // the time to show up in the exact comparison below.
    frames(5);
    EXPECT_EQ(w.events, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(l->empty());

    // A new load over a running one: the first is cancelled, the second completes.
    w.events.clear();
    l->load("monster/fish1");
    // No frame runs between the two calls, so the first load is still under way when the second
    // replaces it. The same path is used for both, so a running load is not simply carried on.
    l->load("monster/fish1");
    for (int i = 0; i < 10 && !w.done(); ++i) frames(1);
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "cancel"), 1);
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "complete"), 1);

    // A loader dropped in the middle of a load is simply gone.
    auto gone = std::make_shared<rt::Loader>();
    gone->load("monster/fish1");
    // The test's pointer to the loader goes while its load is pending. The frames that follow have
    // no expectation: the test passes if work left over from that load doesn't touch the loader
    // that is gone.
    gone.reset();
    frames(5);
}

TEST_F(LoaderTest, ATintedMaskedLoaderDrawsItsContentThroughBoth) {
    put("pic/w.png", pictureOf(40, 40, 0xFFFFFFFF));
    auto l = std::make_shared<rt::Loader>();
    auto mask = std::make_shared<rt::Sprite>();
    mask->graphics().beginFill(0);
    // The mask covers the left half of the 40-pixel picture, so x = 10 is inside it and x = 30
    // outside.
    mask->graphics().drawRect(0, 0, 20, 40);
    rt::Stage::instance()->addChild(l);
    rt::Stage::instance()->addChild(mask);
    loadAll(l, "pic/w.png");
    l->setTint(0x000000, 0.6);
    l->setMask(mask);
    // The blue background has no red in it. The red channel read at (10, 20) therefore comes from
    // the picture alone, and a pixel cut off by the mask reads plain blue.
    rt::BitmapData shot(40, 40, false, 0xFF0000FF);
    rt::drawInto(shot, *rt::Stage::instance());
    uint32_t inside = shot.getPixel32(10, 20);
    // White moved 60% of the way to black leaves 255 * (1 - 0.6) = 102.
    EXPECT_NEAR(int((inside >> 16) & 0xFF), 102, 2);  // white at 60% toward black
    EXPECT_EQ(shot.getPixel32(30, 20), 0xFF0000FFu);   // masked away
}

TEST_F(AssetTest, VectorArtIsKeptAsTextUntilDrawnAndAnUncachedDrawKeepsNothing) {
    putLibrary("art.kpa", R"({"format":1,"symbols":[{"name":"Fin","type":"svg","file":"f.svg"}]})",
               {{"f.svg", svgRect(10, 10, "#ff0000")}});
    auto l = std::make_shared<rt::Loader>();
    loadAll(l, "art", rt::SymbolSpace::Shared);
    auto a = std::dynamic_pointer_cast<rt::VectorArt>(rt::Symbols::make("Fin"));
    ASSERT_TRUE(a);
    // A reference into the art that `a` holds, so `a` has to stay alive for as long as it is used.
    const rt::SvgArt& art = *a->art();
    EXPECT_FALSE(art.parsed());
    // The size is known without a parsed tree; the check after the uncached draw finds the art
    // still unparsed.
    EXPECT_EQ(a->contentBounds().width, 10);

    rt::BitmapData once(20, 20, true, 0);
    rt::drawIntoUncached(once, *a, rt::Matrix{2, 0, 0, 2, 0, 0});
    // The art is 10 wide, so (15, 15) is covered only because the matrix doubles it to 20.
    EXPECT_EQ(once.getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(art.keptRasters(), 0u);
    EXPECT_FALSE(art.parsed());

    rt::BitmapData kept(20, 20, true, 0);
    // The same draw at the same scale, but through the keeping path: now one raster and the parsed
    // tree stay behind.
    rt::drawInto(kept, *a, rt::Matrix{2, 0, 0, 2, 0, 0});
    EXPECT_EQ(art.keptRasters(), 1u);
    EXPECT_TRUE(art.parsed());
    // A raster kept already serves an uncached draw as it is.
    uint64_t made = art.rasterCount();
    rt::drawIntoUncached(once, *a, rt::Matrix{2, 0, 0, 2, 0, 0});
    // rasterCount() counts the rasters made so far, unlike keptRasters(), which counts those held
    // now. An unchanged value means that the kept raster was used again.
    EXPECT_EQ(art.rasterCount(), made);
    EXPECT_TRUE(rt::rastersKept());
}

TEST_F(AssetTest, VectorArtNotDrawnForAWhileLetsItsRastersAndTreeGo) {
    // Time moves only when the test advances this clock, so the long idle time takes no real
    // waiting.
    auto clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    // The clock is shared by the whole process. Resetting it in a destructor takes the manual one
    // out again on whatever way the test ends.
    struct Restore {
        ~Restore() { rt::setClock(nullptr); }
    } restore;
    // Two symbols use the same file, yet their art is kept apart: below, one still holds its
    // raster while the other has let its own go.
    putLibrary("art.kpa", R"({"format":1,"symbols":[{"name":"Fin","type":"svg","file":"f.svg"},
                                                   {"name":"Fan","type":"svg","file":"f.svg"}]})",
               {{"f.svg", svgRect(10, 10, "#ff0000")}});
    auto l = std::make_shared<rt::Loader>();
    loadAll(l, "art", rt::SymbolSpace::Shared);
    auto shown = rt::Symbols::make("Fin"), kept = rt::Symbols::make("Fan");
    const rt::SvgArt& shownArt = *std::dynamic_pointer_cast<rt::VectorArt>(shown)->art();
    const rt::SvgArt& keptArt = *std::dynamic_pointer_cast<rt::VectorArt>(kept)->art();
    rt::drawTree(*shown, rt::Matrix{3, 0, 0, 3, 0, 0});
    rt::drawTree(*kept, rt::Matrix{3, 0, 0, 3, 0, 0});
    // Taken after the first draw, so a raster made again during the loop would raise the count
    // above it.
    const uint64_t made = shownArt.rasterCount();
    // One is drawn every frame, the other is held and not drawn.
    for (int64_t ms = 0; ms <= rt::SvgArt::UNUSED_MS + 1000; ms += 100) {
        // The steps add up to more than UNUSED_MS, but the shown art is drawn again after each 100
        // ms and so never reaches the limit. The other one is idle for the whole stretch.
        clock->advance(100);
        rt::drawTree(*shown, rt::Matrix{3, 0, 0, 3, 0, 0});
    }
    // The count hasn't moved, so the raster was kept all along and not dropped and remade.
    EXPECT_EQ(shownArt.rasterCount(), made);
    EXPECT_EQ(shownArt.keptRasters(), 1u);
    EXPECT_EQ(keptArt.keptRasters(), 0u);
    EXPECT_FALSE(keptArt.parsed());

    rt::BitmapData shot(30, 30, true, 0);
    rt::drawInto(shot, *kept, rt::Matrix{3, 0, 0, 3, 0, 0});  // shown again: made again
    EXPECT_EQ(shot.getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(keptArt.keptRasters(), 1u);
}

TEST_F(AssetTest, VectorArtIsRasterisedOncePerScaleAndShared) {
    putLibrary("art.kpa", R"({"format":1,"symbols":[{"name":"Fin","type":"svg","file":"f.svg"}]})",
               {{"f.svg", svgRect(10, 10, "#ff0000")}});
    auto l = std::make_shared<rt::Loader>();
    loadAll(l, "art", rt::SymbolSpace::Shared);
    auto a = std::dynamic_pointer_cast<rt::VectorArt>(rt::Symbols::make("Fin"));
    auto b = std::dynamic_pointer_cast<rt::VectorArt>(rt::Symbols::make("Fin"));
    ASSERT_TRUE(a && b);
    const rt::SvgArt& art = *a->art();
    uint64_t before = art.rasterCount();  // a hit test may have made the scale-1 raster
    rt::drawTree(*a);
    rt::drawTree(*b);
    rt::drawTree(*a, rt::Matrix{1.004, 0, 0, 1.004, 0, 0});  // within the same 1% step
    // Three draws by two instances add at most one raster. The bound is loose on purpose: the
    // scale-1 raster may already be there, in which case none is added.
    EXPECT_LE(art.rasterCount() - before, 1u);
    uint64_t atOne = art.rasterCount();
    auto list = rt::drawTree(*b, rt::Matrix{3, 0, 0, 3, 0, 0});
    // Scale 3 is new, so exactly one raster is added. It is made by `b`, and the same draw by `a`
    // below adds none, which shows that the two share their rasters.
    EXPECT_EQ(art.rasterCount(), atOne + 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].bitmap->width(), 30);  // drawn sharp at the shown scale
    rt::drawTree(*a, rt::Matrix{3, 0, 0, 3, 0, 0});
    EXPECT_EQ(art.rasterCount(), atOne + 1);

    // A huge zoom stays within a raster's size and is stretched the rest of the way.
    auto huge = rt::drawTree(*a, rt::Matrix{1e6, 0, 0, 1e6, 0, 0});
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_LE(huge[0].bitmap->width(), 4096);
    // The bitmap's width times the scale left in the transform must still give the full size, 10 *
    // 1e6 = 1e7. A raster 4096 wide, for instance, would be stretched about 2441 times.
    EXPECT_NEAR(huge[0].transform.a * huge[0].bitmap->width(), 1e7, 1e3);
}

}  // namespace
}  // namespace kpt

namespace kpt {
namespace {

TEST_F(AssetTest, APanelOfTextVectorArtAndAPictureDrawsAsWritten) {
    putLibrary("uiSkin.kpa", R"({"format":1,"symbols":[
      {"name":"Panel","type":"svg","file":"panel.svg"},
      {"name":"coinIcon","type":"bitmap","file":"coin.png"},
      {"name":"Title_txt","type":"text","text":"开始游戏","size":28,"color":"#FFEE00","bold":true,
       "align":"center","width":180,"height":40}],
      "root":{"children":[{"name":"bg","symbol":"Panel"},{"name":"coin","symbol":"coinIcon"},
                          {"name":"title_txt","symbol":"Title_txt"}],
        "frames":[{"place":[{"child":"bg","x":10,"y":10},{"child":"coin","x":150,"y":80},
                            {"child":"title_txt","x":20,"y":20}]}]}})",
               {{"panel.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='120'>"
                              "<rect x='2' y='2' width='196' height='116' rx='18' fill='#1a5fa0' stroke='#ffffff' "
                              "stroke-width='4'/></svg>"},
                {"coin.png", pictureOf(24, 24, 0xFFFFAA00)}});
    auto l = std::make_shared<rt::Loader>();
    rt::Stage::instance()->addChild(l);
    ASSERT_EQ(loadAll(l, "uiSkin", rt::SymbolSpace::Shared).events.back(), "complete");
    l->setScale(2);  // vector art and text are drawn sharp at the shown scale
    rt::BitmapData shot(440, 280, false, 0xFF000000);
    rt::drawInto(shot, *rt::Stage::instance());
    shot.writePng(KP_BINARY_DIR "/tests/assets-panel.png");
    // Points are halved to get back to the panel's own layout: (200, 200) is (100, 100), below the
    // title's box and left of the coin, which begins at 150.
    EXPECT_EQ(shot.getPixel32(200, 200), 0xFF1A5FA0u);  // the panel's fill
    // (25, 120) is 2.5 across in the panel, after halving and taking off its x of 10. The edge
    // runs from 0 to 4 there, being 4 wide and centred on 2.
    EXPECT_EQ(shot.getPixel32(25, 120), 0xFFFFFFFFu);   // its white edge, 8 px wide at scale 2
    // (320, 180) halves to (160, 90), which is 10 pixels into the 24-pixel coin both ways.
    EXPECT_EQ(shot.getPixel32(320, 180), 0xFFFFAA00u);  // the coin
    // The area scanned is the title's box at scale 2: 20 to 200 across and 20 to 60 down become 40
    // to 400 and 40 to 120. Only pixels of the exact text colour count, so blended glyph edges are
    // left out, and a minimum is asked for because the shapes depend on the font.
    int yellow = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 40; x < 400; ++x)
            if (shot.getPixel32(x, y) == 0xFFFFEE00u) ++yellow;
    EXPECT_GT(yellow, 500);  // the title's strokes
}

}  // namespace
}  // namespace kpt

namespace kpt {
namespace {

TEST(VectorArtHits, ThePointerHitsTheDrawnShapeNotItsBox) {
    std::string error;
    // The offset of -20 both ways moves the circle's centre from (20, 20) to (0, 0), so the points
    // below are distances from the centre of a circle of radius 20. The art is parsed straight
    // from a string, so no fixture or loader is needed.
    auto circle = rt::SvgArt::parse("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                                    "<circle cx='20' cy='20' r='20' fill='#f00'/></svg>",
                                    {-20, -20}, error);
    // The parse gives its reason through `error`, which is printed here, and the test stops before
    // an empty result could be used.
    ASSERT_TRUE(circle) << error;
    rt::VectorArt art(circle);
    EXPECT_TRUE(art.hitTestContent({0, 0}));
    EXPECT_TRUE(art.hitTestContent({-15, 0}));
    // (-19, -19) is about 26.9 from the centre, beyond the radius of 20, though it is inside the
    // box that starts at -20.
    EXPECT_FALSE(art.hitTestContent({-19, -19}));  // inside the box, outside the circle
    EXPECT_FALSE(art.hitTestContent({25, 0}));
    EXPECT_EQ(art.contentBounds().x, -20);
}

}  // namespace
}  // namespace kpt

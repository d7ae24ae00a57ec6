// The boss-call warning on the manual clock: its frame counts, pausing, the sheet cache, clearing, the
// copy of one frame onto the canvas; the frame lists made with the pack's sheets, against those sheets;
// and the seven warnings in their banner (screens/callmovie-warnings.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/PackLibrary.h"
#include "core/ai/CallMovieTip.h"
#include "core/manager/FrameManager.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/device/Folders.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

namespace {

// The tip with its sheets counted, and optionally a list of the test's own.
struct CountedTip : CallMovieTip {
    // Goes up on each call of makeSourceBD, so a test can tell a sheet taken from the tip's cache
    // from one made anew. It is mutable because makeSourceBD is const.
    mutable int sheetsMade = 0;
    const CallAssetData* ownList = nullptr;
    rt::BitmapDataPtr ownSheet;

    // While ownList is set it answers for every type, so the type passed to showMovie no longer
    // matters. makeSourceBD asks through this method too, which keeps the painted sheet and the
    // frame list in step.
    const CallAssetData* callAssetData(int type) const override {
        return ownList ? ownList : CallMovieTip::callAssetData(type);
    }
    rt::BitmapDataPtr makeSourceBD(int type) const override {
        ++sheetsMade;
        // A copy is handed out, so whatever the tip does with its sheet, ownSheet keeps the pixels
        // that the test compares with afterwards.
        if (ownSheet) return ownSheet->clone();
        // Each frame's rectangle filled with its own colour (index + 1 in the blue channel).
        const CallAssetData* list = callAssetData(type);
        auto sheet = std::make_shared<rt::BitmapData>(list->meta.size.w, list->meta.size.h, true, 0);
        for (size_t i = 0; i < list->frames.size(); ++i) {
            const auto& f = list->frames[i].frame;
            // Index 4 is painted 0xFF000005. The + 1 keeps index 0 from being plain black, and the
            // full alpha sets every frame apart from the transparent ground.
            sheet->fillRect({double(f.x), double(f.y), double(f.w), double(f.h)}, 0xFF000000u | uint32_t(i + 1));
        }
        return sheet;
    }
};

// Counts the COMPLETE events and notes the display frame on which the latest one came.
// frameCounter must point at a live counter before the first event, since onComplete reads through
// it unchecked; SetUp points it at the fixture's displayFrames.
struct Completions : rt::Object {
    int count = 0;
    int64_t atFrame = 0;
    int64_t* frameCounter = nullptr;
    void onComplete(rt::Event&) {
        ++count;
        atFrame = *frameCounter;
    }
};

// Drives one CountedTip by hand: nothing moves unless a test calls frames(). displayFrames runs on
// through a whole test, so a test that measures a duration takes its value before showMovie and
// subtracts.
struct CallMovieTipTest : testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<CountedTip> tip;
    std::shared_ptr<Completions> done = std::make_shared<Completions>();
    int64_t displayFrames = 0;

    void SetUp() override {
        rt::setClock(clock);
        rt::Stage::reset();
        rt::Tween::resetForTests();
        rt::Later::resetForTests();
        FrameManager::resetForTests();
        done->frameCounter = &displayFrames;
        tip = std::make_shared<CountedTip>();
        tip->addEventListener(rt::Event::COMPLETE, done.get(), &Completions::onComplete);
    }
    // The tip goes first, while the stage and the clock it ran on are still in place. Symbols are
    // reset as well, because two of the tests register pack libraries that the next test must not
    // find.
    void TearDown() override {
        tip.reset();
        FrameManager::resetForTests();
        rt::Symbols::resetForTests();
        rt::Tween::resetForTests();
        rt::Stage::reset();
        rt::setClock(nullptr);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->stepFrame();
            // Counted before the hooks run, so a completion raised inside runFrame is noted with
            // the number of the frame that raised it.
            ++displayFrames;
            rt::FrameHooks::runFrame();
        }
    }
    // The frame index shown, read from the stand-in sheet's colours (-1: nothing drawn there).
    int shownFrame(int type) const {
        // Each frame is looked for at the top left corner of its own place on the canvas, and its
        // colour belongs to one index only, so one pixel decides. The lists come from the static
        // bossCallAssetData, so this does not serve a test that sets ownList, and the tip must
        // have a canvas.
        const auto& f = CallMovieTip::bossCallAssetData(type)->frames;
        for (size_t i = 0; i < f.size(); ++i) {
            uint32_t p = tip->bitmapData()->getPixel32(f[i].spriteSourceSize.x, f[i].spriteSourceSize.y);
            if (p == (0xFF000000u | uint32_t(i + 1))) return int(i);
        }
        return -1;
    }
};

TEST_F(CallMovieTipTest, EachTypeCompletesOnItsFrameAndRunsOnWhileTheGameClockStands) {
    struct Case {
        int type, frames, completesOn;
    };
    // A showing is three plays, each of the list's frames plus one extra tick, and one closing
    // tick: 3 x (frames + 1) + 1. Type 1 has 14 frames, so 3 x 15 + 1 = 46; type 7 has 11, so 3 x
    // 12 + 1 = 37.
    const Case cases[] = {{1, 14, 46}, {2, 20, 64}, {3, 17, 55}, {4, 15, 49}, {5, 21, 67}, {6, 19, 61}, {7, 11, 37}};
    FrameManager::start();
    FrameManager::stop();  // display frames drive it, not the game clock
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        done->count = 0;
        int64_t started = displayFrames;
        tip->showMovie(c.type);
        EXPECT_EQ(int(tip->curCallAssetArray.size()), c.frames);
        ASSERT_TRUE(tip->bitmapData());
        EXPECT_EQ(tip->bitmapData()->width(), 330);
        EXPECT_EQ(tip->bitmapData()->height(), 250);
        // The first tick draws index 0, so after as many ticks as there are frames the last index
        // is on show.
        frames(c.frames);
        EXPECT_EQ(shownFrame(c.type), c.frames - 1);
        frames(1);  // the extra tick of a play: the last frame stays
        EXPECT_EQ(shownFrame(c.type), c.frames - 1);
        EXPECT_EQ(tip->curPlayTimes, 1);
        frames(1);
        EXPECT_EQ(shownFrame(c.type), 0);
        // With the ticks already run this goes well past the completion, so a second COMPLETE or a
        // showing that began again by itself would be seen.
        frames(c.completesOn + 5);
        EXPECT_EQ(done->count, 1);
        EXPECT_EQ(done->atFrame - started, c.completesOn);
        EXPECT_FALSE(tip->bitmapData());  // nothing shown until the next showMovie
        EXPECT_FALSE(tip->hasEventListener(rt::Event::ENTER_FRAME));
    }
    EXPECT_EQ(FrameManager::enterFrameTimes(), 0);  // not one game frame ran
}

TEST_F(CallMovieTipTest, StopAfterTheFifthFrameAndPlayGoOnWithTheSixthAndTheSamePlayCount) {
    tip->showMovie(1);
    frames(15 + 5);  // one play of 14 frames and its extra tick, then five frames of the second
    ASSERT_EQ(tip->curPlayTimes, 1);
    ASSERT_EQ(shownFrame(1), 4);
    tip->stop();
    frames(40);
    EXPECT_EQ(shownFrame(1), 4);
    // curArrayIndex is the frame to be drawn next, one ahead of the index shown, which is why play
    // goes on with index 5 and repeats nothing.
    EXPECT_EQ(tip->curArrayIndex, 5);
    EXPECT_EQ(tip->curPlayTimes, 1);
    EXPECT_EQ(done->count, 0);
    tip->play();
    frames(1);
    EXPECT_EQ(shownFrame(1), 5);
    EXPECT_EQ(tip->curPlayTimes, 1);
    // 21 ticks have run, 20 before the stop and one after play. These 24 bring the total to 45,
    // one short of completion; the 40 frames spent stopped do not count.
    frames(46 - 21 - 1);
    EXPECT_EQ(done->count, 0);
    frames(1);  // 46 ticks of running in all
    EXPECT_EQ(done->count, 1);
}

TEST_F(CallMovieTipTest, ASheetIsMadeOnceAndAgainAfterClear) {
    tip->showMovie(3);
    tip->showMovie(3);
    tip->showMovie(5);
    // Type 3 was asked for twice and type 5 once, so two sheets were made. Going back to type 3
    // later takes the cached one, even though another type was shown in between.
    EXPECT_EQ(tip->sheetsMade, 2);
    frames(30);
    tip->showMovie(3);
    EXPECT_EQ(tip->sheetsMade, 2);
    frames(1);
    EXPECT_EQ(shownFrame(3), 0);
    tip->stop();
    // clear drops the cached sheets together with the canvas, so the next showMovie of the same
    // type has to make its sheet again.
    tip->clear();
    EXPECT_FALSE(tip->bitmapData());
    tip->showMovie(3);
    EXPECT_EQ(tip->sheetsMade, 3);
    frames(1);
    EXPECT_EQ(shownFrame(3), 0);
}

TEST_F(CallMovieTipTest, WithoutACanvasNothingMovesAndNoCompletionComes) {
    tip->showMovie(7);
    frames(3);
    tip->clear();  // the handler is still on
    frames(100);
    // Three ticks had moved the index to 3 before clear. Without a canvas a tick neither draws nor
    // advances, so a hundred more leave it there, and play alone brings no canvas back; only
    // showMovie does.
    EXPECT_EQ(tip->curArrayIndex, 3);
    EXPECT_EQ(tip->curPlayTimes, 0);
    EXPECT_EQ(done->count, 0);
    EXPECT_FALSE(tip->bitmapData());
    tip->play();
    frames(100);
    EXPECT_EQ(done->count, 0);
    // A new showing starts over and completes.
    tip->showMovie(7);
    frames(37);
    EXPECT_EQ(done->count, 1);
}

TEST_F(CallMovieTipTest, AFrameCopiesItsRectangleToItsOffsetAndLeavesTheRestClear) {
    static constexpr CallAssetFrame twoFrames[] = {
        {"TwoList0001.png", {10, 4, 5, 3}, false, true, {300, 240, 5, 3}, {330, 250}},
        {"TwoList0002.png", {0, 0, 2, 2}, false, true, {0, 0, 2, 2}, {330, 250}},
    };
    const CallAssetData two{twoFrames, {"test", "1.0", "asset.png", "RGBA5555", {20, 10}, "1", ""}};
    tip->ownList = &two;
    tip->ownSheet = std::make_shared<rt::BitmapData>(20, 10, true, 0);
    // Red holds x, green holds y, and the fixed blue keeps every pixel from being zero. Sheet
    // pixel (10, 4) has an even sum and becomes 0x800A0440, so a shift by one pixel or a changed
    // alpha shows up in the comparison.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)  // every pixel its own, half of them half transparent
            tip->ownSheet->setPixel32(x, y, ((x + y) % 2 ? 0xFF000000u : 0x80000000u) | uint32_t(x << 16 | y << 8 | 0x40));
    auto expectShown = [&](const CallAssetFrame& f) {
        const auto& canvas = *tip->bitmapData();
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 330; ++x) {
                // Takes a canvas point back to the sheet. For the first frame, canvas (302, 241)
                // gives sx 2 and sy 1, which is sheet pixel (12, 5). Points outside the rectangle
                // must be fully zero.
                int sx = x - f.spriteSourceSize.x, sy = y - f.spriteSourceSize.y;
                bool inside = sx >= 0 && sy >= 0 && sx < f.frame.w && sy < f.frame.h;
                uint32_t want = inside ? tip->ownSheet->getPixel32(f.frame.x + sx, f.frame.y + sy) : 0;
                ASSERT_EQ(canvas.getPixel32(x, y), want) << f.filename << " at " << x << "," << y;
            }
    };
    tip->showMovie(2);
    frames(1);
    expectShown(twoFrames[0]);
    frames(1);
    // The first frame lay at (300, 240), outside this one's rectangle, so this also fails if the
    // canvas is not cleared between frames.
    expectShown(twoFrames[1]);
    frames(1);
    expectShown(twoFrames[1]);
    frames(1);
    expectShown(twoFrames[0]);
    frames(5);
    EXPECT_EQ(done->count, 0);
    frames(1);  // 3 x (2 + 1) + 1
    EXPECT_EQ(done->count, 1);
}

TEST_F(CallMovieTipTest, AnUnknownTypeLogsAndStillCompletes) {
    tip->showMovie(0);
    EXPECT_TRUE(tip->curCallAssetArray.empty());
    // With no frames a play is just its extra tick, so 3 x (0 + 1) + 1 = 4. A caller waiting for
    // COMPLETE is therefore not left hanging by a type without a list.
    frames(4);
    EXPECT_EQ(done->count, 1);
}

// The lists the pack's generator made with the sheets of the build's bossCallAsset.kpa.
void loadShared(const std::string& name) { ASSERT_TRUE(registerPackLibrary(name)); }

TEST_F(CallMovieTipTest, TheListsHoldTheirFramesAndDescribeTheirSheets) {
    struct Case {
        int type;
        std::string name;
        int last;
        std::set<int> skipped;
    };
    // last is the highest number in the file names and skipped holds the numbers that do not
    // occur, so the length is the difference: BombList has 16 - 2 = 14 frames and MonsterList 24 -
    // 9 = 15, as in the timing cases.
    const Case cases[] = {{1, "BombList", 16, {13, 15}},
                          {2, "ArrowList", 20, {}},
                          {3, "FishKingList", 17, {}},
                          {4, "MonsterList", 24, {2, 8, 13, 15, 17, 18, 19, 21, 23}},
                          {5, "medusaList", 21, {}},
                          {6, "swordfishList", 19, {}},
                          {7, "IceList", 11, {}}};
    loadShared("bossCallAsset");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CallAssetData& list = *CallMovieTip::bossCallAssetData(c.type);
        std::vector<std::string> names;
        for (int k = 1; k <= c.last; ++k) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%04d", k);
            // Names close up over the gaps: after BombList0012.png at index 11 comes
            // BombList0014.png at index 12.
            if (!c.skipped.count(k)) names.push_back(c.name + digits + ".png");
        }
        // An ASSERT, because the loop below indexes list.frames by the positions of names.
        ASSERT_EQ(list.frames.size(), names.size());
        EXPECT_EQ(list.meta.version, "1.0");
        EXPECT_EQ(list.meta.image, "asset.png");
        EXPECT_EQ(list.meta.format, "RGBA5555");
        EXPECT_EQ(list.meta.scale, "1");
        EXPECT_FALSE(list.meta.app.empty());
        EXPECT_FALSE(list.meta.smartupdate.empty());

        auto sheet = rt::Symbols::bitmapData("bossThinkBD" + std::to_string(c.type));  // by its plain name
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->width(), list.meta.size.w);
        EXPECT_EQ(sheet->height(), list.meta.size.h);
        for (size_t i = 0; i < names.size(); ++i) {
            const CallAssetFrame& f = list.frames[i];
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(f.filename, names[i]);
            EXPECT_FALSE(f.rotated);
            EXPECT_TRUE(f.trimmed);
            EXPECT_EQ(f.sourceSize.w, 330);
            EXPECT_EQ(f.sourceSize.h, 250);
            EXPECT_EQ(f.spriteSourceSize.w, f.frame.w);
            EXPECT_EQ(f.spriteSourceSize.h, f.frame.h);
            EXPECT_TRUE(f.frame.w > 0 && f.frame.h > 0);
            EXPECT_TRUE(f.frame.x >= 0 && f.frame.y >= 0 && f.frame.x + f.frame.w <= sheet->width() &&
                        f.frame.y + f.frame.h <= sheet->height());
            // The drawn rectangle has to fit the 330 by 250 canvas at its offset, or part of the
            // picture would be cut off.
            EXPECT_TRUE(f.spriteSourceSize.x >= 0 && f.spriteSourceSize.y >= 0 &&
                        f.spriteSourceSize.x + f.spriteSourceSize.w <= 330 &&
                        f.spriteSourceSize.y + f.spriteSourceSize.h <= 250);
            // Trimmed to the drawing: every edge of the rectangle touches a drawn pixel of the sheet.
            auto drawnRow = [&](int y) {
                for (int x = f.frame.x; x < f.frame.x + f.frame.w; ++x)
                    if (sheet->getPixel32(x, y) >> 24) return true;
                return false;
            };
            auto drawnColumn = [&](int x) {
                for (int y = f.frame.y; y < f.frame.y + f.frame.h; ++y)
                    if (sheet->getPixel32(x, y) >> 24) return true;
                return false;
            };
            EXPECT_TRUE(drawnRow(f.frame.y) && drawnRow(f.frame.y + f.frame.h - 1));
            EXPECT_TRUE(drawnColumn(f.frame.x) && drawnColumn(f.frame.x + f.frame.w - 1));
        }
    }
}

TEST_F(CallMovieTipTest, TheRealSheetsDrawTheirFramesAndTheSevenWarningsShowInTheirBanner) {
    loadShared("globalAsset");
    loadShared("bossCallAsset");
    auto sea = std::make_shared<rt::Sprite>();
    const int cols = 4, cellW = 380, cellH = 330;
    sea->graphics().beginFill(0x1C6EA4);
    sea->graphics().drawRect(0, 0, cols * cellW, 2 * cellH);
    sea->graphics().endFill();
    rt::stage().addChild(sea);
    std::vector<std::shared_ptr<rt::MovieClip>> banners;
    std::vector<std::shared_ptr<CallMovieTip>> tips;
    for (int t = 1; t <= 7; ++t) {
        auto banner = rt::Symbols::makeClip("bossThinkTip_mc");
        ASSERT_TRUE(banner);
        auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(banner->getChildByName("movie_mc"));
        ASSERT_TRUE(holder);
        // A cell is 380 by 330 and the margins place the 330 by 250 movie inside it: 25 + 330 =
        // 355 and 55 + 250 = 305. Type 6 is in column 1 of row 1, at x 405 and y 385.
        banner->setX(25 + ((t - 1) % cols) * cellW);
        banner->setY(55 + ((t - 1) / cols) * cellH);
        sea->addChild(banner);
        banner->gotoAndPlay(1);
        // A plain CallMovieTip, not the counting one, so the sheets come from the registered pack
        // and not from painted rectangles.
        auto movie = std::make_shared<CallMovieTip>();
        holder->addChild(movie);
        movie->showMovie(t);
        banners.push_back(banner);
        tips.push_back(movie);
    }
    frames(1);
    // The first frame of each list, copied from the real sheet, and nothing else on the canvas.
    for (int t = 1; t <= 7; ++t) {
        const CallAssetFrame& f = CallMovieTip::bossCallAssetData(t)->frames[0];
        auto sheet = rt::Symbols::bitmapData("bossThinkBD" + std::to_string(t));
        const auto& canvas = *tips[t - 1]->bitmapData();
        int same = 0, outside = 0;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 330; ++x) {
                int sx = x - f.spriteSourceSize.x, sy = y - f.spriteSourceSize.y;
                // Matches are counted and compared with the whole area afterwards, which gives one
                // message for each type instead of one for each wrong pixel.
                if (sx >= 0 && sy >= 0 && sx < f.frame.w && sy < f.frame.h)
                    same += canvas.getPixel32(x, y) == sheet->getPixel32(f.frame.x + sx, f.frame.y + sy);
                else
                    outside += canvas.getPixel32(x, y) != 0;
            }
        EXPECT_EQ(same, f.frame.w * f.frame.h) << "type " << t;
        EXPECT_EQ(outside, 0) << "type " << t;
    }
    // 1 + 8 = 9 ticks. The shortest list has 11 frames, so all seven are still in their first play
    // when the picture is taken.
    frames(8);  // mid-play: the ninth frame of each
    EXPECT_EQ(banners[0]->currentFrame(), banners[0]->totalFrames());  // grown in and stopped
    rt::BitmapData shot(cols * cellW, 2 * cellH, false, 0xFF000000);
    rt::drawInto(shot, *sea);
    std::filesystem::create_directories(std::string(KP_BINARY_DIR) + "/screens");
    EXPECT_TRUE(shot.writePng(std::string(KP_BINARY_DIR) + "/screens/callmovie-warnings.png"));
    for (auto& m : tips) m->clear();
}

}  // namespace

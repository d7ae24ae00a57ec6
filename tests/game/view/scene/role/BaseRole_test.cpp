// The bake of role files and the base role: frame lists by label, the shared cache, playback counts,
// the mouth, the trail and removal.
#include "view/scene/role/BaseRole.h"

#include <gtest/gtest.h>

#include "game/view/scene/role/RoleFixture.h"
#include "runtime/core/Log.h"
#include "tool/util/DebugUtil.h"

namespace kpt {
namespace {

// Unlabelled leading frames, a frame joining the label before it, labels out of order, no "attacked".
const std::vector<RoleFrame> MIXED = {{"", 101}, {"", 102}, {"attack", 103}, {"", 104},
                                      {"move", 105}, {"turnToLeft", 106}, {"turnToRight", 107}};

// The numbers in a frame list are art widths, each one different, so a width read back from a
// bitmap tells which source frame it came from.
struct BaseRoleTest : RoleTest {
    // The role returns before its bake is finished. Tests that need the whole record call
    // bakeDone, which steps frames until then.
    std::shared_ptr<BaseRole> role(const std::string& url, double scale = 1) {
        auto r = std::make_shared<BaseRole>();
        rt::stage().addChild(r);
        r->init(url, scale);
        return r;
    }
    // The width (less the margin) of the frame a role shows; 0 for none.
    static int shown(const BaseRole& r) {
        // Taking off the margin gives the listed width only at scale 1; at other scales the art
        // itself has grown.
        auto b = r.bodyBP->bitmapData();
        return b ? b->width() - RoleBuilder::FRAME_MARGIN : 0;
    }
};

// Frames before the first label count as "move", so 101 and 102 land there and the later "move"
// frame 105 joins them. The unlabelled 104 follows "attack". A missing label leaves its list empty
// and does not stop the bake.
TEST_F(BaseRoleTest, FramesGoToTheListOfTheNearestLabelBeforeThem) {
    auto url = putRole("mixed", MIXED);
    auto r = role(url);
    auto rec = bakeDone(url);
    ASSERT_TRUE(rec && rec->baked);
    EXPECT_EQ(widthsOf(rec->moveBitmapDataArray), (std::vector<int>{101, 102, 105}));
    EXPECT_EQ(widthsOf(rec->attackBitmapDataArray), (std::vector<int>{103, 104}));
    EXPECT_TRUE(rec->attackedBitmapDataArray.empty());
    EXPECT_EQ(widthsOf(rec->turnToLeftBitmapDataArray), (std::vector<int>{106}));
    EXPECT_EQ(widthsOf(rec->turnToRightBitmapDataArray), (std::vector<int>{107}));
    EXPECT_EQ(rec->moveBitmapDataArray[0]->height(), 50 + RoleBuilder::FRAME_MARGIN);
    EXPECT_EQ(RoleBuilder::bakingCount(), 0u);
}

// Here the clip comes from a finished load and build is called directly, without a role. A frame
// taken twice or skipped would show in the width lists.
TEST_F(BaseRoleTest, ABakeStartedOutsideALoadCapturesEveryFrameOnceAndAStoppedClipEndsIt) {
    auto url = putRole("mixed", MIXED);
    auto loader = std::make_shared<MyLoader>();
    ASSERT_EQ(loadAll(loader, url).events.back(), "complete");
    auto mc = loader->contentAs<rt::MovieClip>()->getChildByNameAs<rt::MovieClip>("mc");
    RoleBuilder::build(url, mc, 1);
    RoleBuilder::build(url, mc, 1);  // cached: nothing more
    auto rec = bakeDone(url);
    ASSERT_TRUE(rec->baked);
    EXPECT_EQ(widthsOf(rec->moveBitmapDataArray), (std::vector<int>{101, 102, 105}));
    EXPECT_EQ(widthsOf(rec->turnToRightBitmapDataArray), (std::vector<int>{107}));
    // The bake takes the clip out of its parent, so the loaded content no longer holds it
    // afterwards.
    EXPECT_FALSE(mc->parent());

    // A clip that stops itself on its second frame is finished there, not waited on for ever.
    auto again = std::make_shared<MyLoader>();
    ASSERT_EQ(loadAll(again, url).events.back(), "complete");
    auto stopping = again->contentAs<rt::MovieClip>()->getChildByNameAs<rt::MovieClip>("mc");
    stopping->addFrameScript(2, [](rt::MovieClip& c) { c.stop(); });
    // Scale 3 makes a new key for the same file, so this is a fresh bake and not the cached
    // record. Two frames are taken before the clip halts, both unlabelled, hence two in "move".
    RoleBuilder::build(url, stopping, 3);
    frames(10);
    auto stoppedRec = RoleBuilder::getBitmapData(url, 3);
    ASSERT_TRUE(stoppedRec);
    EXPECT_TRUE(stoppedRec->baked);
    EXPECT_EQ(stoppedRec->moveBitmapDataArray.size(), 2u);
    EXPECT_EQ(RoleBuilder::bakingCount(), 0u);
}

// Sizes are cut to whole pixels after scaling: 101 * 1.7 = 171.7 becomes 171. A frame's bitmap
// adds the margin before the cut, so 181.7 becomes 181.
TEST_F(BaseRoleTest, TheRecordMeasuresTheFirstFrameAndTheMouthAtTheBakeScale) {
    auto url = putRole("mixed", MIXED);
    auto r = role(url, 1.7);
    auto rec = bakeDone(url, 1.7);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->width, int(101 * 1.7));
    EXPECT_EQ(rec->height, int(50 * 1.7));
    EXPECT_EQ(rec->hitMcX, int(10 * 1.7));
    EXPECT_EQ(rec->hitMcY, int(30 * 1.7));
    ASSERT_TRUE(rec->hitBitmapData);
    EXPECT_EQ(rec->hitBitmapData->width(), int(20 * 1.7));
    EXPECT_EQ(rec->moveBitmapDataArray[0]->width(), int(101 * 1.7 + 10));
    // The inner container centres the first frame on the role; hit is centred on the marker.
    EXPECT_DOUBLE_EQ(r->bodyBP->parent()->x(), -rec->width / 2.0);
    // At this scale the marker is at 17 and the hit bitmap is 34 wide, so hit sits at 17 - 34 / 2
    // = 0.
    EXPECT_DOUBLE_EQ(r->hit->x(), rec->hitMcX - rec->hitBitmapData->width() / 2.0);
    EXPECT_EQ(r->getChildIndex(r->body.get()), 0);
    EXPECT_EQ(r->bodyBP->parent()->getChildIndex(r->hit.get()), 1);
}

// The cache key is the file with the scale, so three roles make two records. Three frames in,
// neither bake has got through its seven frames, which is why both still count as running.
TEST_F(BaseRoleTest, TwoRolesOnOneFileAndScaleShareOneBake) {
    auto url = putRole("mixed", MIXED);
    auto a = role(url), b = role(url);
    auto c = role(url, 2);  // another scale is another record
    frames(3);
    EXPECT_EQ(RoleBuilder::entryCount(), 2u);
    EXPECT_EQ(RoleBuilder::bakingCount(), 2u);
    auto rec = bakeDone(url);
    EXPECT_EQ(a->asset(), rec);
    EXPECT_EQ(b->asset(), rec);
    EXPECT_NE(c->asset(), rec);
    // Three "move" frames, not six, show that the second role did not add a capture of its own.
    EXPECT_EQ(rec->moveBitmapDataArray.size(), 3u);
    // Later roles attach at once from the cache.
    auto d = std::make_shared<BaseRole>();
    d->init(url);
    // No frame is stepped between init and this check, so the record was attached inside init
    // itself.
    EXPECT_EQ(d->asset(), rec);
}

// A role plays from its record while the bake is still filling it. "move" is empty at first, and
// the role must show nothing then, not borrow the attack frames 120 and 121 that are already
// there.
TEST_F(BaseRoleTest, ARoleOnAnEmptyRecordShowsNothingUntilTheFirstMoveFrame) {
    auto url = putRole("late", {{"attack", 120}, {"", 121}, {"move", 130}, {"", 131}});
    auto r = role(url);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        frames();
        seen.push_back(shown(*r));
    }
    // Load, then two attack frames baked while "move" is empty, then its frames as they come.
    EXPECT_EQ(seen.front(), 0);
    // What matters is the first picture seen, not its frame number, which depends on how long the
    // load takes.
    auto first = std::find_if(seen.begin(), seen.end(), [](int w) { return w != 0; });
    ASSERT_NE(first, seen.end());
    EXPECT_EQ(*first, 130);
}

// Three "move" frames take four display frames, because the last one is held once more before the
// wrap: 101, 102, 105, 105. The same hold ends a one-shot, so the attack shows 103, 104, 104 and
// then "move" starts from 101.
TEST_F(BaseRoleTest, PlaybackHoldsTheLastFrameOneDisplayFrameAndOneShotsReturnToMove) {
    auto url = putRole("mixed", MIXED);
    auto r = role(url);
    bakeDone(url);
    // Align on a wrap: the frame after the hold shows "move" from its first.
    for (int i = 0; i < 10 && !(r->animationState() == RoleAssetVO::MOVE && r->frameIndex() == 0); ++i) frames();
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        frames();
        seen.push_back(shown(*r));
    }
    EXPECT_EQ(seen, (std::vector<int>{101, 102, 105, 105, 101, 102, 105, 105}));

    r->eat();
    seen.clear();
    for (int i = 0; i < 5; ++i) {
        frames();
        seen.push_back(shown(*r));
    }
    EXPECT_EQ(seen, (std::vector<int>{103, 104, 104, 101, 102}));
}

// Only 1 turns to the left; 0 and -1 both turn to the right. The state changes inside the call,
// and the picture follows on the next frame.
TEST_F(BaseRoleTest, SetDerectionPlaysTheTurnOfItsSide) {
    auto url = putRole("mixed", MIXED);
    auto r = role(url);
    bakeDone(url);
    struct Case {
        int d;
        int state, width;
    };
    for (Case c : {Case{1, RoleAssetVO::TURN_TO_LEFT, 106}, Case{0, RoleAssetVO::TURN_TO_RIGHT, 107},
                   Case{-1, RoleAssetVO::TURN_TO_RIGHT, 107}}) {
        r->setDerection(c.d);
        EXPECT_EQ(r->animationState(), c.state) << c.d;
        frames();
        EXPECT_EQ(shown(*r), c.width) << c.d;
        EXPECT_EQ(r->body->scaleX(), 1) << "the base role never flips";
    }
}

// The hit shifts the body at once. On the next frame the empty "attacked" list sends the role back
// to "move" at index 0, whose picture appears one frame later. The shift itself eases back to 0
// meanwhile, whatever the playback does.
TEST_F(BaseRoleTest, BeHitWithoutAnAttackedListShakesAndReturnsToMove) {
    auto url = putRole("mixed", MIXED);
    auto r = role(url);
    bakeDone(url);
    r->beHit();
    EXPECT_EQ(r->bodyBP->x(), BaseRole::SHAKE_X);
    frames();
    EXPECT_EQ(r->animationState(), RoleAssetVO::MOVE);
    EXPECT_EQ(r->frameIndex(), 0);
    frames();
    EXPECT_EQ(shown(*r), 101);
    frames(20);
    EXPECT_NEAR(r->bodyBP->x(), 0, 1e-9);
}

TEST_F(BaseRoleTest, HidingThroughABasePointerStopsPlayback) {
    auto url = putRole("mixed", MIXED);
    auto r = role(url);
    bakeDone(url);
    // The call goes through the display class on purpose: playback must stop even when the caller
    // knows nothing of roles. Showing the role again resumes playback.
    rt::DisplayObject* plain = r.get();
    plain->setVisible(false);
    EXPECT_FALSE(r->playing());
    int index = r->frameIndex();
    frames(3);
    EXPECT_EQ(r->frameIndex(), index);
    plain->setVisible(true);
    EXPECT_TRUE(r->playing());
    frames();
    EXPECT_NE(r->frameIndex(), index);
}

TEST_F(BaseRoleTest, TheMouthIsTheCentreOfHitInTheParentsSpaceFacingEitherWay) {
    auto url = putRole("mixed", MIXED);
    auto holder = std::make_shared<rt::Sprite>();
    holder->setX(300);
    rt::stage().addChild(holder);
    auto r = std::make_shared<BaseRole>();
    holder->addChild(r);
    r->init(url);
    auto rec = bakeDone(url);
    r->setX(100), r->setY(200);
    // hit's centre sits at the marker (10, 30) of a frame centred on the role.
    auto left = r->mouthLocalPoint();
    ASSERT_TRUE(left);
    EXPECT_DOUBLE_EQ(left->x, 100 - rec->width / 2.0 + 10);
    EXPECT_DOUBLE_EQ(left->y, 200 - rec->height / 2.0 + 30);
    r->body->setScaleX(-1);
    auto right = r->mouthLocalPoint();
    ASSERT_TRUE(right);
    EXPECT_DOUBLE_EQ(right->x, 100 + rec->width / 2.0 - 10);
    auto onStage = r->mouthStagePoint();
    ASSERT_TRUE(onStage);
    EXPECT_DOUBLE_EQ(onStage->x, right->x + 300);
}

TEST_F(BaseRoleTest, TheMouthOfARoleOffTheTreeIsNoneAndLogged) {
    auto r = std::make_shared<BaseRole>();
    // With hit out of the role there is no chain of parents to convert through. Both calls then
    // return an empty point, which callers must check before use.
    r->hit->removeFromParent();
    rt::LogCapture log;
    EXPECT_FALSE(r->mouthLocalPoint());
    EXPECT_FALSE(r->mouthStagePoint());
    EXPECT_TRUE(log.contains(DebugUtil::PREFIX + BaseRole::MOUTH_FAULT));
}

// The trail runs on FrameManager and playback does not, so stopping the manager freezes the copies
// and their fading while the role goes on animating.
TEST_F(BaseRoleTest, TheTrailFreezesWhileThePauseKeepsPlaybackGoing) {
    auto url = putRole("mixed", MIXED);
    auto layer = std::make_shared<rt::Sprite>();
    rt::stage().addChild(layer);
    auto r = std::make_shared<BaseRole>();
    layer->addChild(r);
    r->init(url);
    bakeDone(url);
    r->setShadowGhost();
    frames(3);
    ASSERT_GT(layer->numChildren(), 1);
    // Copies go in below the role in its own parent, which is why index 0 is a ghost and the role
    // stays last.
    auto ghost = std::dynamic_pointer_cast<rt::Bitmap>(layer->getChildAt(0));
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->bitmapData(), r->asset()->moveBitmapDataArray.front());
    EXPECT_EQ(layer->getChildIndex(r.get()), layer->numChildren() - 1);

    FrameManager::stop();
    int copies = layer->numChildren();
    double alpha = ghost->alpha();
    std::vector<int> indices;
    // Twenty frames span five rounds of "move", so the lowest and highest index must differ if
    // playback is running.
    for (int i = 0; i < 20; ++i) {
        frames();
        indices.push_back(r->frameIndex());
    }
    EXPECT_EQ(layer->numChildren(), copies);
    EXPECT_EQ(ghost->alpha(), alpha);
    EXPECT_NE(*std::min_element(indices.begin(), indices.end()), *std::max_element(indices.begin(), indices.end()));
    // The manager has to run again before the trail is removed, or the copies would not fade out
    // and leave the layer.
    FrameManager::start();
    r->removeShadowGhost();
    frames(15);  // 0.3 s of fading
    EXPECT_EQ(layer->numChildren(), 1);
}

// Dropping the entry only takes the record out of the cache. Roles that already hold it go on
// drawing from it, so its bitmaps must not be disposed here.
TEST_F(BaseRoleTest, RemoveSelfOfABaseRoleDropsItsEntryAndKeepsShowingTheRecord) {
    auto url = putRole("mixed", MIXED);
    auto other = role(url);
    auto held = role(url);
    BaseRole* r = held.get();  // through the base class, as the scene holds its roles
    auto rec = bakeDone(url);
    r->removeSelf();
    EXPECT_FALSE(RoleBuilder::getBitmapData(url, 1));
    EXPECT_FALSE(r->playing());
    EXPECT_FALSE(r->parent());
    // The other role keeps the dropped record and its pixels.
    frames(3);
    EXPECT_EQ(other->asset(), rec);
    EXPECT_TRUE(other->bodyBP->bitmapData());
    EXPECT_FALSE(other->bodyBP->bitmapData()->disposed());
    // The next init for that pair bakes again.
    auto again = role(url);
    // The old record is still held by rec and by the other role, so a different pointer does mean
    // a new bake.
    EXPECT_NE(bakeDone(url), rec);
}

// Without mc there is nothing to capture and the role gets no record at all, so plain frames are
// stepped instead of waiting for a bake. Without hit_mc the frames are baked as usual and only the
// mouth is left out.
TEST_F(BaseRoleTest, AFileWithoutMcGivesNoFramesAndOneWithoutHitMcNoMouth) {
    rt::LogCapture log;
    auto noMc = role(putRole("nomc", MIXED, true, false));
    frames(5);
    EXPECT_FALSE(noMc->asset());
    EXPECT_TRUE(log.contains("has no mc"));

    auto url = putRole("nohit", MIXED, false);
    auto r = role(url);
    auto rec = bakeDone(url);
    ASSERT_TRUE(rec);
    EXPECT_FALSE(rec->hitBitmapData);
    EXPECT_TRUE(log.contains("has no hit_mc"));
    // Its hit is an empty box that no test matches.
    EXPECT_FALSE(r->hit->hitTestObject(*r->bodyBP));
    // The test is made both ways round, since either object may be the one asked.
    EXPECT_FALSE(r->bodyBP->hitTestObject(*r->hit));
}

// A file's library stays loaded as long as the cache has an entry that needs it. Both roles are
// still alive here, so holding a record does not keep the library; dropping the entry releases it.
TEST_F(BaseRoleTest, DroppingEveryEntryStopsBakesAndLetsTheirLibrariesGo) {
    auto a = putRole("a", MIXED), b = putRole("b", MIXED);
    auto ra = role(a), rb = role(b);
    bakeDone(a);
    frames(3);
    ASSERT_TRUE(rt::Symbols::library("monster/a"));
    ASSERT_TRUE(rt::Symbols::library("monster/b"));
    RoleBuilder::removeBitmapData(a, 1);
    EXPECT_FALSE(rt::Symbols::library("monster/a"));
    EXPECT_TRUE(rt::Symbols::library("monster/b"));
    // This also ends the bakes still running, so none goes on to use a library that has been
    // released.
    RoleBuilder::removeAllBitmapData();
    EXPECT_EQ(RoleBuilder::bakingCount(), 0u);
    EXPECT_FALSE(rt::Symbols::library("monster/b"));
    EXPECT_EQ(RoleBuilder::entryCount(), 0u);
}

}  // namespace
}  // namespace kpt

// The player fish: steering on game frames, the four control modes and their hooks, body levels, and
// the cast feedback.
#include "view/scene/role/UserView.h"

#include <gtest/gtest.h>

#include "game/view/scene/role/UserFixture.h"

namespace kpt {
namespace {

using UserView_ = UserTest;

void aimAt(AimingCirclePanel& aim, double x, double y) {
    AimingCirclePanelEvent e(AimingCirclePanelEvent::AIM_CHANGING, x, y);
    aim.dispatchEvent(e);
}

TEST_F(UserView_, SwimsTowardItsTargetOnGameFramesAndTellsWhereItIs) {
    enter(500, 400);
    view->moveTo(1400, 400);
    frames();
    EXPECT_GT(view->x(), 500 + 12 * 0.6);
    EXPECT_LT(view->x(), 500 + 12);
    EXPECT_EQ(view->y(), 400);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "userMoving " + std::to_string(int(view->x())) + ",400");
    EXPECT_EQ(vo->curX, int(view->x()));

    // Paused: the target still changes, the fish does not move and nothing is sent.
    FrameManager::stop();
    double at = view->x();
    view->moveTo(100, 400);
    frames(5);
    EXPECT_EQ(view->x(), at);
    EXPECT_EQ(events.size(), 1u);
    FrameManager::start();
    frames();
    EXPECT_LT(view->x(), at);
}

TEST_F(UserView_, LandsWithinAPixelAndStillReportsThatFrame) {
    enter(500, 400);
    view->moveTo(501, 400);
    frames();
    EXPECT_EQ(view->x(), 501);
    EXPECT_EQ(events, (std::vector<std::string>{"userMoveEnd", "userMoving 501,400"}));
    EXPECT_FALSE(view->steering());
    frames(3);
    EXPECT_EQ(events.size(), 2u);  // unhooked
}

TEST_F(UserView_, AFishThatCannotMoveStillReportsEveryFrame) {
    enter(500, 400);
    view->addBuffOfType(BuffVO::NOT_MOVE);
    view->moveTo(900, 400);
    frames(3);
    EXPECT_EQ(view->x(), 500);
    EXPECT_EQ(count("userMoving 500,400"), 3u);
}

TEST_F(UserView_, FacesWhereItSwimsButNotForATargetStraightAboveOrBelow) {
    enter(500, 400);
    ASSERT_EQ(vo->faceDirection, -1);
    view->moveTo(500, 100);
    frames(3);
    EXPECT_EQ(vo->faceDirection, -1);
    EXPECT_EQ(view->body->scaleX(), -1);
    view->moveTo(100, 400);
    frames();
    EXPECT_EQ(vo->faceDirection, 1);
    EXPECT_EQ(view->body->scaleX(), 1);
    EXPECT_EQ(view->animationState(), RoleAssetVO::TURN_TO_LEFT);
    view->moveTo(500, 900);  // below and a little right of where it now is
    frames();
    EXPECT_EQ(vo->faceDirection, -1);
}

TEST_F(UserView_, ModeZeroFollowsThePointerAHundredPixelsAboveIt) {
    enter(500, 400);
    rt::stage().pointerMove(400, 300);
    EXPECT_EQ(vo->endX, 400);
    EXPECT_EQ(vo->endY, 200);
    // A field point is in the coordinates of the layer that holds the fish (the camera moves it).
    scene->itemLayer->setX(-250);
    scene->itemLayer->setY(-100);
    rt::stage().pointerMove(410, 300);
    EXPECT_EQ(vo->endX, 660);
    EXPECT_EQ(vo->endY, 300);
    // Clamped to the field; a dead fish ignores the finger.
    rt::stage().pointerMove(0, 0);
    EXPECT_EQ(vo->endX, 250);
    EXPECT_EQ(vo->endY, 0);
    view->addBuffOfType(BuffVO::IS_DIE);
    rt::stage().pointerMove(600, 600);
    EXPECT_EQ(vo->endX, 250);
}

TEST_F(UserView_, ModeOneTiltsTowardTheLoweredEdge) {
    ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE1;
    tilt->present = true;
    enter(500, 400);
    tilt->value = {-0.5, -0.25, 0.8};  // right edge down, top edge down
    frames();
    // The target is set from where the fish stood when the reading came, before the frame moved it.
    EXPECT_EQ(vo->endX, 650);
    EXPECT_EQ(vo->endY, 325);
    // Readings come at most once a display frame.
    int reads = tilt->reads;
    frames(3);
    EXPECT_EQ(tilt->reads - reads, 3);
    // The finger does nothing in this mode.
    rt::stage().pointerMove(100, 100);
    EXPECT_NE(vo->endX, 100);
    view->stopMove();
    reads = tilt->reads;
    frames(2);
    EXPECT_EQ(tilt->reads, reads);
}

TEST_F(UserView_, ModeTwoTiltsUntilAPressAndFollowsTheFinger) {
    ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE2;
    tilt->present = true;
    enter(500, 400);
    tilt->value = {0.2, 0, 1};
    frames();
    EXPECT_EQ(vo->endX, 440);
    rt::stage().pointerDown(690, 500);
    rt::stage().pointerMove(700, 500);
    EXPECT_EQ(vo->endX, 700);
    EXPECT_EQ(vo->endY, 400);
    // No tilt while the finger is down.
    int reads = tilt->reads;
    frames(3);
    EXPECT_EQ(tilt->reads, reads);
    EXPECT_EQ(vo->endX, 700);
    rt::stage().pointerUp(700, 500);
    frames();
    EXPECT_EQ(tilt->reads, reads + 1);
    EXPECT_LT(vo->endX, 700);
}

TEST_F(UserView_, WithoutAnAccelerometerTheTiltModesInstallNoTilt) {
    for (int mode : {ConfigProxy::CONTROL_MODE1, ConfigProxy::CONTROL_MODE2}) {
        ConfigProxy::controlMode = mode;
        enter(500, 400);
        view->startMove();
        frames(2);
        EXPECT_EQ(tilt->reads, 0) << mode;
        EXPECT_EQ(vo->endX, 500) << mode;
        rt::stage().pointerMove(300 + mode, 300);
        // Mode 2 still follows the finger.
        EXPECT_EQ(vo->endX, mode == ConfigProxy::CONTROL_MODE2 ? 302 : 500) << mode;
        view->removeSelf();
    }
}

TEST_F(UserView_, ModeThreeSteersByTheJoystickAlsoAfterAStop) {
    ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE3;
    enter(500, 400);
    aimAt(*aim, 30, -20.5);
    EXPECT_EQ(vo->endX, 590);
    EXPECT_EQ(vo->endY, 338);
    rt::stage().pointerMove(100, 100);
    EXPECT_EQ(vo->endX, 590);

    view->stopMove();
    EXPECT_FALSE(view->steering());
    aimAt(*aim, -60, 0);
    EXPECT_EQ(vo->endX, 320);
    EXPECT_TRUE(view->steering());
    frames();
    EXPECT_LT(view->x(), 500);

    // A fish that cannot move takes no aim.
    view->addBuffOfType(BuffVO::NOT_MOVE);
    aimAt(*aim, 60, 60);
    EXPECT_EQ(vo->endX, 320);
}

TEST_F(UserView_, AModeChangeThenStartMoveLeavesOnlyTheNewModesHooks) {
    tilt->present = true;
    ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE2;
    enter(500, 400);
    EXPECT_EQ(rt::stage().listenerCount(rt::MouseEvent::MOUSE_DOWN), 1u);
    ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE3;
    view->startMove();
    EXPECT_EQ(rt::stage().listenerCount(rt::MouseEvent::MOUSE_DOWN), 0u);
    EXPECT_EQ(rt::stage().listenerCount(rt::MouseEvent::MOUSE_UP), 0u);
    EXPECT_EQ(scene->listenerCount(rt::MouseEvent::MOUSE_MOVE), 0u);
    int reads = tilt->reads;
    frames(2);
    EXPECT_EQ(tilt->reads, reads);
    aimAt(*aim, 10, 10);
    EXPECT_EQ(vo->endX, 530);

    ConfigProxy::controlMode = ConfigProxy::CONTROL_MODE0;
    view->startMove();
    EXPECT_EQ(aim->listenerCount(AimingCirclePanelEvent::AIM_CHANGING), 0u);
    rt::stage().pointerMove(200, 300);
    EXPECT_EQ(vo->endX, 200);

    // Leaving takes every hook away; a later level calls startMove itself.
    view->removeSelf();
    EXPECT_EQ(scene->listenerCount(rt::MouseEvent::MOUSE_MOVE), 0u);
    scene->itemLayer->addChild(view);
    EXPECT_EQ(scene->listenerCount(rt::MouseEvent::MOUSE_MOVE), 0u);
    EXPECT_FALSE(view->steering());
    view->startMove();
    EXPECT_EQ(scene->listenerCount(rt::MouseEvent::MOUSE_MOVE), 1u);
}

TEST_F(UserView_, BodyLevelsScaleOneSetOfFramesBakedAtTheMiddleScale) {
    enter();
    auto rec = view->asset();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->scale, UserView::BAKE_SCALE);
    struct Case {
        double level, viewScale;
    } cases[] = {{2, UserVO::BODY2}, {3, UserVO::BODY3}, {1.7, UserVO::BODY3}, {0, UserVO::BODY3}, {1, UserVO::BODY1}};
    for (auto c : cases) {
        view->init(url, c.level);
        EXPECT_EQ(vo->viewScale, c.viewScale) << c.level;
        EXPECT_EQ(view->asset(), rec) << "no second bake at level " << c.level;
        auto inner = view->bodyBP->parent();
        EXPECT_DOUBLE_EQ(inner->scaleX(), c.viewScale / UserView::BAKE_SCALE);
        // Centred on the fish at every scale.
        EXPECT_DOUBLE_EQ(inner->x(), -rec->width * inner->scaleX() / 2);
        EXPECT_DOUBLE_EQ(inner->y(), -rec->height * inner->scaleY() / 2);
    }
    EXPECT_EQ(RoleBuilder::entryCount(), 1u);
}

TEST_F(UserView_, ASecondCastWithinTheBurstCutsTheFirstOff) {
    enter();
    auto skill = std::make_shared<SkillVO>();
    skill->displayID = 101;
    view->doSkill(skill);
    auto first = view->castBurst();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "buffIcon101");
    EXPECT_EQ(sounds->count("DoSkillSound1"), 1u);
    frames(4);
    auto mid = first->getBounds(view.get());
    EXPECT_NEAR(mid.x + mid.width / 2, 0, 1);  // re-centred as it grows
    EXPECT_GT(first->scaleX(), 1);
    skill->displayID = 102;
    view->doSkill(skill);
    auto second = view->castBurst();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(rt::Tween::isTweening(first));
    frames(12);
    EXPECT_FALSE(second->parent());
    EXPECT_FALSE(view->castBurst());
}

TEST_F(UserView_, BitesPlayTheirSounds) {
    enter();
    view->eatMonster(2);
    view->eatItem();
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"EatMonsterSound2", "EatItemSound"}));
    EXPECT_EQ(view->animationState(), RoleAssetVO::ATTACK);
}

TEST_F(UserView_, AHitSpinsTheBodyBackFromHalfATurn) {
    enter();
    view->beHit();
    EXPECT_EQ(std::abs(view->body->rotation()), UserView::SPIN_DEGREES);
    frames(20);
    EXPECT_NEAR(view->body->rotation(), 0, 1e-9);
    EXPECT_EQ(view->animationState(), RoleAssetVO::MOVE);
}

}  // namespace
}  // namespace kpt

namespace kpt {
namespace {

TEST_F(UserTest, TheNextFishShowsFiveSecondsThenFades) {
    enter();
    auto fish = putRole("nextFish", {{"move", 200}, {"attack", 180}});
    view->showEatMonsterTip(fish);
    auto tip = view->eatMonsterTip();
    EXPECT_TRUE(isChild(tip));
    EXPECT_TRUE(tip->visible());
    frames(3);
    auto icon = tip->getChildByNameAs<rt::DisplayObjectContainer>("monsterIcon_mc");
    ASSERT_TRUE(icon);
    auto shown = icon->getBounds(icon.get());
    EXPECT_NEAR(shown.width, UserView::ICON_WIDTH, 0.5);
    EXPECT_NEAR(shown.x + shown.width / 2, 0, 0.5);  // centred on the icon
    EXPECT_NEAR(shown.y + shown.height / 2, 0, 0.5);
    EXPECT_DOUBLE_EQ(tip->y(), -view->body->height() / 2);
    EXPECT_EQ(view->getChildIndex(tip.get()), view->numChildren() - 1);

    frames(120);  // 4 s: a new tip comes before the first fades
    view->showEatMonsterTip(fish);
    frames(3 + 100);
    EXPECT_EQ(tip->alpha(), 1) << "the first tip's fade must not hide the second";
    frames(30 * 3);
    EXPECT_FALSE(tip->visible());
    EXPECT_FALSE(tip->parent());
}

}  // namespace
}  // namespace kpt

// The scene base: pointer input reaches the field through it, and leaving a scene empties the
// role-frame cache.
#include <gtest/gtest.h>

#include "game/view/scene/role/RoleFixture.h"
#include "runtime/display/MouseEvent.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BaseRole.h"

namespace kpt {
namespace {

using BaseSceneTest = RoleTest;

TEST_F(BaseSceneTest, PointerInputReachesTheFieldAndLeavingEmptiesTheRoleCache) {
    auto scene = std::make_shared<PassSceneView>();
    // An opaque bitmap as large as the stage makes sure that the pointer at (300, 200) lies over
    // the scene.
    scene->bgLayer->setBitmapData(std::make_shared<rt::BitmapData>(rt::Stage::WIDTH, rt::Stage::HEIGHT, false, 0xFF204060));
    rt::stage().addChild(scene);
    int moves = 0;
    // The pair of scene and &moves is given again to removeEventListener at the end; the handler
    // refers to the local moves and must not outlive it.
    scene->addEventListener(rt::MouseEvent::MOUSE_MOVE, scene.get(), &moves, [&](rt::Event&) { ++moves; });
    rt::stage().pointerMove(300, 200);
    EXPECT_EQ(moves, 1);
    // The background lies under the items.
    EXPECT_EQ(scene->getChildIndex(scene->bgLayer.get()), 0);
    EXPECT_EQ(scene->getChildIndex(scene->itemLayer.get()), 1);

    auto url = putRole("fish", {{"move", 100}});
    auto role = std::make_shared<BaseRole>();
    scene->itemLayer->addChild(role);
    role->init(url);
    bakeDone(url);
    // One entry is required here, so that the 0 after removeSelf shows that leaving the scene
    // emptied the cache.
    ASSERT_EQ(RoleBuilder::entryCount(), 1u);
    scene->removeSelf();
    EXPECT_FALSE(scene->parent());
    EXPECT_EQ(RoleBuilder::entryCount(), 0u);
    scene->removeEventListener(rt::MouseEvent::MOUSE_MOVE, scene.get(), &moves);
}

}  // namespace
}  // namespace kpt

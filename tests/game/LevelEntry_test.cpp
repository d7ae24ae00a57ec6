// --level enters on the map's sea of its level: leaving through the pause dialog lands on that map,
// with the home scene built again behind it.
#include "LevelFixture.h"
#include "runtime/display/MouseEvent.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/component/alert/AlertItem.h"
#include "view/scene/MainSceneView.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"

namespace {

class LeavingTheLevel : public LevelFixture, public testing::WithParamInterface<int> {};

TEST_P(LeavingTheLevel, LandsOnTheMapOfItsSea) {
    const int id = GetParam();
    enter(id);
    if (HasFatalFailure()) return;
    const auto& map = ViewManager::passEnterPanel;
    ASSERT_TRUE(map);
    EXPECT_EQ(map->curSea(), id / PassEnterPanel::PASS_PER_SEA);
    EXPECT_EQ(scene->sceneBD, map->sceneBD()) << "the level plays on the map's background";
    EXPECT_FALSE(map->mc()->stage());

    frames(30);
    auto stop = hud->mc()->getChildByName("stop_btn");
    ASSERT_TRUE(stop);
    rt::MouseEvent click(rt::MouseEvent::CLICK, false, 0, 0, 0, 0);
    stop->dispatchEvent(click);
    ASSERT_FALSE(Alert::items().empty());
    Alert::items().back()->action1();  // "退出关卡"
    frames(3);
    EXPECT_TRUE(map->mc()->stage());
    EXPECT_EQ(map->curSea(), id / PassEnterPanel::PASS_PER_SEA);
    EXPECT_FALSE(scene->parent());
    EXPECT_TRUE(ViewManager::mainSceneView->stage()) << "the home scene behind the map";
}

INSTANTIATE_TEST_SUITE_P(Levels, LeavingTheLevel, testing::Values(1, 2, 13));

}  // namespace

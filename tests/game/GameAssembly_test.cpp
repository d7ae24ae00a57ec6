// The end of start-up on the built application folder: the long-lived objects made in order, the
// player data ready, the row saved, and the first screen chosen by the stored role.
#include <sqlite3.h>

#include "StartupFixture.h"
#include "support/StoredPlayer.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigGlobalVO.h"
#include "runtime/device/Folders.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "tool/util/RoleBuilder.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/chooseRole/ChooseRolePanel.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/petList/PetListPanel.h"

namespace fs = std::filesystem;

namespace {

size_t lineOf(const rt::LogCapture& log, std::string_view fragment) {
    const auto& lines = log.lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(fragment, 0) == 0) return i;
    return std::string::npos;
}

bool onStage(const std::shared_ptr<rt::DisplayObject>& o) { return o && o->stage(); }

}  // namespace

// The real workbook, save template and pack; the working copy made beforehand with the role given.
class AssemblyTest : public StartupFixture, public testing::WithParamInterface<int> {
protected:
    void startWithRole(int sex) {
        rt::Folders::setAppDir(fs::path(KP_BINARY_DIR) / "app");
        const fs::path copy = docs / "kelpavor2.db";
        fs::copy_file(fs::path(KP_BINARY_DIR) / "app/data/kelpavor2.db", copy);
        sqlite3* con = nullptr;
        ASSERT_EQ(sqlite3_open(copy.c_str(), &con), SQLITE_OK);
        const std::string sql = "update userData set sex = " + std::to_string(sex);
        EXPECT_EQ(sqlite3_exec(con, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(con);
        launch();
        ASSERT_TRUE(runUntil([] { return ModelManager::dataCenterProxy()->hasInitData(); }, 600));
        frame();
    }
    std::string file(bool girl) const {
        const auto& g = ModelManager::configProxy()->globalConfigVO;
        return (girl ? g->girlFileURL : g->boyFileURL).value_or("");
    }
};

TEST_P(AssemblyTest, TheStepsRunInOrderAndTheRoleChoosesTheFirstScreen) {
    const int sex = GetParam();
    startWithRole(sex);
    if (HasFatalFailure()) return;
    using V = ViewManager;

    for (auto [a, b] : {std::pair{"3:", "4:"}, {"4:", "5:"}, {"5:", "6:"}})
        EXPECT_LT(lineOf(*log, a), lineOf(*log, b)) << a << " before " << b;
    // Everything long-lived exists and is registered; the panels that listen for the data have it.
    for (bool made : {bool(V::mainUI), bool(V::movieTalkTipView), bool(V::handlerTipView), bool(V::mainSceneView),
                      bool(V::passSceneView), bool(V::userView), bool(V::passScenePanel), bool(V::petListPanel)})
        EXPECT_TRUE(made);
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    EXPECT_EQ(V::userView->vo, user);
    EXPECT_EQ(V::petListPanel->userVO(), user);
    // The loading screen has gone; the row was saved before any screen could change it.
    EXPECT_FALSE(V::loadingPanel_mc->parent());
    EXPECT_FALSE(game->launchPicture());
    EXPECT_FALSE(stored(docs / "kelpavor2.db", "offlineTime").empty());
    // The home scene plays behind either screen; the map holds the player's sea.
    EXPECT_TRUE(onStage(V::mainSceneView));
    EXPECT_TRUE(V::passEnterPanel->sceneBD());

    const bool choice = sex != ChooseRolePanel::GIRL && sex != ChooseRolePanel::BOY;
    EXPECT_EQ(onStage(V::chooseRolePanel->mc()), choice);
    EXPECT_EQ(onStage(V::mainPanel->mc()), !choice);
    EXPECT_EQ(log->contains("玩家角色无效"), sex == 2) << "a role no fish has is said once";
    if (choice) {
        EXPECT_TRUE(V::userView->url().empty()) << "no fish is prepared before the choice";
        return;
    }
    // The player's fish baked at 1.7 (the view's own scale untouched), the other role's frames at 1.7 gone.
    const bool girl = sex == ChooseRolePanel::GIRL;
    EXPECT_EQ(V::userView->url(), file(girl));
    EXPECT_DOUBLE_EQ(V::userView->scaleX(), 1);
    EXPECT_TRUE(runUntil([&] { return RoleBuilder::getBitmapData(file(girl), UserVO::BODY2) != nullptr; }, 300));
    EXPECT_FALSE(RoleBuilder::getBitmapData(file(!girl), UserVO::BODY2));
}

INSTANTIATE_TEST_SUITE_P(Roles, AssemblyTest, testing::Values(-1, 0, 1, 2), [](const testing::TestParamInfo<int>& p) {
    return p.param == -1 ? std::string("None") : p.param == 0 ? std::string("Girl") : p.param == 1 ? std::string("Boy") : std::string("Invalid");
});

// A database that never answers: the loading panel stays with the bar where the libraries left it.
TEST_F(StartupFixture, WithoutThePlayerDataTheLoadingPanelStaysAtNinetyPercent) {
    removeFile("data/kelpavor2.db");
    launch();
    for (int i = 0; i < 200; ++i) frame();
    ASSERT_FALSE(ModelManager::dataCenterProxy()->hasInitData());
    EXPECT_NE(lineOf(*log, "5:"), std::string::npos);
    EXPECT_EQ(lineOf(*log, "6:"), std::string::npos);
    ASSERT_FALSE(game->barTargets().empty());
    EXPECT_DOUBLE_EQ(game->barTargets().back(), KelpavorMain::BAR_WIDTH * 0.9);
    EXPECT_NEAR(bar()->width(), KelpavorMain::BAR_WIDTH * 0.9, 0.01);
    EXPECT_EQ(ViewManager::loadingPanel_mc->parent(), game.get());
    EXPECT_EQ(game->launchPicture()->parent(), game.get());
}

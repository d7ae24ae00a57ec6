/*
 * Loads a small skin library through MyLoader and checks where its content and symbols end up. A
 * load into the shared space lets the game make clips by name, even after the loader has let go,
 * while a plain load leaves the shared names untouched. A library that cannot be read ends in an
 * ioError event and an empty loader.
 */
#include "core/base/MyLoader.h"

#include <gtest/gtest.h>

#include "runtime/assets/AssetFixture.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace kpt {
namespace {

// The nesting is what the test walks through: LoadingPanel_mc holds bar_mc, which holds mask_mc, a
// picture 285 wide. The root clip is separate and holds only mainPanel_mc.
const char* SKIN = R"({"format":1,"symbols":[
  {"name":"Bar","type":"svg","file":"bar.svg"},
  {"name":"LoadingPanel_mc","type":"clip",
   "children":[{"name":"bar_mc","symbol":{"type":"clip","children":[{"name":"mask_mc","symbol":"Bar"}],
                                          "frames":[{"place":[{"child":"mask_mc"}]}]}}],
   "frames":[{"place":[{"child":"bar_mc","x":370,"y":600}]}]}],
  "root":{"children":[{"name":"mainPanel_mc","symbol":{"type":"clip","frames":[{}]}}],
          "frames":[{"place":[{"child":"mainPanel_mc"}]}]}})";

struct MyLoaderTest : AssetTest {
    void SetUp() override {
        AssetTest::SetUp();
        putLibrary("uiSkin.kpa", SKIN, {{"bar.svg", svgRect(285, 12, "#33cc33")}});
    }
};

TEST_F(MyLoaderTest, TheSkinLoadedIntoTheSharedSpaceMakesItsSymbolsByName) {
    auto loader = std::make_shared<MyLoader>();
    auto w = loadAll(loader, "uiSkin", rt::SymbolSpace::Shared);
    ASSERT_EQ(w.events.back(), "complete");
    ASSERT_GE(w.events.size(), 2u);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // "progress".
    EXPECT_EQ(w.events.front().rfind("progress", 0), 0u);

    // The start-up chain takes the skin's root clip and makes the loading panel by name.
    auto skin = loader->contentAs<rt::MovieClip>();
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->getChildByName("mainPanel_mc"));
    auto mainView = std::make_shared<rt::Sprite>();
    mainView->addChild(skin);
    EXPECT_EQ(loader->content(), skin);
    // Unloaded after the skin has moved to mainView; the panel is made only afterwards, which
    // shows that the shared symbols outlast the unload.
    loader->unload();  // the skin stays where the game put it
    EXPECT_EQ(skin->parent(), mainView.get());
    auto panel = rt::Symbols::makeClip("LoadingPanel_mc");
    ASSERT_TRUE(panel);
    auto bar = panel->getChildByNameAs<rt::MovieClip>("bar_mc");
    ASSERT_TRUE(bar);
    auto mask = bar->getChildByName("mask_mc");
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->width(), 285);
    // A tenth of 285: the bar is sized through its mask's width.
    mask->setWidth(28.5);
    EXPECT_NEAR(mask->width(), 28.5, 1e-9);
}

TEST_F(MyLoaderTest, APlainLoadKeepsTheSymbolsToItself) {
    auto loader = std::make_shared<MyLoader>();
    ASSERT_EQ(loadAll(loader, "uiSkin").events.back(), "complete");
    EXPECT_TRUE(loader->content());
    EXPECT_FALSE(rt::Symbols::has("LoadingPanel_mc"));
}

TEST_F(MyLoaderTest, AMissingLibraryFailsOnTheLoadInformation) {
    // The failure is expected, so its log lines are kept off the output. The switch is global and
    // is put back at the end.
    rt::setLogEcho(false);
    auto loader = std::make_shared<MyLoader>();
    auto w = loadAll(loader, "iconAsset", rt::SymbolSpace::Shared);
    ASSERT_TRUE(w.done());
    EXPECT_EQ(w.events.back().rfind("ioError cannot read iconAsset.kpa", 0), 0u) << w.events.back();
    EXPECT_TRUE(loader->empty());
    rt::setLogEcho(true);
}

}  // namespace
}  // namespace kpt

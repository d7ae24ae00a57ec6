// The magic card on the generated skin, and the carousel of the nine magics of the workbook's tables
// as the magic page shows it: screens of it go to screens/carousel-*.png.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/PackLibrary.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/vo/SkillVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/device/Folders.h"
#include "view/ui/component/dragBox/DragBox2.h"
#include "view/ui/component/dragBox/dragBoxItem/SkillDragBoxItem.h"

namespace {

// Cells are found by position, so an empty cell between two tabs is kept as an empty string; a tab
// at the very end adds no further cell.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> cells;
    std::stringstream ss(s);
    std::string c;
    while (std::getline(ss, c, '\t')) cells.push_back(c);
    return cells;
}

// The player's magics of data/skill.tsv (categories 1 and 2), each at level 1 with its row.
std::vector<std::shared_ptr<SkillVO>> magics() {
    std::ifstream in(std::string(KP_SOURCE_DIR) + "/data/skill.tsv");
    std::string line;
    std::getline(in, line);
    auto head = split(line);
    // Finds a column by its heading in the first row, so the table's columns may stand in any
    // order. The heading must exist: for a missing one this gives head.size(), which is no valid
    // cell.
    auto col = [&](const std::string& name) { return size_t(std::find(head.begin(), head.end(), name) - head.begin()); };
    std::vector<std::shared_ptr<SkillVO>> out;
    while (std::getline(in, line)) {
        auto cells = split(line);
        auto config = std::make_shared<ConfigSkillVO>();
        config->displayID = std::stoi(cells[col("displayID")]);
        config->skillName = cells[col("skillName")];
        config->skillType = std::stoi(cells[col("skillType")]);
        config->skillExplain = cells[col("skillExplain")];
        // Tested only after the numbers are parsed, so rows that are left out need a numeric
        // displayID and skillType too.
        if (config->skillType > 2) continue;
        auto vo = std::make_shared<SkillVO>();
        vo->displayID = config->displayID;
        vo->config = config;
        vo->level = 1;
        out.push_back(vo);
    }
    return out;
}

struct MagicCards : standin::ToolkitTest {
    // The base set-up comes first so that the resets have the last word on where symbols come
    // from; the libraries are registered after the reset so that it cannot drop them.
    void SetUp() override {
        ToolkitTest::SetUp();
        SymbolSource::resetForTests();  // the generated pack's symbols
        rt::Symbols::resetForTests();
        for (const char* name : {"uiSkin", "globalAsset"}) registerPackLibrary(name);
    }
    void TearDown() override {
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
    }
};

TEST_F(MagicCards, ACardShowsItsMagicAndTheLockOnlyUntilItIsLearnt) {
    auto all = magics();
    ASSERT_EQ(all.size(), 9u);
    auto clip = SymbolSource::makeClip(DragBox2::ITEM_SYMBOL);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width(), DragBox2::ITEM_INIT_WIDTH);  // the width the layout counts on
    // 309 is the height of the window given to setItemView, so a full-size card has to stay below
    // it.
    EXPECT_LT(clip->height(), 309);
    // Half of the 242 px width lies left of the origin, so setting a card's x places its middle.
    EXPECT_NEAR(clip->getBounds(clip.get()).x, -121, 1e-9);  // origin at the top centre
    SkillDragBoxItem card(clip);
    ASSERT_TRUE(card.bg_mc && card.skillIcon_mc && card.lock_mc && card.skillName_txt && card.skillExplain_txt);

    auto guard = all[6];  // 201, the second category
    guard->level = 0;
    card.setItemData(guard);
    EXPECT_EQ(card.skillName_txt->text(), *guard->config->skillName + "魔法");
    EXPECT_EQ(card.skillExplain_txt->text(), *guard->config->skillExplain);
    EXPECT_EQ(card.bg_mc->currentFrame(), 2);
    EXPECT_TRUE(card.lock_mc->visible());
    ASSERT_EQ(card.skillIcon_mc->numChildren(), 1);  // the placeholder replaced
    auto icon = card.skillIcon_mc->getChildAt(0);

    guard->level = 1;
    card.setItemData(guard);
    EXPECT_FALSE(card.lock_mc->visible());
    ASSERT_EQ(card.skillIcon_mc->numChildren(), 1);
    EXPECT_NE(card.skillIcon_mc->getChildAt(0), icon);  // a new icon each time, never two

    card.setItemData(std::any());  // no magic: a blank card
    EXPECT_EQ(card.skillName_txt->text(), "");
    EXPECT_EQ(card.skillIcon_mc->numChildren(), 0);
    EXPECT_FALSE(card.lock_mc->visible());
    // Unlike the empty any above, this one holds a value, but a null pointer: the card has to test
    // the pointer as well as the any.
    card.setItemData(std::shared_ptr<SkillVO>());
    EXPECT_EQ(card.skillExplain_txt->text(), "");
}

TEST_F(MagicCards, ShowItemRedrawsAChangedRecordAndTheCarouselMidDrag) {
    auto page = std::make_shared<rt::Sprite>();
    page->graphics().beginFill(0x0d3a6b);
    page->graphics().drawRect(0, 0, 1024, 768);
    page->graphics().endFill();
    stage().addChild(page);
    auto strip = std::make_shared<rt::MovieClip>();
    strip->setX(162), strip->setY(150);
    page->addChild(strip);

    auto box = std::make_shared<DragBox2>(strip);
    box->setItemType([](const rt::MovieClipPtr& c) { return std::make_shared<SkillDragBoxItem>(c); });
    // The cards are built here, so the item type has to be set before; the cast to
    // SkillDragBoxItem below relies on it.
    box->setItemView(9, {0, 0, 700, 309});
    auto all = magics();
    all[2]->level = 0;
    all[7]->level = 0;  // 202, guarding, still locked
    // Each any holds a shared pointer to the same record as the list, so a later change of level
    // reaches the box without another setData.
    std::vector<std::any> data(all.begin(), all.end());
    box->setData(data);
    auto& third = static_cast<SkillDragBoxItem&>(*box->itemArray()[2]);
    EXPECT_TRUE(third.lock_mc->visible());

    all[2]->level = 1;  // learnt: the page shows it again
    // Changing the level redraws nothing by itself; showItem draws the card at once, before any
    // frame runs.
    box->showItem(2);
    EXPECT_FALSE(third.lock_mc->visible());
    frames(60);
    EXPECT_EQ(box->curShowIndex, 2);
    screenshot("carousel-card-2");

    box->showItem(6);
    // From card 2 to card 6 is 4 x 258.75 = 1035 px, at 30 px a frame 35 frames; the rest covers
    // the 0.3 s snap.
    frames(60);
    stage().pointerDown(600, 300);
    // Twelve moves of 10 px left, ending at 480. The strip goes a third of the remaining way at
    // each, so it trails the pointer by about 20 px and has gone some 100 px, enough to pick the
    // next card.
    for (int i = 1; i <= 12; ++i) stage().pointerMove(600 - 10 * i, 300);
    frames(1);
    screenshot("carousel-mid-drag");
    stage().pointerUp(480, 300);
    // The card is chosen at the release already; these frames let the snap run out.
    frames(15);
    EXPECT_EQ(box->curShowIndex, 7);
}

}  // namespace

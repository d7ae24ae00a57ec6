// The buff row on the pack's skin: adding, replacing, timing out (on and off the stage), the clears.
#include "view/ui/panel/buffTip/BuffTipPanel.h"

#include "game/view/ui/panel/HudFixture.h"
#include "model/vo/BuffVO.h"
#include "view/ui/component/BuffIcon.h"

namespace {

struct BuffRow : HudFixture {
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<BuffTipPanel> row;
    void SetUp() override {
        HudFixture::SetUp();
        stage().addChild(root);
        auto clip = SymbolSource::makeClip("buffTipPanel_mc");
        ASSERT_TRUE(clip);
        clip->setY(100);
        root->addChild(clip);
        row = std::make_shared<BuffTipPanel>(clip);
    }
    void TearDown() override {
        row.reset();
        HudFixture::TearDown();
    }
    static std::shared_ptr<BuffVO> buff(int id, int type, int cd, bool icon = true) {
        auto b = std::make_shared<BuffVO>();
        b->displayID = id, b->buffType = type, b->buffCdTime = cd, b->hasIcon = icon;
        b->buffName = "状态" + std::to_string(id);
        return b;
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (auto& i : row->icons()) out.push_back(i->vo->displayID);
        return out;
    }
    void expectLaidOut() {
        double x = 0;
        for (auto& i : row->icons()) {
            EXPECT_EQ(i->x(), x);
            EXPECT_EQ(i->parent(), row->mc().get());
            x += i->width() + BuffTipPanel::ICON_GAP;
        }
        if (row->mc()->stage()) {
            EXPECT_DOUBLE_EQ(row->mc()->x(), (1024 - row->mc()->width()) / 2);
        }
    }
};

TEST_F(BuffRow, IconsComeLeftToRightReplaceTheirIdAndTimeOut) {
    row->addBuff(buff(101, 1, 3000));
    row->addBuff(buff(301, 0, 1000));
    row->addBuff(buff(104, 1, 6000));
    row->addBuff(buff(1002, 1, -1, false));  // no icon: nothing
    EXPECT_EQ(ids(), (std::vector<int>{101, 301, 104}));
    expectLaidOut();
    screenshot("hud-buff-row");
    // The middle one times out: the third closes the gap, the row is centred again.
    frames(32);
    EXPECT_EQ(ids(), (std::vector<int>{101, 104}));
    expectLaidOut();
    // A buff of a shown id replaces its icon at the end of the row.
    row->addBuff(buff(101, 1, 3000));
    EXPECT_EQ(ids(), (std::vector<int>{104, 101}));
    expectLaidOut();
    row->removeBuffOfType(104);
    EXPECT_EQ(ids(), (std::vector<int>{101}));
}

TEST_F(BuffRow, AnIconTimingOutWhileTheRowIsOffTheStageStillLeavesIt) {
    row->addBuff(buff(101, 1, 500));
    row->addBuff(buff(102, 1, 5000));
    const double x = row->mc()->x();
    row->setVisible(false);
    frames(20);
    EXPECT_EQ(ids(), std::vector<int>{102});
    EXPECT_EQ(row->mc()->x(), x);  // off the stage: not centred
    row->setVisible(true);
    row->addBuff(buff(103, 1, 5000));
    expectLaidOut();
}

TEST_F(BuffRow, TheClearsTakeOneKindEach) {
    auto relive = buff(BuffVO::INVINCIBLE, 0, 3000);  // the relive's invincibility counts as harmful
    for (auto& b : {buff(101, 1, 5000), buff(301, 0, 5000), relive, buff(104, 1, 5000), buff(302, 0, 5000)})
        row->addBuff(b);
    row->clearBuffs();
    EXPECT_EQ(ids(), (std::vector<int>{301, BuffVO::INVINCIBLE, 302}));
    expectLaidOut();
    row->clearDeBuffs();
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(row->mc()->numChildren(), 0);
}

}  // namespace

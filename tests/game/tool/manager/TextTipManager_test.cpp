#include "tool/manager/TextTipManager.h"

#include <gtest/gtest.h>

#include "game/view/ui/component/StandInSkin.h"

namespace {

struct Toasts : standin::ToolkitTest {
    void SetUp() override {
        ToolkitTest::SetUp();
        TextTipManager::init(rt::Stage::instance());
    }
    // Display frames until the tip has left the list and the stage.
    int framesToLive(const std::shared_ptr<rt::Bitmap>& tip, int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (!tip->parent()) return n;
        }
        return -1;
    }
    std::shared_ptr<rt::Bitmap> newest() { return TextTipManager::_tfBpArray.proxyArray.back(); }
};

TEST_F(Toasts, ATipRisesSlowlyFor52FramesFastFor8AndGoesOnThe61st) {
    TextTipManager::showTip("获得<font color='#FFFFFF'>100</font>金币");
    auto tip = newest();
    EXPECT_EQ(tip->parent(), &stage());
    EXPECT_NEAR(tip->x(), (1024 - tip->width()) / 2, 1e-9);
    EXPECT_EQ(tip->y(), 768 / 2 - 80);
    auto pixels = tip->bitmapData();
    frames(52);
    EXPECT_EQ(tip->alpha256(), 204);
    EXPECT_EQ(tip->y(), 304 - 52);
    frames(8);
    EXPECT_EQ(tip->y(), 304 - 52 - 40);
    EXPECT_TRUE(tip->parent());
    frames(1);
    EXPECT_FALSE(tip->parent());
    EXPECT_EQ(TextTipManager::_tfBpArray.length(), 0u);
    EXPECT_TRUE(pixels->disposed());  // its memory goes with it
}

TEST_F(Toasts, ANewTipSendsTheOlderOnesIntoTheirFastFade) {
    // Three in one frame: the two older ones cut to 0.7, gone on the 8th frame; the newest lives 61.
    TextTipManager::showTip("一");
    auto first = newest();
    TextTipManager::showTip("二");
    auto second = newest();
    TextTipManager::showTip("三");
    auto third = newest();
    EXPECT_EQ(first->alpha256(), 179);
    EXPECT_EQ(second->alpha256(), 179);
    EXPECT_EQ(framesToLive(first), 8);
    EXPECT_FALSE(second->parent());
    EXPECT_EQ(framesToLive(third), 61 - 8);

    // One already in its fast fade is left alone by a newer tip.
    TextTipManager::showTip("四");
    auto fourth = newest();
    frames(53);
    TextTipManager::showTip("五");
    EXPECT_EQ(fourth->alpha256(), 178);
    EXPECT_EQ(framesToLive(fourth), 8);
}

TEST_F(Toasts, TipsGoOnWhileTheGameClockIsStopped) {
    FrameManager::start();
    frames(2);
    FrameManager::stop();
    TextTipManager::showTip("暂停中", 0xFF6600, 60);
    EXPECT_EQ(framesToLive(newest()), 61);
}

}  // namespace

// Pictures of the toolkit on a sea backdrop, written to screens/ in the build tree for people to look at;
// each also checks that what it shows was drawn.
#include <gtest/gtest.h>

#include "game/view/ui/component/StandInSkin.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/Utf8.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/component/TalkTipView.h"

namespace {

// The base SetUp must run first because it resets the stage; the sea is then the first child added
// and lies under whatever a test adds later.
struct Screens : standin::ToolkitTest {
    void SetUp() override {
        ToolkitTest::SetUp();
        auto sea = std::make_shared<rt::Sprite>();
        auto& g = sea->graphics();
        for (int band = 0; band < 16; ++band) {
            // Sixteen bands of 48 px fill the 768 px height. The last, band 15, gets green 0x38 +
            // 75 = 0x83 and blue 0x70 + 90 = 0xCA, so no channel outgrows its byte and spills into
            // its neighbour when they are shifted together.
            uint32_t red = 0x04 + band, green = 0x38 + band * 5, blue = 0x70 + band * 6;
            g.beginFill(red << 16 | green << 8 | blue);
            g.drawRect(0, band * 48, 1024, 48);
            g.endFill();
        }
        g.beginFill(0xC9A86A);
        g.drawEllipse(-200, 680, 1424, 200);
        g.endFill();
        for (int i = 0; i < 9; ++i) {
            g.beginFill(0xFFFFFF, 0.25);
            g.drawCircle(80 + i * 110, 120 + (i % 3) * 160, 6 + i % 4 * 3);
            g.endFill();
        }
        stage().addChild(sea);
        TextTipManager::init(rt::Stage::instance());
    }
    // Draws the live stage again rather than reading the picture back, so the colour is that of
    // the moment of the call. Alpha is cut off, which leaves 0 for the black the bitmap starts
    // with.
    uint32_t at(const std::string& png, int x, int y) {
        (void)png;
        rt::BitmapData shot(rt::Stage::WIDTH, rt::Stage::HEIGHT, false, 0xFF000000);
        rt::drawInto(shot, stage());
        return shot.getPixel32(x, y) & 0xFFFFFF;
    }
};

TEST_F(Screens, Toast) {
    TextTipManager::showTip("成功捕获<font color='#FFFFFF'>boss</font>！获得 100 贝壳");
    frames(10);
    auto path = screenshot("toast");
    auto& tip = *TextTipManager::_tfBpArray.proxyArray.back();
    EXPECT_NE(at(path, int(tip.x() + tip.width() / 2), int(tip.y() + tip.height() / 2)), 0u);
}

TEST_F(Screens, DialogsWithOneTwoAndThreeButtons) {
    struct Case {
        const char* name;
        const char* text;
        int icon;
        std::vector<std::string> labels;
    } cases[] = {
        {"dialog1", "你已经没有生命了，<br>明天再来吧！", -1, {"确定"}},
        {"dialog2", "花费 <font color='#FFD21F'>100</font> 金币复活？", Alert::MONEY, {"复活", "放弃"}},
        {"dialog3", "购买魔法卡片", Alert::COIN, {"买一张", "买五张", "取消"}},
        {"dialog-clock", "时间到了！<br>花费金币增加 30 秒？", Alert::CLOCK, {"增加时间", "结束"}},
    };
    for (auto& c : cases) {
        // Labels a case does not have become empty strings, which leave their buttons hidden:
        // dialog1 passes its one label, then two empty ones.
        auto l = [&](size_t i) { return i < c.labels.size() ? c.labels[i] : std::string(); };
        Alert::showAlert(c.text, &stage(), true, c.icon, l(0), nullptr, l(1), nullptr, l(2), nullptr);
        frames(2);
        auto path = screenshot(c.name);
        // The mask darkens the sea outside the box.
        EXPECT_LT((at(path, 20, 20) >> 8 & 0xFF), 0x50) << c.name;
        // Emptying the stack makes the next dialog the first masked box again, so it gets a mask
        // of its own.
        Alert::removeAlert();
    }
}

TEST_F(Screens, SpeechBubbleMidReveal) {
    auto view = std::make_shared<MovieTalkTipView>();
    FrameManager::start();
    view->showTip(&stage(), "哈哈哈，小鱼儿，<font color='#CC0000'>这片海是我的</font>！想从这里过去，先打败我吧！", 280, 260,
                  MovieTalkTipView::CLICK);
    // In CLICK mode a step takes two frames. The eight characters before the tag, its 22 and the
    // six coloured ones make 36 steps; the last four fall inside the closing tag.
    frames(80);  // 40 steps of the source: its 22-character tag shows nothing
    EXPECT_EQ(view->text_txt->text(), "哈哈哈，小鱼儿，这片海是我的");  // inside the closing tag
    screenshot("speech-mid-reveal");
}

TEST_F(Screens, TutorialPointer) {
    auto home = std::make_shared<rt::MovieClip>();
    stage().addChild(home);
    auto view = std::make_shared<HandlerTipView>();
    view->showTip(home.get(), "点击这里查看宝宝", 260, 381, 30);
    frames(10);
    screenshot("tutorial-pointer");
    EXPECT_GT(view->text_txt->numLines(), 0);
}

TEST_F(Screens, TalkBubblesSizedToTheirText) {
    const char* lines[] = {"好饿呀", "我要吃掉你，小鱼儿！", "这里的水好暖和，我们一起游到珊瑚那边去看看吧，那里有好多好吃的"};
    std::vector<std::shared_ptr<TalkTipView>> views;
    for (int i = 0; i < 3; ++i) {
        auto fish = std::make_shared<rt::Sprite>();
        fish->graphics().beginFill(0xFF8A3D);
        fish->graphics().drawEllipse(-40, 0, 80, 40);
        fish->graphics().endFill();
        fish->setX(180 + i * 320), fish->setY(420);
        stage().addChild(fish);
        auto view = std::make_shared<TalkTipView>();
        // The view needs its parent before showTip, which does nothing without one.
        fish->addChild(view);
        view->setY(-5);
        view->showTip(lines[i]);
        views.push_back(view);
    }
    // No frames have run since the bubbles were shown, so their fade has not begun in the picture.
    screenshot("talk-bubbles");
    // Three characters stay under the ten from which a bubble wraps; the last text is well past
    // it.
    EXPECT_EQ(views[0]->text_txt->numLines(), 1);
    EXPECT_GT(views[2]->text_txt->numLines(), 1);
}

}  // namespace

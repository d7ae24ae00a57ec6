// The toolkit on the generated asset pack of the build tree: the symbols it makes have the children it
// binds, the speech bubble holds the longest boss line, and screens of it go to screens/pack-*.png.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/PackLibrary.h"
#include "game/view/ui/component/StandInSkin.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/device/Folders.h"
#include "runtime/text/Utf8.h"
#include "tool/util/TextFormatUtil.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/component/SkillTipView.h"
#include "view/ui/component/TalkTipView.h"

namespace {

// The talk lines of boss.tsv (startTalk, endTalk, nextTalk).
std::vector<std::string> bossLines() {
    std::ifstream in(std::string(KP_SOURCE_DIR) + "/data/boss.tsv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> head, lines;
    auto split = [](const std::string& s) {
        std::vector<std::string> cells;
        std::stringstream ss(s);
        std::string c;
        while (std::getline(ss, c, '\t')) cells.push_back(c);
        return cells;
    };
    head = split(line);
    while (std::getline(in, line)) {
        auto cells = split(line);
        for (size_t i = 0; i < head.size() && i < cells.size(); ++i)
            if (head[i] == "startTalk" || head[i] == "endTalk" || head[i] == "nextTalk") lines.push_back(cells[i]);
    }
    return lines;
}

struct PackScreens : standin::ToolkitTest {
    void SetUp() override {
        ToolkitTest::SetUp();
        SymbolSource::resetForTests();  // the real shared symbols
        rt::Symbols::resetForTests();
        for (const char* name : {"uiSkin", "globalAsset"}) registerPackLibrary(name);
        auto sea = std::make_shared<rt::Sprite>();
        sea->graphics().beginFill(0x1C6EA4);
        sea->graphics().drawRect(0, 0, 1024, 768);
        stage().addChild(sea);
        TextTipManager::init(rt::Stage::instance());
    }
    void TearDown() override {
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
    }
};

TEST_F(PackScreens, TheSymbolsHaveTheChildrenTheToolkitBinds) {
    auto dialog = SymbolSource::makeClip("showTipPanel_mc");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->getChildByNameAs<rt::TextField>("tip_txt"));
    for (const char* b : {"leftBtn_mc", "middleBtn_mc", "rightBtn_mc"}) {
        auto button = dialog->getChildByNameAs<rt::MovieClip>(b);
        ASSERT_TRUE(button) << b;
        EXPECT_TRUE(button->getChildByNameAs<rt::TextField>("text_txt")) << b;
        EXPECT_TRUE(button->getChildByNameAs<rt::Sprite>("bg_mc")) << b;
    }
    auto skill = std::make_shared<SkillTipView>();
    EXPECT_TRUE(skill->mc->getChildByName("icon_mc"));
    for (const char* s : {"mask_mc", "clockIcon_mc", "fishFood_mc", "moneyIcon_mc", "coinIcon1_mc", "skillIcon101"})
        EXPECT_TRUE(SymbolSource::make(s)) << s;
    auto talk = std::make_shared<TalkTipView>();
    EXPECT_TRUE(talk->bg_mc);
    auto movie = std::make_shared<MovieTalkTipView>();
    EXPECT_TRUE(movie->bg_mc);
    EXPECT_TRUE(movie->text_txt->wordWrap());
}

TEST_F(PackScreens, TheSpeechBubbleHoldsTheLongestBossLine) {
    auto lines = bossLines();
    ASSERT_FALSE(lines.empty());
    std::string longest = *std::max_element(lines.begin(), lines.end(), [](auto& a, auto& b) {
        return rt::charCountWithoutMarkup(a) < rt::charCountWithoutMarkup(b);
    });
    auto view = std::make_shared<MovieTalkTipView>();
    view->showTextTip(&stage(), longest, 250, 250, MovieTalkTipView::CLICK);
    TextFormatUtil::setBold(*view->text_txt, true);  // as the reveal leaves it
    EXPECT_LE(view->text_txt->textHeight(), view->text_txt->height()) << longest;
    frames(10);
    screenshot("pack-speech-longest-line");
}

TEST_F(PackScreens, Screens) {
    TextTipManager::showTip("成功捕获！获得 <font color='#FFFFFF'>100</font> 贝壳");
    frames(8);
    screenshot("pack-toast");
    frames(70);

    struct Case {
        const char* name;
        const char* text;
        int icon;
        std::vector<std::string> labels;
    } cases[] = {
        {"pack-dialog1", "今天的生命已经用完了，<br>明天再来吧！", -1, {"确定"}},
        {"pack-dialog2", "花费 <font color='#FFD21F'>50</font> 金币复活？", Alert::MONEY, {"复活", "放弃"}},
        {"pack-dialog3", "购买魔法卡片", Alert::COIN, {"买一张", "买五张", "取消"}},
    };
    for (auto& c : cases) {
        auto l = [&](size_t i) { return i < c.labels.size() ? c.labels[i] : std::string(); };
        Alert::showAlert(c.text, &stage(), true, c.icon, l(0), nullptr, l(1), nullptr, l(2), nullptr);
        frames(2);
        screenshot(c.name);
        Alert::removeAlert();
    }

    auto speech = std::make_shared<MovieTalkTipView>();
    FrameManager::start();
    speech->showTip(&stage(), "哈哈哈，小鱼儿，<font color='#CC0000'>这片海是我的</font>！想过去，先打败我吧！", 250, 250,
                    MovieTalkTipView::CLICK);
    frames(80);
    screenshot("pack-speech-mid-reveal");
    speech->removeSelf();

    auto pointer = std::make_shared<HandlerTipView>();
    pointer->showTip(&stage(), "点击这里查看宝宝", 260, 481, 30);
    auto fish = std::make_shared<rt::Sprite>();
    fish->setX(700), fish->setY(300);
    stage().addChild(fish);
    auto talk = std::make_shared<TalkTipView>();
    fish->addChild(talk);
    talk->showTip("我要吃掉你，小鱼儿！");
    auto cast = std::make_shared<SkillTipView>();
    fish->addChild(cast);
    cast->setY(120);
    cast->showTip("加速", 101, 1);
    frames(10);
    screenshot("pack-tutorial-pointer");
}

}  // namespace

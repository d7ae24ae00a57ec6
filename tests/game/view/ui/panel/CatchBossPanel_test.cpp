// The catch choice on the generated skin: its offers' texts (percentages cut, not rounded, and right
// for rates that binary reals miss), and the paid catch against the live gold. Screen:
// screens/dialog-catch.png.
#include "game/view/ui/panel/DialogFixture.h"
#include "model/vo/MonsterVO.h"
#include "view/ui/panel/catchBoss/CatchBossPanel.h"
#include "view/ui/panel/catchBoss/CatchBossPanelEvent.h"

namespace {

struct CatchChoice : dialogtest::DialogTest {
    std::shared_ptr<MonsterVO> boss = std::make_shared<MonsterVO>();
    std::vector<std::string> heard;
    CatchBossPanel& choice() { return *ViewManager::catchBossPanel; }
    // As the level scene shows it.
    void show() {
        FrameManager::stop();
        choice().setVisible(true);
        PopManager::show(choice().mc(), MainUI::skin_mc.get());
        choice().setData(user, boss);
        for (const std::string* t : {&CatchBossPanelEvent::MONEY_CATCH_BOSS, &CatchBossPanelEvent::FREE_CATCH_BOSS})
            choice().addEventListener(*t, nullptr, t, [this](rt::Event& e) { heard.push_back(e.type()); });
    }
};

TEST_F(CatchChoice, TheOffersCutTheirPercentages) {
    const struct {
        uint32_t price;
        double moneyRate, freeRate;
        const char* money;
        const char* free;
    } cases[] = {
        {200, 0.5, 1, "200金币 50% 概率捕获BOSS", "免费 100% 概率捕获BOSS"},
        {300, 0.295, 0.29, "300金币 29% 概率捕获BOSS", "免费 29% 概率捕获BOSS"},
        {500, 0.58, 0.999, "500金币 58% 概率捕获BOSS", "免费 99% 概率捕获BOSS"},
        {0, 0, 0.07, "0金币 0% 概率捕获BOSS", "免费 7% 概率捕获BOSS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        boss->moneyCatchNum = c.price;
        boss->moneyCatchRate = c.moneyRate;
        boss->coinCatchRate = c.freeRate;
        choice().setData(user, boss);
        EXPECT_EQ(choice().moneyCatch_txt->text(), c.money);
        EXPECT_EQ(choice().coinCatch_txt->text(), c.free);
    }
    // The longest offer fits its field on one line.
    boss->moneyCatchNum = 200, boss->moneyCatchRate = 0.5;
    choice().setData(user, boss);
    EXPECT_LE(choice().moneyCatch_txt->textWidth(), choice().moneyCatch_txt->width());
    EXPECT_EQ(choice().moneyCatch_txt->numLines(), 1);
}

TEST_F(CatchChoice, GoldEqualToThePriceCatchesOneShortGetsTheAlertAndTheChoiceStays) {
    boss->moneyCatchNum = 200, boss->moneyCatchRate = 0.5, boss->coinCatchRate = 1;
    user->money = 199;
    show();
    tapOn(choice().moneyCatch_btn);
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items()[0]->tip_txt->text(), CatchBossPanel::NO_MONEY_TIP);
    screenshot("dialog-catch-short");
    answerAlert("悲剧");
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_TRUE(attached(choice()));
    EXPECT_EQ(user->money, 199);  // nothing spent

    user->money = 200;  // the live record: gold gained after setData counts
    tapOn(choice().moneyCatch_btn);
    tapOn(choice().coinCatch_btn);
    EXPECT_EQ(heard, (std::vector<std::string>{"moneyCatchBoss", "freeCatchBoss"}));
    EXPECT_EQ(user->money, 200);  // the scene takes the gold
    EXPECT_TRUE(attached(choice()));  // and closes the choice
}

TEST_F(CatchChoice, Screen) {
    seaBehind();
    boss->moneyCatchNum = 200, boss->moneyCatchRate = 0.5, boss->coinCatchRate = 1;
    show();
    frames(2);
    screenshot("dialog-catch");
}

}  // namespace

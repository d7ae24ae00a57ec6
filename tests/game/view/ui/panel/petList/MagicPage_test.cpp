// The magic tab on the generated skin: what each magic shows, the arrows, buying cards, upgrades with
// their draws and movies (each answer for the magic it was asked for), and the learning mode driven by
// a stand-in for the level. Screens go to screens/magic-*.png.
#include "PagesFixture.h"

#include "model/vo/BuffVO.h"
#include "tool/manager/PopManager.h"
#include "view/ui/component/dragBox/dragBoxItem/SkillDragBoxItem.h"
#include "view/ui/panel/npc/NpcPanel.h"

namespace {

using pages::PagesTest;

struct MagicPage : PagesTest {
    SkillVO& skill(int i) { return *user().skillList.proxyArray.at(size_t(i)); }
    void open(std::vector<int> levels) {
        load(1, levels);
        show();
        panel->showSkillPanel();
        settle();
    }
    void go(int i) {
        magic().goTo(i);
        settle();
    }
    // The upgrade panel, then one of its buttons, then the attempt's movie to its end.
    void attempt(const rt::MovieClipPtr& button) {
        press(magic().upSkill_btn);
        ASSERT_TRUE(magic().upSkillPanel_mc->visible());
        press(button);
        frames(52);
    }
};

TEST_F(MagicPage, EachMagicShowsWhatItsLevelAllowsAndTheArrowsStopAtTheEnds) {
    open({1, 0, 0, 0, 0, 0, 3, 0, 0});
    auto& m = magic();
    EXPECT_EQ(m.current()->displayID, 101);
    EXPECT_TRUE(m.curSkillPanel_mc->visible() && m.maxSkillPanel_mc->visible());
    EXPECT_EQ(m.curATK_txt->text(), "能力：无");
    EXPECT_EQ(m.curBuffTime_txt->text(), "持续时间：4秒");
    EXPECT_EQ(m.maxBuffTime_txt->text(), "持续时间：8秒");
    EXPECT_EQ(m.curSkillNum_txt->text(), "卡片数量：3 张");
    EXPECT_EQ(m.upSkillRateTip_txt->text(), "100 %");
    EXPECT_EQ(m.upSkillCoinTip_txt->text(), "100");
    EXPECT_EQ(m.upSkillMoneyTip_txt->text(), "100");
    EXPECT_TRUE(m.upSkill_btn->visible() && m.buySkillCard_btn->visible());
    EXPECT_TRUE(m.stars[0]->visible());
    EXPECT_FALSE(m.stars[1]->visible());
    EXPECT_FALSE(panel->pre_btn->mouseEnabled());
    EXPECT_NEAR(panel->pre_btn->alpha(), 0.3, 0.01);
    screenshot("magic-card-0");

    go(1);  // 102, not learnt: only the caption
    EXPECT_TRUE(m.openSkillTip_txt->visible());
    EXPECT_FALSE(m.curSkillPanel_mc->visible() || m.upSkill_btn->visible() || m.buySkillCard_btn->visible() ||
                 m.openSkill_btn->visible());
    screenshot("magic-locked");

    go(6);  // 201 at the top: no upgrade, the playing top tip, level-3 values in both columns
    EXPECT_FALSE(m.upSkill_btn->visible());
    EXPECT_TRUE(m.buySkillCard_btn->visible());
    EXPECT_TRUE(m.skillMaxTip_mc->visible() && m.skillMaxTip_mc->isPlaying());
    EXPECT_EQ(m.curATK_txt->text(), "能力：100%");
    EXPECT_EQ(m.maxATK_txt->text(), "能力：100%");
    for (auto& s : m.stars) EXPECT_TRUE(s->visible());

    go(8);
    EXPECT_FALSE(panel->next_btn->mouseEnabled());
    EXPECT_TRUE(panel->pre_btn->mouseEnabled());
    EXPECT_EQ(m.centredIndex(), 8);
    EXPECT_EQ(panel->slots()[0]->mc()->stage() != nullptr, true);  // the pet slots stay attached

    // A drag to the right brings the previous magic, and its dot follows.
    stage().pointerDown(400, 300);
    for (int i = 1; i <= 12; ++i) stage().pointerMove(400 + 12 * i, 300);
    frames(1);
    screenshot("magic-mid-drag");
    stage().pointerUp(544, 300);
    frames(40);  // the snap, then the dots' tweens
    EXPECT_EQ(m.centredIndex(), 7);
    EXPECT_EQ(m.dots()[7]->getChildByName("icon_mc")->scaleX(), 1);
    EXPECT_EQ(m.dots()[8]->getChildByName("icon_mc")->scaleX(), 0);
}

TEST_F(MagicPage, ShellUpgradesDrawAgainstTheRateExceptTheFirstMagicFromLevelOne) {
    struct Case {
        int index, level;
        double draw;
        bool succeeds;
        int price;
    } cases[] = {
        {1, 1, 0.5, true, 200},    // 102, a draw equal to the rate succeeds
        {1, 2, 0.31, false, 500},  // above it fails and costs at once
        {0, 1, 0.99, true, 100},   // 101 from level 1 never fails
        {0, 2, 0.41, false, 300},  // from level 2 it draws like the others
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 10 + c.level);
        std::vector<int> levels(9, 0);
        levels[size_t(c.index)] = c.level;
        open(levels);
        go(c.index);
        user().coin = 1000;
        rt::Random::script({c.draw});
        attempt(magic().coinUpSkill_btn);
        EXPECT_FALSE(magic().doingUpSkill_mc->visible());
        EXPECT_EQ(user().coin, 1000 - c.price);
        EXPECT_EQ(store->upgrades, c.succeeds ? 1 : 0);
        EXPECT_EQ(store->failedPays, c.succeeds ? 0 : 1);
        frames(2);
        EXPECT_EQ(skill(c.index).level, c.succeeds ? c.level + 1 : c.level);
        EXPECT_EQ(magic().upSkillFailMovie_mc->visible(), !c.succeeds);
        EXPECT_EQ(magic().upSkillSuccessMovie_mc->visible(), c.succeeds);
        if (!c.succeeds) {
            EXPECT_EQ(sound->count("IceSound"), 1u);
            frames(26);  // the fail movie ends on its frame 25; the button rises back
            EXPECT_FALSE(magic().upSkillFailMovie_mc->visible());
            EXPECT_TRUE(magic().upSkill_btn->visible());
            EXPECT_FALSE(magic().upSkill_btn->mouseEnabled());
            frames(35);
            EXPECT_TRUE(magic().upSkill_btn->mouseEnabled());
        }
        panel->removeSelf();
        TearDown();
        SetUp();
    }
}

TEST_F(MagicPage, AGoldUpgradeAlwaysSucceedsAndItsAnswerFindsItsMagicAfterMovingAway) {
    open({0, 1, 0, 0, 0, 0, 0, 0, 0});
    go(1);
    store->mode = pages::FakeStore::Mode::Defer;
    rt::Random::script({0.99});
    attempt(magic().moneyUpSkill_btn);
    EXPECT_EQ(user().money, 0);  // 300 for 102 from level 1
    go(3);  // away before the answer
    store->release();
    frames(2);
    EXPECT_EQ(skill(1).level, 2);
    EXPECT_EQ(magic().current()->displayID, 104);
    EXPECT_FALSE(magic().upSkill_btn->visible());  // 104 is not learnt
    EXPECT_TRUE(magic().upSkillSuccessMovie_mc->visible());

    // Not enough gold: the refusal, nothing spent, the panel stays.
    go(1);
    press(magic().upSkill_btn);
    frames(70);  // the tips gone
    screenshot("magic-upgrade-panel");
    press(magic().moneyUpSkill_btn);
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items()[0]->html, "您的金币不足！");
    EXPECT_TRUE(magic().upSkillPanel_mc->visible());
}

TEST_F(MagicPage, TheMoviesAndTheStarLanding) {
    open({0, 1, 0, 0, 0, 0, 0, 0, 0});
    go(1);
    user().coin = 1000;
    press(magic().upSkill_btn);
    press(magic().coinUpSkill_btn);
    frames(25);
    screenshot("magic-movie-doing");
    rt::Random::script({0.9});  // fails
    frames(27);
    frames(12);
    screenshot("magic-movie-fail");
    frames(60);
    rt::Random::script({0.1});
    attempt(magic().coinUpSkill_btn);
    frames(9);
    screenshot("magic-star-landing");
    frames(40);
    EXPECT_EQ(magic().upSkillSuccessMovie_mc->currentFrame(), 36);  // rests on its last frame
    EXPECT_EQ(magic().stars[1]->x(), magic().stars[0]->x() + 34);
    EXPECT_GT(magic().stars[1]->getChildByNameAs<rt::MovieClip>("movie_mc")->currentFrame(), 1);
    screenshot("magic-level-2");
}

TEST_F(MagicPage, CardsAreBoughtForTheirPriceOrRefused) {
    open({1, 0, 0, 0, 0, 0, 0, 0, 0});
    user().coin = 29;
    press(magic().buySkillCard_btn);
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items()[0]->html, "30贝壳可购买 5 张魔法卡，您的贝壳不足无法购买！");
    Alert::removeAlert();
    user().coin = 30;
    press(magic().buySkillCard_btn);
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items()[0]->html, "花费 30贝壳 购买 5 张加速魔法卡么？");
    press(Alert::items()[0]->leftBtn_mc);
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_EQ(user().coin, 0);
    EXPECT_EQ(skill(0).num, 8);
    EXPECT_EQ(magic().curSkillNum_txt->text(), "卡片数量：8 张");
}

// The level's side of the learning mode, recorded.
struct LevelStandIn {
    std::vector<std::string> calls;
    std::string guideText;
    std::function<void()> goon;
    std::shared_ptr<BuffVO> buff;
    void install() {
        auto& h = SkillPage::levelHooks;
        h.updateSkillBar = [this] { calls.push_back("updateSkillBar"); };
        h.removeLearnMask = [this] { calls.push_back("removeLearnMask"); };
        h.showGuide = [this](const std::shared_ptr<SkillVO>&, const std::string& html, std::function<void()> onGoon) {
            calls.push_back("showGuide");
            guideText = html;
            goon = std::move(onGoon);
        };
        h.hideGuide = [this] { calls.push_back("hideGuide"); };
        h.startMovie = [this] { calls.push_back("startMovie"); };
        h.addBuff = [this](const std::shared_ptr<BuffVO>& b) {
            calls.push_back("addBuff");
            buff = b;
        };
    }
};

TEST_F(MagicPage, LearningInALevelRefusesToCloseUntilLearntThenHandsTheLevelBack) {
    LevelStandIn level;
    level.install();
    load(1, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    FrameManager::stop();  // the drop spawner pauses the level first
    show();
    panel->showLearnSkill(1);
    EXPECT_TRUE(user().isLearningSkill);
    press(panel->close_btn);  // before the carousel has even settled
    ASSERT_EQ(Alert::items().size(), 1u);
    EXPECT_EQ(Alert::items()[0]->html, "您还没有领悟魔法哦！");
    Alert::removeAlert();
    settle();
    EXPECT_TRUE(magic().openSkill_btn->visible());
    EXPECT_EQ(ViewManager::handlerTipView->text_txt->text(), "点击这里领悟魔法");
    screenshot("magic-learn-pointer");
    press(magic().openSkill_btn);
    press(magic().openSkill_btn);  // locked until the answer
    EXPECT_EQ(store->learns, 1);
    frames(2);
    EXPECT_EQ(skill(1).level, 1);
    auto& card = static_cast<SkillDragBoxItem&>(*magic().carousel().itemArray()[1]);
    EXPECT_FALSE(card.lock_mc->visible());
    EXPECT_FALSE(ViewManager::handlerTipView->stage());  // not the first magic: no upgrade pointer
    press(panel->close_btn);
    EXPECT_FALSE(panel->mc()->stage());
    EXPECT_FALSE(user().isLearningSkill);
    EXPECT_EQ(level.calls, (std::vector<std::string>{"updateSkillBar", "removeLearnMask", "showGuide"}));
    EXPECT_EQ(level.guideText, "恭喜领悟<font color='#ffff00'>冲刺</font>魔法，<font color='#ffff00'>点击下方图标</font>可以施放魔法。");
    ASSERT_TRUE(level.goon);
    level.goon();
    EXPECT_TRUE(FrameManager::running());
    EXPECT_EQ(level.calls.back(), "addBuff");
    EXPECT_EQ(level.calls[3], "hideGuide");
    ASSERT_TRUE(level.buff);
    EXPECT_EQ(level.buff->displayID, BuffVO::INVINCIBLE);
    EXPECT_EQ(level.buff->buffCdTime, 3000);
    EXPECT_EQ(level.buff->buffLeftTime, 3000);
    EXPECT_TRUE(level.buff->hasIcon);
    EXPECT_EQ(*level.buff->buffName, "无敌");
}

TEST_F(MagicPage, LearningTheFirstMagicPointsToItsUpgrade) {
    LevelStandIn level;
    level.install();
    load(1, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    FrameManager::stop();
    show();
    panel->showLearnSkill(0);
    settle();
    press(magic().openSkill_btn);
    frames(20);
    EXPECT_EQ(ViewManager::handlerTipView->text_txt->text(), "魔法还能升级哦！");
    EXPECT_TRUE(magic().upSkill_btn->visible());
    screenshot("magic-learnt-101");
    press(panel->close_btn);
    EXPECT_EQ(level.guideText,
              "恭喜领悟加速魔法，快速<font color='#ffff00'>双击屏幕</font>或者<font color='#ffff00'>点击图标</font>可以施放魔法。");
}

TEST_F(MagicPage, AFailedLearnLetsThePlayerOutAndTheLevelGoesOnWithoutTheGuide) {
    LevelStandIn level;
    level.install();
    load(1, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    FrameManager::stop();
    show();
    panel->showLearnSkill(2);
    settle();
    store->mode = pages::FakeStore::Mode::Fail;
    press(magic().openSkill_btn);
    frames(2);
    EXPECT_EQ(skill(2).level, 0);
    EXPECT_TRUE(magic().openSkill_btn->mouseEnabled());  // takes taps again
    press(panel->close_btn);
    EXPECT_TRUE(Alert::items().empty());
    EXPECT_FALSE(panel->mc()->stage());
    EXPECT_EQ(level.calls, (std::vector<std::string>{"updateSkillBar", "removeLearnMask", "startMovie", "addBuff"}));
    EXPECT_TRUE(FrameManager::running());
}

// Without the level's own guide call, the guide's box of the skin takes the text and the icon, and its
// continue button resumes the level.
TEST_F(MagicPage, TheGuidesBoxHandsTheLevelBackOnContinue) {
    LevelStandIn level;
    level.install();
    SkillPage::levelHooks.showGuide = nullptr;
    SkillPage::levelHooks.hideGuide = nullptr;
    load(1, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    FrameManager::stop();
    show();
    panel->showLearnSkill(1);
    settle();
    press(magic().openSkill_btn);
    frames(2);
    press(panel->close_btn);
    auto& npc = *ViewManager::npcPanel;
    ASSERT_TRUE(npc.mc()->stage());
    EXPECT_EQ(npc.text_txt->text(), "恭喜领悟冲刺魔法，点击下方图标可以施放魔法。");
    EXPECT_FALSE(FrameManager::running());
    frames(20);  // the box takes taps once it has grown
    screenshot("magic-guide-box");
    press(npc.goon_btn);
    EXPECT_FALSE(npc.mc()->stage());
    EXPECT_TRUE(FrameManager::running());
    ASSERT_TRUE(level.buff);
    EXPECT_EQ(level.buff->displayID, BuffVO::INVINCIBLE);
}

TEST_F(MagicPage, AModeSwitchsDetachEndsTheLearningMode) {
    load(1, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    show();
    panel->showLearnSkill(1);
    ASSERT_TRUE(magic().learning());
    panel->mc()->removeFromParent();  // as the shell's mode switch does
    EXPECT_FALSE(magic().learning());
    EXPECT_FALSE(user().isLearningSkill);
}

}  // namespace

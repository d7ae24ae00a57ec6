// The magic-learned card on the generated skin: what it shows for a magic, its flight and the button's
// one-second lock, and "goLearnSkill" after the card has hidden with its mask left up. Screens go to
// screens/dialog-learn-*.png.
#include "game/view/ui/panel/DialogFixture.h"
#include "model/vo/SkillVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"
#include "view/ui/panel/learnSkill/LearnSkillPanelEvent.h"

namespace {

// Builds a magic that is not in the player's list, with the same id on record and config. The type
// also decides which frame of the card's background is shown.
std::shared_ptr<SkillVO> magic(int id, const std::string& name, int type, int cards) {
    auto config = std::make_shared<ConfigSkillVO>();
    config->displayID = id;
    config->skillName = name;
    config->skillType = type;
    auto vo = std::make_shared<SkillVO>();
    vo->displayID = id;
    vo->config = config;
    vo->num = cards;
    return vo;
}

struct LearnCard : dialogtest::DialogTest {
    LearnSkillPanel& card() { return *ViewManager::learnSkillPanel; }
    // A snapshot taken inside the listener, because what matters is whether card and mask are up
    // at the moment the event goes out.
    struct Heard {
        std::shared_ptr<SkillVO> skill;
        bool attached, masked;
    };
    std::vector<Heard> heard;
    void SetUp() override {
        DialogTest::SetUp();
        card().addEventListener(LearnSkillPanelEvent::GO_LEARN_SKILL, nullptr, this, [this](rt::Event& e) {
            heard.push_back({static_cast<LearnSkillPanelEvent&>(e).skillVO, attached(card()),
                             PopManager::maskOf(card().mc().get()) != nullptr});
        });
        // Has to follow the base SetUp, which starts the game clock. The card's motion and lock
        // are thus tested while the game is paused.
        FrameManager::stop();  // the drop spawner stops the game first
    }
};

TEST_F(LearnCard, ItShowsTheMagicOnItsKindsFaceWithOneIcon) {
    // One magic for each of the types 1, 2 and 3, which must match the background frame number.
    // The 10 cards also try a two-digit count in the text.
    const struct {
        int id;
        const char* name;
        int type, cards;
    } cases[] = {{101, "加速", 1, 3}, {202, "护盾", 2, 1}, {301, "冰冻", 3, 10}};
    auto& icons = *card().skillIcon_mc;
    ASSERT_EQ(icons.numChildren(), 1);  // the skin's placeholder
    // Kept so that the cases can tell a replaced icon from an untouched one, since the number of
    // children is 1 either way.
    auto placeholder = icons.getChildAt(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card().showPanel(magic(c.id, c.name, c.type, c.cards), 300, 200);
        EXPECT_EQ(card().skillName_txt->text(), std::string(c.name) + "魔法");
        EXPECT_TRUE(card().skillName_txt->getTextFormat().bold);
        EXPECT_EQ(card().skillExplain_txt->text(), "恭喜领悟" + std::string(c.name) + "魔法，并获赠 " +
                                                       std::to_string(c.cards) + "张 魔法卡！");
        EXPECT_EQ(card().bg_mc->currentFrame(), c.type);
        ASSERT_EQ(icons.numChildren(), 1);
        EXPECT_NE(icons.getChildAt(0), placeholder);
        // The explanation fits its field.
        EXPECT_LE(card().skillExplain_txt->textHeight(), card().skillExplain_txt->height());
        // Lets the flight and the one-second lock run out, so the next case begins with a card at
        // rest.
        frames(40);
    }
}

TEST_F(LearnCard, TheButtonTakesNoTapForASecondThenHidesTheCardAndLeavesTheMask) {
    seaBehind();
    auto skill = magic(103, "成长", 1, 3);
    card().showPanel(skill, 200, 600);
    // The flight begins at the point passed in, at scale 0, and ends at x 512 at full size.
    EXPECT_DOUBLE_EQ(card().mc()->x(), 200);
    EXPECT_DOUBLE_EQ(card().mc()->scaleX(), 0);
    EXPECT_FALSE(card().openSkill_btn->visible());
    // The resting height is read before the drop starts, because the button's y changes while it
    // falls and must come back to this value.
    const double buttonY = card().openSkill_btn->y();
    frames(4);
    screenshot("dialog-learn-flight");
    frames(14);  // landed: the button drops in
    EXPECT_DOUBLE_EQ(card().mc()->x(), 512);
    EXPECT_DOUBLE_EQ(card().mc()->scaleX(), 1);
    EXPECT_TRUE(card().openSkill_btn->visible());
    EXPECT_LT(card().openSkill_btn->y(), buttonY);
    // The button is still above its place, so tapOn would hit it there. The landed card's origin
    // is at height 384, so its resting place on the stage is 384 + buttonY, and 28 more is a point
    // within it.
    stage().pointerDown(512, 384 + buttonY + 28);  // where it will stand
    stage().pointerUp(512, 384 + buttonY + 28);
    // 4 + 14 + 8 = 26 frames at 30 a second, just short of the lock's end. The six frames after
    // the ignored tap make 32, about 1.07 s, and the tap is then taken.
    frames(8);  // 0.87 s in
    tapOn(card().openSkill_btn);
    EXPECT_TRUE(heard.empty());
    frames(6);
    EXPECT_DOUBLE_EQ(card().openSkill_btn->y(), buttonY);
    screenshot("dialog-learn-ready");
    tapOn(card().openSkill_btn);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].skill, skill);
    // The card is off the stage before the event goes out, yet its mask can still be looked up by
    // the card's clip.
    EXPECT_FALSE(heard[0].attached);
    EXPECT_TRUE(heard[0].masked);
    EXPECT_FALSE(FrameManager::running());  // paused under the mask until the magic page closes
    EXPECT_TRUE(PopManager::maskOf(card().mc().get()));
}

TEST_F(LearnCard, ShownAgainMidFlightItStartsOverLocked) {
    card().showPanel(magic(101, "加速", 1, 3), 100, 100);
    // Deliberately less than a second, so the first showing is still locked when the second one
    // begins.
    frames(25);
    card().showPanel(magic(102, "冲刺", 1, 2), 900, 700);
    EXPECT_FALSE(card().openSkill_btn->visible());
    // By now 45 frames have passed since the first show but only 20 since the second. The tap must
    // be ignored, which proves that the lock was started anew; at 40 frames it counts.
    frames(20);
    tapOn(card().openSkill_btn);
    EXPECT_TRUE(heard.empty());
    frames(20);
    tapOn(card().openSkill_btn);
    ASSERT_EQ(heard.size(), 1u);
    // Only the second magic is reported, so nothing of the interrupted showing carries over.
    EXPECT_EQ(heard[0].skill->displayID, 102);
}

}  // namespace

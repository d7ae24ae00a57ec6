/*
 * Follows the toolkit's bubbles through time by running counted frames and reading what is on the
 * stage after them. The speech bubble reveals its text in steps of the game clock, so those tests
 * need FrameManager running; the talk bubble, the skill icon and the tutorial pointer are checked
 * on plain frames without starting it. A small listener object counts COMPLETE events, which shows
 * both that an ending was announced and that it was announced once. Several tests show a second
 * text or icon while the first is still going, to check that nothing of the first carries over.
 */
#include <gtest/gtest.h>

#include "game/view/ui/component/StandInSkin.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/Utf8.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/MovieTalkTipView.h"
#include "view/ui/component/SkillTipView.h"
#include "view/ui/component/TalkTipView.h"

namespace {

using standin::ToolkitTest;

struct Completions : rt::Object {
    int count = 0;
    void onComplete(rt::Event&) { ++count; }
};

struct SpeechBubble : ToolkitTest {
    std::shared_ptr<MovieTalkTipView> view;
    // Registered with the view as a raw pointer, so the fixture keeps it alive for the length of
    // the test.
    std::shared_ptr<Completions> done = std::make_shared<Completions>();
    void SetUp() override {
        ToolkitTest::SetUp();
        view = std::make_shared<MovieTalkTipView>();
        view->addEventListener(rt::Event::COMPLETE, done.get(), &Completions::onComplete);
        FrameManager::start();
    }
    std::string shown() const { return view->text_txt->text(); }
    // Game frames until the next multiple of `period` has run.
    void toNextStep(int period) {
        // Runs a frame before testing, so a call made on a multiple goes on to the next one: from
        // 5 to 10 with a period of 5. The game clock has to be running, or the count stands still
        // and the loop may not end.
        do frames(1);
        while (FrameManager::enterFrameTimes() % period != 0);
    }
};

TEST_F(SpeechBubble, AutoRevealsOneCharacterAStepWithATypingSoundThenClosesAtTheNext) {
    view->showTip(&stage(), "大鱼来", 300, 200, MovieTalkTipView::AUTO);
    EXPECT_EQ(view->parent(), &stage());
    // AUTO takes a step every fifth game frame, so four frames show nothing yet.
    frames(4);  // game frames 1..4: no step yet
    EXPECT_EQ(shown(), "");
    const char* expected[] = {"大", "大鱼", "大鱼来"};
    for (auto text : expected) {
        toNextStep(5);
        EXPECT_EQ(shown(), text);
    }
    // Three characters at five frames each.
    EXPECT_EQ(FrameManager::enterFrameTimes(), 15);
    EXPECT_EQ(sound->count("DoSkillSound2"), 3u);
    EXPECT_NEAR(view->x(), 300, 1e-9);  // moved there in 0.2 s
    EXPECT_EQ(done->count, 0);
    // The bubble closes on the step after the last character, at frame 20: frame 19 still has it,
    // and the next takes it away.
    frames(4);
    EXPECT_TRUE(view->parent());
    frames(1);
    EXPECT_FALSE(view->parent());
    EXPECT_EQ(done->count, 1);
    // Twenty more frames would hold four steps; none may type a sound or send a second COMPLETE.
    frames(20);
    EXPECT_EQ(done->count, 1);
    EXPECT_EQ(sound->count("DoSkillSound2"), 3u);
}

TEST_F(SpeechBubble, ClickWaitsAfterTheRevealAndOnlyAClickThenEndsIt) {
    view->showTip(&stage(), "快跑", 300, 200, MovieTalkTipView::CLICK);
    toNextStep(2);
    EXPECT_EQ(shown(), "快");
    tap(10, 10);  // during the reveal: nothing
    toNextStep(2);
    EXPECT_EQ(shown(), "快跑");
    // The step after the last character begins the wait: two characters take frames 2 and 4, and
    // frame 6 turns the wait on.
    toNextStep(2);
    EXPECT_TRUE(view->waitingForClick());
    frames(30);
    EXPECT_TRUE(view->parent());
    EXPECT_EQ(done->count, 0);
    // The tap is far from the bubble, since a click anywhere on the stage ends the wait.
    tap(900, 700);
    EXPECT_FALSE(view->parent());
    EXPECT_EQ(done->count, 1);
    // The wait is over, so a second click must not complete the bubble again.
    tap(900, 700);
    EXPECT_EQ(done->count, 1);
}

TEST_F(SpeechBubble, StoppingTheGameClockHaltsTheRevealWhereItIs) {
    view->showTip(&stage(), "一二三四", 0, 0, MovieTalkTipView::CLICK);
    toNextStep(2);
    toNextStep(2);
    EXPECT_EQ(shown(), "一二");
    FrameManager::stop();
    // Forty frames would be 20 steps if the reveal ran on plain frames instead of the game clock.
    frames(40);
    EXPECT_EQ(shown(), "一二");
    FrameManager::start();
    toNextStep(2);
    EXPECT_EQ(shown(), "一二三");
}

TEST_F(SpeechBubble, RemoveSelfWhileWaitingSendsNothingAndLaterClicksChangeNothing) {
    view->showTip(&stage(), "好", 0, 0, MovieTalkTipView::CLICK);
    // One character appears at frame 2 and the wait starts at frame 4, so six frames are enough.
    frames(6);
    ASSERT_TRUE(view->waitingForClick());
    view->removeSelf();
    EXPECT_FALSE(view->parent());
    // A listener left on the stage would let a later click finish a bubble that is already gone.
    EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::CLICK));
    tap(10, 10);
    frames(10);
    EXPECT_EQ(done->count, 0);
}

TEST_F(SpeechBubble, ANewShowRestartsFromTheBeginningAndEndsTheOldClickWait) {
    view->showTip(&stage(), "旧的", 0, 0, MovieTalkTipView::CLICK);
    frames(6);
    ASSERT_TRUE(view->waitingForClick());
    view->showTip(&stage(), "新的话", 0, 0, MovieTalkTipView::CLICK);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(view->waitingForClick());
    tap(10, 10);  // the old wait is over: this is a click during the new reveal
    EXPECT_EQ(done->count, 0);
    toNextStep(2);
    EXPECT_EQ(shown(), "新");
}

TEST_F(SpeechBubble, ACutTagNeverShows) {
    std::string html = "<font color='#FF0000'>红</font>鱼&amp;虾";
    view->showTip(&stage(), html, 0, 0, MovieTalkTipView::AUTO);
    // Steps count the characters of the markup, not of the visible text: 22 for the opening tag,
    // 1, 7 for the closing tag, 1, 5 for the entity and 1 make 37. The whole text stands at the
    // 37th step, and the bubble would close at the one after.
    size_t steps = rt::charCount(html);
    for (size_t i = 0; i < steps; ++i) {
        toNextStep(5);
        EXPECT_EQ(shown().find_first_of("<>;"), std::string::npos) << shown();
        EXPECT_EQ(shown().find("font"), std::string::npos) << shown();
    }
    EXPECT_EQ(shown(), "红鱼&虾");
    EXPECT_EQ(view->text_txt->getTextFormat(0, 1).color, 0xFF0000u);
}

TEST_F(SpeechBubble, ShowTextTipShowsAllAtOnceAndNeverCompletes) {
    // Takes the same mode as showTip, but starts neither a reveal nor a wait for a click, so it
    // stays until removeSelf.
    view->showTextTip(&stage(), "故事的一行", 100, 100, MovieTalkTipView::CLICK);
    EXPECT_EQ(shown(), "故事的一行");
    frames(60);
    tap(10, 10);
    EXPECT_TRUE(view->parent());
    EXPECT_EQ(done->count, 0);
    EXPECT_EQ(sound->count("DoSkillSound2"), 0u);
    view->removeSelf();
    EXPECT_FALSE(view->parent());
}

struct TalkBubble : ToolkitTest {};

TEST_F(TalkBubble, UnderTenCharactersStaysOnOneLineFromTenItWrapsAt250) {
    auto owner = std::make_shared<rt::Sprite>();
    stage().addChild(owner);
    auto view = std::make_shared<TalkTipView>();
    view->showTip("没有父");  // no parent yet: nothing
    EXPECT_EQ(view->text_txt->text(), "");
    owner->addChild(view);

    // Nine characters inside bold tags are 16 characters of markup yet must not wrap, so the limit
    // applies to the visible text. Exactly ten already wraps.
    struct Case {
        std::string html;
        bool wraps;
    } cases[] = {{"<b>一二三四五六七八九</b>", false}, {"一二三四五六七八九十", true},
                 {"这是一条很长的话，会在二百五十像素处折成好几行，背景也跟着变高", true}};
    for (auto& c : cases) {
        view->showTip(c.html, 0x333333);
        auto& t = *view->text_txt;
        EXPECT_EQ(t.wordWrap(), c.wraps) << c.html;
        if (c.wraps) EXPECT_DOUBLE_EQ(t.width(), 250) << c.html;
        else EXPECT_EQ(t.numLines(), 1) << c.html;
        // For a wrapped text 250 px wide the background is 290 px, and the text starts at -145 +
        // 30 = -115. Its lower edge comes out 25 px above the origin whatever its height, which
        // leaves room for the tail.
        EXPECT_NEAR(view->bg_mc->width(), t.width() + 40, 1e-6) << c.html;
        EXPECT_NEAR(view->bg_mc->height(), t.height() + 35, 1e-6) << c.html;
        EXPECT_NEAR(t.x(), -view->bg_mc->width() / 2 + 30, 1e-6) << c.html;
        EXPECT_NEAR(t.y(), -view->bg_mc->height() + 10, 1e-6) << c.html;
    }
    EXPECT_GT(view->text_txt->numLines(), 1);
}

TEST_F(TalkBubble, FadesOverFourSecondsAndANewShowStartsTheFadeAgain) {
    auto owner = std::make_shared<rt::Sprite>();
    stage().addChild(owner);
    auto view = std::make_shared<TalkTipView>();
    owner->addChild(view);
    // A second child above the view, so that the move to the top shows as a change of index from 0
    // to 1.
    owner->addChild(std::make_shared<rt::Sprite>());
    auto done = std::make_shared<Completions>();
    view->addEventListener(rt::Event::COMPLETE, done.get(), &Completions::onComplete);

    view->showTip("你好");
    EXPECT_EQ(owner->getChildIndex(view.get()), 1);  // brought to the top
    frames(60);
    EXPECT_NE(view->alpha(), 1);  // back-in: it swells a little before it fades
    view->showTip("又见面了");
    EXPECT_EQ(view->alpha(), 1);
    // By now 175 frames have passed since the first show, well beyond its 120, but only 115 since
    // the second. Had the first fade survived, it would have hidden the view and sent COMPLETE by
    // this point.
    frames(115);
    EXPECT_EQ(done->count, 0);  // the first fade ended without effect
    EXPECT_TRUE(view->visible());
    // 125 frames after the second show, just past its four seconds.
    frames(10);
    EXPECT_EQ(done->count, 1);
    EXPECT_FALSE(view->visible());
}

struct CastIcon : ToolkitTest {};

TEST_F(CastIcon, ASecondCastRestartsTheIconOnItsOwnSchedule) {
    auto fish = std::make_shared<rt::Sprite>();
    stage().addChild(fish);
    auto view = std::make_shared<SkillTipView>();
    fish->addChild(view);
    view->showTip("冰冻", 101, 1);
    auto& icon = *view->icon_mc;
    EXPECT_EQ(icon.numChildren(), 1);  // the art's placeholder replaced
    frames(24);                        // 0.8 s: fading (back-in swells first)
    EXPECT_NE(icon.alpha(), 1);
    EXPECT_NE(icon.y(), -50);

    view->showTip("火球", 102, 1);
    EXPECT_EQ(icon.numChildren(), 1);
    EXPECT_DOUBLE_EQ(icon.scaleX(), 0.3);
    EXPECT_EQ(icon.alpha(), 1);
    EXPECT_EQ(icon.y(), 0);
    // The disc is 120 px wide, so at scale 0.3 it measures 36 px and sits at x = -18.
    EXPECT_NEAR(icon.x(), -icon.width() / 2, 1e-9);
    frames(15);  // 0.5 s: risen
    EXPECT_NEAR(icon.y(), -50, 0.5);
    EXPECT_EQ(icon.alpha(), 1);
    // 42 frames after the second cast the icon is still on; at 47 it has gone. The first cast's
    // remaining tweens must not take it away sooner.
    frames(27);  // where the first cast would have ended: still on
    EXPECT_TRUE(view->parent());
    EXPECT_TRUE(view->visible());
    frames(5);
    EXPECT_FALSE(view->parent());
    EXPECT_FALSE(view->visible());
    EXPECT_NEAR(icon.y(), -100, 0.5);
    EXPECT_LE(icon.alpha(), 0);
}

struct TutorialPointer : ToolkitTest {};

TEST_F(TutorialPointer, MovesToItsPlaceInItsSizeAndLeavesItsContainer) {
    auto home = std::make_shared<rt::MovieClip>();
    stage().addChild(home);
    auto view = std::make_shared<HandlerTipView>();
    view->showTip(home.get(), "点击这里查看宝宝", 260, 581, 30);
    EXPECT_EQ(view->parent(), home.get());
    EXPECT_EQ(view->text_txt->getTextFormat(0, 1).size, 30);
    // Seven frames are about 0.23 s, enough for the move to its place to end.
    frames(7);
    EXPECT_NEAR(view->x(), 260, 1e-9);
    EXPECT_NEAR(view->y(), 581, 1e-9);
    view->removeSelf();
    EXPECT_FALSE(view->parent());
    view->removeSelf();  // off the stage already: nothing
}

}  // namespace

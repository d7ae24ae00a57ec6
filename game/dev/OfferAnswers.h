#pragma once
// The developer tools' answers to the level's dialogs, given as a player would: a tap through the
// stage's pointer input on the open panel's or message box's button, so a panel still popping in, or a
// mask, takes the tap instead and the answer comes on a later frame. Transform card: use (buying five
// when there is none; short of gold, cancel) or cancel; level 4's gift and the guide's box: continue;
// level 0's free transform: take it; the learn card's button, then on the magic page learn and close;
// no hearts left: relive or give up; time out: buy or give up; the result: its exit.
class PassSceneView;

struct OfferAnswers {
    static constexpr int LEARN_TRIES = 3;  // a learning the store keeps refusing is closed after these

    bool useTransform = false;
    bool relive = false;
    bool buyTime = false;

    // Answers what is open now; true when a tap reached a button or a box was answered.
    bool answer(PassSceneView& scene);

private:
    bool answerMagicPage();
    bool _refused = false;  // once the gold was short, the next offer is given up
    int _learnTaps = 0;     // learn taps on the magic page now open
    bool _noCards = false;  // no transform card, and too little gold to buy them
};

#pragma once
// The developer tools' answers to the level's offers, given as a player would: a tap on the open
// panel's button or on the newest message box's button. Transform card: use or cancel (level 4's gift
// goes on; level 0's free transform is taken); no hearts left: relive or give up; time out: buy or give up.
class PassSceneView;

struct OfferAnswers {
    bool useTransform = false;
    bool relive = false;
    bool buyTime = false;

    // Answers what is open now; true when it answered something.
    bool answer(PassSceneView& scene);

private:
    bool _refused = false;  // once the gold was short, the next offer is given up
};

#pragma once
// The developer tools' answers on a boss level, given as a player would: a tap ends the boss's start
// talk and the talk after the catch, and the catch is answered on the dialog's buttons (the gold catch
// when asked for, the free one after the gold was found short).
class PassSceneView;

struct BossAnswers {
    bool moneyCatch = false;

    // Answers what waits now; true when it answered something.
    bool answer(PassSceneView& scene);

private:
    bool _refused = false;
};

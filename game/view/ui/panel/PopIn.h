#pragma once
// The pop-in of the guide's box and the transform offer: the clip (origin at its middle) is attached,
// put at the stage centre at scale 0 and grown to 1 with a slight overshoot. Its children take no taps
// until it has grown, so none of its buttons can be pressed in the first half second.
#include "view/ui/panel/BasePanel.h"

class PopIn {
public:
    static constexpr double SECONDS = 0.5;

    static void run(BasePanel& panel);
};

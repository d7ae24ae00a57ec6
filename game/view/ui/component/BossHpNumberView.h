#pragma once
// A damage number of digit bitmaps that flies off the boss: centred on the view, it rises along a curve
// to one side over 1 to 2 s and then leaves its parent.
#include <vector>

#include "core/base/MySprite.h"
#include "runtime/gfx/BitmapData.h"

class BossHpNumberView : public MySprite {
public:
    static constexpr int UP_DISTENCE = 150;  // the height of the flight's middle point
    static constexpr double LOW_Y = -30;      // where it ends
    static constexpr double SIDE = 50;
    static constexpr double MIN_SECONDS = 1;  // plus up to one more

    BossHpNumberView();

    // critical and miss are accepted and change nothing.
    void setNum(int n, bool critical = false, bool miss = false);
    void removeSelf();

    std::shared_ptr<MySprite> row;

private:
    std::vector<rt::BitmapDataPtr> _numbersArray;
    int _movieType = 0;
};

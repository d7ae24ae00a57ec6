#pragma once
// A whole number in digit pictures: the nine digit clips item0 ... item8 of a skin clip, left to right,
// each showing digit d on its frame d and 0 on frame 10. Left-aligned; a longer number shows its first
// nine digits; a negative one shows 0 (the clips have no frame for "-").
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"

class PicNumView {
public:
    static constexpr int SLOTS = 9;
    static constexpr int ZERO_FRAME = 10;

    explicit PicNumView(rt::MovieClipPtr clip);

    void setNum(int n);
    // The number last shown, as text ("" before the first).
    const std::string& shown() const { return _numString; }

    rt::MovieClipPtr mc;
    const std::vector<rt::MovieClipPtr>& items() const { return _itemArray; }

private:
    std::string _numString;
    int _numLength = 0;
    std::vector<rt::MovieClipPtr> _itemArray;
};

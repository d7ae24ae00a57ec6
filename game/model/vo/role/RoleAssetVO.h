#pragma once
// The baked frames of one role file at one scale, shared by every role that shows that file at that
// scale. Usable the moment it is made: the lists grow by one frame per display frame while the bake
// runs, so a role attached early shows the frames baked so far.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/gfx/BitmapData.h"

class RoleAssetVO {
public:
    // Animation states; each plays its own list.
    static constexpr int MOVE = 0;
    static constexpr int ATTACK = 1;
    static constexpr int ATTACKED = 2;
    static constexpr int TURN_TO_RIGHT = 3;
    static constexpr int TURN_TO_LEFT = 4;

    using Frames = std::vector<rt::BitmapDataPtr>;

    int32_t width = 0;   // the first frame's box, scaled, truncated
    int32_t height = 0;
    int32_t hitMcX = 0;  // the mouth marker's position, scaled, truncated
    int32_t hitMcY = 0;
    double scale = 1;
    rt::BitmapDataPtr hitBitmapData;  // none for a file without a mouth marker
    Frames moveBitmapDataArray;
    Frames attackBitmapDataArray;
    Frames attackedBitmapDataArray;
    Frames turnToRightBitmapDataArray;
    Frames turnToLeftBitmapDataArray;

    std::string url;      // the role file it was baked from
    bool baked = false;   // every frame captured

    // The list of an animation state (an unknown state plays "move").
    Frames& framesOf(int state);
    const Frames& framesOf(int state) const { return const_cast<RoleAssetVO*>(this)->framesOf(state); }
    // The list of a frame label; nullptr for a label that is none of the five.
    Frames* framesOfLabel(const std::string& label);
    // Pixels held by the frames and the hit bitmap.
    size_t byteSize() const;
};

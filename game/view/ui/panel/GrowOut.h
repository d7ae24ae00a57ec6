#pragma once
// The level card and its briefing grow out of the tapped point: the clip is put there at a tenth of its
// size and moved and grown to its place in a fifth of a second.
#include <cstdint>

#include "view/ui/panel/BasePanel.h"

class GrowOut {
public:
    static constexpr double FROM = 0.1, SECONDS = 0.2;

    static void run(BasePanel& panel, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
};

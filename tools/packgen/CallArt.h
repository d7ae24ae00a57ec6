#pragma once
// The boss-call warnings: seven short animations, one per call, each drawn on a 330 x 250 canvas and
// named by what is coming (a bomb, a dart, the king fish, summoned fish, a jellyfish, a dorado, ice).
// A frame is a stack of SVG documents of the canvas's size, bottom first, so fish drawn by FishArt
// (each a document of its own) sit beside shapes without their ids meeting.
#include <string>
#include <vector>

#include "tools/packgen/FishArt.h"

namespace pack {

constexpr int CALL_CANVAS_WIDTH = 330, CALL_CANVAS_HEIGHT = 250;

struct CallLooks {
    FishLook king, dorado;
    std::vector<FishLook> summoned;  // the ring of small fish, at least one
};

// The layers of call `type` (1 to 7) at time u (0 at the first frame number of its list, 1 at the last).
std::vector<std::string> callFrameLayers(int type, double u, const CallLooks& looks);

}  // namespace pack

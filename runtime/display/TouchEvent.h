#pragma once
// A tap: sent with the click of the same press and release, after it.
#include <string>

#include "runtime/core/Event.h"

namespace rt {

class TouchEvent : public Event {
public:
    static inline const std::string TOUCH_TAP = "touchTap";

    TouchEvent(std::string type, bool bubbles, double stageX, double stageY, double localX, double localY)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY), localX(localX), localY(localY) {}

    double stageX, stageY, localX, localY;
    int touchPointID = 0;
    bool isPrimaryTouchPoint = true;
};

}  // namespace rt

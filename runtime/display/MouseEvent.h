#pragma once
// Pointer events. They bubble from the target up to the stage, except roll-over and roll-out,
// which are sent to each object the pointer entered or left.
#include <string>

#include "runtime/core/Event.h"

namespace rt {

class MouseEvent : public Event {
public:
    static inline const std::string MOUSE_DOWN = "mouseDown";
    static inline const std::string MOUSE_MOVE = "mouseMove";
    static inline const std::string MOUSE_UP = "mouseUp";
    static inline const std::string CLICK = "click";
    static inline const std::string ROLL_OVER = "rollOver";
    static inline const std::string ROLL_OUT = "rollOut";
    // Sent on the stage when the pointer leaves the window (a plain Event).
    static inline const std::string MOUSE_LEAVE = "mouseLeave";

    MouseEvent(std::string type, bool bubbles, double stageX, double stageY, double localX, double localY)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY), localX(localX), localY(localY) {}

    double stageX, stageY;  // stage coordinates
    double localX, localY;  // in the target's local space
    bool buttonDown = false;
};

}  // namespace rt

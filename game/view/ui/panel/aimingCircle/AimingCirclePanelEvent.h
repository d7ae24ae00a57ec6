#pragma once
// The joystick's aim: the knob's offset from the circle's centre, each component within +-60 px.
#include <string>

#include "runtime/core/Event.h"

class AimingCirclePanelEvent : public rt::Event {
public:
    static inline const std::string AIM_CHANGING = "aimChanging";

    AimingCirclePanelEvent(std::string type, double endX, double endY)
        : rt::Event(std::move(type), false), endX(endX), endY(endY) {}

    double endX;
    double endY;
};

#pragma once
// The game frame: sent once per display frame while the frame clock runs. Carries nothing but its type.
#include <string>

#include "runtime/core/Event.h"

class FrameManagerEvent : public rt::Event {
public:
    static inline const std::string ON_FRAME = "frameManagerEnterFrame";

    explicit FrameManagerEvent(std::string type) : rt::Event(std::move(type), false) {}
};

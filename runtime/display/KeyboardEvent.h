#pragma once
// Key presses sent on the stage. The back key (Escape on a desktop) comes as KEY_DOWN with
// Keyboard::BACK; preventing its default keeps the application open.
#include <string>

#include "runtime/core/Event.h"

namespace rt {

struct Keyboard {
    static constexpr unsigned BACK = 0x01000016;
    static constexpr unsigned ESCAPE = 27;
    static constexpr unsigned ENTER = 13;
    static constexpr unsigned SPACE = 32;
};

class KeyboardEvent : public Event {
public:
    static inline const std::string KEY_DOWN = "keyDown";
    static inline const std::string KEY_UP = "keyUp";

    KeyboardEvent(std::string type, unsigned keyCode) : Event(std::move(type), true), keyCode(keyCode) {}
    unsigned keyCode;
};

}  // namespace rt

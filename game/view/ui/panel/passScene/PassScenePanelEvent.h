#pragma once
// What the HUD tells the level scene: the lose-heart sequence is over and the player may come back.
#include <string>

#include "runtime/core/Event.h"

class PassScenePanelEvent : public rt::Event {
public:
    static inline const std::string USER_RELIVE = "userRelive";
    // Declared for the settings screen; nothing sends or hears it yet.
    static inline const std::string CHANGE_CONTROL_MODE = "changeControlMode";

    explicit PassScenePanelEvent(std::string type) : rt::Event(std::move(type), false) {}
};

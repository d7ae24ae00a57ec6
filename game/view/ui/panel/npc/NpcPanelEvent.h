#pragma once
// The guide's box answers: continue after the box has closed, OK and cancel while it is still shown.
#include <string>

#include "runtime/core/Event.h"

class NpcPanelEvent : public rt::Event {
public:
    static inline const std::string NPC_GOON = "npcGoon";
    static inline const std::string NPC_SURE = "npcSure";
    static inline const std::string NPC_CANCEL = "npcCancel";

    explicit NpcPanelEvent(const std::string& type) : rt::Event(type) {}
};

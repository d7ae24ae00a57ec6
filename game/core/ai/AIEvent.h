#pragma once
// A level event has ended; aiType is the sender's type id (AIManager).
#include <cstdint>
#include <string>

#include "runtime/core/Event.h"

class AIEvent : public rt::Event {
public:
    static inline const std::string AI_END = "aiEnd";
    explicit AIEvent(const std::string& type, int32_t aiType = 0) : rt::Event(type), aiType(aiType) {}
    int32_t aiType;
};

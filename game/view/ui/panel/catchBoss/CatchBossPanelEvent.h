#pragma once
// The catch choice's answers; the level scene closes the dialog on either.
#include <string>

#include "runtime/core/Event.h"

class CatchBossPanelEvent : public rt::Event {
public:
    static inline const std::string MONEY_CATCH_BOSS = "moneyCatchBoss";
    static inline const std::string FREE_CATCH_BOSS = "freeCatchBoss";

    explicit CatchBossPanelEvent(const std::string& type) : rt::Event(type) {}
};

#pragma once
// The transform offer's answers; the dialog never closes itself on them.
#include <string>

#include "runtime/core/Event.h"

class ChangeBigFishPanelEvent : public rt::Event {
public:
    static inline const std::string FREE_USE_CHANGE_BIG = "freeUseChangeBig";
    static inline const std::string USE_CHANGE_BIG = "useChangeBig";
    static inline const std::string CANCEL_CHANGE_BIG = "cancelChangeBig";

    explicit ChangeBigFishPanelEvent(const std::string& type) : rt::Event(type) {}
};

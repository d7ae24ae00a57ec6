#pragma once
// The ends of a fish's moves and the boss's call and talk hand-overs, sent on the fish view. Plain
// events: they neither bubble nor can be cancelled; vo is there for listeners, no sender fills it.
#include <memory>
#include <string>

#include "model/vo/MonsterVO.h"
#include "runtime/core/Event.h"

class MonsterViewEvent : public rt::Event {
public:
    static inline const std::string ARRIVE_END = "arriveEnd";
    static inline const std::string MOVE_TO_END = "moveToEnd";
    // Sent after the fish has started its next move.
    static inline const std::string WANDER_TO_END = "wanderToEnd";
    static inline const std::string BOSS_CALL_END = "bossCallEnd";
    static inline const std::string BOSS_TALK_END = "bossTalkEnd";

    explicit MonsterViewEvent(std::string type) : rt::Event(std::move(type), false) {}

    std::shared_ptr<MonsterVO> vo;
};

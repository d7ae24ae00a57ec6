#pragma once
// What the player fish tells the level scene: where it is on every steered game frame, which buff
// left it, and that the steering reached its target.
#include <cstdint>
#include <memory>
#include <string>

#include "model/vo/BuffVO.h"
#include "runtime/core/Event.h"

class UserViewEvent : public rt::Event {
public:
    static inline const std::string USER_MOVING = "userMoving";
    static inline const std::string USER_REMOVE_BUFF = "userRemoveBuff";
    static inline const std::string USER_MOVE_END = "userMoveEnd";

    explicit UserViewEvent(std::string type) : rt::Event(std::move(type), false) {}

    int32_t x = 0;
    int32_t y = 0;
    std::shared_ptr<BuffVO> buffVO;
};

#pragma once
// The player fish. For now only what start-up reads of it: its player record, set once the player
// data is ready (null before).
#include <memory>

#include "model/vo/UserVO.h"
#include "runtime/display/Sprite.h"

class UserView : public rt::Sprite {
public:
    std::shared_ptr<UserVO> vo;
};

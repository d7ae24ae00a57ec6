#pragma once
// Ordinary fish, shoal fish, home-scene pets, fish summoned by level events and the player's clones.
#include "view/scene/role/BaseMonster.h"

class MonsterView : public BaseMonster {
public:
    MonsterView() = default;
};

/*
 * Puts a fish under herding and releases it again by buff id.
 */
#include "core/ai/Herding.h"

#include "model/vo/BuffVO.h"
#include "view/scene/role/MonsterView.h"

void Herding::herd(MonsterView& fish, std::initializer_list<int> buffs, rt::Point place) {
    for (int id : buffs) fish.addBuffOfType(id);
    fish.setTint(TINT_RGB, TINT_AMOUNT);
    fish.moveTo(int(place.x), int(place.y), MOVE_SECONDS);
}

void Herding::unherd(MonsterView& fish) {
    // A fixed set: any other id given to herd stays on the fish.
    for (int id : {BuffVO::NOT_EAT, BuffVO::NOT_DO_SKILL, BuffVO::NOT_BE_EATED}) fish.removeBuffOfType(id);
    fish.setTint(0, 0);
}

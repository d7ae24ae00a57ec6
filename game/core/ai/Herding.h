#pragma once
// What the two herding calls do to a fish: herd it (its locks, the red tint, a scripted one-second
// move into its place) and set it free again (locks and tint off). Buff ids are BuffVO's.
#include <initializer_list>

#include "runtime/gfx/Geometry.h"

class MonsterView;

namespace Herding {

constexpr unsigned TINT_RGB = 0xFF0000;
constexpr double TINT_AMOUNT = 0.5;
constexpr double MOVE_SECONDS = 1;

void herd(MonsterView& fish, std::initializer_list<int> buffs, rt::Point place);
// Every lock a herding call may have put on, and the tint.
void unherd(MonsterView& fish);

}  // namespace Herding

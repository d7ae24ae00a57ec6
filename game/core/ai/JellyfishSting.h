#pragma once
// The sting of a jellyfish, the drop spawner's and the boss swarm's alike: the jolt, the bite, a 2 s
// stun with its icon (while it lasts the player cannot be stung again) and a push halfway to where the
// player was steering.
#include <cstdint>

class MonsterView;
class UserView;

namespace JellyfishSting {

constexpr int32_t STING_MS = 2000;
constexpr double PUSH_SECONDS = 0.5;

void sting(MonsterView& jellyfish, UserView& player);

}  // namespace JellyfishSting

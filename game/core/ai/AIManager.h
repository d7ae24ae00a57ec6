#pragma once
// The level events, made once at start-up and kept for the run, each with its type id. Only the drop
// spawner stands so far; the boss calls come with the boss levels.
#include <cstdint>
#include <memory>

class DropAI;

class AIManager {
public:
    static constexpr int32_t DROP_AI = 0;
    static constexpr int32_t CALL_BOMB_AI = 1;
    static constexpr int32_t CALL_BONE_AI = 2;
    static constexpr int32_t CALL_KING_FISH_AI = 3;
    static constexpr int32_t CALL_MONSTER_AI = 4;
    static constexpr int32_t CALL_JELLYFISH_AI = 5;
    static constexpr int32_t CALL_DORADO_AI = 6;
    static constexpr int32_t CALL_MASK_AI = 7;

    static inline std::shared_ptr<DropAI> dropAI;

    static void init();
    static void removeAll();
    static void releaseAll() { dropAI.reset(); }
    static void resetForTests() { releaseAll(); }
};

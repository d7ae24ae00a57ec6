#pragma once
// The level events, made once at start-up and kept for the run, each with its type id: the drop
// spawner and the seven boss calls.
#include <cstdint>
#include <memory>

class DropAI;
class CallStandIn;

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

    // What a call slot holds: every call takes the scene and the boss-level row (setData).
    using CallAI = CallStandIn;

    static inline std::shared_ptr<DropAI> dropAI;
    static inline std::shared_ptr<CallAI> callBombAI, callBoneAI, callKingFishAI, callMonsterAI, callJellyfishAI,
        callDoradoAI, callMaskAI;

    static void init();
    static void removeAll();
    // The call of a type id; null outside 1 to 7 or before init.
    static std::shared_ptr<CallAI> callOf(int32_t type);
    static void releaseAll();
    static void resetForTests() { releaseAll(); }

private:
    static void makeCalls();
};

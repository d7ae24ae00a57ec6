#pragma once
// The level events, made once at start-up and kept for the run, each with its type id: the drop
// spawner and the seven boss calls.
#include <cstdint>
#include <memory>

class BaseCallAI;
class CallBombAI;
class CallBoneAI;
class CallDoradoAI;
class CallJellyfishAI;
class CallKingFishAI;
class CallMaskAI;
class CallMonsterAI;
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
    static inline std::shared_ptr<CallBombAI> callBombAI;
    static inline std::shared_ptr<CallBoneAI> callBoneAI;
    static inline std::shared_ptr<CallKingFishAI> callKingFishAI;
    static inline std::shared_ptr<CallMonsterAI> callMonsterAI;
    static inline std::shared_ptr<CallJellyfishAI> callJellyfishAI;
    static inline std::shared_ptr<CallDoradoAI> callDoradoAI;
    static inline std::shared_ptr<CallMaskAI> callMaskAI;

    static void init();
    // What a call slot holds: every call takes the scene and the boss-level row (setData).
    using CallAI = BaseCallAI;
    // The call of a type id; null outside 1 to 7 or before init.
    static std::shared_ptr<CallAI> callOf(int32_t aiType);
    // Removes every event: the drops and the calls take away what they spawned.
    static void removeAll();
    static void releaseAll();
    static void resetForTests() { releaseAll(); }
};

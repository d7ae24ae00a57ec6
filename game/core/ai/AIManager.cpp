/*
 * Makes the level events, finds a call by its type id, and ends or lets go of them all. The static
 * slots are the only state: init fills them and releaseAll empties them.
 */
#include "core/ai/AIManager.h"

#include "core/ai/CallBombAI.h"
#include "core/ai/CallBoneAI.h"
#include "core/ai/CallDoradoAI.h"
#include "core/ai/CallJellyfishAI.h"
#include "core/ai/CallKingFishAI.h"
#include "core/ai/CallMaskAI.h"
#include "core/ai/CallMonsterAI.h"
#include "core/ai/DropAI.h"

void AIManager::init() {
    dropAI = std::make_shared<DropAI>();
    callBombAI = std::make_shared<CallBombAI>();
    callBoneAI = std::make_shared<CallBoneAI>();
    callKingFishAI = std::make_shared<CallKingFishAI>();
    callMonsterAI = std::make_shared<CallMonsterAI>();
    callJellyfishAI = std::make_shared<CallJellyfishAI>();
    callDoradoAI = std::make_shared<CallDoradoAI>();
    callMaskAI = std::make_shared<CallMaskAI>();
}

// DROP_AI also gives null, because the drop spawner has its own slot and is not a call.
std::shared_ptr<AIManager::CallAI> AIManager::callOf(int32_t aiType) {
    switch (aiType) {
        case CALL_BOMB_AI: return callBombAI;
        case CALL_BONE_AI: return callBoneAI;
        case CALL_KING_FISH_AI: return callKingFishAI;
        case CALL_MONSTER_AI: return callMonsterAI;
        case CALL_JELLYFISH_AI: return callJellyfishAI;
        case CALL_DORADO_AI: return callDoradoAI;
        case CALL_MASK_AI: return callMaskAI;
        default: return nullptr;
    }
}

// The loop relies on the call ids being consecutive, with CALL_MASK_AI the last. The null checks
// make it harmless before init.
void AIManager::removeAll() {
    if (dropAI) dropAI->removeAI();
    for (int32_t id = CALL_BOMB_AI; id <= CALL_MASK_AI; ++id)
        if (auto c = callOf(id)) c->removeAI();
}

// Only drops the references; ending a running event is removeAll's work.
void AIManager::releaseAll() {
    dropAI.reset();
    callBombAI.reset();
    callBoneAI.reset();
    callKingFishAI.reset();
    callMonsterAI.reset();
    callJellyfishAI.reset();
    callDoradoAI.reset();
    callMaskAI.reset();
}

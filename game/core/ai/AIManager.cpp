#include "core/ai/AIManager.h"

#include "core/ai/CallStandIn.h"
#include "core/ai/DropAI.h"

// Every slot holds a stand-in until its call's attack is written.
void AIManager::makeCalls() {
    callBombAI = std::make_shared<CallStandIn>(CALL_BOMB_AI);
    callBoneAI = std::make_shared<CallStandIn>(CALL_BONE_AI);
    callKingFishAI = std::make_shared<CallStandIn>(CALL_KING_FISH_AI);
    callMonsterAI = std::make_shared<CallStandIn>(CALL_MONSTER_AI);
    callJellyfishAI = std::make_shared<CallStandIn>(CALL_JELLYFISH_AI);
    callDoradoAI = std::make_shared<CallStandIn>(CALL_DORADO_AI);
    callMaskAI = std::make_shared<CallStandIn>(CALL_MASK_AI);
}

void AIManager::init() {
    dropAI = std::make_shared<DropAI>();
    makeCalls();
}

std::shared_ptr<AIManager::CallAI> AIManager::callOf(int32_t type) {
    switch (type) {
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

void AIManager::removeAll() {
    if (dropAI) dropAI->removeAI();
    for (int32_t type = CALL_BOMB_AI; type <= CALL_MASK_AI; ++type)
        if (auto call = callOf(type)) call->removeAI();
}

void AIManager::releaseAll() {
    dropAI.reset();
    callBombAI.reset(), callBoneAI.reset(), callKingFishAI.reset(), callMonsterAI.reset(), callJellyfishAI.reset();
    callDoradoAI.reset(), callMaskAI.reset();
}

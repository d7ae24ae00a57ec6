#include "core/ai/AIManager.h"

#include "core/ai/DropAI.h"

void AIManager::init() { dropAI = std::make_shared<DropAI>(); }

void AIManager::removeAll() {
    if (dropAI) dropAI->removeAI();
}

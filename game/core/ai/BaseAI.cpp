#include "core/ai/BaseAI.h"

#include "core/manager/FrameManager.h"

void BaseAI::bind(const std::shared_ptr<PassSceneView>& scene) {
    state = AI_INIT;
    _passScene = scene;
}

void BaseAI::startAI() {
    state = AI_RUN;
    _startTime = static_cast<int32_t>(FrameManager::curTime());
}

void BaseAI::stopAI() { state = AI_STOP; }

void BaseAI::removeAI() {
    if (state == AI_INIT || state == AI_REMOVE) return;
    stopAI();
    state = AI_REMOVE;
}

#pragma once
// A level event: one life cycle and one contract with the level scene. setData binds it to the scene
// and its configuration row, startAI runs it, removeAI ends it; removing one that never started, or
// removing it twice, does nothing.
#include <cstdint>
#include <memory>

#include "runtime/core/EventDispatcher.h"

class PassSceneView;

class BaseAI : public rt::EventDispatcher {
public:
    static constexpr int32_t AI_INIT = 0;
    static constexpr int32_t AI_RUN = 1;
    static constexpr int32_t AI_STOP = 2;
    static constexpr int32_t AI_REMOVE = 3;

    int32_t state = AI_INIT;

    virtual void startAI();
    virtual void stopAI();
    virtual void removeAI();

protected:
    // The common part of setData: the state and the scene.
    void bind(const std::shared_ptr<PassSceneView>& scene);
    std::weak_ptr<PassSceneView> _passScene;
    int32_t _startTime = 0;  // game clock at startAI, fraction dropped
};

/*
 * Moves an attack call from waiting to walking by exchanging one listener for another: the call's
 * end first, then the frame, until nothing spawned is left.
 */
#include "core/ai/AttackCallAI.h"

#include "view/scene/PassSceneView.h"

void AttackCallAI::startAI() {
    BaseCallAI::startAI();
    listenCallEnd();
}

// removable() is asked first because BaseAI::removeAI changes the state it reads.
void AttackCallAI::removeAI() {
    if (!removable()) return;
    BaseAI::removeAI();
    unlistenCallEnd();
    unlistenFrame();
    clearSpawned();
    sendEnd(aiType());
}

void AttackCallAI::callEndHandler() {
    unlistenCallEnd();
    if (!acting()) return;
    releaseBoss(true);
    attack();
    listenFrame();
}

void AttackCallAI::onFrameHandler() {
    if (spawnedCount() == 0) {
        unlistenFrame();
        sendEnd(aiType());
        return;
    }
    walk();
}

double AttackCallAI::fieldWidth() const {
    auto s = scene();
    return s && s->bgLayer ? s->bgLayer->width() : 0;
}

double AttackCallAI::fieldHeight() const {
    auto s = scene();
    return s && s->bgLayer ? s->bgLayer->height() : 0;
}

#pragma once
// The skeleton of the five calls that attack with things of their own: startAI waits for
// "bossCallEnd"; that releases the boss, spawns the attack and starts the frame walk; the call ends by
// itself on the first frame its list is empty (one "aiEnd", still running) or by removal (one more),
// which takes away everything it spawned.
//
// The end by itself leaves the "bossCallEnd" listener alone: it was taken off when this attack began,
// so one there now belongs to a newer start of the call, whose warning is still playing.
#include "core/ai/BaseCallAI.h"

class AttackCallAI : public BaseCallAI {
public:
    void startAI() override;
    void removeAI() override;
    // How many of its things are on the field.
    virtual size_t spawnedCount() const = 0;

protected:
    void callEndHandler() override;
    void onFrameHandler() override;
    // The attack proper, after the boss's release.
    virtual void attack() = 0;
    // One frame's walk over the list (the list is not empty).
    virtual void walk() = 0;
    // Takes every spawned thing off the field and empties the list.
    virtual void clearSpawned() = 0;
    // The field's size: the background layer's.
    double fieldWidth() const;
    double fieldHeight() const;
};

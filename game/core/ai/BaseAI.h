#pragma once
// A level event: one life cycle and one contract with the level scene. setData binds it to the scene
// and its configuration row, startAI runs it, removeAI ends it; removing one that never started, or
// removing it twice, does nothing, so "aiEnd" (AIEvent) goes out at most once per run of it.
#include <cstdint>
#include <memory>

#include "core/base/MyArray.h"
#include "runtime/core/EventDispatcher.h"

class BossView;
class MonsterView;
class PassSceneView;
class UserView;
namespace rt {
class DisplayObject;
}

class BaseAI : public rt::EventDispatcher {
public:
    static constexpr int32_t AI_INIT = 0;
    static constexpr int32_t AI_RUN = 1;
    static constexpr int32_t AI_STOP = 2;
    static constexpr int32_t AI_REMOVE = 3;

    int32_t state = AI_INIT;

    virtual void startAI();
    virtual void stopAI();
    // The guard and the state; subclasses check `removable()` first, then call this, then clean up.
    virtual void removeAI();

protected:
    // The common part of setData: the state, the scene and its player, fish list and boss.
    void bind(const std::shared_ptr<PassSceneView>& scene);
    bool removable() const { return state != AI_INIT && state != AI_REMOVE; }
    // Running or stopped, on a scene that has not ended its level: false from the scene's endGame on,
    // also for a handler the frame event still calls in the dispatch in which the level ended.
    bool acting() const;
    // acting() while the game clock runs: what per-frame work needs (a dialog that stopped the clock
    // holds the field still).
    bool playing() const;
    // The bounding box of the player's mouth area meets the item's, in the scene's space.
    bool touchesPlayer(const rt::DisplayObject& item) const;
    // Sends "aiEnd" with this event's type id.
    void sendEnd(int32_t aiType);

    std::weak_ptr<PassSceneView> _passScene;
    std::weak_ptr<UserView> _userView;
    std::shared_ptr<MyArray<MonsterView>> _monsterArray;
    std::weak_ptr<BossView> _bossView;
    int32_t _startTime = 0;  // game clock at startAI, fraction dropped
};

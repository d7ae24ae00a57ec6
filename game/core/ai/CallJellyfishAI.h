#pragma once
// The jellyfish swarm: jellyfish rise from below the field at their own speeds and sting as the drop
// spawner's do. setData parks one jellyfish outside the field so that its role is loaded and baked
// before the swarm needs it; the removal takes the parked one away in every state, so a swarm set up
// and never started leaves nothing behind (without an "aiEnd": it never ran).
#include "core/ai/AttackCallAI.h"
#include "core/base/MyArray.h"

class CallJellyfishAI : public AttackCallAI {
public:
    static constexpr int32_t JELLYFISH_ROW = 10003;
    static constexpr double PARK_X = -1000;
    static constexpr double BOTTOM_SPREAD = 50;
    static constexpr double OUT_Y = -50;  // above the field's top edge

    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) override;
    int32_t aiType() const override;
    void removeAI() override;
    size_t spawnedCount() const override { return _jellyfishArray.length(); }

    MyArray<MonsterView> _jellyfishArray;
    const std::shared_ptr<MonsterView>& parked() const { return _initMonster; }

protected:
    void attack() override;
    void walk() override;
    void clearSpawned() override;

private:
    std::shared_ptr<MonsterView> makeJellyfish() const;
    void takeParkedAway();

    int32_t _displayID = JELLYFISH_ROW;
    int32_t _num = 0;
    int32_t _baseSpeed = 0;
    int32_t _randomSpeed = 0;
    std::shared_ptr<MonsterView> _initMonster;
};

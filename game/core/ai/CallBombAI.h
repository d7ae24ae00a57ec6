#pragma once
// The bomb rain: the scene shakes and bombs fall from above the field at their own speeds; one that
// meets a bombable player bursts on it.
#include "core/ai/AttackCallAI.h"
#include "core/base/MyArray.h"
#include "runtime/display/MovieClip.h"

class CallBombAI : public AttackCallAI {
public:
    static constexpr double BOMB_TOP = -30, BOMB_TOP_SPREAD = 20;
    static constexpr double BOMB_OUT = 50;  // below the field's bottom edge
    static constexpr double SHAKE_Y = -20, SHAKE_SECONDS = 1;

    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) override;
    int32_t aiType() const override;
    size_t spawnedCount() const override { return _bombArray.length(); }

    MyArray<rt::MovieClip> _bombArray;

protected:
    void attack() override;
    void walk() override;
    void clearSpawned() override;

private:
    int32_t _callBombrNum = 0;
    int32_t _bombBaseSpeed = 0;
    int32_t _randomSpeed = 0;
};

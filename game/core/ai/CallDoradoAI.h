#pragma once
// The racing school: dorados race in from the right edge at their own speeds, facing the way the art
// faces; one that meets the player bites it when it is the bigger fish.
#include "core/ai/AttackCallAI.h"
#include "core/base/MyArray.h"

class CallDoradoAI : public AttackCallAI {
public:
    static constexpr int32_t DORADO_ROW = 10001;
    static constexpr double RIGHT_SPREAD = 200;  // they start up to this far left of the right edge
    static constexpr double OUT_X = -50;

    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) override;
    int32_t aiType() const override;
    size_t spawnedCount() const override { return _fishArray.length(); }

    MyArray<MonsterView> _fishArray;

protected:
    void attack() override;
    void walk() override;
    void clearSpawned() override;

private:
    int32_t _num = 0;
    int32_t _baseSpeed = 0;
    int32_t _randomSpeed = 0;
};

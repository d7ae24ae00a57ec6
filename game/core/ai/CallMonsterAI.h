#pragma once
// The summons: at its start the level-1 and level-2 fish of the field (shoal fish excepted) are driven
// into two rings, tinted and locked; when the warning ends a ring of new fish sweeps in round the boss;
// 2.5 s of game time later every fish is set free and the boss released.
//
// Each start is a new run: the delayed end carries its run's token and does nothing once that run has
// been removed or started again. A removal frees everything at once.
#include "core/ai/BaseCallAI.h"
#include "core/base/MyArray.h"

class CallMonsterAI : public BaseCallAI {
public:
    static constexpr double OUTER_RADIUS = 300, INNER_RADIUS = 200;
    static constexpr double SUMMON_RADIUS = 150;
    static constexpr double SUMMON_FROM_RIGHT = 500;
    static constexpr double SUMMON_SECONDS = 2;
    static constexpr int32_t END_DELAY_MS = 2500;

    int32_t aiType() const override;
    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) override;
    void startAI() override;
    void stopAI() override;
    void removeAI() override;

    MyArray<MonsterView> _nowMonsterArray1, _nowMonsterArray2;
    // The fish the last summons made, in order.
    const std::vector<std::shared_ptr<MonsterView>>& summoned() const { return _summoned; }

protected:
    void callEndHandler() override;

private:
    void endAI();
    void nowMonsterMoveToEnd(MonsterViewEvent& e);
    void forgetHerded();

    int32_t _callMonsterNum = 0;
    int32_t _callMonsterDisplayID = 0;
    uint64_t _run = 0;
    std::vector<std::shared_ptr<MonsterView>> _summoned;
};

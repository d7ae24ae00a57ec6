#pragma once
// The king fish: when the warning ends, the level-1 fish of the field line up along the top and bottom
// edges and the level-2 fish stand in a ring, all tinted and locked, while one giant fish sweeps
// across the middle of the field and bites what it meets; the boss watches it from its call position
// and is released when the sweep has crossed. The giant is made once and kept between sweeps; it is
// never one of the field's fish.
//
// The end of a sweep leaves the "bossCallEnd" listener alone: it came off when the sweep began, so one
// there now belongs to a newer start of the call.
#include "core/ai/BaseCallAI.h"
#include "core/base/MyArray.h"

class CallKingFishAI : public BaseCallAI {
public:
    static constexpr int32_t KING_FISH_ROW = 10002;
    static constexpr double OUTSIDE = 200;       // where it enters and, past the far edge, leaves
    static constexpr double LINE_MARGIN = 100;   // the rows' distance from the top and bottom edges
    static constexpr double RING_RADIUS = 250;

    int32_t aiType() const override;
    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) override;
    void startAI() override;
    void removeAI() override;

    const std::shared_ptr<MonsterView>& kingFish() const { return _kingFish; }
    MyArray<MonsterView> _monsterViewArray1, _monsterViewArray2;

protected:
    void callEndHandler() override;
    // movingEnterFrameHandler
    void onFrameHandler() override;

private:
    void endAI();
    void monsterMoveToEnd(MonsterViewEvent& e);
    void forgetHerded();

    int32_t _kingFishSpeed = 0;
    std::shared_ptr<MonsterView> _kingFish;
};

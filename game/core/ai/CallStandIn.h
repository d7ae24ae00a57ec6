#pragma once
// Holds a boss-call slot until its attack exists: it attacks with nothing, but keeps the call's part of
// the handshake with the scene, so a boss level plays through. On "bossCallEnd" it releases the boss
// and ends ("aiEnd").
#include <cstdint>
#include <memory>

#include "core/ai/BaseAI.h"

class ConfigPassBossAIVO;

class CallStandIn : public BaseAI {
public:
    static constexpr double RELEASE_SECONDS = 3;  // the boss's wander away from its call spot

    explicit CallStandIn(int32_t aiType) : _aiType(aiType) {}
    ~CallStandIn() override;

    virtual void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo);
    void startAI() override;
    void removeAI() override;
    int32_t aiType() const { return _aiType; }
    int32_t starts() const { return _starts; }
    int32_t callEnds() const { return _callEnds; }

private:
    void onCallEnd(rt::Event& e);
    void unlisten();

    int32_t _aiType;
    int32_t _starts = 0;
    int32_t _callEnds = 0;
    bool _listening = false;
    std::shared_ptr<ConfigPassBossAIVO> _vo;
};

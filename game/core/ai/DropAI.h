#pragma once
// The drop spawner of every level. Until its items (bombs, hearts, clocks, magic bubbles, jellyfish)
// are built it keeps the level's row and the bubble rate, runs its per-frame step first among the
// level's frame handlers, and records what the scene asked of it.
#include <memory>
#include <string>
#include <vector>

#include "core/ai/BaseAI.h"

class ConfigPassDropAIVO;
class FrameManagerEvent;

class DropAI : public BaseAI {
public:
    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassDropAIVO>& vo);
    void startAI() override;
    void stopAI() override;
    void removeAI() override;
    // The bubble interval becomes the row's base interval and bubble speed column times `rate`.
    void setMakeSkillRate(double rate);

    const std::shared_ptr<ConfigPassDropAIVO>& vo() const { return _vo; }
    int32_t skillMakeBaseTime() const { return _skillMakeBaseTime; }
    int32_t skillMakeFloatTime() const { return _skillMakeFloatTime; }
    // What it was asked, in order ("setData 7", "startAI", "setMakeSkillRate 0.05", "removeAI").
    const std::vector<std::string>& calls() const { return _calls; }
    int64_t framesRun() const { return _framesRun; }
    void clearCalls() { _calls.clear(); }

private:
    void enterFrameHandler(FrameManagerEvent& e);

    std::shared_ptr<ConfigPassDropAIVO> _vo;
    int32_t _skillMakeBaseTime = 0;
    int32_t _skillMakeFloatTime = 2000;
    std::vector<std::string> _calls;
    int64_t _framesRun = 0;
};

#pragma once
// The ice mask: ice covers the whole field, above all the scene's layers, while shards burst off it;
// it holds for the row's maskTime after the warning, then fades out in a second. Each setData makes a
// new mask; a fade that ends takes off only the mask it faded.
#include "core/ai/BaseCallAI.h"
#include "runtime/display/MovieClip.h"

class CallMaskAI : public BaseCallAI {
public:
    static constexpr int SHARDS = 30;
    static constexpr int SHARD_KINDS = 4;  // maskIce0 ... maskIce3
    static constexpr double SHARD_SCALE = 3;
    static constexpr double SHARD_MARGIN_X = 100, SHARD_MARGIN_BOTTOM = 100;
    static constexpr double SHARD_SECONDS = 0.2, SHARD_SECONDS_SPREAD = 0.5;
    static constexpr double SHARD_DRIFT_X = 50;
    static constexpr double SHARD_RISE = 70;  // the curve's control point above the start
    static constexpr double SHARD_FALL = 200, SHARD_FALL_SPREAD = 200;
    static constexpr double SHARD_SPIN = 359;
    static constexpr double FADE_SECONDS = 1;

    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) override;
    int32_t aiType() const override;
    void startAI() override;
    void removeAI() override;

    const rt::MovieClipPtr& sceneMask() const { return _sceneMask; }
    bool fading() const { return _fading; }

protected:
    void callEndHandler() override;
    void onFrameHandler() override;

private:
    void iceIconEnd(const std::shared_ptr<rt::DisplayObject>& shard);
    // Takes `mask` off the scene, back on its rest frame, if it is still shown.
    static void removeMask(const rt::MovieClipPtr& mask);
    void fadeEnded(const rt::MovieClipPtr& mask);

    int32_t _maskTime = 0;
    double _maskStartTime = 0;
    rt::MovieClipPtr _sceneMask;
    bool _fading = false;
};

/*
 * Covers the scene with an ice mask for a set time, then fades it out and reports the end.
 * callEndHandler() releases the boss, shows the mask with its flying shards and starts the clock;
 * onFrameHandler() watches the time and starts the fade; fadeEnded() takes the mask off and sends
 * the end. One mask clip serves all turns of a level, so each turn first resets what the last one
 * changed.
 */
#include "core/ai/CallMaskAI.h"

#include "core/ai/AIManager.h"
#include "core/base/MyMath.h"
#include "core/manager/FrameManager.h"
#include "model/vo/PassVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/PassSceneView.h"

void CallMaskAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) {
    BaseCallAI::setData(scene, vo);
    if (_sceneMask) {
        // The old mask's tween goes before the clip is replaced, so a fade from the last level
        // does not run on.
        rt::Tween::killTweensOf(_sceneMask);
        removeMask(_sceneMask);
    }
    _fading = false;
    _maskTime = vo ? vo->maskTime : 0;
    _sceneMask = SymbolSource::makeClip("sceneMask_mc");
    if (_sceneMask) {
        _sceneMask->gotoAndStop(1);
        // The mask lies over the scene, and without these two settings it could catch mouse input
        // meant for what is below.
        _sceneMask->setMouseEnabled(false);
        _sceneMask->setMouseChildren(false);
    }
}

int32_t CallMaskAI::aiType() const { return AIManager::CALL_MASK_AI; }

void CallMaskAI::startAI() {
    BaseCallAI::startAI();
    listenCallEnd();
}

void CallMaskAI::removeAI() {
    if (!removable()) return;
    BaseAI::removeAI();
    unlistenCallEnd();
    unlistenFrame();
    _fading = false;
    if (_sceneMask) {
        rt::Tween::killTweensOf(_sceneMask);
        removeMask(_sceneMask);
    }
    sendEnd(aiType());
}

void CallMaskAI::callEndHandler() {
    unlistenCallEnd();
    if (!acting()) return;
    // The boss is freed as the mask appears, so it roams while the view is covered.
    releaseBoss(true);
    auto s = scene();
    SoundManager::playIceSound();
    _maskStartTime = FrameManager::curTime();
    // Comes before the check for the mask: without a clip the time still runs, and
    // onFrameHandler() ends the call.
    listenFrame();
    if (!_sceneMask) return;
    // A fade still running from the last turn gives way to this one.
    rt::Tween::killTweensOf(_sceneMask);
    _fading = false;
    // The last fade left the alpha at 0, and the mask would otherwise stay invisible.
    _sceneMask->setAlpha(1);
    s->addChild(_sceneMask);
    _sceneMask->gotoAndPlay(1);
    const double W = PassVO::passWidth, H = PassVO::passHeight;
    for (int i = 0; i < SHARDS; ++i) {
        auto shard = SymbolSource::make("maskIce" + std::to_string(int(MyMath::randRange(0, SHARD_KINDS - 1))));
        // A missing symbol costs one shard and not the whole effect.
        if (!shard) continue;
        // As children of the mask the shards fade and leave with it.
        _sceneMask->addChild(shard);
        shard->setScaleX(SHARD_SCALE);
        shard->setScaleY(SHARD_SCALE);
        // Spread evenly between the two side margins, so that x runs from SHARD_MARGIN_X to W -
        // SHARD_MARGIN_X.
        const double x = SHARD_MARGIN_X + (W - 2 * SHARD_MARGIN_X) * rt::random();
        const double y = (H - SHARD_MARGIN_BOTTOM) * rt::random();
        shard->setX(x);
        shard->setY(y);
        const double seconds = SHARD_SECONDS + SHARD_SECONDS_SPREAD * rt::random();
        const double endX = x + SHARD_DRIFT_X * rt::random();
        const double endY = y + SHARD_FALL + SHARD_FALL_SPREAD * rt::random();
        std::weak_ptr<rt::DisplayObject> weak = shard;
        // The path bends through a point SHARD_RISE above the start and ends below and to the
        // right, so a shard hops up before it falls. The callback holds the shard weakly and does
        // nothing if it is gone.
        rt::Tween::to(shard.get(), seconds, {{"rotation", SHARD_SPIN}, {"alpha", 0}},
                      {.ease = rt::Ease::quartOut,
                       .bezier = {{{"y", y - SHARD_RISE}}, {{"x", endX}, {"y", endY}}},
                       .orientToBezier = true,
                       .onComplete = [this, weak] {
                           if (auto s = weak.lock()) iceIconEnd(s);
                       },
                       .owner = this});
    }
}

void CallMaskAI::iceIconEnd(const std::shared_ptr<rt::DisplayObject>& shard) { shard->removeFromParent(); }

void CallMaskAI::onFrameHandler() {
    // The limit itself still counts as waiting: started at 1000 with a mask time of 3000, the fade
    // begins at the first frame later than 4000.
    if (FrameManager::curTime() - _maskStartTime <= _maskTime) return;
    // Off at once, or every following frame would start another fade.
    unlistenFrame();
    if (!_sceneMask) {
        sendEnd(aiType());
        return;
    }
    _fading = true;
    rt::MovieClipPtr mask = _sceneMask;
    std::weak_ptr<rt::MovieClip> weak = mask;
    rt::Tween::to(mask.get(), FADE_SECONDS, {{"alpha", 0}}, {.onComplete = [this, weak] {
                                                                  if (auto m = weak.lock()) fadeEnded(m);
                                                              },
                                                              .owner = this});
}

void CallMaskAI::fadeEnded(const rt::MovieClipPtr& mask) {
    removeMask(mask);
    // A mask replaced by setData() is still taken off the scene above, but its fade must not end
    // the newer call.
    if (mask != _sceneMask) return;
    _fading = false;
    // The end is sent only while this call still runs on a running level; a call stopped during
    // the fade just loses its mask.
    if (state == AI_RUN && acting()) sendEnd(aiType());
}

void CallMaskAI::removeMask(const rt::MovieClipPtr& mask) {
    if (!mask || !mask->parent()) return;
    // Rewound to the first frame, so the clip does not keep playing while it is off the scene.
    mask->gotoAndStop(1);
    mask->removeFromParent();
}

/*
 * Pure point arithmetic: one function bounds the player's position, the other eases the scene's
 * offset toward the value that puts the target at mid-stage.
 */
#include "view/scene/SceneCamera.h"

#include <algorithm>
#include <cmath>

namespace SceneCamera {

rt::Point clampPlayer(rt::Point p, double w, double h) {
    return {std::clamp(p.x, FIELD_MARGIN, std::max(FIELD_MARGIN, w - FIELD_MARGIN)),
            std::clamp(p.y, FIELD_MARGIN, std::max(FIELD_MARGIN, h - FIELD_MARGIN))};
}

rt::Point follow(rt::Point scene, rt::Point target, double w, double h, double stageWidth, double stageHeight) {
    const double tx = stageWidth / 2 - target.x, ty = stageHeight / 2 - target.y;
    if (std::abs(tx - scene.x) / FOLLOW <= 1) return scene;
    // With scene.x 0, target.x 600 and stageWidth 800, tx is -200 and next.x becomes -20.
    rt::Point next{scene.x + (tx - scene.x) / FOLLOW, scene.y + (ty - scene.y) / FOLLOW};
    // A field narrower than the stage stays at 0.
    next.x = std::clamp(next.x, std::min(0.0, stageWidth - w), 0.0);
    next.y = std::clamp(next.y, std::min(0.0, stageHeight - h), 0.0);
    return next;
}

}  // namespace SceneCamera

/*
 * Shows a panel and tweens its clip from a small start to full size; a panel without a clip is
 * left alone.
 */
#include "view/ui/panel/GrowOut.h"

#include "runtime/tween/Tween.h"

void GrowOut::run(BasePanel& panel, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    const rt::MovieClipPtr clip = panel.mc();
    if (!clip) return;
    panel.setVisible(true);
    // An unfinished run would keep writing the same properties.
    rt::Tween::killTweensOf(clip);
    clip->setScaleX(FROM);
    clip->setScaleY(FROM);
    clip->setX(fromX);
    clip->setY(fromY);
    rt::Tween::to(clip, SECONDS, {{"x", double(toX)}, {"y", double(toY)}, {"scaleX", 1.0}, {"scaleY", 1.0}});
}

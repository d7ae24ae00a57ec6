/*
 * Shows a panel and grows its clip at the stage centre; the tween's completion gives the children
 * their mouse input back.
 */
#include "view/ui/panel/PopIn.h"

#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

void PopIn::run(BasePanel& panel) {
    const rt::MovieClipPtr clip = panel.mc();
    if (!clip) return;
    // Comes before the placing below, because showing a centred panel writes x and y itself.
    panel.setVisible(true);
    clip->setMouseChildren(false);
    const rt::Stage& stage = rt::stage();
    clip->setX(stage.stageWidth() / 2);
    clip->setY(stage.stageHeight() / 2);
    clip->setScaleX(0);
    clip->setScaleY(0);
    rt::MovieClip* target = clip.get();
    rt::Tween::to(target, SECONDS, {{"scaleX", 1}, {"scaleY", 1}},
                  {.ease = rt::Ease::backOut, .onComplete = [target] { target->setMouseChildren(true); }});
}

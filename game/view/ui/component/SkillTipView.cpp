/*
 * Plays two tweens on icon_mc, a rise and then a delayed fade whose completion hides and detaches
 * the view. Both showTip and removeSelf kill the icon's tweens first, so a completion left from an
 * earlier cast cannot hide a newer one.
 */
#include "view/ui/component/SkillTipView.h"

#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"

namespace {
constexpr double RISE_SECONDS = 0.5, RISE_Y = -50, FADE_Y = -100;
}

SkillTipView::SkillTipView() {
    mc = SymbolSource::makeClip("SkillTip_mc");
    if (!mc) mc = std::make_shared<rt::MovieClip>();
    addChild(mc);
    icon_mc = mc->getChildByNameAs<rt::DisplayObjectContainer>("icon_mc");
    if (!icon_mc) icon_mc = std::make_shared<MySprite>();
}

void SkillTipView::showTip(const std::string& name, int skillID, int seconds) {
    rt::Tween::killTweensOf(icon_mc);
    setVisible(true);
    _tip = name;
    _tipTime = seconds;
    icon_mc->setAlpha(1);

    // Taking off the topmost child before adding keeps icons from piling up over repeated casts.
    if (icon_mc->numChildren() > 0) icon_mc->removeChildAt(icon_mc->numChildren() - 1);
    if (auto icon = SymbolSource::make("skillIcon" + std::to_string(skillID))) icon_mc->addChild(icon);
    icon_mc->setScale(ICON_SCALE);
    // The width is read after scaling: art 200 px wide measures 60 at scale 0.3 and goes to x -30.
    icon_mc->setX(-icon_mc->width() / 2);
    icon_mc->setY(0);

    rt::Tween::to(icon_mc, RISE_SECONDS, {{"y", RISE_Y}}, {.ease = rt::Ease::backOut});
    rt::Tween::to(icon_mc, _tipTime, {{"alpha", 0}, {"y", FADE_Y}},
                  {.ease = rt::Ease::backIn, .delay = RISE_SECONDS, .onComplete = [this] {
                       setVisible(false);
                       removeFromParent();
                   },
                   .owner = this});
}

void SkillTipView::removeSelf() {
    rt::Tween::killTweensOf(icon_mc);
    removeFromParent();
}

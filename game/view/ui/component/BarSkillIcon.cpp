/*
 * Fills one skill slot from a SkillVO and turns touch taps on its clip into click events of its
 * own. Parts missing from the skin are replaced by empty ones, except frame_mc, which may stay
 * null.
 */
#include "view/ui/component/BarSkillIcon.h"

#include <string>

#include "core/base/MySprite.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TouchEvent.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"

BarSkillIcon::BarSkillIcon(rt::MovieClipPtr clip) : mc(std::move(clip)) {
    if (!mc) mc = std::make_shared<rt::MovieClip>();
    // With its children out of the way, the slot itself is the target of a tap.
    mc->setMouseChildren(false);
    icon_mc = mc->getChildByNameAs<rt::DisplayObjectContainer>("icon_mc");
    if (!icon_mc) icon_mc = std::make_shared<MySprite>();
    frame_mc = mc->getChildByName("frame_mc");
    num_txt = mc->getChildByNameAs<rt::TextField>("num_txt");
    if (!num_txt) num_txt = std::make_shared<rt::TextField>();
}

BarSkillIcon::~BarSkillIcon() { mc->removeEventListener(rt::TouchEvent::TOUCH_TAP, this, &BarSkillIcon::onTap); }

void BarSkillIcon::setData(std::shared_ptr<SkillVO> skill) {
    skillVO = std::move(skill);
    // The top child is where the previous call's addChild put its icon.
    if (icon_mc->numChildren() > 0) icon_mc->removeChildAt(icon_mc->numChildren() - 1);
    if (skillVO) {
        if (auto icon = SymbolSource::make("skillIcon" + std::to_string(skillVO->displayID))) icon_mc->addChild(icon);
        // Sized after the icon is added, so art of any size fills the same box.
        icon_mc->setWidth(ICON_WIDTH);
        icon_mc->setHeight(ICON_HEIGHT);
        num_txt->setText(std::to_string(skillVO->num));
        mc->setVisible(skillVO->level > 0);
    }
    // One subscription however often the slot is set.
    mc->addEventListener(rt::TouchEvent::TOUCH_TAP, this, &BarSkillIcon::onTap);
}

void BarSkillIcon::onTap(rt::Event& e) {
    auto& tap = static_cast<rt::TouchEvent&>(e);
    SoundManager::playBolClick();
    // The click carries the tap's own stage and local position.
    rt::MouseEvent click(rt::MouseEvent::CLICK, false, tap.stageX, tap.stageY, tap.localX, tap.localY);
    dispatchEvent(click);
}

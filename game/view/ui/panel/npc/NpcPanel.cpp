/*
 * Fills and shows one reusable dialogue box and turns its buttons into events. A caller uses
 * showPanel() for the text and buttons, then showSkillIcon() if a picture is wanted; closePanel()
 * hides both again. The box keeps no record of the question asked, so listeners must know what an
 * answer refers to.
 */
#include "view/ui/panel/npc/NpcPanel.h"

#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/ui/panel/PopIn.h"
#include "view/ui/panel/PanelButtons.h"
#include "view/ui/panel/npc/NpcPanelEvent.h"

NpcPanel::NpcPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    text_txt = _mc->getChildByNameAs<rt::TextField>("text_txt");
    goon_btn = PanelButtons::bind(*_mc, "goon_btn", this, &NpcPanel::onGoon);
    sure_btn = PanelButtons::bind(*_mc, "sure_btn", this, &NpcPanel::onSure);
    cancel_btn = PanelButtons::bind(*_mc, "cancel_btn", this, &NpcPanel::onCancel);
    skillIcon_mc = _mc->getChildByNameAs<rt::MovieClip>("skillIcon_mc");
    // A missing part is logged and the panel carries on without it.
    if (!text_txt || !skillIcon_mc) rt::trace("NpcPanel: the skin lacks text_txt or skillIcon_mc");
    if (skillIcon_mc) skillIcon_mc->setVisible(false);
}

NpcPanel::~NpcPanel() {
    if (_mc) rt::Tween::killTweensOf(_mc);  // the pop-in
    PanelButtons::unbind(goon_btn, this, &NpcPanel::onGoon);
    PanelButtons::unbind(sure_btn, this, &NpcPanel::onSure);
    PanelButtons::unbind(cancel_btn, this, &NpcPanel::onCancel);
}

void NpcPanel::showPanel(const std::string& html, bool modal, bool goon, bool sure, bool cancel) {
    if (!_mc) return;
    setVisible(true);
    if (text_txt) text_txt->setHtmlText(html);
    PopIn::run(*this);
    if (modal) PopManager::show(_mc, _mc->parent());
    // All three are set at every call, so no button is left over from the previous message.
    if (goon_btn) goon_btn->setVisible(goon);
    if (sure_btn) sure_btn->setVisible(sure);
    if (cancel_btn) cancel_btn->setVisible(cancel);
}

void NpcPanel::showSkillIcon(int skillID) {
    if (!skillIcon_mc) return;
    skillIcon_mc->setVisible(true);
    // The first child is the box's own art; a second is the icon shown before.
    if (skillIcon_mc->numChildren() > 1) skillIcon_mc->removeChildAt(skillIcon_mc->numChildren() - 1);
    // If the symbol can't be made, the box shows its own art without an icon.
    if (auto icon = SymbolSource::make(ICON_SYMBOL + std::to_string(skillID))) skillIcon_mc->addChild(icon);
    // The scale applies to the whole box, its art included.
    skillIcon_mc->setScaleX(ICON_SCALE);
    skillIcon_mc->setScaleY(ICON_SCALE);
}

void NpcPanel::closePanel() {
    if (!_mc) return;
    setVisible(false);
    if (skillIcon_mc) skillIcon_mc->setVisible(false);
    PopManager::remove(_mc.get());
}

void NpcPanel::onGoon(rt::MouseEvent&) {
    closePanel();
    NpcPanelEvent e(NpcPanelEvent::NPC_GOON);
    dispatchEvent(e);
}

// Since closing comes last, a listener that shows the box again from this event would see it
// closed at once; NPC_GOON suits chained messages.
void NpcPanel::onSure(rt::MouseEvent&) {
    NpcPanelEvent e(NpcPanelEvent::NPC_SURE);
    dispatchEvent(e);
    closePanel();
}

void NpcPanel::onCancel(rt::MouseEvent&) {
    NpcPanelEvent e(NpcPanelEvent::NPC_CANCEL);
    dispatchEvent(e);
    closePanel();
}

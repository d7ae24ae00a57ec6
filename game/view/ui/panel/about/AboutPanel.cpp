/*
 * Wires the skin's close button to hiding the box, which can then be shown again. The box is
 * centred once, at construction; a resize moves it only if a layout is set as well.
 */
#include "view/ui/panel/about/AboutPanel.h"

#include "runtime/display/MouseEvent.h"
#include "view/ui/panel/PanelParts.h"

AboutPanel::AboutPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    close_btn = panelParts::child(_mc, "close_btn");
    content_mc = panelParts::child(_mc, "content_mc");
    panelParts::asButton(close_btn);
    if (close_btn) close_btn->addEventListener(rt::MouseEvent::CLICK, this, &AboutPanel::onClose);
    if (content_mc) content_mc->setMouseEnabled(false);
    toStageCenter();
}

AboutPanel::~AboutPanel() {
    if (close_btn) close_btn->removeEventListener(rt::MouseEvent::CLICK, this, &AboutPanel::onClose);
}

void AboutPanel::onClose(rt::MouseEvent&) { setVisible(false); }

void AboutPanel::removeSelf() {
    // The button pointer is kept, so the destructor repeats this removal.
    if (close_btn) close_btn->removeEventListener(rt::MouseEvent::CLICK, this, &AboutPanel::onClose);
    BasePanel::removeSelf();
}

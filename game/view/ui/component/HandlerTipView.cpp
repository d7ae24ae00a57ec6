/*
 * Shows a line of text in a shared speech-bubble clip and slides it to the given position; a
 * further call replaces the text and redirects the slide.
 */
#include "view/ui/component/HandlerTipView.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/tween/Tween.h"
#include "view/ui/component/MovieTalkTipArt.h"

HandlerTipView::HandlerTipView() {
    attachMovieTalkTip(*this, mc, text_txt, bg_mc);
}

void HandlerTipView::showTip(rt::DisplayObjectContainer* container, const std::string& html, int x, int y, int size,
                             uint32_t color) {
    rt::TextFormat format;
    // Set before the text, since a default format applies to text set after it.
    format.size = size;
    text_txt->setDefaultTextFormat(format);
    _tip = html;
    text_txt->setHtmlText(html);
    text_txt->setTextColor(color);
    _container = container;
    if (_container) _container->addChild(sharedAs<HandlerTipView>());
    // Ends an earlier slide that would pull towards the old position.
    rt::Tween::killTweensOf(this);
    rt::Tween::to(this, 0.2, {{"x", x}, {"y", y}}, {.ease = rt::Ease::backOut});
}

void HandlerTipView::removeSelf() {
    rt::Tween::killTweensOf(this);
    if (stage() && _container) _container->removeChild(this);
}

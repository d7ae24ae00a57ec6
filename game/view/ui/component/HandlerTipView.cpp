#include "view/ui/component/HandlerTipView.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"

HandlerTipView::HandlerTipView() {
    mc = SymbolSource::makeClip("MovieTalkTip_mc");
    if (!mc) mc = std::make_shared<rt::MovieClip>();
    addChild(mc);
    text_txt = mc->getChildByNameAs<rt::TextField>("text_txt");
    if (!text_txt) text_txt = std::make_shared<rt::TextField>();
    bg_mc = mc->getChildByName("bg_mc");
}

void HandlerTipView::showTip(rt::DisplayObjectContainer* container, const std::string& html, int x, int y, int size,
                             uint32_t color) {
    rt::TextFormat format;
    format.size = size;
    text_txt->setDefaultTextFormat(format);
    _tip = html;
    text_txt->setHtmlText(html);
    text_txt->setTextColor(color);
    _container = container;
    if (_container) _container->addChild(sharedAs<HandlerTipView>());
    rt::Tween::killTweensOf(this);
    rt::Tween::to(this, 0.2, {{"x", x}, {"y", y}}, {.ease = rt::Ease::backOut});
}

void HandlerTipView::removeSelf() {
    rt::Tween::killTweensOf(this);
    if (stage() && _container) _container->removeChild(this);
}

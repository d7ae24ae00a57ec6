/*
 * Fits a bubble around its text and starts the fade. The order in showTip matters: text first,
 * then the wrapping, then the background measured from the text, and last the text placed from the
 * background's size.
 */
#include "view/ui/component/TalkTipView.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/text/Utf8.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"

namespace {
constexpr double BG_PAD_X = 40, BG_PAD_Y = 35, TEXT_X = 30, TEXT_Y = 10;
}

TalkTipView::TalkTipView() {
    mc = SymbolSource::makeClip("TalkTip_mc");
    if (!mc) mc = std::make_shared<rt::MovieClip>();
    addChild(mc);
    text_txt = mc->getChildByNameAs<rt::TextField>("text_txt");
    if (!text_txt) text_txt = std::make_shared<rt::TextField>();
    bg_mc = mc->getChildByName("bg_mc");
}

void TalkTipView::showTip(const std::string& html, uint32_t color) {
    auto* holder = parent();
    // Raising the bubble above its siblings needs a parent, so without one the call changes
    // nothing.
    if (!holder) return;
    _tip = html;
    text_txt->setHtmlText(html);
    text_txt->setTextColor(color);
    setVisible(true);
    setAlpha(1);
    holder->setChildIndex(this, holder->numChildren() - 1);

    text_txt->setAutoSize(rt::TextFieldAutoSize::LEFT);
    // Markup does not count: nine visible characters stay on one line, ten wrap.
    if (rt::charCountWithoutMarkup(html) < ONE_LINE_CHARS) {
        text_txt->setWordWrap(false);
    } else {
        text_txt->setWordWrap(true);
        text_txt->setWidth(WRAP_WIDTH);
    }
    if (bg_mc) {
        bg_mc->setWidth(text_txt->width() + BG_PAD_X);
        bg_mc->setHeight(text_txt->height() + BG_PAD_Y);
        // A text of 100 by 20 gives a background of 140 by 55 and stands at x -40, y -45.
        text_txt->setX(-bg_mc->width() / 2 + TEXT_X);
        text_txt->setY(-bg_mc->height() + TEXT_Y);
    }

    // A show during a fade starts it again; the earlier one ends without its completion.
    rt::Tween::killTweensOf(this);
    rt::Tween::to(this, FADE_SECONDS, {{"alpha", 0}}, {.ease = rt::Ease::backIn, .onComplete = [this] {
        setVisible(false);
        dispatchEvent(rt::Event::COMPLETE);
    }});
}

void TalkTipView::removeSelf() {
    rt::Tween::killTweensOf(this);
    removeFromParent();
}

/*
 * Wraps a clip so that a tap on its background becomes one CLICK event for the owner, with a short
 * bounce and a sound. The constructor finds the label and background and hooks the tap; the label
 * methods work on whichever of the two exists.
 */
#include "view/ui/component/alert/Button.h"

#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/util/TextFormatUtil.h"

Button::Button(rt::MovieClipPtr clip) : mc(std::move(clip)) {
    // With no clip both members stay null, and the methods below that use them check for that.
    if (!mc) return;
    _text_txt = mc->getChildByNameAs<rt::TextField>("text_txt");
    _bg_mc = mc->getChildByNameAs<rt::Sprite>("bg_mc");
    if (auto bg = std::dynamic_pointer_cast<rt::MovieClip>(_bg_mc)) bg->gotoAndStop(1);
    if (_text_txt) _text_txt->setMouseEnabled(false);  // taps on the label reach the background
    _width = int(mc->width());
    _initY = int(mc->y());
    if (_bg_mc) {
        _bg_mc->buttonMode = true;
        _bg_mc->addEventListener(rt::MouseEvent::CLICK, this, &Button::onClick);
    } else {
        rt::trace("Button: clip " + mc->name() + " has no bg_mc");
    }
}

Button::~Button() {
    if (_bg_mc) _bg_mc->removeEventListener(rt::MouseEvent::CLICK, this, &Button::onClick);
}

std::string Button::text() const { return _text_txt ? _text_txt->text() : ""; }

void Button::setText(const std::string& text) {
    if (!_text_txt) return;
    _text_txt->setText(text);
    // Bold comes after the text and before the measuring, so the background is fitted to the bold
    // width: a label of 80 gives 100.
    TextFormatUtil::setBold(*_text_txt, true);
    if (_autoSize && _bg_mc) _bg_mc->setWidth(_text_txt->width() + LABEL_MARGIN);
}

void Button::setEnable(bool on) {
    if (!_bg_mc) return;
    _bg_mc->setMouseEnabled(on);
    _bg_mc->setMouseChildren(on);
}

void Button::setAutoSize(bool on) {
    _autoSize = on;
    if (!_text_txt) return;
    if (on) {
        _text_txt->setAutoSize(rt::TextFieldAutoSize::LEFT);
        return;
    }
    _text_txt->setAutoSize(rt::TextFieldAutoSize::NONE);
    rt::TextFormat centred;
    centred.align = rt::TextFormatAlign::CENTER;
    // The default format covers text set later; the next call covers the text already there.
    _text_txt->setDefaultTextFormat(centred);
    _text_txt->setTextFormat(centred);
}

void Button::setWidth(double width) {
    setAutoSize(false);
    _width = int(width);
    if (_text_txt && _bg_mc) _text_txt->setWidth(_bg_mc->width() - LABEL_MARGIN);
}

void Button::onClick(rt::MouseEvent&) {
    // The tween ends at the y it finds, so a second tap during the bounce must start from rest or
    // the button would settle too low. From rest at 100 it jumps to 120 and returns.
    mc->setY(_initY);
    rt::Tween::from(mc, 0.2, {{"y", _initY + PRESS_DROP}});
    SoundManager::playBtnClick();
    dispatchEvent(CLICK);
}

#include "view/ui/component/ComboNumView.h"

#include <string>

#include "tool/manager/SymbolSource.h"

ComboNumView::ComboNumView() {
    _numMC = SymbolSource::makeClip("QuickHit_mc");
    if (!_numMC) _numMC = std::make_shared<rt::MovieClip>();
    _text_txt = _numMC->getChildByNameAs<rt::TextField>("text_txt");
    if (!_text_txt) _text_txt = std::make_shared<rt::TextField>();
}

void ComboNumView::setNumView(int n) {
    _text_txt->setText(std::to_string(n));
    // Attached on first use, then only if it has left.
    if (_numMC->parent() != this) addChild(_numMC);
}

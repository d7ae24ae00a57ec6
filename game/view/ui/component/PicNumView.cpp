/*
 * Writes the number as decimal text and lets each character pick the frame of the clip at the same
 * position, hiding clips beyond the text.
 */
#include "view/ui/component/PicNumView.h"

#include "runtime/core/Log.h"

PicNumView::PicNumView(rt::MovieClipPtr clip) : mc(std::move(clip)) {
    if (!mc) mc = std::make_shared<rt::MovieClip>();
    mc->setMouseEnabled(false);
    mc->setMouseChildren(false);
    for (int i = 0; i < SLOTS; ++i) {
        auto item = mc->getChildByNameAs<rt::MovieClip>("item" + std::to_string(i));
        if (!item) {
            rt::trace("PicNumView: the clip has no item" + std::to_string(i));
            // An empty clip keeps _itemArray at SLOTS entries, so setNum can index it without
            // checks.
            item = std::make_shared<rt::MovieClip>();
        }
        item->setVisible(false);
        _itemArray.push_back(item);
    }
}

void PicNumView::setNum(int n) {
    _numString = std::to_string(n < 0 ? 0 : n);
    _numLength = int(_numString.size());
    for (int i = 0; i < SLOTS; ++i) {
        auto& item = _itemArray[i];
        if (i >= _numLength) {
            item->setVisible(false);
            continue;
        }
        int digit = _numString[i] - '0';
        item->setVisible(true);
        // For 305, clips 0 to 2 stop on frames 3, 10 and 5.
        item->gotoAndStop(digit == 0 ? ZERO_FRAME : digit);
    }
}

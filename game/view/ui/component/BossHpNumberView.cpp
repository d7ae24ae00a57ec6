/*
 * Composes a number from digit bitmaps loaded once per view, then sends the row of digits along a
 * random curve, after which the view detaches itself.
 */
#include "view/ui/component/BossHpNumberView.h"

#include <string>

#include "core/base/MyBitmap.h"
#include "runtime/core/Random.h"
#include "runtime/display/Bitmap.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SymbolSource.h"

BossHpNumberView::BossHpNumberView() : row(std::make_shared<MySprite>()) {
    for (int d = 0; d <= 9; ++d) {
        auto digit = std::dynamic_pointer_cast<rt::Bitmap>(SymbolSource::make("bossHpNumber" + std::to_string(d)));
        // A digit without art keeps its place as null, so the index still equals the digit.
        _numbersArray.push_back(digit ? digit->bitmapData() : nullptr);
    }
    addChild(row);
}

// Skips the minus sign, so -120 shows as 120. With digits 30 wide they stand at 0, 30 and 60, and
// the row of 90 starts at -45.
void BossHpNumberView::setNum(int n, bool, bool) {
    std::string text = std::to_string(n);
    int i = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        const auto& data = _numbersArray[c - '0'];
        if (!data) continue;
        auto digit = std::make_shared<MyBitmap>(data);
        digit->setX(i * data->width());
        row->addChild(digit);
        ++i;
    }
    row->setX(-row->width() / 2);
    if (_movieType != 0) return;
    double side = rt::random() > 0.5 ? SIDE : -SIDE;
    double seconds = MIN_SECONDS + rt::random();
    rt::Tween::to(row, seconds, {},
                  {.bezier = {{{"x", 0}, {"y", -UP_DISTENCE}}, {{"x", side}, {"y", LOW_Y}}},
                   .onComplete =
                       [this] {
                           // Leaving the parent may drop the last owner; this reference keeps the
                           // view alive until the callback ends.
                           auto keep = weak_from_this().lock();
                           removeFromParent();
                       },
                   .owner = this});
}

void BossHpNumberView::removeSelf() {
    rt::Tween::killTweensOf(row);
    removeFromParent();
}

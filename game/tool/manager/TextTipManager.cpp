/*
 * Shows text tips and animates them from the container's frame event. showTip puts a new bitmap at
 * the end of the list and cuts older ones to a lower alpha; onEnterFrame then reads each tip's
 * phase from its alpha alone, so no timers or flags are kept. init must come first, as it supplies
 * the container and the frame listener.
 */
#include "tool/manager/TextTipManager.h"

#include <vector>

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "tool/util/TextUtil.h"

namespace {
constexpr double SLOW_ALPHA = 0.0015, FAST_ALPHA = 0.1;
// Over a full life a tip climbs 52 x 1 + 8 x 5 = 92; one pushed at once climbs 7 x 5 = 35.
constexpr double SLOW_RISE = 1, FAST_RISE = 5;
constexpr double FADE_FROM = 0.8, PUSHED_ALPHA = 0.7;
constexpr double ABOVE_MIDDLE = 80;
}  // namespace

rt::Object& TextTipManager::ticker() {
    static auto owner = std::make_shared<rt::Object>();
    return *owner;
}

void TextTipManager::init(std::shared_ptr<rt::DisplayObjectContainer> c) {
    // Taken off the old container first, or a second init would leave the tips moving twice a
    // frame.
    if (container) container->removeEventListener(rt::Event::ENTER_FRAME, &ticker(), &ticker());
    container = std::move(c);
    if (container)
        container->addEventListener(rt::Event::ENTER_FRAME, &ticker(), &ticker(), [](rt::Event&) { onEnterFrame(); });
}

void TextTipManager::showTip(const std::string& html, uint32_t color, int size, bool bold) {
    if (!container) {
        rt::trace("TextTipManager: showTip before init: " + html);
        return;
    }
    for (auto& tip : _tfBpArray)
        if (tip->alpha() > FADE_FROM) tip->setAlpha(PUSHED_ALPHA);
    auto tip = TextUtil::getTextBitmap(html, color, size, bold);
    _tfBpArray.proxyArray.push_back(tip);
    container->addChild(tip);
    tip->setX((rt::stage().stageWidth() - tip->width()) / 2);
    tip->setY(rt::stage().stageHeight() / 2.0 - ABOVE_MIDDLE);
}

void TextTipManager::onEnterFrame() {
    if (_tfBpArray.length() == 0) return;
    // Walks a copy, because removeItem below changes the list.
    std::vector<std::shared_ptr<rt::Bitmap>> tips = _tfBpArray.proxyArray;
    for (auto& tip : tips) {
        if (tip->alpha() > FADE_FROM) {
            tip->setAlpha(tip->alpha() - SLOW_ALPHA);
            tip->setY(tip->y() - SLOW_RISE);
        } else if (tip->alpha() > 0) {
            tip->setAlpha(tip->alpha() - FAST_ALPHA);
            tip->setY(tip->y() - FAST_RISE);
        } else {
            _tfBpArray.removeItem(tip);
            tip->removeFromParent();
            if (tip->bitmapData()) tip->bitmapData()->dispose();
        }
    }
}

void TextTipManager::resetForTests() {
    for (auto& tip : _tfBpArray) tip->removeFromParent();
    _tfBpArray.proxyArray.clear();
    init(nullptr);
}

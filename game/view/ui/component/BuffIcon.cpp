/*
 * Shows one buff and counts its time down on game frames. setData fills the art and, for a timed
 * buff, notes the start time and subscribes onFrame, which narrows the visible bar until the time
 * is up and then calls removeSelf. The _counting flag mirrors the subscription, so it is added and
 * removed once.
 */
#include "view/ui/component/BuffIcon.h"

#include <string>

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "runtime/display/Sprite.h"
#include "tool/manager/SymbolSource.h"
#include "tool/util/TextFormatUtil.h"

BuffIcon::BuffIcon(std::shared_ptr<BuffVO> buff) {
    mc = SymbolSource::makeClip("buffIcon_mc");
    if (!mc) mc = std::make_shared<rt::MovieClip>();
    addChild(mc);
    name_txt = mc->getChildByNameAs<rt::TextField>("name_txt");
    if (!name_txt) name_txt = std::make_shared<rt::TextField>();
    icon_mc = mc->getChildByNameAs<rt::DisplayObjectContainer>("icon_mc");
    if (!icon_mc) icon_mc = std::make_shared<MySprite>();
    buffBar_mc = mc->getChildByName("buffBar_mc");
    if (!buffBar_mc) buffBar_mc = std::make_shared<rt::Sprite>();
    debuffBar_mc = mc->getChildByName("debuffBar_mc");
    if (!debuffBar_mc) debuffBar_mc = std::make_shared<rt::Sprite>();
    // Measured before any countdown narrows a bar. The harmful bar's width serves as the full
    // width of both bars.
    _barInitWidth = debuffBar_mc->width();
    setData(std::move(buff));
}

BuffIcon::~BuffIcon() { stopCountdown(); }

void BuffIcon::setData(std::shared_ptr<BuffVO> buff) {
    vo = std::move(buff);
    if (!vo) return;
    name_txt->setText(vo->buffName.value_or(""));
    TextFormatUtil::setBold(*name_txt, true);
    if (auto icon = SymbolSource::make("buffIcon" + std::to_string(vo->displayID))) {
        // Centres the art on the holder's origin: an icon 80 wide is placed at x -40.
        icon->setX(-icon->width() / 2);
        icon->setY(-icon->height() / 2);
        icon_mc->addChild(icon);
    }
    icon_mc->setWidth(ICON_SIZE);
    icon_mc->setHeight(ICON_SIZE);
    bool helpful = vo->buffType == HELPFUL;
    buffBar_mc->setVisible(helpful);
    debuffBar_mc->setVisible(!helpful);
    if (vo->buffCdTime != -1) {
        // A new call restarts the clock even when the countdown is already subscribed.
        _startTime = FrameManager::curTime();
        if (!_counting) {
            _counting = true;
            FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &BuffIcon::onFrame);
        }
    }
}

void BuffIcon::onFrame(FrameManagerEvent&) {
    // A duration of 0 or less (bad data) has nothing to count: the icon leaves on its first frame.
    double f = vo->buffCdTime > 0 ? (FrameManager::curTime() - _startTime) / vo->buffCdTime : 1;
    // With a duration of 10000 and 2500 gone, f is 0.25 and the bar keeps 75 percent of its full
    // width.
    if (f < 1) {
        auto& bar = vo->buffType == HELPFUL ? buffBar_mc : debuffBar_mc;
        bar->setWidth(_barInitWidth * (1 - f));
        return;
    }
    removeSelf();
}

void BuffIcon::stopCountdown() {
    if (!_counting) return;
    _counting = false;
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &BuffIcon::onFrame);
}

void BuffIcon::removeSelf() {
    stopCountdown();
    // The parent may hold the last reference, so the icon is kept alive until this method returns.
    auto keep = weak_from_this().lock();
    removeFromParent();
}

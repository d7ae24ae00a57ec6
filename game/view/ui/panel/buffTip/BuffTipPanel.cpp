/*
 * Keeps a list of buff icons in step with the children of the row's clip. Each icon is watched for
 * its own removal, which drops it from the list and closes the gap. Removals started by the panel
 * stop watching first, so the handler does not run for them as well.
 */
#include "view/ui/panel/buffTip/BuffTipPanel.h"

#include "model/vo/BuffVO.h"
#include "runtime/display/Stage.h"
#include "view/ui/component/BuffIcon.h"

BuffTipPanel::BuffTipPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) _mc = std::make_shared<rt::MovieClip>();
}

BuffTipPanel::~BuffTipPanel() {
    // The watchers capture this panel, and the icons may outlive it.
    for (const auto& icon : _buffArray) icon->removeEventListener(rt::Event::REMOVED, this, icon.get());
}

void BuffTipPanel::addBuff(const std::shared_ptr<BuffVO>& buff) {
    if (!buff || !buff->hasIcon) return;
    // An icon with the same id goes first, so a renewed buff moves to the end of the row.
    removeBuffOfType(buff->displayID);
    auto icon = std::make_shared<BuffIcon>(buff);
    _buffArray.proxyArray.push_back(icon);
    _mc->addChild(icon);
    watch(icon);
    layout();
}

// The icon's own leaving its parent, not the stage: the row may be off the stage when one times out.
void BuffTipPanel::watch(const std::shared_ptr<BuffIcon>& icon) {
    icon->addEventListener(rt::Event::REMOVED, this, icon.get(), [this, i = icon.get()](rt::Event& e) {
        // Removal events bubble, so one from a part inside the icon must not count as the icon
        // leaving.
        if (e.target() == i) onIconRemoved(i);
    });
}

void BuffTipPanel::onIconRemoved(BuffIcon* icon) {
    icon->removeEventListener(rt::Event::REMOVED, this, icon);
    // Holds the icon until the end of this call, as its event is still being dispatched.
    auto keep = _buffArray.removeItem(icon);
    layout();
}

void BuffTipPanel::removeBuffOfType(int32_t displayID) {
    for (const auto& icon : _buffArray) {
        if (!icon->vo || icon->vo->displayID != displayID) continue;
        auto keep = _buffArray.removeItem(icon.get());
        keep->removeEventListener(rt::Event::REMOVED, this, keep.get());
        keep->removeSelf();
        layout();
        // The list has changed under the loop, so it must not go on; one id has at most one icon.
        return;
    }
}

void BuffTipPanel::clearOfType(int32_t buffType) {
    // A copy: each removal changes the list.
    const auto icons = _buffArray.proxyArray;
    for (const auto& icon : icons) {
        if (!icon->vo || icon->vo->buffType != buffType) continue;
        _buffArray.removeItem(icon.get());
        icon->removeEventListener(rt::Event::REMOVED, this, icon.get());
        icon->removeSelf();
    }
    layout();
}

void BuffTipPanel::clearBuffs() { clearOfType(1); }
void BuffTipPanel::clearDeBuffs() { clearOfType(0); }

void BuffTipPanel::layout() {
    if (_buffArray.proxyArray.empty()) return;
    double x = 0;
    for (const auto& icon : _buffArray) {
        // Two icons 20 wide stand at 0 and 22.
        icon->setX(x);
        x += icon->width() + ICON_GAP;
    }
    // Centring happens only on the stage; a row changed off it keeps its old x until the next
    // layout there.
    if (_mc->stage()) _mc->setX((rt::stage().stageWidth() - _mc->width()) / 2);
}

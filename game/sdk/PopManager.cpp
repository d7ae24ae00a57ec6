/*
 * Keeps one mask per shown view in a map keyed by the view's address. A weak reference beside each
 * key tells a living view from a dead one, so the map does not keep views alive.
 */
#include "sdk/PopManager.h"

#include "runtime/display/Stage.h"
#include "tool/manager/SymbolSource.h"

namespace sdk {

void PopManager::show(const rt::DisplayObjectPtr& view, rt::DisplayObjectContainer* container,
                      const std::string& maskSymbol) {
    if (!view || !container) return;
    // Addresses can be reused, so entries of dead views go first; otherwise a new view could
    // inherit an old one's mask.
    std::erase_if(_masks, [](const auto& e) { return e.second.view.expired(); });
    Entry& entry = _masks[view.get()];
    if (entry.view.lock() != view) entry = Entry{view, nullptr};
    if (!entry.mask) entry.mask = SymbolSource::make(maskSymbol);
    if (view->parent() != container) container->addChild(view);
    if (!entry.mask) return;
    // Taken out before the index is read, because removal shifts the view: with the mask at 3 and
    // the view at 4, the view drops to 3, the mask goes in at 3 and the view is back at 4.
    entry.mask->removeFromParent();
    container->addChildAt(entry.mask, container->getChildIndex(view.get()));
    entry.mask->setX(0);
    entry.mask->setY(0);
    entry.mask->setWidth(rt::stage().stageWidth());
    entry.mask->setHeight(rt::stage().stageHeight());
}

// Takes away the mask only; the view stays in its container.
void PopManager::remove(const rt::DisplayObject* view) {
    auto it = view ? _masks.find(view) : _masks.end();
    if (it == _masks.end()) return;
    if (it->second.mask) it->second.mask->removeFromParent();
    _masks.erase(it);
}

rt::DisplayObjectPtr PopManager::maskOf(const rt::DisplayObject* view) {
    auto it = _masks.find(view);
    return it == _masks.end() || it->second.view.expired() ? nullptr : it->second.mask;
}

void PopManager::resetForTests() {
    for (auto& [view, entry] : _masks)
        if (entry.mask) entry.mask->removeFromParent();
    _masks.clear();
}

}  // namespace sdk

/*
 * Keeps one mask for each shown panel in a table keyed by the panel's address. show makes or
 * reuses the mask and stacks the two, remove takes the mask down, and a single stage listener,
 * switched by track, fits the masks to the stage when it resizes.
 */
#include "tool/manager/PopManager.h"

#include "runtime/display/Stage.h"
#include "tool/manager/SymbolSource.h"

rt::Object& PopManager::owner() {
    // One lasting object is both owner and key of the resize listener, so that removal names
    // exactly what was added.
    static auto o = std::make_shared<rt::Object>();
    return *o;
}

void PopManager::show(const rt::DisplayObjectPtr& panel, rt::DisplayObjectContainer* container) {
    if (!panel || !container) return;
    // Purged before the lookup, so a new panel at a dead one's address does not meet the old
    // entry.
    std::erase_if(_popDictionary, [](const auto& e) { return e.second.panel.expired(); });
    Entry& entry = _popDictionary[panel.get()];
    // A fresh entry has an empty weak pointer and is filled here; a panel shown again matches and
    // keeps its mask.
    if (entry.panel.lock() != panel) entry = Entry{panel, nullptr};
    if (!entry.mask) entry.mask = SymbolSource::make("mask_mc");
    if (entry.mask) {
        container->addChild(entry.mask);
        entry.mask->setX(0);
        entry.mask->setY(0);
        entry.mask->setWidth(rt::stage().stageWidth());
        entry.mask->setHeight(rt::stage().stageHeight());
    }
    container->addChild(panel);
    track(true);
}

void PopManager::remove(const rt::DisplayObject* panel) {
    auto it = panel ? _popDictionary.find(panel) : _popDictionary.end();
    if (it == _popDictionary.end() || !it->second.mask) return;
    // One switch for every mask, as it always was: the others stop following the stage until the next show.
    track(false);
    it->second.mask->removeFromParent();
    _popDictionary.erase(it);
}

rt::DisplayObjectPtr PopManager::maskOf(const rt::DisplayObject* panel) {
    auto it = _popDictionary.find(panel);
    return it == _popDictionary.end() || it->second.panel.expired() ? nullptr : it->second.mask;
}

void PopManager::resetForTests() {
    for (auto& [panel, entry] : _popDictionary)
        if (entry.mask) entry.mask->removeFromParent();
    _popDictionary.clear();
    track(false);
}

void PopManager::onResize() {
    for (auto& [panel, entry] : _popDictionary) {
        if (!entry.mask) continue;
        entry.mask->setWidth(rt::stage().stageWidth());
        entry.mask->setHeight(rt::stage().stageHeight());
    }
}

void PopManager::track(bool on) {
    // Without this check a second show would add a second listener.
    if (on == _tracking) return;
    _tracking = on;
    if (on) rt::stage().addEventListener(rt::Event::RESIZE, &owner(), &owner(), [](rt::Event&) { onResize(); });
    else rt::stage().removeEventListener(rt::Event::RESIZE, &owner(), &owner());
}

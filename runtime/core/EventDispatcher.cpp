/*
 * Keeps listeners in the order they were added and delivers each event to a snapshot of the
 * matching ones, so a listener may add or remove others meanwhile. dispatchEvent fixes the
 * bubbling path first, and deliver takes a new snapshot at each dispatcher on it.
 * snapshotListeners and deliverSnapshot split that work, so a caller can settle the list ahead of
 * delivery, which then goes to this dispatcher alone.
 */
#include "runtime/core/EventDispatcher.h"

#include <algorithm>

#include "runtime/core/Guard.h"

namespace rt {

void EventDispatcher::addEventListener(const std::string& type, const Object* owner, const void* key, Handler fn) {
    Key k;
    k.owner = owner;
    // The pointer's bytes become part of the listener's identity; removal must build its key in
    // the same way to find the match.
    std::memcpy(k.fn, &key, sizeof key);
    add(type, k, ObjectRef(owner), std::move(fn));
}

void EventDispatcher::removeEventListener(const std::string& type, const Object* owner, const void* key) {
    Key k;
    k.owner = owner;
    std::memcpy(k.fn, &key, sizeof key);
    remove(type, k);
}

void EventDispatcher::add(const std::string& type, const Key& key, ObjectRef owner, Handler fn) {
    // Adding the same type and key again keeps the first handler and its place, drops the new one
    // and does not call listenersChanged.
    for (auto& l : listeners_)
        if (l->type == type && l->key == key) return;
    auto l = std::make_shared<Listener>();
    l->type = type;
    l->key = key;
    l->owner = owner;
    // Shared so that a snapshot can still call the handler after its listener has been removed.
    l->fn = std::make_shared<Handler>(std::move(fn));
    listeners_.push_back(std::move(l));
    listenersChanged(type);
}

void EventDispatcher::remove(const std::string& type, const Key& key) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& l) { return l->type == type && l->key == key; });
    if (it == listeners_.end()) return;
    (*it)->removed = true;
    listeners_.erase(it);
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return listenerCount(type) > 0; }

// Counts by type alone, without asking whether an owner is still alive, unlike snapshotListeners.
size_t EventDispatcher::listenerCount(const std::string& type) const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l->type == type; }));
}

EventDispatcher::Snapshot EventDispatcher::snapshotListeners(const std::string& type) const {
    Snapshot s;
    for (auto& l : listeners_) {
        if (l->type != type) continue;
        if (!l->owner.alive()) continue;
        s.entries_.push_back({l->fn, l->owner, l->owner.lock()});
    }
    // Holds this dispatcher until the snapshot goes, as a listener may release it; with no entries
    // there is no call to guard.
    if (!s.entries_.empty()) s.self_ = weak_from_this().lock();
    return s;
}

void EventDispatcher::deliverSnapshot(Event& e, const Snapshot& s) {
    e.target_ = this;
    e.currentTarget_ = this;
    for (auto& entry : s.entries_) {
        call(entry, e);
        if (e.immediatePropagationStopped()) break;
    }
    e.currentTarget_ = nullptr;
}

void EventDispatcher::deliver(Event& e) {
    Snapshot s = snapshotListeners(e.type());
    // Only currentTarget_ moves along the path; dispatchEvent has set target_ once for all of it.
    e.currentTarget_ = this;
    for (auto& entry : s.entries_) {
        call(entry, e);
        if (e.immediatePropagationStopped()) break;
    }
}

void EventDispatcher::call(const Snapshot::Entry& entry, Event& e) {
    // Asked again just before the call, since an earlier listener in the snapshot may have ended
    // this owner.
    if (!entry.owner.alive()) return;
    guarded("listener of", e.type(), [&] { (*entry.fn)(e); });
}

bool EventDispatcher::dispatchEvent(Event& e) {
    // Hold the target and the bubbling path while listeners may drop their last references.
    std::vector<std::shared_ptr<const Object>> keep;
    std::vector<EventDispatcher*> path{this};
    if (e.bubbles())
        for (EventDispatcher* p = parentDispatcher(); p; p = p->parentDispatcher()) path.push_back(p);
    // The lock gives null for a dispatcher that no shared_ptr owns; such an object must outlive
    // the dispatch by other means.
    for (EventDispatcher* d : path) keep.push_back(d->weak_from_this().lock());

    e.target_ = this;
    for (EventDispatcher* d : path) {
        d->deliver(e);
        // Tested once a dispatcher's listeners are done, so stopPropagation takes effect between
        // path steps.
        if (e.propagationStopped()) break;
    }
    e.currentTarget_ = nullptr;
    return !e.isDefaultPrevented();
}

}  // namespace rt

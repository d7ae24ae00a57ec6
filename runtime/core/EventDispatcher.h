#pragma once
// Named events with the game's rules:
//  - listeners run in the order they subscribed;
//  - subscribing the same handler twice keeps one subscription (identity is owner + member function,
//    or owner + an explicit key for function listeners);
//  - each delivery works on a snapshot taken when it starts: a listener removed during it is still
//    called, one added during it is not;
//  - the delivery keeps every shared listener's owner alive until it ends, and skips an owner that is
//    gone when its turn comes (an earlier handler may destroy one that no shared_ptr holds);
//  - a listener that throws is logged and dropped from this delivery only; the others still run.
// Bubbling events go from the target up through parentDispatcher() and can be stopped.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/Object.h"

namespace rt {

class EventDispatcher : public Object {
public:
    using Handler = std::function<void(Event&)>;

    // A member function of an owner. The owner should be an rt::Object (so a destroyed owner is skipped);
    // a plain class works too, but then it must outlive its subscription.
    template <typename T, typename E>
    void addEventListener(const std::string& type, T* owner, void (T::*fn)(E&)) {
        static_assert(std::is_base_of_v<Event, E>, "handlers take an Event or a subclass");
        add(type, keyOf(owner, fn), refOf(owner), [owner, fn](Event& e) { (owner->*fn)(static_cast<E&>(e)); });
    }
    template <typename T, typename E>
    void removeEventListener(const std::string& type, T* owner, void (T::*fn)(E&)) {
        remove(type, keyOf(owner, fn));
    }

    // A function listener; (owner, key) is its identity. Skipped once the owner is gone.
    void addEventListener(const std::string& type, const Object* owner, const void* key, Handler fn);
    void removeEventListener(const std::string& type, const Object* owner, const void* key);

    bool hasEventListener(const std::string& type) const;
    size_t listenerCount(const std::string& type) const;

    // Delivers the event (and bubbles it, if it bubbles). Returns false if a listener prevented its default.
    bool dispatchEvent(Event& e);
    // Convenience for events that carry nothing.
    bool dispatchEvent(const std::string& type) {
        Event e(type);
        return dispatchEvent(e);
    }

    // This dispatcher's listeners of one type, fixed now and delivered later: the frame event takes one
    // snapshot across every object before it delivers to any, so a listener added during the frame (on
    // any object) first runs on the next one. Holds the dispatcher and the listeners' owners alive.
    class Snapshot {
    public:
        bool empty() const { return entries_.empty(); }

    private:
        friend class EventDispatcher;
        struct Entry {
            std::shared_ptr<Handler> fn;
            ObjectRef owner;
            std::shared_ptr<const Object> keepAlive;
        };
        std::shared_ptr<const Object> self_;
        std::vector<Entry> entries_;
    };
    Snapshot snapshotListeners(const std::string& type) const;
    // Delivers to the snapshot's listeners only, on this dispatcher, without bubbling.
    void deliverSnapshot(Event& e, const Snapshot& s);

protected:
    // The next dispatcher up for bubbling (display objects return their parent).
    virtual EventDispatcher* parentDispatcher() const { return nullptr; }
    // Told after a listener of `type` was added or removed (ENTER_FRAME registration hangs off this).
    virtual void listenersChanged(const std::string& type) {}

public:
    struct Key {
        const void* owner = nullptr;
        unsigned char fn[32] = {};
        bool operator==(const Key& o) const { return owner == o.owner && std::memcmp(fn, o.fn, sizeof fn) == 0; }
    };

private:
    struct Listener {
        std::string type;
        Key key;
        ObjectRef owner;
        std::shared_ptr<Handler> fn;
        bool removed = false;
    };

    template <typename T, typename F>
    static Key keyOf(T* owner, F fn) {
        static_assert(sizeof(F) <= sizeof(Key::fn), "member function pointer too large");
        Key k;
        k.owner = static_cast<const void*>(owner);
        std::memcpy(k.fn, &fn, sizeof(F));
        return k;
    }
    template <typename T>
    static ObjectRef refOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) return ObjectRef(owner);
        else return ObjectRef();
    }

    void add(const std::string& type, const Key& key, ObjectRef owner, Handler fn);
    void remove(const std::string& type, const Key& key);
    void deliver(Event& e);
    static void call(const Snapshot::Entry& entry, Event& e);

    std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace rt

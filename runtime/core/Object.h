#pragma once
// The base of everything that listens, is listened to, or is called back later.
//
// Objects are shared (std::shared_ptr); a callback never owns its target. Each object carries a
// life token from its constructor on, so that a listener or a timer armed in a constructor (before
// any shared_ptr exists) can still tell later whether its owner is gone.
#include <memory>

namespace rt {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() : life_(std::make_shared<Object*>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life_ = nullptr; }

    // Weak handle that expires when the object is destroyed.
    std::weak_ptr<Object*> lifeToken() const { return life_; }

    template <typename T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    std::shared_ptr<Object*> life_;
};

// A weak reference to an Object that works from the constructor on. lock() gives a strong
// reference when the object is shared-owned, and keeps it alive while held.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const Object* o) : ptr_(o), life_(o ? o->lifeToken() : std::weak_ptr<Object*>{}), set_(o) {}

    bool isSet() const { return set_; }
    bool alive() const {
        if (!set_) return true;
        auto p = life_.lock();
        return p && *p;
    }
    const Object* get() const { return alive() ? ptr_ : nullptr; }
    // A strong reference if the object is alive and shared-owned; empty otherwise.
    std::shared_ptr<const Object> lock() const {
        if (!set_) return nullptr;
        auto p = life_.lock();
        if (!p || !*p) return nullptr;
        return (*p)->weak_from_this().lock();
    }
    bool operator==(const ObjectRef& o) const { return ptr_ == o.ptr_; }

private:
    const Object* ptr_ = nullptr;
    std::weak_ptr<Object*> life_;
    bool set_ = false;
};

}  // namespace rt

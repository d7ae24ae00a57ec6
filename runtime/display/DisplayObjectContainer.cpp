/*
 * Keeps an ordered list of children and runs the steps of joining and leaving it. Adding leaves
 * the old parent first, then inserts, sends ADDED, calls stageChanged() down the subtree and sends
 * ADDED_TO_STAGE. Removing sends its events while the child is still in the tree and takes it out
 * afterwards. Handlers may change the tree during these events, so positions and parents are
 * looked up again after them.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {
void collect(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
        for (auto& child : c->children()) collect(child, out);
}

// Tells the object and everything below it; the list is fixed first, as handlers may change the tree.
void sendToSubtree(const DisplayObjectPtr& o, const std::string& type) {
    std::vector<DisplayObjectPtr> all;
    collect(o, all);
    for (auto& d : all) d->dispatchEvent(type);
}
}  // namespace

// Children held elsewhere live on, so their back pointers must not outlast this container.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    // A child already here gives up its own slot: with three children the top is index 2 for one
    // of them, 3 for a newcomer.
    int top = numChildren() - (child && child->parent_ == this ? 1 : 0);
    return addChildAt(std::move(child), top);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) {
        trace("addChild: no child given");
        return nullptr;
    }
    if (child.get() == this || (dynamic_cast<DisplayObjectContainer*>(child.get()) &&
                                static_cast<DisplayObjectContainer*>(child.get())->contains(this))) {
        trace("addChild: an object cannot be added inside itself");
        return nullptr;
    }
    // Reordering within the same parent sends no events; the index one past the end means the top.
    if (child->parent_ == this) {
        setChildIndex(child.get(), index == numChildren() ? index - 1 : index);
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    if (child->parent_) return nullptr;  // a handler put it back elsewhere
    // Counted after the removal, whose handlers may have changed this list.
    int n = numChildren();
    if (index < 0 || index > n) {
        traceAll("addChildAt: index", index, "out of 0 ..", n);
        index = std::clamp(index, 0, n);
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    {
        Event added(Event::ADDED, true);
        child->dispatchEvent(added);
    }
    // An ADDED handler may have taken the child out again. stageChanged() reaches the whole
    // subtree before the first ADDED_TO_STAGE handler runs.
    if (stage() && child->parent_ == this) {
        std::vector<DisplayObjectPtr> all;
        collect(child, all);
        for (auto& d : all) d->stageChanged();
        sendToSubtree(child, Event::ADDED_TO_STAGE);
    }
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    if (!child || child->parent_ != this) return nullptr;
    // Holds the child through the handlers and the erase, either of which may drop the last other
    // reference.
    DisplayObjectPtr keep = getChildAt(getChildIndex(child));
    {
        Event removed(Event::REMOVED, true);
        keep->dispatchEvent(removed);
    }
    if (stage()) sendToSubtree(keep, Event::REMOVED_FROM_STAGE);
    int i = getChildIndex(child);
    if (i < 0) return keep;  // a handler removed it already
    children_.erase(children_.begin() + i);
    keep->parent_ = nullptr;
    // The child's parent_ is already cleared, so the subtree finds itself off the stage when told.
    if (stage()) {
        std::vector<DisplayObjectPtr> all;
        collect(keep, all);
        for (auto& d : all) d->stageChanged();
    }
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) { return removeChild(getChildAt(index).get()); }

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) {
        auto last = children_.back();
        removeChild(last.get());
        // An object still on top after its removal is dropped directly, without events, so its
        // handlers are not run a second time.
        if (!children_.empty() && children_.back() == last) children_.pop_back(), last->parent_ = nullptr;
    }
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        trace("setChildIndex: not a child");
        return;
    }
    int last = numChildren() - 1;
    if (index < 0 || index > last) {
        traceAll("setChildIndex: index", index, "out of 0 ..", last);
        index = std::clamp(index, 0, last);
    }
    auto keep = children_[from];
    children_.erase(children_.begin() + from);
    // The index is the final position: moving A to 2 in A, B, C erases it first, then inserts it
    // after B, C.
    children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) return;
    std::swap(children_[i], children_[j]);
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent()) if (o == this) return true;
    return false;
}

// Empty because addChildAt() and removeChild() call each descendant themselves; forwarding here
// would tell them twice.
void DisplayObjectContainer::stageChanged() {}

}  // namespace rt

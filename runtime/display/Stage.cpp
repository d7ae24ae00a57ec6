/*
 * Turns pointer and key input into events on display objects. A move, press or release stores the
 * pointer position, searches the tree for a target, settles which objects the pointer is over and
 * then dispatches. Dragging reads the same stored position, so a move or release places the
 * dragged sprite before the search. The press target, the hovered chain and the dragged sprite are
 * weak references, so the stage does not keep removed objects alive.
 */
#include "runtime/display/Stage.h"

#include <algorithm>
#include <type_traits>

#include "runtime/display/FrameSteps.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchEvent.h"

namespace rt {
namespace {
// Sole static owner of the current stage. Returning a reference lets instance() fill it and
// reset() replace it.
std::shared_ptr<Stage>& current() {
    static std::shared_ptr<Stage> s;
    return s;
}

struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr;  // null: hit content that leaves the choice to the container
};

// The scroll rectangle is tested in the object's own space, the mask in stage space. A mask counts
// by its bounding box here, not by its shape.
bool insideClips(const DisplayObject& o, Point local, Point stagePt, const Stage& stage) {
    if (o.scrollRect() && !o.scrollRect()->contains(local.x, local.y)) return false;
    if (o.mask() && !o.mask()->getBounds(&stage).contains(stagePt.x, stagePt.y)) return false;
    return true;
}

// Topmost first. Content of an object that cannot be targeted counts for its nearest container that
// takes input; content under containers that take none lets the pointer through to what lies below.
Hit find(const DisplayObjectContainer& c, const Matrix& toStage, Point p, const Stage& stage) {
    // Later children are drawn on top, so walking backwards meets the topmost first. The point p
    // stays in stage coordinates through the recursion; only the matrix grows, and each child
    // derives its local point from it.
    auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const DisplayObject& child = **it;
        if (!child.visible() || child.isMask()) continue;
        Matrix m = child.contentMatrix().then(toStage);
        // A child scaled to zero has no inverse, so no local point can be computed and it cannot
        // be hit.
        if (!invertible(m)) continue;
        Point local = m.inverted().apply(p);
        if (!insideClips(child, local, p, stage)) continue;
        auto* cc = dynamic_cast<const DisplayObjectContainer*>(&child);
        if (cc) {
            // With mouseChildren off the subtree acts as one shape: a hit anywhere in it targets
            // the container itself. If the container is also disabled, the search goes on with the
            // sibling below.
            if (!cc->mouseChildren()) {
                if (cc->mouseEnabled() && cc->hitTestPoint(p.x, p.y, true))
                    return {true, const_cast<DisplayObject*>(&child)};
                continue;
            }
            Hit h = find(*cc, m, p, stage);
            if (h.hit && h.target) return h;
            // Reached when no descendant claimed the pointer. A hit without a target, or the
            // container's own content, makes this container the target if it is enabled; otherwise
            // siblings below get their chance.
            if ((h.hit || child.hitTestContent(local)) && cc->mouseEnabled())
                return {true, const_cast<DisplayObject*>(&child)};
            continue;
        }
        if (!child.hitTestContent(local)) continue;
        if (!child.interactive()) return {true, nullptr};
        // An interactive object with mouseEnabled off is skipped like empty space, unlike the
        // non-interactive one above, which passes its hit to the container.
        if (child.mouseEnabled()) return {true, const_cast<DisplayObject*>(&child)};
    }
    return {};
}

// Lists the target first and its outermost ancestor last. The strong references keep the objects
// alive while roll-over handlers change the tree.
std::vector<std::shared_ptr<DisplayObject>> chainOf(const std::shared_ptr<DisplayObject>& t) {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = t.get(); o; o = o->parent()) {
        auto s = std::static_pointer_cast<DisplayObject>(o->weak_from_this().lock());
        if (s) chain.push_back(std::move(s));
    }
    return chain;
}

template <typename E>
void send(const std::shared_ptr<DisplayObject>& target, const std::string& type, bool bubbles, Point p) {
    // Local coordinates are computed at each send, so a handler that moved the target during
    // MOUSE_UP affects what the following CLICK reports.
    Point local = target->globalToLocal(p);
    E e(type, bubbles, p.x, p.y, local.x, local.y);
    if constexpr (std::is_same_v<E, MouseEvent>) e.buttonDown = Stage::instance()->pointerPressed();
    target->dispatchEvent(e);
}
}  // namespace

const std::shared_ptr<Stage>& Stage::instance() {
    auto& s = current();
    if (!s) s = std::make_shared<Stage>();
    return s;
}

void Stage::reset() { current() = std::make_shared<Stage>(); }

uint64_t Stage::framesRendered() { return frameSteps::framesRendered(); }

std::shared_ptr<DisplayObject> Stage::targetAt(double x, double y) {
    // The stage is the fallback for a miss, for mouseChildren off and for a target no shared
    // pointer owns, so callers never get null.
    Hit h = mouseChildren() ? find(*this, contentMatrix(), {x, y}, *this) : Hit{};
    DisplayObject* t = h.target ? h.target : this;
    auto s = std::static_pointer_cast<DisplayObject>(t->weak_from_this().lock());
    return s ? s : std::static_pointer_cast<DisplayObject>(shared_from_this());
}

// Compares the old and new ancestor chains and notifies only the difference. Going from A > B to A
// > C sends ROLL_OUT to B and ROLL_OVER to C, and nothing to A. These events do not bubble because
// each affected ancestor gets its own.
void Stage::updateRollOver(const std::shared_ptr<DisplayObject>& target) {
    auto now = target ? chainOf(target) : std::vector<std::shared_ptr<DisplayObject>>{};
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (auto& w : overChain_)
        if (auto s = w.lock()) before.push_back(std::move(s));
    auto in = [](const auto& list, const std::shared_ptr<DisplayObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    // Stored before any event goes out, so a handler that causes another update compares against
    // the new chain.
    overChain_.clear();
    for (auto& o : now) overChain_.push_back(o);
    for (auto& o : before)  // innermost first
        if (!in(now, o)) send<MouseEvent>(o, MouseEvent::ROLL_OUT, false, pointer_);
    for (auto it = now.rbegin(); it != now.rend(); ++it)  // outermost first
        if (!in(before, *it)) send<MouseEvent>(*it, MouseEvent::ROLL_OVER, false, pointer_);
}

void Stage::pointerMove(double x, double y) {
    // A move that goes nowhere is no move: a press and release around it is still a tap.
    if (pointerInside_ && pointer_.x == x && pointer_.y == y) return;
    pointer_ = {x, y};
    pointerInside_ = true;
    // Must precede targetAt(), so that the hit test sees the dragged sprite in its new place.
    updateDrag();
    auto t = targetAt(x, y);
    updateRollOver(t);
    send<MouseEvent>(t, MouseEvent::MOUSE_MOVE, true, pointer_);
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    pointerInside_ = true;
    pressed_ = true;
    auto t = targetAt(x, y);
    updateRollOver(t);
    downTarget_ = t;
    send<MouseEvent>(t, MouseEvent::MOUSE_DOWN, true, pointer_);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    pointerInside_ = true;
    pressed_ = false;
    updateDrag();
    auto t = targetAt(x, y);
    updateRollOver(t);
    // The press is compared and forgotten before handlers run. If the pressed object has died,
    // lock() gives null, which never equals t, so no click follows.
    bool same = downTarget_.lock() == t;
    downTarget_.reset();
    send<MouseEvent>(t, MouseEvent::MOUSE_UP, true, pointer_);
    if (!same) return;
    send<MouseEvent>(t, MouseEvent::CLICK, true, pointer_);
    send<TouchEvent>(t, TouchEvent::TOUCH_TAP, true, pointer_);
}

// The position and the press are left as they were: ROLL_OUT carries the last known point, and a
// release back on the pressed object still clicks.
void Stage::pointerLeave() {
    pointerInside_ = false;
    // A handler may call reset(), which drops the static reference; this one keeps the stage alive
    // until the dispatch returns. The methods below do the same.
    auto keep = shared_from_this();
    updateRollOver(nullptr);
    dispatchEvent(MouseEvent::MOUSE_LEAVE);
}

bool Stage::backKey() {
    auto keep = shared_from_this();
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, Keyboard::BACK);
    return dispatchEvent(e);
}

void Stage::keyDown(unsigned keyCode) {
    auto keep = shared_from_this();
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    dispatchEvent(e);
}

void Stage::activate() {
    auto keep = shared_from_this();
    dispatchEvent(Event::ACTIVATE);
}

void Stage::deactivate() {
    auto keep = shared_from_this();
    dispatchEvent(Event::DEACTIVATE);
}

bool Stage::exiting() {
    auto keep = shared_from_this();
    return dispatchEvent(Event::EXITING);
}

void Stage::startDrag(Sprite* s, bool lockCenter, std::optional<Rectangle> bounds) {
    auto shared = std::static_pointer_cast<DisplayObject>(s->weak_from_this().lock());
    if (!shared) return;
    Drag d;
    d.sprite = shared;
    if (bounds) {
        Rectangle b = *bounds;
        // Flips a negative size into the same area, as std::clamp needs its low bound first: x =
        // 100 with width -40 becomes x = 60, width 40.
        if (b.width < 0) b.x += b.width, b.width = -b.width;
        if (b.height < 0) b.y += b.height, b.height = -b.height;
        d.bounds = b;
    }
    if (!lockCenter) {
        Point at = s->parent() ? s->parent()->globalToLocal(pointer_) : pointer_;
        // Grab offset in parent space: pointer at 50 and sprite at 30 store 20, so a pointer at 80
        // later puts the sprite at 60.
        d.offset = {at.x - s->x(), at.y - s->y()};
    }
    // Replaces a drag already running, as there is room for one. The update that follows applies
    // the bounds or the centring at once, without waiting for a move.
    drag_ = d;
    updateDrag();
}

void Stage::stopDrag(const Sprite* s) {
    // A sprite that is not the one being dragged cannot end another's drag.
    if (drag_ && drag_->sprite.lock().get() == s) drag_.reset();
}

void Stage::updateDrag() {
    if (!drag_) return;
    auto s = drag_->sprite.lock();
    if (!s) {
        drag_.reset();
        return;
    }
    // Converted anew on each update, so a parent that has moved or been scaled meanwhile is taken
    // into account.
    Point at = s->parent() ? s->parent()->globalToLocal(pointer_) : pointer_;
    double x = at.x - drag_->offset.x, y = at.y - drag_->offset.y;
    if (drag_->bounds) {
        x = std::clamp(x, drag_->bounds->x, drag_->bounds->right());
        y = std::clamp(y, drag_->bounds->y, drag_->bounds->bottom());
    }
    s->setX(x);
    s->setY(y);
}

}  // namespace rt

/*
 * Works out the transform, bounds, hit tests and tree queries of a display node. Position, scale
 * and rotation are stored as plain numbers and turned into matrices on demand, so no cached matrix
 * can go stale. contentMatrix() is the single step from a node to its parent; bounds, pointer
 * conversion and hit tests compose it along the tree. Each accepted transform write also marks the
 * node as scripted, which placeFromTimeline() undoes for its own writes.
 */
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/FrameSteps.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {
// Keeps 256ths of absurd values inside an int; such alphas draw as 0 or 1 either way.
constexpr double ALPHA_LIMIT = 1 << 30;

// Gives the same angle in -180..180: 270 becomes -90 and -190 becomes 170, while 180 and -180 both
// stay as they are.
double normaliseDegrees(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r > 180) r -= 360;
    else if (r < -180) r += 360;
    return r;
}
}  // namespace

DisplayObject::DisplayObject() { frameSteps::ensureRegistered(); }

// frameSteps was handed a plain pointer, so a listening object must be unlisted before it goes;
// its mask stops counting it as a user.
DisplayObject::~DisplayObject() {
    if (enterFrameRegistered_) frameSteps::unlisten(this);
    if (mask_) --mask_->maskUsers_;
}

void DisplayObject::setX(double v) {
    if (!std::isfinite(v)) return;
    x_ = v;
    touch();
}
void DisplayObject::setY(double v) {
    if (!std::isfinite(v)) return;
    y_ = v;
    touch();
}
void DisplayObject::setScaleX(double v) {
    if (!std::isfinite(v)) return;
    scaleX_ = v;
    touch();
}
void DisplayObject::setScaleY(double v) {
    if (!std::isfinite(v)) return;
    scaleY_ = v;
    touch();
}
void DisplayObject::setRotation(double deg) {
    if (!std::isfinite(deg)) return;
    rotation_ = normaliseDegrees(deg);
    touch();
}

void DisplayObject::setAlpha(double a) {
    if (!std::isfinite(a)) return;
    // 0.3 gives 76.8, stored as 76 and read back as 0.296875. The clamp must precede the cast, as
    // converting a double too large for an int is undefined.
    double units = std::trunc(std::clamp(a * 256.0, -ALPHA_LIMIT, ALPHA_LIMIT));
    alpha256_ = static_cast<int>(units);
    touch();
}

void DisplayObject::placeFromTimeline(double x, double y, double sx, double sy, double rot, double alpha, bool visible) {
    bool keep = scripted_;
    setX(x), setY(y), setScaleX(sx), setScaleY(sy), setRotation(rot), setAlpha(alpha);
    visible_ = visible;
    scripted_ = keep;
}

Matrix DisplayObject::matrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::contentMatrix() const {
    if (!scrollRect_) return matrix();
    // The offset goes first, so the rectangle's top-left corner lands on x, y whatever the scale
    // or rotation.
    return Matrix::translation(-scrollRect_->x, -scrollRect_->y).then(matrix());
}

// A scroll rectangle stands in for all content and children. Otherwise the own box and each
// child's subtree are carried through the full matrix and united, hidden children and masks
// included.
Rectangle DisplayObject::boundsThrough(const Matrix& m) const {
    if (scrollRect_) return m.transformRect(*scrollRect_);
    Rectangle r;
    Rectangle own = contentBounds();
    if (!own.isEmpty()) r = m.transformRect(own);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this))
        for (auto& child : c->children()) r = r.unite(child->boundsThrough(child->contentMatrix().then(m)));
    return r;
}

double DisplayObject::width() const { return boundsThrough(contentMatrix()).width; }
double DisplayObject::height() const { return boundsThrough(contentMatrix()).height; }

void DisplayObject::setWidth(double w) {
    if (!std::isfinite(w)) return;
    Rectangle local = getBounds(this);
    if (!(local.width > 0)) return;
    double s = w / local.width;
    // Keeps a mirrored object mirrored: local width 50 with scaleX -1, set to 100, gives -2.
    // signbit also sees -0.0, so the mirroring outlasts a width of 0.
    setScaleX(std::signbit(scaleX_) ? -s : s);
}

void DisplayObject::setHeight(double h) {
    if (!std::isfinite(h)) return;
    Rectangle local = getBounds(this);
    if (!(local.height > 0)) return;
    double s = h / local.height;
    setScaleY(std::signbit(scaleY_) ? -s : s);
}

Stage* DisplayObject::stage() const {
    return const_cast<Stage*>(dynamic_cast<const Stage*>(&root()));
}

const DisplayObject& DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void DisplayObject::removeFromParent() {
    // The parent may hold the last reference, so this object can be gone once the call returns.
    if (parent_) parent_->removeChild(this);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->contentMatrix());
    return m;
}

Matrix DisplayObject::transformTo(const DisplayObject* target) const {
    if (target == this) return {};
    // Up to an ancestor by composing, so that a scale of 0 on the way does not lose the answer.
    Matrix m = contentMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        if (p == target) return m;
        m = m.then(p->contentMatrix());
    }
    if (!target) return m;
    // The target is not an ancestor: m has reached the root's space, and the target's inverse
    // leads down from there, which presumes a shared root.
    return m.then(target->concatenatedMatrix().inverted());
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rectangle DisplayObject::getBounds(const DisplayObject* target) const { return boundsThrough(transformTo(target)); }

double DisplayObject::mouseX() const { return globalToLocal(Stage::instance()->pointer()).x; }
double DisplayObject::mouseY() const { return globalToLocal(Stage::instance()->pointer()).y; }

bool DisplayObject::hitTestObject(const DisplayObject& other, const DisplayObject* space) const {
    return getBounds(space).intersects(other.getBounds(space));
}

// Hands the local point to each shown child through the inverse of that child's matrix and stops
// at the first hit. Children squeezed to no area are skipped, as they have no inverse.
bool DisplayObject::shapeHit(Point local) const {
    if (scrollRect_ && !scrollRect_->contains(local.x, local.y)) return false;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(this))
        for (auto& child : c->children()) {
            if (!child->visible() || child->isMask()) continue;
            Matrix m = child->contentMatrix();
            if (invertible(m) && child->shapeHit(m.inverted().apply(local))) return true;
        }
    return hitTestContent(local);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(nullptr).contains(stageX, stageY);
    Matrix m = concatenatedMatrix();
    return invertible(m) && shapeHit(m.inverted().apply({stageX, stageY}));
}

void DisplayObject::setScrollRect(std::optional<Rectangle> r) {
    if (r && !(std::isfinite(r->x) && std::isfinite(r->y) && std::isfinite(r->width) && std::isfinite(r->height)))
        return;
    scrollRect_ = r;
}

void DisplayObject::setMask(DisplayObjectPtr m) {
    if (m.get() == this) {
        trace("DisplayObject: an object cannot mask itself");
        return;
    }
    // The old mask's count drops before the assignment, which may free it. A count rather than a
    // flag lets several objects share one mask.
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(m);
    if (mask_) ++mask_->maskUsers_;
}

const std::any* DisplayObject::property(const std::string& key) const {
    auto it = props_.find(key);
    return it == props_.end() ? nullptr : &it->second;
}

EventDispatcher* DisplayObject::parentDispatcher() const { return parent_; }

void DisplayObject::listenersChanged(const std::string& type) {
    if (type != Event::ENTER_FRAME) return;
    bool want = hasEventListener(Event::ENTER_FRAME);
    if (want == enterFrameRegistered_) return;
    enterFrameRegistered_ = want;
    if (want) frameSteps::listen(this);
    else frameSteps::unlisten(this);
}

}  // namespace rt

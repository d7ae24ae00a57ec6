#pragma once
// A node of the display tree: transform, alpha, visibility, name, bounds, coordinate conversion,
// colour transform, filters, scroll rectangle, mask, mouse flags and a property bag.
//
// Ownership is shared: a parent holds its children (std::shared_ptr); parent() is a plain back
// pointer, cleared when the child leaves. A removed object lives on while anyone still holds it.
//
// Writes of a non-finite number to x, y, scaleX, scaleY, rotation, alpha, width or height are ignored.
// Alpha is kept in whole 256ths, truncated toward zero on every write and not clamped (a fade that
// overshoots reads back below 0 or above 1); it is clamped only when drawn.
#include <any>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/BitmapFilter.h"
#include "runtime/gfx/DrawList.h"
#include "runtime/gfx/Geometry.h"

namespace rt {

class DisplayObjectContainer;
class Stage;
class DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Where a walk of the tree is: the matrix from the object's local space to the target, the colour
// transform so far, and the clip rectangle in target pixels.
// Whether a matrix maps onto an area (a scale of 0 squeezes an object to nothing that can be hit).
inline bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

struct DrawState {
    Matrix matrix;
    ColorTransform color;
    std::optional<Rectangle> clip;
};

class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    // --- transform ---
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    double rotation() const { return rotation_; }  // degrees, kept in -180..180
    void setRotation(double deg);
    // Scale, then rotation, then position.
    Matrix matrix() const;
    // Width and height of the bounds in the parent's space. Setting one sets the scale from the
    // untransformed local bounds; an object with empty bounds ignores it. Virtual for objects whose
    // size is a box of their own (a text field).
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    double alpha() const { return alpha256_ / 256.0; }
    void setAlpha(double a);
    int alpha256() const { return alpha256_; }
    bool visible() const { return visible_; }
    // Virtual: a class whose hiding means more (a role stops its playback) hooks it.
    virtual void setVisible(bool v) { visible_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- place in the tree ---
    DisplayObjectContainer* parent() const { return parent_; }
    // The stage if this object is on it, else nullptr.
    Stage* stage() const;
    // The topmost ancestor (this object when it has no parent).
    const DisplayObject& root() const;
    // Leaves the parent, if any (the platform's parent.removeChild(this)).
    void removeFromParent();

    // --- space ---
    // From this object's local (content) space to its parent's: the own transform after the scroll
    // rectangle's offset.
    Matrix contentMatrix() const;
    // From this object's local (content) space to its root's space.
    Matrix concatenatedMatrix() const;
    // Local space to the space of `target` (nullptr: the root's space, the stage's when on it).
    Matrix transformTo(const DisplayObject* target) const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounds of this object and its children in the space of `target` (nullptr: the root's space).
    Rectangle getBounds(const DisplayObject* target) const;
    Rectangle getRect(const DisplayObject* target) const { return getBounds(target); }
    // The pointer's last stage position in this object's local space.
    double mouseX() const;
    double mouseY() const;
    // Bounding boxes intersect in the space of `space` (nullptr: the root's; after rotation and scale).
    bool hitTestObject(const DisplayObject& other, const DisplayObject* space = nullptr) const;
    // A point in stage space: against the stage bounds, or with shapeFlag against the drawn shape.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // --- colour, filters, clipping ---
    const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& c) { color_ = c; }
    // Blends toward a colour by an amount 0..1 (0 removes the tint).
    void setTint(unsigned rgb, double amount) { color_ = ColorTransform::tint(rgb, amount); }
    const std::vector<BitmapFilterPtr>& filters() const { return filters_; }
    void setFilters(std::vector<BitmapFilterPtr> f) { filters_ = std::move(f); }
    // Crops and offsets the content: only content inside it shows, its top-left at the object's origin.
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> r);
    // A rectangular mask: the mask's stage bounds clip this object. The mask itself is not drawn.
    const DisplayObjectPtr& mask() const { return mask_; }
    void setMask(DisplayObjectPtr m);
    bool isMask() const { return maskUsers_ > 0; }

    // --- pointer ---
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Whether pointer events can target this object (containers and text fields can).
    virtual bool interactive() const { return false; }

    // --- accepted no-ops: flags a desktop does not need ---
    bool cacheAsBitmap = false;
    bool tabEnabled = false;
    bool tabChildren = false;
    bool focusRect = false;

    // --- named values the game hangs on objects ---
    void setProperty(const std::string& key, std::any value) { props_[key] = std::move(value); }
    bool hasProperty(const std::string& key) const { return props_.count(key) > 0; }
    void deleteProperty(const std::string& key) { props_.erase(key); }
    const std::any* property(const std::string& key) const;
    template <typename T>
    T propertyOr(const std::string& key, T fallback) const {
        const std::any* a = property(key);
        if (a)
            if (const T* v = std::any_cast<T>(a)) return *v;
        return fallback;
    }

    // --- what subclasses provide ---
    // Bounds of this object's own content (not its children) in its local space; empty if none.
    virtual Rectangle contentBounds() const { return {}; }
    // Whether the object's own drawn content covers a local point.
    virtual bool hitTestContent(Point local) const { return contentBounds().contains(local.x, local.y); }
    // Appends this object's own content (not its children) to a draw list, through the walk's state.
    virtual void drawContent(const DrawState& state, DrawList& out) const {}

    // Timeline children whose transform code has written stop following the timeline.
    bool transformScripted() const { return scripted_; }

protected:
    EventDispatcher* parentDispatcher() const override;
    void listenersChanged(const std::string& type) override;
    // Writes from a timeline: they leave transformScripted() alone.
    friend class MovieClip;
    void placeFromTimeline(double x, double y, double sx, double sy, double rot, double alpha, bool visible);
    // Told when this object joins or leaves the stage (after parent_ is set, before the events).
    virtual void stageChanged() {}

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    Rectangle boundsThrough(const Matrix& m) const;
    bool shapeHit(Point local) const;
    void touch() { scripted_ = true; }

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    int alpha256_ = 256;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool scripted_ = false;
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    ColorTransform color_;
    std::vector<BitmapFilterPtr> filters_;
    std::optional<Rectangle> scrollRect_;
    DisplayObjectPtr mask_;
    int maskUsers_ = 0;
    std::map<std::string, std::any> props_;
    bool enterFrameRegistered_ = false;
};

}  // namespace rt

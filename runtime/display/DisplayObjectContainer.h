#pragma once
// A display object with children, bottom to top. Index arguments out of range are clamped (and
// logged); adding an object elsewhere in the tree moves it; an object cannot become its own ancestor.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Adds on top (or at index); returns the child, or nullptr when refused.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Returns the removed child, or nullptr if it was not a child.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    DisplayObjectPtr getChildAt(int index) const;
    // The first child of that name, bottom first; nullptr if none.
    DisplayObjectPtr getChildByName(const std::string& name) const;
    template <typename T>
    std::shared_ptr<T> getChildByNameAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;  // -1 if not a child
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    // Whether the object is this container or below it.
    bool contains(const DisplayObject* o) const;

    // Whether pointer events may target the children (otherwise a hit anywhere inside targets this).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool interactive() const override { return true; }

protected:
    void stageChanged() override;

private:
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

}  // namespace rt

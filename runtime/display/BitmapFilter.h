#pragma once
// The base of filters held in a display object's filters list. Whoever draws an object's content
// (a text field with its glow) reads the list and applies what it knows; the tree walk itself
// applies none.
#include <memory>

namespace rt {

class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
};

using BitmapFilterPtr = std::shared_ptr<BitmapFilter>;

}  // namespace rt

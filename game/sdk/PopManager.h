#pragma once
// The SDK's own modal mask, apart from the game's: a stage-sized instance of a mask symbol put into
// the container directly under a view, so only the view can be tapped. One mask per view: a second
// show puts the same mask under the view again; remove takes it away.
#include <map>
#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"

namespace sdk {

class PopManager {
public:
    // Adds the view to the container when it is not there yet.
    static void show(const rt::DisplayObjectPtr& view, rt::DisplayObjectContainer* container, const std::string& maskSymbol);
    // A view without a mask changes nothing.
    static void remove(const rt::DisplayObject* view);

    static rt::DisplayObjectPtr maskOf(const rt::DisplayObject* view);
    static void resetForTests();

private:
    struct Entry {
        std::weak_ptr<rt::DisplayObject> view;
        rt::DisplayObjectPtr mask;
    };
    static inline std::map<const rt::DisplayObject*, Entry> _masks;
};

}  // namespace sdk

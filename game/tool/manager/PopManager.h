#pragma once
// The pop-up mask: a stage-sized clip of the UI skin put directly under a modal panel, so the panel
// stands out and only it can be tapped. The caller shows and hides the panel itself.
//
// The table keys each panel weakly: a panel that is gone leaves no entry behind.
#include <map>
#include <memory>

#include "runtime/display/DisplayObjectContainer.h"

class PopManager {
public:
    // The panel's mask as the top child of the container at (0, 0), stage-sized, and the panel above it.
    static void show(const rt::DisplayObjectPtr& panel, rt::DisplayObjectContainer* container);
    // Takes the panel's mask away; a panel without one (or none) changes nothing.
    static void remove(const rt::DisplayObject* panel);

    // The mask now up under the panel, or nullptr.
    static rt::DisplayObjectPtr maskOf(const rt::DisplayObject* panel);
    static void resetForTests();

private:
    struct Entry {
        std::weak_ptr<rt::DisplayObject> panel;
        rt::DisplayObjectPtr mask;
    };
    static void onResize();
    static void track(bool on);
    static rt::Object& owner();

    static inline std::map<const rt::DisplayObject*, Entry> _popDictionary;
    static inline bool _tracking = false;
};

#pragma once
// The tap of a skin button (a `_btn` clip) bound to a panel's handler, and unbound in its teardown.
#include <string>

#include "runtime/core/Log.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"

class PanelButtons {
public:
    // The child of that name, tapping into `fn`; nullptr and a log line when the skin lacks it.
    template <typename T>
    static rt::MovieClipPtr bind(const rt::MovieClip& parent, const std::string& name, T* owner,
                                 void (T::*fn)(rt::MouseEvent&)) {
        auto button = parent.getChildByNameAs<rt::MovieClip>(name);
        if (!button) {
            rt::trace(parent.name() + " has no button " + name);
            return nullptr;
        }
        button->buttonMode = true;
        button->addEventListener(rt::MouseEvent::CLICK, owner, fn);
        return button;
    }
    template <typename T>
    static void unbind(const rt::MovieClipPtr& button, T* owner, void (T::*fn)(rt::MouseEvent&)) {
        if (button) button->removeEventListener(rt::MouseEvent::CLICK, owner, fn);
    }
};

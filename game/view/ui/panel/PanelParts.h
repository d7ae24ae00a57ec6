#pragma once
// Small helpers the panels share: binding a named child of a skin clip, and a clip used as a button.
#include <memory>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/display/MovieClip.h"

namespace panelParts {

// The named child of `clip`, logged when the skin lacks it.
template <typename T = rt::MovieClip>
std::shared_ptr<T> child(const rt::MovieClipPtr& clip, const std::string& name) {
    std::shared_ptr<T> c = clip ? clip->getChildByNameAs<T>(name) : nullptr;
    if (!c) rt::trace("面板缺少元件：" + (clip ? clip->name() : std::string("?")) + "/" + name);
    return c;
}

// Takes taps as a whole (its parts are not targets) and shows the hand over it.
inline void asButton(const rt::MovieClipPtr& b) {
    if (!b) return;
    b->setMouseChildren(false);
    b->buttonMode = true;
}

// Tappable at full opacity, or not at half.
inline void setEnabled(const rt::MovieClipPtr& b, bool on) {
    if (!b) return;
    b->setMouseEnabled(on);
    b->setAlpha(on ? 1 : 0.5);
}

}  // namespace panelParts

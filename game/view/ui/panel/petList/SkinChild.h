#pragma once
// A child of a skin clip by instance name; a stand-in (and a log line) when the skin lacks it, so a
// screen on incomplete art still works.
#include <memory>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/display/MovieClip.h"

namespace skin {

template <typename T>
std::shared_ptr<T> child(const rt::MovieClipPtr& clip, const std::string& name) {
    std::shared_ptr<T> c = clip ? clip->getChildByNameAs<T>(name) : nullptr;
    if (!c) {
        rt::trace("皮肤缺少元件：" + name);
        c = std::make_shared<T>();
        c->setName(name);
    }
    return c;
}

// An arrow or button that is dimmed and takes no taps when off.
inline void setButton(const rt::DisplayObjectPtr& b, bool on) {
    if (!b) return;
    b->setAlpha(on ? 1 : 0.3);
    b->setMouseEnabled(on);
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(b)) c->setMouseChildren(on);
}

}  // namespace skin

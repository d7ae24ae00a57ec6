#pragma once
// Work that completes "later, on the main thread": finished loads, database statements and web replies
// are posted here and delivered on a later display frame, never inside the call that started them,
// in the order they were posted. The display-frame loop drains it once per frame; what is posted while
// draining waits for the next frame.
#include <functional>

namespace rt {

class Object;

class Later {
public:
    static void post(std::function<void()> fn, const Object* owner = nullptr);
    // Runs what was posted before this call began. Returns how many ran.
    static size_t drain();
    static size_t pending();
    static void resetForTests();
};

}  // namespace rt

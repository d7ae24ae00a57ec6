#pragma once
// A throw out of one handler costs that handler only: the platform the game was written for drops the
// handler that threw and goes on with the rest of the dispatch and the frame. Every call the runtime
// makes into game code (event delivery, timers, posted work, frame actions, tween callbacks) goes
// through guarded(), so a fault ends one call, is logged with what was being called, and the player
// keeps the level.
#include <exception>
#include <string_view>
#include <utility>

namespace rt {

// Logs "<what> <detail> threw: <message>".
void reportThrow(std::string_view what, std::string_view detail, std::exception_ptr fault) noexcept;

// Calls fn(); false when it threw (the throw is logged and goes no further). `what` and `detail` name
// the call ("listener of", the event type); they are only read when it throws, so nothing is built for
// calls that return.
template <typename Fn>
bool guarded(std::string_view what, std::string_view detail, Fn&& fn) noexcept {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        reportThrow(what, detail, std::current_exception());
        return false;
    }
}

}  // namespace rt

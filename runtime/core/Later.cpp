/*
 * Keeps posted callbacks in one process-wide queue and runs them, oldest first, when FrameHooks
 * reaches its Later phase.
 */
#include "runtime/core/Later.h"

#include <deque>

#include "runtime/core/Guard.h"
#include "runtime/core/Object.h"

namespace rt {
namespace {
struct Item {
    std::function<void()> fn;
    ObjectRef owner;
};
std::deque<Item>& queue() {
    static std::deque<Item> q;
    return q;
}
}  // namespace

void Later::post(std::function<void()> fn, const Object* owner) { queue().push_back({std::move(fn), ObjectRef(owner)}); }

size_t Later::drain() {
    auto& q = queue();
    // The count is fixed before any item runs, so one that posts again does not prolong this
    // drain; q.empty() covers an item that clears the queue.
    size_t n = q.size(), ran = 0;
    for (size_t i = 0; i < n && !q.empty(); ++i) {
        Item item = std::move(q.front());
        q.pop_front();
        if (!item.owner.alive()) continue;
        auto keep = item.owner.lock();
        guarded("work posted for a later frame", "", item.fn);
        ++ran;
    }
    return ran;
}

size_t Later::pending() { return queue().size(); }
void Later::resetForTests() { queue().clear(); }

}  // namespace rt

#include "tool/util/DelayedCallBackUtil.h"

#include <vector>

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "runtime/core/Guard.h"
#include "tool/util/FieldValue.h"

namespace {
// The util's one subscription to the game frame: it owns nothing, so it is keyed by this address.
const int LISTENER_KEY = 0;
}  // namespace

void DelayedCallBackUtil::add(std::function<void()> doFun, double delay, const rt::Object* owner) {
    auto entry = std::make_shared<Entry>();
    entry->doFun = std::move(doFun);
    entry->endTime = FrameManager::curTime() + toInt32(delay);
    entry->owner = rt::ObjectRef(owner);
    funArray.proxyArray.push_back(std::move(entry));
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, nullptr, &LISTENER_KEY,
                                               [](rt::Event& e) { onFrame(static_cast<FrameManagerEvent&>(e)); });
}

void DelayedCallBackUtil::onFrame(FrameManagerEvent&) {
    auto& list = funArray.proxyArray;
    if (list.empty()) {
        FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, nullptr, &LISTENER_KEY);
        return;
    }
    // Every due entry leaves the list before any is called: a call that adds another is safe, and
    // nothing fires twice.
    const double now = FrameManager::curTime();
    std::vector<std::shared_ptr<Entry>> due, waiting;
    for (auto& e : list) (e->endTime <= now ? due : waiting).push_back(std::move(e));
    list = std::move(waiting);
    for (auto& e : due) {
        if (!e->owner.alive()) continue;
        auto keepAlive = e->owner.lock();
        // A call that throws is logged and costs only itself: the other calls due now still run.
        rt::guarded("delayed call", "", e->doFun);
    }
}

void DelayedCallBackUtil::resetForTests() { funArray.proxyArray.clear(); }

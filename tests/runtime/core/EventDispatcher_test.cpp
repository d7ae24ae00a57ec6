/*
 * Checks who is called, in what order and how often, when listeners are added, removed, destroyed
 * or throw around a delivery. Recorders append their names to the fixture's calls vector, and a
 * recorder's side effect can change the dispatcher or an owner while the delivery is running. The
 * tests rest on two rules: a delivery works from the list as it stood at its start, and a
 * subscription does not keep its owner alive.
 */
#include "runtime/core/EventDispatcher.h"

#include <gtest/gtest.h>

#include "runtime/core/Log.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The name is recorded before the side effect runs, so a handler that throws still shows up in
// calls. The vector belongs to the fixture and outlives a recorder destroyed in mid-test.
struct Recorder : rt::Object {
    std::vector<std::string>* calls;
    std::string name;
    rt::EventDispatcher* source = nullptr;
    std::function<void()> sideEffect;
    Recorder(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
    void onPing(rt::Event&) {
        calls->push_back(name);
        if (sideEffect) sideEffect();
    }
    void onOther(rt::Event&) { calls->push_back(name + ".other"); }
};

struct Dispatch : testing::Test {
    std::vector<std::string> calls;
    std::shared_ptr<rt::EventDispatcher> d = std::make_shared<rt::EventDispatcher>();
    std::shared_ptr<Recorder> make(const std::string& n) { return std::make_shared<Recorder>(&calls, n); }
};

TEST_F(Dispatch, RunsInSubscriptionOrderAndKeepsOneSubscriptionPerHandler) {
    auto a = make("a"), b = make("b");
    d->addEventListener("ping", b.get(), &Recorder::onPing);
    d->addEventListener("ping", a.get(), &Recorder::onPing);
    // Same owner and method again: dropped, and b keeps its first place. onOther below is another
    // method, so it counts as a subscription of its own.
    d->addEventListener("ping", b.get(), &Recorder::onPing);
    d->addEventListener("ping", b.get(), &Recorder::onOther);
    d->dispatchEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b.other"}));
    // Only this pair of owner and method goes; b.other stays.
    d->removeEventListener("ping", b.get(), &Recorder::onPing);
    calls.clear();
    d->dispatchEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b.other"}));
}

TEST_F(Dispatch, SnapshotRulesDuringADelivery) {
    auto a = make("a"), b = make("b"), c = make("c");
    // a removes b and adds c: b still runs in this delivery, c only in the next.
    a->sideEffect = [&] {
        d->removeEventListener("ping", b.get(), &Recorder::onPing);
        d->addEventListener("ping", c.get(), &Recorder::onPing);
    };
    d->addEventListener("ping", a.get(), &Recorder::onPing);
    d->addEventListener("ping", b.get(), &Recorder::onPing);
    d->dispatchEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Cleared so that the second delivery shows only the outcome of the first.
    a->sideEffect = nullptr;
    calls.clear();
    d->dispatchEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(Dispatch, OwnerReleasedMidDeliveryIsKeptAliveAndGoneOwnersAreSkipped) {
    auto a = make("a");
    auto b = make("b");
    std::weak_ptr<Recorder> weakB = b;
    a->sideEffect = [&] { b.reset(); };  // drops the last outside reference to b
    d->addEventListener("ping", a.get(), &Recorder::onPing);
    d->addEventListener("ping", b.get(), &Recorder::onPing);
    d->dispatchEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Expired once the delivery is over: it held b only while running, and the subscription never
    // did.
    EXPECT_TRUE(weakB.expired());
    calls.clear();
    a->sideEffect = nullptr;
    d->dispatchEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(Dispatch, FunctionListenersAreKeyedByOwnerAndKey) {
    auto a = make("a");
    int n = 0;
    // The key is this variable's address; its value plays no part.
    static const int key = 0;
    d->addEventListener("ping", a.get(), &key, [&](rt::Event&) { ++n; });
    d->addEventListener("ping", a.get(), &key, [&](rt::Event&) { n += 100; });
    d->dispatchEvent("ping");
    // The second function under the same owner and key was ignored, not swapped in: replacing
    // would give 100, keeping both 101.
    EXPECT_EQ(n, 1);
    d->removeEventListener("ping", a.get(), &key);
    EXPECT_FALSE(d->hasEventListener("ping"));
}

TEST_F(Dispatch, ASnapshotTakenEarlierIsDeliveredAsItWasTaken) {
    auto a = make("a"), b = make("b"), c = make("c");
    d->addEventListener("ping", a.get(), &Recorder::onPing);
    d->addEventListener("ping", b.get(), &Recorder::onPing);
    auto snap = d->snapshotListeners("ping");
    // Changes after the snapshot do not reach it: b removed is still called, c added is not.
    d->removeEventListener("ping", b.get(), &Recorder::onPing);
    d->addEventListener("ping", c.get(), &Recorder::onPing);
    std::weak_ptr<Recorder> weakA = a;
    a.reset();  // the snapshot keeps its owner alive
    EXPECT_FALSE(weakA.expired());
    rt::Event e("ping");
    d->deliverSnapshot(e, snap);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Delivering a stored snapshot also sets the event's target to the dispatcher.
    EXPECT_EQ(e.target(), d.get());
    EXPECT_TRUE(d->snapshotListeners("none").empty());
}

}  // namespace

// Being unsubscribed would not by itself spare b, since a removed listener is still called in the
// running delivery; what stops the call is that b is gone. c shows that the delivery goes on past
// the gap.
TEST_F(Dispatch, AnOwnerNoSharedPtrHoldsDestroyedByAnEarlierHandlerIsNotCalled) {
    // b is not shared-owned, so the delivery cannot keep it alive: a's handler unsubscribes and
    // destroys it, and b's turn must find it gone (under ASan, a call would be a use-after-free).
    auto a = make("a");
    auto b = std::make_unique<Recorder>(&calls, "b");
    auto c = make("c");
    a->sideEffect = [&] {
        // Has to come before the reset, since b.get() is null afterwards.
        d->removeEventListener("ping", b.get(), &Recorder::onPing);
        b.reset();
    };
    d->addEventListener("ping", a.get(), &Recorder::onPing);
    d->addEventListener("ping", b.get(), &Recorder::onPing);
    d->addEventListener("ping", c.get(), &Recorder::onPing);
    d->dispatchEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(Dispatch, AThrowingListenerCostsOnlyItselfAndIsLogged) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    auto a = make("a"), thrower = make("thrower"), other = make("other"), b = make("b");
    thrower->sideEffect = [] { throw std::runtime_error("boom"); };
    other->sideEffect = [] { throw 42; };  // not even an exception type
    d->addEventListener("ping", a.get(), &Recorder::onPing);
    d->addEventListener("ping", thrower.get(), &Recorder::onPing);
    d->addEventListener("ping", other.get(), &Recorder::onPing);
    d->addEventListener("ping", b.get(), &Recorder::onPing);
    // Listeners that throw do not turn the result false.
    EXPECT_TRUE(d->dispatchEvent("ping"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "thrower", "other", "b"}));
    EXPECT_TRUE(log.contains("listener of ping threw: boom"));
    EXPECT_TRUE(log.contains("listener of ping threw: an exception of an unknown type"));
    // The same through a snapshot, as the frame event delivers.
    calls.clear();
    rt::Event e("ping");
    d->deliverSnapshot(e, d->snapshotListeners("ping"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "thrower", "other", "b"}));
    rt::setLogEcho(true);
}

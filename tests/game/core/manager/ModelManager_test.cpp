/*
 * Checks that ModelManager makes a proxy only when it is first asked for, and hands out that same
 * object on later calls.
 */
#include "core/manager/ModelManager.h"

#include <gtest/gtest.h>

namespace {

struct StandInProxy {
    static inline int made = 0;
    StandInProxy() { ++made; }
};

TEST(ModelManager, MakesEachProxyOnceOnFirstTouch) {
    EXPECT_EQ(StandInProxy::made, 0);
    auto& first = ModelManager::configProxy<StandInProxy>();
    auto& again = ModelManager::configProxy<StandInProxy>();
    EXPECT_EQ(StandInProxy::made, 1);
    EXPECT_EQ(first.get(), again.get());
}

}  // namespace

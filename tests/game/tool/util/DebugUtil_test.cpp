/*
 * Checks two process-wide switches, openThrowError and openTrace, which decide whether throwError
 * raises and whether onlineTrace reaches the log; a test that flips one sets it back, because the
 * next test reads the same static.
 */
#include "tool/util/DebugUtil.h"

#include <gtest/gtest.h>

#include "runtime/core/Log.h"

namespace {

TEST(DebugUtil, ThrowErrorRaisesBehindItsPrefixOnlyWhileSwitchedOn) {
    try {
        DebugUtil::throwError("x");
        FAIL() << "nothing raised";
    } catch (const DebugError& e) {
        EXPECT_STREQ(e.what(), "【DebugUtil】：x");
    }
    DebugUtil::openThrowError = false;
    EXPECT_NO_THROW(DebugUtil::throwError("x"));
    DebugUtil::openThrowError = true;
}

TEST(DebugUtil, OnlineTraceIsSilentWhileOff) {
    rt::LogCapture log;
    DebugUtil::onlineTrace("应用程序被关闭", "应用程序被关闭");
    EXPECT_TRUE(log.lines().empty());
    DebugUtil::openTrace = true;
    DebugUtil::onlineTrace("target", "message", "label");
    DebugUtil::openTrace = false;
    EXPECT_TRUE(log.contains("message"));
}

}  // namespace

/*
 * Both calls return quietly while their switch is off, so code after throwError must cope with
 * running on past the reported fault.
 */
#include "tool/util/DebugUtil.h"

#include "runtime/core/Log.h"

void DebugUtil::throwError(const std::string& message) {
    if (openThrowError) throw DebugError(PREFIX + message);
}

void DebugUtil::onlineTrace(const std::string& target, const std::string& message, const std::string& label,
                            const std::string& sender, int depth) {
    if (!openTrace) return;
    rt::traceAll("[" + sender + "]", label, target, message, "colour", 0, "depth", depth);
}

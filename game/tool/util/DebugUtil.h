#pragma once
// Debug switches and the raising of the program's own faults.
#include <stdexcept>
#include <string>

// A fault of the program itself, raised through DebugUtil::throwError.
class DebugError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DebugUtil {
public:
    static inline bool openTrace = false;
    static inline bool openThrowError = true;
    static inline const std::string SYSTEM = "System";
    static inline const std::string PREFIX = "【DebugUtil】：";

    // Raises DebugError("【DebugUtil】：" + message) while openThrowError is on; otherwise nothing.
    static void throwError(const std::string& message);
    // To the remote debugging console while openTrace is on; off in the game. The console here is the
    // debug log.
    static void onlineTrace(const std::string& target, const std::string& message, const std::string& label = "",
                            const std::string& sender = SYSTEM, int depth = 5);
};

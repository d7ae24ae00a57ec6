#include "runtime/core/Guard.h"

#include <string>

#include "runtime/core/Log.h"

namespace rt {

void reportThrow(std::string_view what, std::string_view detail, std::exception_ptr fault) noexcept {
    std::string message = "an exception of an unknown type";
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    try {
        std::string line(what);
        if (!detail.empty()) line.append(" ").append(detail);
        trace(line + " threw: " + message);
    } catch (...) {
        // Out of memory while reporting: nothing more can be said.
    }
}

}  // namespace rt

/*
 * Counts recorded calls by their leading text, so "show" also matches "showBanner CENTER".
 */
#include "runtime/device/services/StandIn.h"

namespace rt {

size_t StandIn::callCount(std::string_view prefix) const {
    size_t n = 0;
    for (auto& c : calls_)
        if (std::string_view(c).substr(0, prefix.size()) == prefix) ++n;
    return n;
}

}  // namespace rt

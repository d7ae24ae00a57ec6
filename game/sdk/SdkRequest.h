#pragma once
// The SDK's web requests: each gives up after a time-out and takes no more of a reply than it can use.
#include <cstddef>
#include <string>

#include "runtime/device/WebRequest.h"

namespace sdk {

struct SdkRequest {
    // Every request of the SDK ends after this long (tests lower it).
    static inline int timeoutMs = 10'000;
    // JSON and text replies hold a few fields; the house advert's picture is one screen.
    static constexpr size_t TEXT_MAX_BYTES = 64 * 1024;
    static constexpr size_t PICTURE_MAX_BYTES = 8 * 1024 * 1024;

    static rt::WebRequest get(std::string url, rt::WebRequest::Fields query, size_t maxBytes = TEXT_MAX_BYTES) {
        rt::WebRequest r = rt::WebRequest::get(std::move(url), std::move(query));
        r.timeoutMs = timeoutMs;
        r.maxBytes = maxBytes;
        return r;
    }
    static rt::WebRequest post(std::string url, rt::WebRequest::Fields form) {
        rt::WebRequest r = rt::WebRequest::post(std::move(url), std::move(form));
        r.timeoutMs = timeoutMs;
        r.maxBytes = TEXT_MAX_BYTES;
        return r;
    }
};

}  // namespace sdk

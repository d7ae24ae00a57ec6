#pragma once
// One web request: an address (from a setting), GET with a query or POST with a form, and a timeout.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

struct WebRequest {
    enum class Method { Get, Post };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    std::string url;  // http or https; empty: nothing is sent and the loader reports an error
    Method method = Method::Get;
    Fields query;     // appended to the url, names and values percent-encoded, in this order
    Fields form;      // POST body, application/x-www-form-urlencoded, in this order
    int timeoutMs = 30000;
    // A reply that grows past this many bytes is dropped and ends in IO_ERROR ("reply too large");
    // 0: no cap. Replies from outside are capped by their callers to what they can use.
    size_t maxBytes = 0;

    static WebRequest get(std::string url, Fields query = {}) {
        WebRequest r;
        r.url = std::move(url);
        r.query = std::move(query);
        return r;
    }
    static WebRequest post(std::string url, Fields form) {
        WebRequest r;
        r.url = std::move(url);
        r.method = Method::Post;
        r.form = std::move(form);
        return r;
    }
};

// "a=1&b=x%20y": names and values percent-encoded (everything but letters, digits and -._~).
std::string encodeFields(const WebRequest::Fields& fields);
std::string percentEncode(std::string_view text);
// An http:// or https:// address (any case) without blanks or control characters.
bool isWebAddress(std::string_view url);

}  // namespace rt

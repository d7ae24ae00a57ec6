/*
 * Wraps the JSON library so that bad text or an unexpected type becomes an empty answer. The typed
 * accessors all go through jsonMember() and check the type before get(), which throws on a
 * mismatch.
 */
#include "runtime/device/Json.h"

#include <cmath>
#include <limits>

namespace rt {

JsonResult parseJson(std::string_view text) {
    JsonResult r;
    // The callback-free parse with exceptions off marks a failure as "discarded"; the error text
    // comes from a second, catching parse so the log can say where the text went wrong.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_discarded()) {
        r.value = std::move(j);
        return r;
    }
    try {
        Json again = Json::parse(text.begin(), text.end());
        (void)again;
        r.error = "malformed JSON";
    } catch (const Json::exception& e) {
        r.error = e.what();
    }
    // ok() goes by the error text alone, so a failure must not leave it empty.
    if (r.error.empty()) r.error = "malformed JSON";
    return r;
}

const Json* jsonMember(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    // The pointer leads into j itself, so it is good only while j lives and the member stays in
    // place.
    return it == j.end() ? nullptr : &*it;
}

std::optional<int64_t> jsonInt(const Json& j, std::string_view key) {
    const Json* m = jsonMember(j, key);
    if (!m) return std::nullopt;
    if (m->is_number_integer()) return m->get<int64_t>();
    if (m->is_number_unsigned()) {
        uint64_t u = m->get<uint64_t>();
        if (u <= uint64_t(std::numeric_limits<int64_t>::max())) return int64_t(u);
        return std::nullopt;
    }
    if (m->is_number_float()) {
        double d = m->get<double>();
        // 3.0 gives 3, while 3.5 is refused. The bound lies just below 2^63 (about 9.223e18),
        // because converting a larger real to int64_t is undefined.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) return int64_t(d);
    }
    return std::nullopt;
}

std::optional<double> jsonNumber(const Json& j, std::string_view key) {
    const Json* m = jsonMember(j, key);
    // Integers pass as well as reals: 5 is read as 5.0.
    if (!m || !m->is_number()) return std::nullopt;
    return m->get<double>();
}

std::optional<std::string> jsonText(const Json& j, std::string_view key) {
    const Json* m = jsonMember(j, key);
    if (!m || !m->is_string()) return std::nullopt;
    return m->get<std::string>();
}

std::optional<bool> jsonBool(const Json& j, std::string_view key) {
    const Json* m = jsonMember(j, key);
    if (!m || !m->is_boolean()) return std::nullopt;
    return m->get<bool>();
}

std::string toJsonText(const Json& j, int indent) {
    // A negative indent puts everything on one line; the false leaves non-ASCII characters
    // unescaped.
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace rt

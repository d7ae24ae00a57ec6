#pragma once
// JSON through nlohmann-json, without exceptions reaching the game: malformed text is an error value,
// and members are read through accessors that answer "absent" for a missing member or another type.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

using Json = nlohmann::json;

struct JsonResult {
    Json value;         // null on error
    std::string error;  // empty when the text was read
    bool ok() const { return error.empty(); }
};

JsonResult parseJson(std::string_view text);

// A member of an object, or nullptr (also when j is no object).
const Json* jsonMember(const Json& j, std::string_view key);
// Integers: a JSON integer, or a real with no fraction ("errorCode": 0.0 counts as 0).
std::optional<int64_t> jsonInt(const Json& j, std::string_view key);
std::optional<double> jsonNumber(const Json& j, std::string_view key);
std::optional<std::string> jsonText(const Json& j, std::string_view key);
std::optional<bool> jsonBool(const Json& j, std::string_view key);

// Text of any JSON value that never throws (invalid UTF-8 is replaced).
std::string toJsonText(const Json& j, int indent = -1);

}  // namespace rt

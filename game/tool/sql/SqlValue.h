#pragma once
// Values and rows as the database hands them over. NULL is its own value, so an absent text
// stays distinct from an empty one.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sql {

using Value = std::variant<std::monostate, int64_t, double, std::string>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Named parameters, bound by name: "@passID" and the like.
using Params = std::vector<std::pair<std::string, Value>>;

struct Row {
    std::vector<std::pair<std::string, Value>> columns;

    const Value* get(const std::string& name) const {
        for (auto& c : columns)
            if (c.first == name) return &c.second;
        return nullptr;
    }
    // The column as an integer (reals are cut toward zero; NULL, text and a missing column give fallback).
    int64_t integer(const std::string& name, int64_t fallback = 0) const;
    std::optional<std::string> text(const std::string& name) const;
};

struct Result {
    bool ok = true;
    int code = 0;          // the SQLite result code of a failure
    std::string message;   // the database's own message
    std::string details;   // the statement that failed
    std::vector<Row> rows;
    int changes = 0;
    int64_t lastInsertRowId = 0;
};

}  // namespace sql

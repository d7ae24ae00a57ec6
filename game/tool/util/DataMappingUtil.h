#pragma once
// Copies a row of named values into a record by field name, each converted to the field's type.
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "tool/util/FieldTable.h"

// A stored row: column names with their values, in the order the store gives them.
using FieldRow = std::vector<std::pair<std::string, FieldValue>>;

class DataMappingUtil {
public:
    // Every name of the source must be a field of the target: a stray column raises FieldError, and the
    // fields set before it keep their new values. Returns the target.
    // The source is any list of (name, value) pairs: a FieldRow, a database row's columns.
    template <typename T, std::ranges::input_range Row>
        requires requires(std::ranges::range_reference_t<const Row> c) { FieldValue(c.second); }
    static T& objToObj(T& target, const Row& source) {
        const auto& table = T::fields();
        for (const auto& [name, value] : source) table.set(target, name, value);
        return target;
    }

    // Record to record: every value field of the source into the target's field of the same name.
    template <typename T, typename S>
        requires(!std::ranges::range<S>) && requires { S::fields(); }
    static T& objToObj(T& target, const S& source) {
        const auto& table = T::fields();
        for (const auto& f : S::fields().fields())
            if (f.type() != FieldType::LINK) table.set(target, f.name(), f.get(source));
        return target;
    }
};

#pragma once
// The game's date text: local time to the second with its offset from UTC, ISO 8601
// ("2026-05-01T12:34:56+08:00"). Written into the player's and pets' times, read back by the pets page.
#include <cstdint>
#include <optional>
#include <string>

class DateTextUtil {
public:
    // Now, on the program clock's wall time and local offset.
    static std::string now();
    static std::string format(int64_t epochMs, int utcOffsetMinutes);
    // The moment a date text names, in epoch milliseconds; none for anything else.
    static std::optional<int64_t> parse(const std::string& text);
};

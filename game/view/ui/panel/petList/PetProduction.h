#pragma once
// A pet's production on the wall clock: at level L it is due L minutes after its last harvest, also
// while the game is closed. The stored time is a date text with its UTC offset, so a change of time
// zone moves nothing; a clock set back leaves the bar empty until it passes that time plus L minutes.
#include <cstdint>
#include <optional>
#include <string>

struct PetProduction {
    static constexpr int64_t MINUTE_MS = 60'000;

    double ratio = 0;          // the bar, 0 to 1
    bool due = false;          // ready to harvest
    int64_t msLeft = 0;        // until due (negative once past it)

    // `makeCoinTime` as stored; `level` is held to 1-10; an unreadable time counts as due (logged).
    static PetProduction at(const std::optional<std::string>& makeCoinTime, int level, int64_t nowEpochMs);
    // "h 小时 m 分 s 秒" of the time left.
    static std::string timeText(int64_t msLeft);
};

#pragma once
// The result's rules that need no screen: the time in minutes and seconds (from whole milliseconds, so
// 65432 ms reads 1 minute 5.432 seconds and never 5.4319999), when a first-time reward row shows, which
// row gets the coin sounds, and the boast a share sends.
#include <cstdint>
#include <string>

class UserPassVO;

class PassResultRules {
public:
    static constexpr int32_t FULL_LIFE = 5;   // hearts for the life reward
    static constexpr int32_t FULL_SPEED = 3;  // speed stars for the speed reward
    static constexpr int32_t REWARD_STEPS = 5;  // a row's base is its level's reward times this

    struct Clock {
        int32_t minutes = 0;
        std::string seconds;  // up to three decimals, no trailing zeros: "5.432", "0", "15.25"
    };
    static Clock clockOf(int32_t ms);
    // "通关时间：1 分 5.432 秒"
    static std::string timeLine(int32_t ms);

    // Every third level (ids 2, 5, ..., 59).
    static bool isBossPass(int32_t passID) { return (int64_t(passID) + 1) % 3 == 0; }
    // A row shows when this run reaches the full level for the first time (none before, or one below it).
    static bool firstFull(int32_t now, const UserPassVO* old, bool life);

    // The row with more stars sounds, the life row on a tie: its star count, and whether it is the life row.
    struct Sounds {
        bool lifeRow = true;
        int32_t count = 0;
    };
    static Sounds coinSounds(int32_t lifeLevel, int32_t speedLevel);
    static constexpr int32_t SOUND_STEP_MS = 400;

    static std::string shareMessage(int32_t passID, int32_t ms, const std::string& downloadUrl);
};

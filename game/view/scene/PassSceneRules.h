#pragma once
// The level scene's arithmetic, apart from the views it moves: growth through the body levels, the
// countdown's warnings, the shoal waves, the score texts and the praise of a combo.
#include <cstdint>
#include <string>

namespace PassSceneRules {

// --- growth (common level, after a bite raised the score) ---
enum class Growth { NONE, TO_LEVEL2, TO_LEVEL3 };
// Half-open ranges, the level-2 range tested first: a bite that jumps from below score1 past score2
// leaves body level 1; level 3 is reached only from level 2.
Growth growthFor(int32_t eatLevel, int32_t curScore, int32_t score1, int32_t score2, int32_t totalScore);

// --- the countdown ---
inline constexpr int FAST_WARNING_SECONDS = 10;
inline constexpr int SLOW_WARNING_SECONDS = 20;
inline constexpr int FAST_WARNING_FRAMES = 30;
inline constexpr int SLOW_WARNING_FRAMES = 60;
inline constexpr double FAST_WARNING_VOLUME = 0.6;
inline constexpr double SLOW_WARNING_VOLUME = 0.4;

// Whole seconds left, as the HUD shows them: int(maxTime - elapsed / 1000).
int32_t secondsLeft(int32_t maxTimeSeconds, double elapsedMs);
// The warning of this frame: its volume, or 0 for none. The fast warning is tested first.
double timeWarningVolume(int32_t secondsLeft, uint32_t enterFrameTimes);

// --- shoal waves ---
// A wave is due on every frame that is a multiple of the level's period; a period of 0 or less makes none.
bool waveDue(uint32_t enterFrameTimes, int32_t makeGroupMonsterTime);

// --- score texts and combos ---
// The number a score text shows (the score itself rises by `score`).
int64_t scoreTipNumber(int32_t score, int32_t passID);
std::string scoreTipText(int32_t score, int32_t passID);
// The praise tip for a combo count, or nullptr at a count that earns none.
const char* praiseFor(int32_t combo);

// --- the win ---
inline constexpr int32_t FULL_LIFE_STARS = 5;
inline constexpr int32_t FULL_SPEED_STARS = 3;
// Life stars for the hearts left: 5 from 5 hearts up, never below 1.
int32_t lifeStars(int32_t currentHP);
// Speed stars for the time in whole ms: 3 within passTime3 seconds, 2 within passTime2, else 1.
int32_t speedStars(int64_t ms, int32_t passTime3, int32_t passTime2);
// The first-time gold of a reward column: base int(column x 10 / 2) plus int(base x u), that extra
// raised to 1 when it is 0. `u` is a uniform draw in [0, 1).
int32_t rewardMoney(int32_t column, double u);

}  // namespace PassSceneRules

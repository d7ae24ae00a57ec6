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

}  // namespace PassSceneRules

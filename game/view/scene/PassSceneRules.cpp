/*
 * Turns plain numbers of a level into decisions: growth, warnings, waves, texts, stars and gold.
 * The functions keep no state and touch no view, so the same input gives the same answer and the
 * caller applies it. Even the random draw for the reward is passed in.
 */
#include "view/scene/PassSceneRules.h"

#include <algorithm>

namespace PassSceneRules {

namespace {
constexpr int32_t SCORE_TIP_BASE = 50;
constexpr int32_t SCORE_TIP_FACTOR = 10;

struct Praise {
    int32_t combo;
    const char* tip;
};
// Matched by exact count, so a combo of 12 earns nothing.
const Praise PRAISES[] = {
    {11, "不错哦，你已经吃了【10条】鱼了"},  {31, "厉害哦，你已经吃了【30条】鱼了"},
    {51, "强大啊，你已经吃了【50条】鱼了"},  {71, "爆发了，你已经吃了【70条】鱼了"},
    {91, "无敌了，你已经吃了【90条】鱼了"},  {101, "成神了，你已经吃了【100条】鱼了"},
    {121, "超神了，你已经吃了【120条】鱼了"}, {151, "逆天了，你已经吃了【150条】鱼了"},
    {201, "无语了，你已经吃了【200条】鱼了"},
};
}  // namespace

Growth growthFor(int32_t eatLevel, int32_t curScore, int32_t score1, int32_t score2, int32_t totalScore) {
    if (eatLevel == 1 && score1 <= curScore && curScore < score2) return Growth::TO_LEVEL2;
    // The upper end is open: a score equal to totalScore no longer grows the fish.
    if (eatLevel == 2 && score2 <= curScore && curScore < totalScore) return Growth::TO_LEVEL3;
    return Growth::NONE;
}

// The cast cuts toward zero: with 60 seconds, both 59500 and 60500 ms give 0.
int32_t secondsLeft(int32_t maxTimeSeconds, double elapsedMs) {
    return static_cast<int32_t>(maxTimeSeconds - elapsedMs / 1000);
}

// With 15 seconds left, frame 30 is silent and frame 60 sounds at 0.4.
double timeWarningVolume(int32_t left, uint32_t enterFrameTimes) {
    if (left <= FAST_WARNING_SECONDS) return enterFrameTimes % FAST_WARNING_FRAMES == 0 ? FAST_WARNING_VOLUME : 0;
    if (left <= SLOW_WARNING_SECONDS) return enterFrameTimes % SLOW_WARNING_FRAMES == 0 ? SLOW_WARNING_VOLUME : 0;
    return 0;
}

bool waveDue(uint32_t enterFrameTimes, int32_t period) {
    // Testing the period first avoids a division by zero; frame 0 counts as due.
    return period > 0 && enterFrameTimes % static_cast<uint32_t>(period) == 0;
}

int64_t scoreTipNumber(int32_t score, int32_t passID) {
    // Score 3 in level 4 shows 50 + 3 x 10 x 4 = 170.
    return SCORE_TIP_BASE + int64_t(score) * SCORE_TIP_FACTOR * passID;
}

std::string scoreTipText(int32_t score, int32_t passID) { return "+ " + std::to_string(scoreTipNumber(score, passID)); }

const char* praiseFor(int32_t combo) {
    for (const Praise& p : PRAISES)
        if (p.combo == combo) return p.tip;
    return nullptr;
}

int32_t lifeStars(int32_t currentHP) { return std::clamp(currentHP, 1, FULL_LIFE_STARS); }

int32_t speedStars(int64_t ms, int32_t passTime3, int32_t passTime2) {
    // Limits are inclusive: with 30 seconds, 30000 ms earns 3 stars and 30001 does not.
    if (ms <= int64_t(passTime3) * 1000) return FULL_SPEED_STARS;
    if (ms <= int64_t(passTime2) * 1000) return 2;
    return 1;
}

int32_t rewardMoney(int32_t column, double u) {
    // Column 3 with u 0.5 gives 15 + 7 = 22.
    const int64_t base = int64_t(column) * 10 / 2;
    int64_t extra = int64_t(double(base) * u);
    if (extra == 0) extra = 1;
    return int32_t(std::clamp<int64_t>(base + extra, INT32_MIN, INT32_MAX));
}

}  // namespace PassSceneRules

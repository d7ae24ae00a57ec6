/*
 * Works out the result's texts and decisions from plain numbers: clockOf splits the milliseconds
 * and both the time line and the share text are built on it, while the two star rules compare
 * levels with the full marks.
 */
#include "view/ui/panel/passResult/PassResultRules.h"

#include <algorithm>

#include "model/vo/UserPassVO.h"

PassResultRules::Clock PassResultRules::clockOf(int32_t ms) {
    // A negative time counts as 0.
    ms = std::max(ms, 0);
    Clock c;
    c.minutes = ms / 60000;
    const int32_t rest = ms % 60000;
    c.seconds = std::to_string(rest / 1000);
    int32_t thousandths = rest % 1000;
    if (thousandths == 0) return c;
    std::string frac = std::to_string(thousandths);
    // Zeros go in front before those at the end are cut: 65050 ms leaves 50, which becomes 050 and
    // then 05, so the seconds read 5.05 and not 5.5.
    frac.insert(0, 3 - frac.size(), '0');
    frac.erase(frac.find_last_not_of('0') + 1);
    c.seconds += "." + frac;
    return c;
}

std::string PassResultRules::timeLine(int32_t ms) {
    const Clock c = clockOf(ms);
    return "通关时间：" + std::to_string(c.minutes) + " 分 " + c.seconds + " 秒";
}

bool PassResultRules::firstFull(int32_t now, const UserPassVO* old, bool life) {
    const int32_t full = life ? FULL_LIFE : FULL_SPEED;
    if (now != full) return false;
    return !old || (life ? old->lifeLevel : old->speedLevel) != full;
}

PassResultRules::Sounds PassResultRules::coinSounds(int32_t lifeLevel, int32_t speedLevel) {
    // One sound per star shown.
    if (lifeLevel >= speedLevel) return {true, std::clamp(lifeLevel, 0, FULL_LIFE)};
    return {false, std::clamp(speedLevel, 0, FULL_SPEED)};
}

std::string PassResultRules::shareMessage(int32_t passID, int32_t ms, const std::string& downloadUrl) {
    const Clock c = clockOf(ms);
    // Ids count from 0, so id 0 is level 1. Widening first keeps the largest id from overflowing.
    return "哇塞，我在【鳍浪争霸最强版】通关第" + std::to_string(int64_t(passID) + 1) + "关只用了 " +
           std::to_string(c.minutes) + "分" + c.seconds + "秒：" + downloadUrl;
}

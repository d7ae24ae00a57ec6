/*
 * Turns a stored harvest time and a pet level into the bar's fill, the due flag and the time left,
 * and writes that time as text.
 */
#include "view/ui/panel/petList/PetProduction.h"

#include <algorithm>
#include <cmath>

#include "model/vo/UserPetVO.h"
#include "runtime/core/Log.h"
#include "tool/util/DateTextUtil.h"

PetProduction PetProduction::at(const std::optional<std::string>& makeCoinTime, int level, int64_t nowEpochMs) {
    PetProduction p;
    // At level 3 the interval is 180,000 ms, so 45,000 ms after the harvest gives a ratio of 0.25
    // and 135,000 ms left.
    const int64_t interval = int64_t(std::clamp(level, 1, UserPetVO::MAX_LEVEL)) * MINUTE_MS;
    std::optional<int64_t> made = makeCoinTime ? DateTextUtil::parse(*makeCoinTime) : std::nullopt;
    if (!made) {
        rt::traceOutside("宝宝的生产时间无法读取，当作已经可以收获：", makeCoinTime.value_or("(none)"));
        p.ratio = 1, p.due = true, p.msLeft = 0;
        return p;
    }
    const int64_t elapsed = nowEpochMs - *made;
    p.msLeft = interval - elapsed;
    p.due = elapsed >= interval;
    // Set back, the elapsed time is negative: the bar stays empty.
    p.ratio = std::clamp(double(elapsed) / double(interval), 0.0, 1.0);
    return p;
}

std::string PetProduction::timeText(int64_t msLeft) {
    const double t = double(msLeft) / 1000;
    // Each unit takes what the larger ones left: 3,725,000 ms is 1 hour, 2 minutes and 5 seconds.
    const int64_t hours = int64_t(std::floor(t / 3600));
    const int64_t minutes = int64_t(std::floor((t - 3600.0 * double(hours)) / 60));
    const int64_t seconds = int64_t(t - 3600.0 * double(hours) - 60.0 * double(minutes));
    return std::to_string(hours) + " 小时 " + std::to_string(minutes) + " 分 " + std::to_string(seconds) + " 秒";
}

/*
 * Formats the magic page's attack, duration and upgrade chance as label text. Fractional numbers
 * go through plain(), while a share up to 1 is cut to a whole percent.
 */
#include "view/ui/panel/petList/SkillStats.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace SkillStats {

namespace {
constexpr double CUT_EPSILON = 1e-9;  // 0.29 * 100 is 28.999...: cut after this
}

std::string plain(double v, int decimals) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Guarded by the point, so that a whole number keeps its zeros: "100" printed with 0 decimals
    // stays "100".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative prints as "-0.000000" and is stripped to "-0".
    return s == "-0" ? "0" : s;
}

std::string power(double attack) {
    if (attack == -1 || std::isnan(attack)) return "能力：无";
    if (attack <= 1) return "能力：" + std::to_string(int64_t(std::floor(attack * 100 + CUT_EPSILON))) + "%";
    return "能力：" + plain(attack);
}

std::string duration(int ms) {
    if (ms == -1) return "持续时间：无";
    return "持续时间：" + plain(ms / 1000.0, 3) + "秒";
}

// Rounds to hundredths of a percent: 0.12345 becomes 1235, then 12.35, and reads "12.35 %".
std::string chance(double rate) { return plain(std::round(rate * 100 * 100 + CUT_EPSILON) / 100, 2) + " %"; }

}  // namespace SkillStats

#pragma once
// The magic page's numbers as the player reads them.
#include <string>

namespace SkillStats {

// "能力：无" for -1, a share in whole percent up to 1 (0.29 reads 29%), a plain number above.
std::string power(double attack);
// "持续时间：无" for -1, else seconds (2500 reads 2.5秒).
std::string duration(int ms);
// A chance of 0-1 in percent, at most two decimals, and " %".
std::string chance(double rate);
// A number without trailing zeros, at most `decimals` of them.
std::string plain(double v, int decimals = 6);

}  // namespace SkillStats

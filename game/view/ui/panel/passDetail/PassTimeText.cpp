/*
 * Splits a time into whole minutes and a text of the remaining seconds, in integer arithmetic
 * throughout.
 */
#include "view/ui/panel/passDetail/PassTimeText.h"

namespace PassTimeText {

namespace {
// Rounds down, not toward zero, so the remainder stays non-negative: -1 second is minute -1 and
// second 59.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

MinSec ofSeconds(int32_t seconds) {
    const int64_t m = floorDiv(seconds, 60);
    return {m, std::to_string(seconds - 60 * m)};
}

MinSec ofMilliseconds(int64_t ms) {
    const int64_t m = floorDiv(ms, 60000);
    const int64_t rest = ms - 60000 * m;  // 0 to 59 999
    std::string s = std::to_string(rest / 1000);
    int64_t frac = rest % 1000;
    if (frac) {
        // Adding 1000 keeps leading zeros: 50 gives "1050", then "050", and "05" once trimmed.
        std::string digits = std::to_string(1000 + frac).substr(1);
        while (digits.back() == '0') digits.pop_back();
        s += "." + digits;
    }
    return {m, s};
}

}  // namespace PassTimeText

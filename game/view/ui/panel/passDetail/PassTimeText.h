#pragma once
// The level card's times: a limit in whole seconds as minutes and seconds, and a best time in whole
// milliseconds as minutes and seconds to the millisecond, without trailing zeros (65 500 ms is 1 and
// "5.5", 61 000 ms is 1 and "1").
#include <cstdint>
#include <string>

namespace PassTimeText {

struct MinSec {
    int64_t m = 0;
    std::string s;
};

MinSec ofSeconds(int32_t seconds);
MinSec ofMilliseconds(int64_t ms);

}  // namespace PassTimeText

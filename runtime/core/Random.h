#pragma once
// The program's uniform random source, [0, 1). Tests seed it or script the values it gives.
#include <cstdint>
#include <functional>
#include <vector>

namespace rt {

double random();

class Random {
public:
    static void seed(uint64_t s);
    // Every random() call takes the next value; after the last, the sequence repeats.
    static void script(std::vector<double> values);
    static void setSource(std::function<double()> source);
    static void reset();  // back to a time-seeded generator
};

}  // namespace rt

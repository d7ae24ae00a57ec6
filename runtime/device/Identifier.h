#pragma once
// Unique identifiers: 36 characters, 8-4-4-4-12 hexadecimal digits (a random, version 4 UUID).
#include <string>

namespace rt {

class Identifier {
public:
    static std::string generate();
};

}  // namespace rt

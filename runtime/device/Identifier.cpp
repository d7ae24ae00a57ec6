/*
 * Takes 16 bytes from two draws of an engine seeded once per run, fixes the version and variant
 * bits, and prints them as hexadecimal digits.
 */
#include "runtime/device/Identifier.h"

#include <cstdint>
#include <random>

namespace rt {

std::string Identifier::generate() {
    static std::random_device device;
    static std::mt19937_64 engine((uint64_t(device()) << 32) ^ device());
    uint8_t b[16];
    for (int i = 0; i < 16; i += 8) {
        uint64_t r = engine();
        for (int j = 0; j < 8; ++j) b[i + j] = uint8_t(r >> (8 * j));
    }
    b[6] = uint8_t((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = uint8_t((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

}  // namespace rt

/*
 * Converts an entry's modification time between its packed 32-bit MS-DOS form and time_t, in the
 * machine's local time zone, and prints the entry as text.
 */
#include "tool/teskal/core/ZipFile.h"

#include <cstdio>

std::time_t ZipFile::date() const {
    std::tm t{};
    t.tm_sec = static_cast<int>((_dostime & 0x1F) * 2);
    t.tm_min = static_cast<int>((_dostime >> 5) & 0x3F);
    t.tm_hour = static_cast<int>((_dostime >> 11) & 0x1F);
    t.tm_mday = static_cast<int>((_dostime >> 16) & 0x1F);
    t.tm_mon = static_cast<int>((_dostime >> 21) & 0x0F) - 1;
    // The field counts from 1980, tm_year from 1900: 44 becomes 124, the year 2024.
    t.tm_year = static_cast<int>((_dostime >> 25) & 0x7F) + 80;
    // Negative lets mktime work out whether daylight saving applied, as the packed form doesn't
    // record it.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void ZipFile::setDate(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    // Halving drops an odd second: 37 is stored as 18 and reads back as 36.
    _dostime = (static_cast<uint32_t>(t.tm_year - 80) & 0x7F) << 25 | static_cast<uint32_t>(t.tm_mon + 1) << 21 |
               static_cast<uint32_t>(t.tm_mday) << 16 | static_cast<uint32_t>(t.tm_hour) << 11 |
               static_cast<uint32_t>(t.tm_min) << 5 | static_cast<uint32_t>(t.tm_sec) >> 1;
}

std::string ZipFile::toString() const {
    // An unset _dostime of 0 means month -1, day 0, which mktime normalizes to 1979-11-30.
    std::time_t when = date();
    std::tm t{};
    localtime_r(&when, &t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08X", _crc32);
    return "[ZipFile path=" + _name + " size=" + std::to_string(_size) + " compressedSize=" +
           std::to_string(_compressedSize) + " crc32=" + crc + " date=" + buf + "]";
}

/*
 * Converts between epoch milliseconds and date text with its own calendar arithmetic. Writing
 * shifts the moment by the offset, splits it into days and seconds of the day, and turns the days
 * into a date. Reading checks the text, runs the reverse and takes the offset off again.
 * Milliseconds are dropped on writing, so they do not survive a round trip.
 */
#include "tool/util/DateTextUtil.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/core/Clock.h"

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March, so January and February belong to the year before and the leap day
    // comes last. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, which
    // gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // 400-year era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// Rounds down where C++ division rounds toward zero: -1 ms falls in second -1, not 0. Moments
// before 1970 thus keep secs within 0 to 86399.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string DateTextUtil::now() {
    const int64_t ms = rt::clock().epochMillis();
    return format(ms, rt::clock().utcOffsetMinutes(ms));
}

std::string DateTextUtil::format(int64_t epochMs, int offsetMinutes) {
    const int64_t local = floorDiv(epochMs, 1000) + int64_t(offsetMinutes) * 60;
    const int64_t days = floorDiv(local, 86400);
    const int64_t secs = local - days * 86400;
    int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    // The sign is written separately, so hours and minutes come from the magnitude: -330 gives
    // "-05:30".
    const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld%c%02d:%02d", static_cast<long long>(y), m, d,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60), offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

std::optional<int64_t> DateTextUtil::parse(const std::string& t) {
    // Exactly YYYY-MM-DDTHH:MM:SS followed by Z or ±HH:MM.
    auto digits = [&](size_t at, size_t n, int& out) {
        if (at + n > t.size()) return false;
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    // The length test comes first because the separators are indexed directly.
    if (t.size() < 20 || !digits(0, 4, y) || t[4] != '-' || !digits(5, 2, mo) || t[7] != '-' || !digits(8, 2, d) ||
        t[10] != 'T' || !digits(11, 2, h) || t[13] != ':' || !digits(14, 2, mi) || t[16] != ':' || !digits(17, 2, s))
        return std::nullopt;
    int offset = 0;
    if (t.size() == 20 && t[19] == 'Z') {
        offset = 0;
    } else if (t.size() == 25 && (t[19] == '+' || t[19] == '-') && t[22] == ':') {
        int oh, om;
        if (!digits(20, 2, oh) || !digits(23, 2, om) || oh > 23 || om > 59) return std::nullopt;
        offset = (oh * 60 + om) * (t[19] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February passes with 29 here; the leap-year test below settles it. A leap second (60) is
    // refused.
    if (mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return std::nullopt;
    const int64_t local = daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s;
    // Local time runs ahead of UTC by the offset, so 08:00 at +08:00 becomes 00:00 UTC.
    return (local - int64_t(offset) * 60) * 1000;
}

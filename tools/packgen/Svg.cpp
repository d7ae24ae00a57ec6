/*
 * Turns numbers and colours into SVG text and wraps finished shapes in a document.
 */
#include "tools/packgen/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace pack {

std::string num(double v) {
    double r = std::round(v * 100) / 100;
    // Negative zero compares equal to zero, so this replaces it with plain 0.
    if (r == 0) r = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", r);
    // Two decimals are always printed, so the trimming stops at the point: 100.00 becomes 100, not
    // 1.
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string hex(uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFF);
    return buf;
}

uint32_t shade(uint32_t rgb, double t) {
    auto ch = [&](int shift) {
        double c = (rgb >> shift) & 0xFF;
        // A channel of 100 becomes 162 at t 0.4 and 70 at t -0.3.
        c = t >= 0 ? c + (255 - c) * t : c * (1 + t);
        return static_cast<uint32_t>(std::clamp(std::lround(c), 0L, 255L)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

std::string fmt(const char* f, ...) {
    va_list a;
    va_start(a, f);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, f, a);
    va_end(a);
    if (n < static_cast<int>(sizeof small)) return std::string(small, n > 0 ? n : 0);
    std::string s(n, '\0');
    // The first pass used up the argument list, so it is restarted for the exact-size buffer.
    va_start(a, f);
    std::vsnprintf(s.data(), n + 1, f, a);
    va_end(a);
    return s;
}

std::string svgDocument(double w, double h, const std::string& defs, const std::string& body) {
    // defs and body go in unescaped and must already be valid SVG.
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(w) + "\" height=\"" + num(h) +
                    "\" viewBox=\"0 0 " + num(w) + " " + num(h) + "\">\n";
    if (!defs.empty()) s += "<defs>" + defs + "</defs>\n";
    s += body;
    s += "</svg>\n";
    return s;
}

}  // namespace pack

/*
 * Describes the machine to the game and makes unique ids. capabilities() probes on first use and
 * keeps the result until detect() probes again or setCapabilities() replaces it. The probe draws
 * on uname, the locale variables, the vendor file and SDL's display data, with a fallback for
 * each. makeUniqueId() shares none of that state.
 */
#include "runtime/device/Device.h"

#include <SDL.h>
#include <sys/random.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>

#ifndef KP_APP_VERSION
#define KP_APP_VERSION "0.0.0"
#endif

namespace rt {
namespace {

std::optional<Capabilities>& current() {
    static std::optional<Capabilities> c;
    return c;
}

std::string systemLocale() {
    // LANGUAGE is a priority list ("zh_CN:en"); the first entry is the person's choice.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable set to an empty string counts as unset, so the next name is tried.
        if (!v || !*v) continue;
        std::string s(v);
        return s.substr(0, s.find(':'));
    }
    return "C";
}

std::string manufacturer() {
    std::ifstream in("/sys/class/dmi/id/sys_vendor");
    std::string vendor;
    // A file that cannot be read leaves vendor empty, which ends in "Linux" below.
    std::getline(in, vendor);
    while (!vendor.empty() && std::isspace(static_cast<unsigned char>(vendor.back()))) vendor.pop_back();
    return vendor.empty() ? "Linux" : vendor;
}

Capabilities detected() {
    Capabilities c;
    utsname u{};
    c.osName = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
    c.language = Device::languageFromLocale(systemLocale());
    c.manufacturer = manufacturer();
    // These values stand while SDL video is not running or a query fails. A first call made before
    // video starts keeps them until detect() is called.
    c.screenWidth = 1024;
    c.screenHeight = 768;
    c.screenDpi = 72;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            c.screenWidth = mode.w;
            c.screenHeight = mode.h;
        }
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) c.screenDpi = ddpi;
    }
    c.appVersion = KP_APP_VERSION;
    return c;
}

}  // namespace

const Capabilities& Device::capabilities() {
    if (!current()) current() = detected();
    return *current();
}

void Device::setCapabilities(Capabilities c) { current() = std::move(c); }

void Device::detect() { current() = detected(); }

std::string Device::languageFromLocale(std::string_view locale) {
    // Drops the encoding and modifier: "de_DE.UTF-8" becomes "de_DE" and ends as "de", while
    // "C.UTF-8" becomes "C" and gives "en".
    std::string s(locale.substr(0, locale.find_first_of(".@")));
    if (s.empty() || s == "C" || s == "POSIX") return "en";
    size_t sep = s.find_first_of("_-");
    std::string lang = s.substr(0, sep), region = sep == std::string::npos ? "" : s.substr(sep + 1);
    for (char& ch : lang) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : region) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    // Only Chinese carries its region: it tells the simplified script from the traditional one.
    if (lang == "zh") {
        for (const char* traditional : {"TW", "HK", "MO", "HANT"}) {
            size_t at = region.find(traditional);
            size_t end = at + std::char_traits<char>::length(traditional);
            // The tag must be a whole part of the region: "zh_Hant_HK" leaves "HANT_HK", where HK
            // sits at 5, after '_' and up to the end. The npos test comes first because end is
            // meaningless when nothing was found.
            bool whole = at != std::string::npos && (at == 0 || region[at - 1] == '_' || region[at - 1] == '-') &&
                         (end == region.size() || region[end] == '_' || region[end] == '-');
            if (whole) return "zh-TW";
        }
        // Chinese with another region or none, such as "zh" or "zh_SG", lands here.
        return "zh-CN";
    }
    return lang;
}

std::string makeUniqueId() {
    unsigned char b[16];
    size_t got = 0;
    while (got < sizeof b) {
        // getrandom may return fewer bytes than asked, so the loop continues from where it
        // stopped.
        ssize_t r = getrandom(b + got, sizeof b - got, 0);
        if (r <= 0) break;
        got += size_t(r);
    }
    // After a failure the whole buffer is refilled, including bytes already received.
    if (got < sizeof b) {
        std::random_device rd;
        for (auto& x : b) x = static_cast<unsigned char>(rd());
    }
    // The masks keep the remaining random bits: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF in
    // the next line.
    b[6] = (b[6] & 0x0F) | 0x40;  // version 4: random
    b[8] = (b[8] & 0x3F) | 0x80;  // the RFC 4122 variant
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

}  // namespace rt

#pragma once
// What the game may ask of the device it runs on. Detected once (uname, the locale, SDL's display when
// the window exists); tests and other builds set it outright.
#include <string>
#include <string_view>

namespace rt {

struct Capabilities {
    std::string osName;        // the system's honest name: "Linux 6.1.0-13-amd64"
    std::string language;      // the platform's form: "zh-CN", "zh-TW", else two letters ("en", "fr")
    std::string manufacturer;  // the machine's maker as the firmware names it, else "Linux"
    int screenWidth = 0, screenHeight = 0;
    double screenDpi = 0;
    std::string appVersion;  // the application's version number, "1.0.0"
};

class Device {
public:
    static const Capabilities& capabilities();
    static void setCapabilities(Capabilities c);
    // Reads everything again (after the window is made, so the display is known).
    static void detect();
    // "zh_CN.UTF-8" -> "zh-CN", "zh_TW" -> "zh-TW", "en_US.UTF-8" -> "en", "C" -> "en".
    static std::string languageFromLocale(std::string_view posixLocale);
};

// A random identifier of 36 characters, 8-4-4-4-12 upper-case hexadecimal digits (a version-4 UUID).
std::string makeUniqueId();

}  // namespace rt

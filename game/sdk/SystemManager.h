#pragma once
// The platform and the language, as the runtime names them, in the SDK's few words.
#include <string>
#include <string_view>

class SystemManager {
public:
    static inline const std::string IPHONE = "iphone";
    static inline const std::string IPAD = "ipad";
    static inline const std::string ANDROID = "android";
    static inline const std::string WINDOWS = "windows";
    static inline const std::string CN = "cn";
    static inline const std::string EN = "en";

    // Empty until init.
    static inline std::string os;
    static inline std::string language;

    static void init();
    // iPad, else iPhone, else Windows by what the OS name contains; anything else counts as Android.
    static std::string osOf(std::string_view osName);
    // Only "zh-CN" is Chinese.
    static std::string languageOf(std::string_view languageCode) { return languageCode == "zh-CN" ? CN : EN; }
    static bool isIOS() { return os == IPAD || os == IPHONE; }

    static void resetForTests() { os.clear(), language.clear(); }
};

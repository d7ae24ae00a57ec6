#pragma once
// The addresses of the maker's servers and the keys handed to the mobile services. All are settings
// (settings.json, see rt::Settings), empty unless set: an empty address sends nothing, an empty key
// starts nothing.
#include <string>

#include "runtime/device/Settings.h"

class GlobalConfig {
public:
    static std::string AD_PHP_URL() { return rt::Settings::get("AD_PHP_URL"); }
    static std::string GET_AD_DATA_PHP_URL() { return rt::Settings::get("GET_AD_DATA_PHP_URL"); }
    static std::string ANALYSIS_PHP_URL() { return rt::Settings::get("ANALYSIS_PHP_URL"); }
    static std::string HOMEPAGE_URL() { return rt::Settings::get("HOMEPAGE_URL"); }
    // The game's download pages, named at the end of a shared boast.
    static std::string ANDROID_DOWNLOAD_URL() { return rt::Settings::get("ANDROID_DOWNLOAD_URL"); }
    static std::string IOS_DOWNLOAD_URL() { return rt::Settings::get("IOS_DOWNLOAD_URL"); }
    // The link a level card's share ends with: the maker's site, with appid=6 in its query.
    static std::string PASS_SHARE_URL() { return rt::Settings::get("PASS_SHARE_URL"); }

    // Service keys, by the names of their settings.
    static inline const std::string ANALYTICS_APP_KEY = "ANALYTICS_APP_KEY";
    static inline const std::string BAIDU_IOS_APP_ID = "BAIDU_IOS_APP_ID";
    static inline const std::string BAIDU_ANDROID_APP_ID = "BAIDU_ANDROID_APP_ID";
    static inline const std::string ADMOB_IOS_BANNER_ID = "ADMOB_IOS_BANNER_ID";
    static inline const std::string ADMOB_IOS_INTERSTITIAL_ID = "ADMOB_IOS_INTERSTITIAL_ID";
    static inline const std::string ADMOB_ANDROID_BANNER_ID = "ADMOB_ANDROID_BANNER_ID";
    static inline const std::string ADMOB_ANDROID_INTERSTITIAL_ID = "ADMOB_ANDROID_INTERSTITIAL_ID";
    static std::string key(const std::string& name) { return rt::Settings::get(name); }
};

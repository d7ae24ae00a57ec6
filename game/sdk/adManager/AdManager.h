#pragma once
// Banners and interstitials through one of the two advert networks, picked by the platform, the
// language and the mix that the maker's advert-mix address (a setting) answers. Start-up prepares the
// network that fits the platform and asks for the mix; without a mix the platform's rule holds.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"

class AdManager : public rt::EventDispatcher {
public:
    static inline const std::string GET_DATA_SUCCESS = "AD_MANAGER_GET_DATA_SUCCESS";
    static inline const std::string GET_DATA_FAIL = "AD_MANAGER_GET_DATA_FAIL";
    static inline const std::string GET_AD_FAIL = "AD_MANAGER_GET_AD_FAIL";

    static inline const std::string LEFT = "LEFT", RIGHT = "RIGHT", CENTER = "CENTER", TOP = "TOP", BOTTOM = "BOTTOM";
    static inline const std::string BANNER = "BANNER", IAB_BANNER = "IAB_BANNER", IAB_LEADERBOARD = "IAB_LEADERBOARD",
                                     IAB_MRECT = "IAB_MRECT";

    // Preload the next interstitial whenever one is dismissed.
    static inline bool autoCache = true;

    struct NetworkRecord {
        std::string adtype, bannerKey, interstitialKey;
        double bannerPercent = 0, interstitialPercent = 0;
    };

    static const std::shared_ptr<AdManager>& instance();

    AdManager();
    void init(int32_t appId, const std::string& baiduIosId, const std::string& baiduAndroidId,
              const std::string& admobIosBannerId, const std::string& admobIosInterstitialId,
              const std::string& admobAndroidBannerId, const std::string& admobAndroidInterstitialId);

    // Picks the network of the next interstitial by the mix (or the platform without one), remembers
    // it and preloads one there. The level scene calls it at every level start.
    void cacheInterstitial();
    bool interstitialOnBaidu() const { return _baiduIsCache; }

    const std::string& platform() const { return _platform; }
    bool chinese() const { return _chinese; }
    int errorCode() const { return _errorCode; }
    bool hasMix() const { return _errorCode == 0; }
    const NetworkRecord& admobRecord() const { return _admob; }
    const NetworkRecord& baiduRecord() const { return _baidu; }

    static void resetForTests();

private:
    void listenAdMob();
    void listenBaidu();
    void onMix(const std::string& text);
    void onMixFailed(const std::string& text);
    void onInterstitialDismissed();

    std::string _platform;
    bool _chinese = false;
    int32_t _appId = 0;
    std::string _baiduIosId, _baiduAndroidId, _admobIosBannerId, _admobIosInterstitialId, _admobAndroidBannerId,
        _admobAndroidInterstitialId;
    int _errorCode = -1;
    NetworkRecord _admob, _baidu;
    bool _admobIsCache = true, _baiduIsCache = false;
    std::shared_ptr<rt::EventDispatcher> _loader;
};

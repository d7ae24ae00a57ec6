#pragma once
// Banners and interstitials through one of the two advert networks, picked by the platform, the
// language and the mix that the maker's advert-mix address (a setting) answers. Start-up prepares the
// network that fits the platform and asks for the mix; without a mix the platform's rule holds.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "sdk/adManager/AdMix.h"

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

    // Shows a banner on one network and takes down the other's. The offsets reach only AdMob.
    void showBanner(const std::string& type = IAB_LEADERBOARD, const std::string& horizontal = CENTER,
                    const std::string& vertical = TOP, int offsetX = 0, int offsetY = 0);
    // Takes the banners of both networks down.
    void hideBanner();
    // Picks the network of the next interstitial, remembers it and preloads one there.
    void cacheInterstitial();
    // Shows the interstitial of the remembered network, when it has one.
    void showInterstitial();

    const std::string& platform() const { return _platform; }
    bool chinese() const { return _chinese; }
    int errorCode() const { return _errorCode; }
    bool hasMix() const { return _errorCode == 0; }
    const NetworkRecord& admobRecord() const { return _admob; }
    const NetworkRecord& baiduRecord() const { return _baidu; }
    sdk::AdNetwork interstitialNetwork() const { return _admobIsCache ? sdk::AdNetwork::AdMob : sdk::AdNetwork::Baidu; }

    static void resetForTests();

private:
    void listenAdMob();
    void listenBaidu();
    void onMix(const std::string& text);
    void onMixFailed(const std::string& text);
    void onInterstitialDismissed();
    bool iPad() const;
    bool chineseAndroid() const;
    void showAdMobBanner(std::string type, const std::string& horizontal, const std::string& vertical, int offsetX,
                         int offsetY);
    void showBaiduBanner(std::string type, const std::string& horizontal, const std::string& vertical);
    void takeDownAdMobBanner();
    void takeDownBaiduBanner();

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

#pragma once
// The second advert network (banners and interstitials by key). Unsupported on a desktop.
#include <memory>
#include <string>

#include "runtime/device/services/StandIn.h"

namespace rt {

class BaiduAds : public StandIn {
public:
    static inline const std::string BANNER_FAILED = "baiduBannerFailed";              // text: the reason
    static inline const std::string INTERSTITIAL_FAILED = "baiduInterstitialFailed";  // text: the reason
    static inline const std::string BANNER_LEAVE_APPLICATION = "baiduBannerLeaveApplication";
    static inline const std::string INTERSTITIAL_RECEIVED = "baiduInterstitialReceived";
    static inline const std::string INTERSTITIAL_DISMISSED = "baiduInterstitialDismissed";

    static BaiduAds& instance();
    static void resetForTests();

    // Where the service supports this device.
    bool supportDevice() const { return isSupported(); }
    void setKeys(const std::string& bannerKey, const std::string& interstitialKey);
    // size: "BANNER", "IAB_MRECT", ...; position: "TOP_CENTER", "BOTTOM_LEFT", ...
    void showBanner(const std::string& size, const std::string& position);
    void hideBanner();
    void cacheInterstitial();
    bool isInterstitialReady() const { return interstitialReady_; }
    void showInterstitial();

    const std::string& bannerKey() const { return bannerKey_; }
    const std::string& interstitialKey() const { return interstitialKey_; }
    bool bannerShown() const { return bannerShown_; }

    // Tests, on a supported device.
    void deliverInterstitial();
    void dismissInterstitial();

private:
    std::string bannerKey_, interstitialKey_;
    bool bannerShown_ = false, interstitialPending_ = false, interstitialReady_ = false, interstitialShown_ = false;
};

}  // namespace rt

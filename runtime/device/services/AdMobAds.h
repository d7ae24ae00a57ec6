#pragma once
// The first advert network (banners and interstitials by unit id). Unsupported on a desktop: nothing
// is shown and no advert ever arrives.
#include <memory>
#include <string>

#include "runtime/device/services/StandIn.h"

namespace rt {

class AdMobAds : public StandIn {
public:
    static inline const std::string FAILED_TO_RECEIVE_AD = "admobFailedToReceiveAd";  // text: the reason
    static inline const std::string RECEIVED_AD = "admobReceivedAd";
    static inline const std::string PRESENT_SCREEN = "admobPresentScreen";
    static inline const std::string DISMISS_SCREEN = "admobDismissScreen";  // an interstitial closed
    static inline const std::string LEAVE_APPLICATION = "admobLeaveApplication";

    static AdMobAds& instance();
    static void resetForTests();

    void init(const std::string& bannerUnitId);
    void setBannerUnitId(const std::string& id);
    void showBanner(const std::string& type, const std::string& horizontal, const std::string& vertical,
                    int offsetX = 0, int offsetY = 0);
    void destroyBanner();
    // With waitToShow the interstitial is held until showInterstitial().
    void loadInterstitial(const std::string& unitId, bool waitToShow = true);
    bool isInterstitialReady() const { return interstitialReady_; }
    void showInterstitial();

    bool initialised() const { return initialised_; }
    const std::string& bannerUnitId() const { return bannerUnitId_; }
    bool bannerShown() const { return bannerShown_; }
    bool interstitialShown() const { return interstitialShown_; }

    // Tests, on a supported device: an interstitial arrives (RECEIVED_AD); the shown one is closed
    // (DISMISS_SCREEN); no advert could be had (FAILED_TO_RECEIVE_AD).
    void deliverInterstitial();
    void dismissInterstitial();
    void failToReceive(const std::string& reason);

private:
    bool initialised_ = false, bannerShown_ = false, interstitialPending_ = false, interstitialReady_ = false,
         interstitialShown_ = false;
    std::string bannerUnitId_;
};

}  // namespace rt

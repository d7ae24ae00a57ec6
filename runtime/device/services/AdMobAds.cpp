/*
 * Keeps the banner and interstitial state of an advert service. An interstitial goes from pending
 * (loadInterstitial) to ready (deliverInterstitial) to shown (showInterstitial) and is closed by
 * dismissInterstitial(); the last three steps each send an answer. On an unsupported device the
 * game's calls are still recorded, but no advert becomes ready or shown.
 */
#include "runtime/device/services/AdMobAds.h"

namespace rt {
namespace {
std::shared_ptr<AdMobAds>& single() {
    static auto s = std::make_shared<AdMobAds>();
    return s;
}
}  // namespace

AdMobAds& AdMobAds::instance() { return *single(); }
// Swaps in a new object with default state, so a reference kept from an earlier instance() call
// must not be used afterwards.
void AdMobAds::resetForTests() { single() = std::make_shared<AdMobAds>(); }

void AdMobAds::init(const std::string& bannerUnitId) {
    record("init", bannerUnitId);
    if (!isSupported()) return;
    initialised_ = true;
    bannerUnitId_ = bannerUnitId;
}

void AdMobAds::setBannerUnitId(const std::string& id) {
    record("setBannerUnitId", id);
    if (isSupported()) bannerUnitId_ = id;
}

void AdMobAds::showBanner(const std::string& type, const std::string& horizontal, const std::string& vertical,
                          int offsetX, int offsetY) {
    record("showBanner", type, horizontal, vertical, offsetX, offsetY);
    // Without an earlier init() the call is recorded, but no banner counts as shown.
    if (isSupported() && initialised_) bannerShown_ = true;
}

void AdMobAds::destroyBanner() {
    record("destroyBanner");
    bannerShown_ = false;
}

void AdMobAds::loadInterstitial(const std::string& unitId, bool waitToShow) {
    record("loadInterstitial", unitId, waitToShow ? "wait" : "show");
    if (!isSupported()) return;
    interstitialPending_ = true;
    // A new load discards an interstitial that was ready; showInterstitial() then does nothing
    // until the next delivery.
    interstitialReady_ = false;
}

void AdMobAds::showInterstitial() {
    record("showInterstitial");
    if (!isSupported() || !interstitialReady_) return;
    interstitialReady_ = false;
    interstitialShown_ = true;
    answer(PRESENT_SCREEN);
}

void AdMobAds::deliverInterstitial() {
    if (!isSupported() || !interstitialPending_) return;
    interstitialPending_ = false;
    interstitialReady_ = true;
    answer(RECEIVED_AD);
}

void AdMobAds::dismissInterstitial() {
    if (!interstitialShown_) return;
    interstitialShown_ = false;
    answer(DISMISS_SCREEN);
}

void AdMobAds::failToReceive(const std::string& reason) {
    if (!isSupported()) return;
    interstitialPending_ = false;
    answer(FAILED_TO_RECEIVE_AD, reason);
}

}  // namespace rt

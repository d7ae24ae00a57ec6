/*
 * Tracks banner and interstitial state for an advert service. cacheInterstitial() marks an
 * interstitial as pending, deliverInterstitial() makes it ready, showInterstitial() uses it up and
 * dismissInterstitial() closes it; only delivery and dismissal send an answer. On an unsupported
 * device the calls are recorded but no keys are stored and nothing is shown.
 */
#include "runtime/device/services/BaiduAds.h"

namespace rt {
namespace {
std::shared_ptr<BaiduAds>& single() {
    static auto s = std::make_shared<BaiduAds>();
    return s;
}
}  // namespace

BaiduAds& BaiduAds::instance() { return *single(); }
void BaiduAds::resetForTests() { single() = std::make_shared<BaiduAds>(); }

void BaiduAds::setKeys(const std::string& bannerKey, const std::string& interstitialKey) {
    record("setKeys", bannerKey, interstitialKey);
    if (!isSupported()) return;
    bannerKey_ = bannerKey;
    interstitialKey_ = interstitialKey;
}

void BaiduAds::showBanner(const std::string& size, const std::string& position) {
    record("showBanner", size, position);
    if (isSupported()) bannerShown_ = true;
}

void BaiduAds::hideBanner() {
    record("hideBanner");
    bannerShown_ = false;
}

void BaiduAds::cacheInterstitial() {
    record("cacheInterstitial");
    if (isSupported()) interstitialPending_ = true;
}

void BaiduAds::showInterstitial() {
    record("showInterstitial");
    // One delivery allows one showing: a second call stops here until another interstitial is
    // cached and delivered.
    if (!isSupported() || !interstitialReady_) return;
    interstitialReady_ = false;
    interstitialShown_ = true;
}

void BaiduAds::deliverInterstitial() {
    // A delivery nobody asked for is ignored, so cacheInterstitial() has to come first.
    if (!isSupported() || !interstitialPending_) return;
    interstitialPending_ = false;
    interstitialReady_ = true;
    answer(INTERSTITIAL_RECEIVED);
}

void BaiduAds::dismissInterstitial() {
    if (!interstitialShown_) return;
    interstitialShown_ = false;
    answer(INTERSTITIAL_DISMISSED);
}

}  // namespace rt

#include "sdk/adManager/AdManager.h"

#include <gtest/gtest.h>

#include "runtime/core/Random.h"
#include "runtime/device/Device.h"
#include "runtime/device/services/AdMobAds.h"
#include "runtime/device/services/BaiduAds.h"

namespace {

struct Interstitials : testing::Test {
    rt::Capabilities saved = rt::Device::capabilities();
    void SetUp() override {
        rt::AdMobAds::resetForTests();
        rt::BaiduAds::resetForTests();
        rt::AdMobAds::instance().setSupported(true);
        rt::BaiduAds::instance().setSupported(true);
    }
    void TearDown() override {
        AdManager::resetForTests();
        rt::AdMobAds::resetForTests();
        rt::BaiduAds::resetForTests();
        rt::Device::setCapabilities(saved);
    }
    std::shared_ptr<AdManager> madeOn(const std::string& os, const std::string& language) {
        rt::Capabilities c = saved;
        c.osName = os, c.language = language;
        rt::Device::setCapabilities(c);
        AdManager::resetForTests();
        auto ads = AdManager::instance();
        ads->init(21, "bi", "ba", "aib", "aii", "aab", "aai");
        rt::AdMobAds::instance().clearCalls();
        rt::BaiduAds::instance().clearCalls();
        return ads;
    }
};

TEST_F(Interstitials, WithoutAMixThePlatformPicksTheNetwork) {
    // Linux reads as Android: in English the AdMob Android unit waits to be shown.
    auto ads = madeOn("Linux 6.1.0", "en");
    ads->cacheInterstitial();
    EXPECT_EQ(rt::AdMobAds::instance().lastCall(), "loadInterstitial aai wait");
    EXPECT_TRUE(rt::BaiduAds::instance().calls().empty());
    EXPECT_FALSE(ads->interstitialOnBaidu());

    ads = madeOn("iPhone OS 9", "en");
    ads->cacheInterstitial();
    EXPECT_EQ(rt::AdMobAds::instance().lastCall(), "loadInterstitial aii wait");

    ads = madeOn("Linux 6.1.0", "zh-CN");
    ads->cacheInterstitial();
    EXPECT_EQ(rt::BaiduAds::instance().lastCall(), "cacheInterstitial");
    EXPECT_TRUE(rt::AdMobAds::instance().calls().empty());
    EXPECT_TRUE(ads->interstitialOnBaidu());
}

TEST_F(Interstitials, AnUnsupportedNetworkPreloadsNothing) {
    auto ads = madeOn("Linux 6.1.0", "en");
    rt::AdMobAds::instance().setSupported(false);
    ads->cacheInterstitial();
    EXPECT_TRUE(rt::AdMobAds::instance().calls().empty());
}

}  // namespace

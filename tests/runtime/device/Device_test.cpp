/*
 * Checks what the program reports about its machine and how accelerometer readings reach
 * listeners. The Device tests map locale names to language codes, compare detected values with
 * ones set by hand, and look at the shape of generated ids. The Tilt tests put a manual clock and
 * a fake sensor behind static setters, then step frame by frame and count the updates that the
 * frame hooks bring.
 */
#include "runtime/device/Device.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "runtime/core/Clock.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/device/Accelerometer.h"

namespace {

using rt::Device;

// For zh, a Hant, TW or HK part gives zh-TW and the rest here zh-CN; other languages keep only the
// part before the region. C, POSIX and the empty string fall to en, and case does not matter.
TEST(Device, PosixLocalesBecomeThePlatformsLanguageCodes) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"zh_CN.UTF-8", "zh-CN"}, {"zh_CN", "zh-CN"},   {"zh_SG.GB2312", "zh-CN"}, {"zh", "zh-CN"},
        {"zh_TW.UTF-8", "zh-TW"}, {"zh_HK", "zh-TW"},   {"en_US.UTF-8", "en"},     {"en_GB@euro", "en"},
        {"fr_FR", "fr"},          {"C", "en"},          {"POSIX", "en"},           {"", "en"},
        {"C.UTF-8", "en"},        {"ZH_cn.utf8", "zh-CN"}, {"de", "de"},         {"zh_Hant_TW", "zh-TW"},
        {"zh-Hans-CN", "zh-CN"},  {"zh_Hant", "zh-TW"},
    };
    for (auto& c : cases) EXPECT_EQ(Device::languageFromLocale(c.locale), c.code) << c.locale;
}

TEST(Device, DetectsAnHonestLinuxAndCanBeSet) {
    Device::detect();
    const auto& c = Device::capabilities();
    EXPECT_EQ(c.osName.rfind("Linux ", 0), 0u) << c.osName;
    EXPECT_FALSE(c.manufacturer.empty());
    EXPECT_GT(c.screenWidth, 0);
    EXPECT_GT(c.screenDpi, 0);
    EXPECT_EQ(c.appVersion, "1.0.0");

    rt::Capabilities phone{"iPhone OS 7.1", "zh-CN", "Apple iOS", 1136, 640, 326, "2.3.0"};
    Device::setCapabilities(phone);
    EXPECT_EQ(Device::capabilities().osName, "iPhone OS 7.1");
    EXPECT_EQ(Device::capabilities().screenDpi, 326);
    // Detecting again overwrites the values set by hand, which would otherwise stay for later
    // tests.
    Device::detect();
    EXPECT_EQ(Device::capabilities().osName.rfind("Linux", 0), 0u);
}

TEST(Device, UniqueIdsAreVersionFourUuids) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = rt::makeUniqueId();
        ASSERT_EQ(id.size(), 36u);
        for (size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) EXPECT_EQ(id[k], '-') << id;
            else EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[k])) && !std::islower(id[k])) << id;
        }
        // The character at 14 is the version. The one at 19 holds the variant, whose top bits 10
        // leave only 8, 9, A or B.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

struct Tilt : testing::Test {
    std::shared_ptr<rt::ManualClock> clk = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::FakeAccelerometer> fake = std::make_shared<rt::FakeAccelerometer>();
    void SetUp() override {
        rt::setClock(clk);
        rt::Accelerometer::setSource(fake);
    }
    void TearDown() override {
        rt::Accelerometer::setSource(nullptr);
        rt::setClock(nullptr);
    }
    // The clock moves first, so the hooks see the new frame's time.
    void frame() {
        clk->stepFrame();
        rt::FrameHooks::runFrame();
    }
};

TEST_F(Tilt, UpdatesComeAtTheRequestedIntervalInG) {
    auto acc = std::make_shared<rt::Accelerometer>();
    EXPECT_TRUE(rt::Accelerometer::isSupported());
    acc->setRequestedUpdateInterval(20);
    std::vector<rt::AccelerometerEvent> got;
    acc->addEventListener(rt::AccelerometerEvent::UPDATE, acc.get(), &got,
                          [&](rt::Event& e) { got.push_back(static_cast<rt::AccelerometerEvent&>(e)); });
    fake->value = {0.25, -0.5, 1.0};
    for (int i = 0; i < 30; ++i) frame();
    // 20 ms asked, 30 frames a second: one per frame, never more.
    EXPECT_EQ(got.size(), 30u);
    EXPECT_DOUBLE_EQ(got[0].accelerationX, 0.25);
    EXPECT_DOUBLE_EQ(got[0].accelerationY, -0.5);
    EXPECT_DOUBLE_EQ(got[0].accelerationZ, 1.0);

    got.clear();
    acc->setRequestedUpdateInterval(200);
    for (int i = 0; i < 30; ++i) frame();
    // Six frames span 200 ms, so updates fall on frames 1, 7, 13, 19 and 25; the next would be
    // frame 31.
    EXPECT_EQ(got.size(), 5u);  // every 200 ms over one second (the first at once)
    EXPECT_EQ(acc->requestedUpdateInterval(), 200);
}

TEST_F(Tilt, WithoutAnAccelerometerNothingComes) {
    fake->present = false;
    EXPECT_FALSE(rt::Accelerometer::isSupported());
    auto acc = std::make_shared<rt::Accelerometer>();
    int n = 0;
    acc->addEventListener(rt::AccelerometerEvent::UPDATE, acc.get(), &n, [&](rt::Event&) { ++n; });
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(n, 0);
    // An accelerometer nobody listens to reads nothing.
    fake->present = true;
    auto idle = std::make_shared<rt::Accelerometer>();
    // Releasing acc takes the one listener with it and leaves idle, which has none. The count is
    // zeroed afterwards, so only the frames below are counted.
    acc.reset();
    fake->reads = 0;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(fake->reads, 0);
}

TEST(Device, TheDesktopHasNoAccelerometer) {
    rt::Accelerometer::setSource(nullptr);
    EXPECT_FALSE(rt::Accelerometer::isSupported());
}

}  // namespace

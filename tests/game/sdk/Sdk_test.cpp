/*
 * Checks how a system name and a language tag become the game's platform and language, and how
 * launches are counted and posted. The launch tests share a fixture that points the data folder at
 * a scratch directory and resets the settings and the analytics manager around each test. Each
 * simulated start drops the manager, so a count that carries on has to come from the store on
 * disk. The start then pumps the web loader and the deferred calls, and the tests read the form
 * that was sent, the log and the requests a loopback server saw.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"
#include "runtime/device/LoopbackServer.h"
#include "runtime/device/Settings.h"
#include "runtime/device/WebLoader.h"
#include "sdk/AnalysisManager.h"
#include "sdk/SystemManager.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

TEST(SystemManager, ThePlatformAndLanguageRules) {
    // The last row fixes the order of the checks: a name holding both words is an iPad. Names that
    // match nothing, the empty one included, fall back to ANDROID.
    const struct {
        const char* osName;
        const std::string& os;
    } platforms[] = {
        {"iPad OS 17.2", SystemManager::IPAD},       {"iPhone OS 17.2", SystemManager::IPHONE},
        {"Windows 10", SystemManager::WINDOWS},      {"Linux 6.1.0-13-amd64", SystemManager::ANDROID},
        {"Mac OS X 14.1", SystemManager::ANDROID},   {"", SystemManager::ANDROID},
        {"iPhone on iPad", SystemManager::IPAD},
    };
    for (auto& p : platforms) EXPECT_EQ(SystemManager::osOf(p.osName), p.os) << p.osName;
    EXPECT_EQ(SystemManager::languageOf("zh-CN"), SystemManager::CN);
    // Only the exact tag "zh-CN" gives CN; a bare "zh" does not.
    for (const char* other : {"zh-TW", "zh", "en", "fr", ""}) EXPECT_EQ(SystemManager::languageOf(other), SystemManager::EN) << other;
}

struct Launches : testing::Test {
    fs::path docs;
    void SetUp() override {
        docs = scratchDir("kp-sdk");
        fs::create_directories(docs);
        // Set before the resets, so that anything read afterwards comes from the scratch
        // directory.
        rt::Folders::setDataDir(docs);
        rt::Settings::resetForTests();
        AnalysisManager::resetForTests();
        rt::setLogEcho(false);
    }
    void TearDown() override {
        AnalysisManager::resetForTests();
        rt::Settings::resetForTests();
        rt::Folders::resetForTests();
        rt::setLogEcho(true);
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(docs, ec);
    }
    // One start of the game: a fresh manager over the same store; the reply (or error) delivered.
    void launch() {
        AnalysisManager::resetForTests();
        AnalysisManager::instance()->setAnalytics(21, "plenWick");
        // The bound of 200 rounds ends a request that hangs, so the expectations fail instead of
        // the run standing still.
        for (int i = 0; i < 200 && rt::Web::active(); ++i) {
            rt::Web::poll(10);
            rt::Later::drain();
        }
        // Without an active request the loop body is not entered at all, and this is the only
        // drain.
        rt::Later::drain();
    }
    static std::string field(const char* name) {
        for (auto& [k, v] : AnalysisManager::instance()->request().form)
            if (k == name) return v;
        // A field that was not sent reads as "?", which none of the expected values equals.
        return "?";
    }
};

TEST_F(Launches, UnreportedLaunchesAddUpAndGoOutWithTheNext) {
    rt::LogCapture log;
    // No ANALYSIS_PHP_URL is set and each launch logs a failure, so nothing is acknowledged and
    // the count sent goes 1, 2, 3.
    for (int n = 1; n <= 3; ++n) {
        launch();
        EXPECT_EQ(field("appID"), "21");
        EXPECT_EQ(field("newUser"), n == 1 ? "true" : "false");
        EXPECT_EQ(field("cachePlayTimes"), std::to_string(n));
        EXPECT_EQ(AnalysisManager::instance()->playTimes(), n);
    }
    EXPECT_EQ(AnalysisManager::APP_ID, 21);
    EXPECT_EQ(log.count("统计发送失败："), 3u);
    EXPECT_TRUE(fs::exists(docs / "stores/plenWick21.json"));
}

TEST_F(Launches, OnlyANumberAboveZeroAcknowledges) {
    const struct {
        const char* reply;
        bool acknowledged;
    } replies[] = {{"0", false}, {"ok", false}, {"", false}, {"1x", false}, {" 1\n", true}, {"2.5", true}};
    for (auto& r : replies) {
        SCOPED_TRACE(r.reply);
        // Without the old store each reply starts again from a first launch.
        fs::remove_all(docs / "stores");
        LoopbackServer server([&](const HttpRequestSeen&) { return HttpReply{200, r.reply}; });
        rt::Settings::set("ANALYSIS_PHP_URL", server.url("/stat"));
        launch();
        launch();
        EXPECT_EQ(field("newUser"), "false");
        // An accepted first reply clears the count, so the second launch sends 1; otherwise it
        // sends 1 + 1 = 2.
        EXPECT_EQ(field("cachePlayTimes"), r.acknowledged ? "1" : "2");
        ASSERT_EQ(server.seen().size(), 2u);
        EXPECT_EQ(server.seen()[0].method, "POST");
        EXPECT_EQ(server.seen()[0].body, "appID=21&newUser=true&cachePlayTimes=1");
    }
}

TEST_F(Launches, AReplyWithTerminalControlsReachesTheLogEscapedAndCut) {
    using namespace std::string_literals;
    // The NUL is added as a char because a plain literal would end at it when converted to a
    // string.
    const std::string reply = "1\x1b[2J\x1b]0;owned\x07"s + '\0' + "\r\nforged line" + std::string(2000, 'A');
    LoopbackServer server([&](const HttpRequestSeen&) { return HttpReply{200, reply}; });
    rt::Settings::set("ANALYSIS_PHP_URL", server.url("/stat"));
    rt::LogCapture log;
    launch();
    std::string line;
    for (const std::string& l : log.lines())
        if (l.rfind("统计发送成功：", 0) == 0) line = l;
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line.find("1\\x1b[2J\\x1b]0;owned\\x07\\x00\\x0d\\x0aforged line"), std::string::npos) << line;
    // The cast matters where char is signed: the UTF-8 bytes of the Chinese prefix would be
    // negative and fail the comparison.
    for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control character reached the log";
    EXPECT_LT(line.size(), 400u);
    EXPECT_NE(line.find("more bytes)"), std::string::npos);
}

}  // namespace

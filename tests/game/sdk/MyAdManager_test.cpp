// The house advert against a loopback server: the request, the clip over the stage with its mask,
// the picture loaded in slices, the link, the close button in every corner, and the addresses the
// server may not send the game to. Screens go to screens/sdk-house-advert-*.png.
#include <algorithm>
#include <mutex>
#include <set>

#include "game/sdk/SdkFixture.h"
#include "runtime/device/LoopbackServer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace {

using sdktest::SdkFixture;

// The advert's picture: a stage-sized poster of stripes and a disc, so a screenshot shows it whole.
std::string posterPng() {
    rt::BitmapData b(1024, 768, false, 0xFFFFB347);
    for (int i = 0; i < 8; ++i) b.fillRect({0, double(i * 96), 1024, 40}, 0xFFFF7F50);
    b.fillRect({312, 234, 400, 300}, 0xFF2E8B57);
    b.fillRect({352, 274, 320, 220}, 0xFFF0FFF0);
    auto png = b.encodePng();
    return std::string(png.begin(), png.end());
}

struct HouseAdvert : SdkFixture {
    // The server's handler holds this lock while it reads advert and picturePauseMs, so code that
    // changes either one during a test takes it too.
    std::mutex m;
    std::string advert;       // the reply to /ad
    int picturePauseMs = 40;  // before each of the picture's slices
    // Declared after the lock and the values its handler reads. Members are destroyed in reverse
    // order, so the server goes first and its handler cannot touch a dead field.
    LoopbackServer server{[this](const HttpRequestSeen& r) {
        std::lock_guard<std::mutex> g(m);
        // Encoded on the first request and kept for the whole run, since drawing and compressing
        // the poster again for later requests would only cost time.
        static const std::string poster = posterPng();
        HttpReply rep;
        // A prefix match, because the manager adds its query to the address, as in "/ad?i=21&...".
        // The picture targets carry no query and are compared whole.
        if (r.target.rfind("/ad", 0) == 0) {
            rep.body = advert;
        } else if (r.target == "/pic.png" || r.target == "/pic-no-length.png") {
            rep.body = poster;
            rep.contentType = "image/png";
            // A quarter of the bytes plus one gives at most four slices: 10,000 bytes go out as
            // 2501, 2501, 2501 and 2497. The loading text can then be seen between 0 and 100.
            rep.sliceBytes = poster.size() / 4 + 1;
            rep.pauseMs = picturePauseMs;
            // Without a length the client cannot tell what share of the bytes has arrived, which
            // the last test relies on.
            rep.sendLength = r.target == "/pic.png";
        } else {
            rep.status = 404;
            rep.body = "no";
        }
        return rep;
    }};

    void SetUp() override {
        SdkFixture::SetUp();
        // Must follow the base SetUp, whose resetAll empties rt::Symbols and would drop libraries
        // loaded earlier.
        loadPack({"uiSkin", "globalAsset"});
    }
    // Both strings are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
    std::string advertOf(const std::string& pic, const std::string& link) {
        return R"({"errorCode": 0, "result": {"pic": ")" + pic + R"(", "link": ")" + link + R"("}})";
    }
    // A fresh manager whose request has been answered with this reply.
    void startWith(const std::string& reply) {
        MyAdManager::resetForTests();
        sdk::PopManager::resetForTests();
        {
            std::lock_guard<std::mutex> g(m);
            advert = reply;
        }
        // The reply and the address are in place before init, because init sends the request at
        // once.
        rt::Settings::set("AD_PHP_URL", server.url("/ad"));
        MyAdManager::init(21, &rt::stage());
        ASSERT_TRUE(settle());
    }
    // Compares the whole target, query included, so "/ad" alone would not count the advert
    // requests.
    size_t requestsFor(const std::string& target) {
        auto seen = server.seen();
        return size_t(std::count_if(seen.begin(), seen.end(), [&](auto& r) { return r.target == target; }));
    }
    // Gives "" both when there is no clip and when the text field is gone, as it is once the
    // picture has replaced the placeholder. Callers that collect texts erase "" for that reason.
    static std::string loadingText() {
        auto t = MyAdManager::clip() ? MyAdManager::clip()->getChildByNameAs<rt::TextField>("loading_txt") : nullptr;
        return t ? t->text() : "";
    }
    // Needs a clip, so call it only after showAd has made one; unlike loadingText it does not
    // check.
    static rt::DisplayObjectPtr closeButton() { return MyAdManager::clip()->getChildByName("close_btn"); }
    static bool onStage() { return MyAdManager::clip() && MyAdManager::clip()->stage(); }
    // Until the picture is in, keeping every loading text seen on the way.
    std::set<std::string> loadPictureWatching() {
        std::set<std::string> texts;
        until([&] {
            texts.insert(loadingText());
            return MyAdManager::picture() != nullptr;
        });
        texts.erase("");
        return texts;
    }
};

TEST_F(HouseAdvert, ShownItLoadsItsPictureInSlicesOpensItsLinkAndIsReused) {
    homeBackdrop();
    startWith(advertOf(server.url("/pic.png"), "https://example.org/game?id=7"));
    // Only the advert request has gone out so far; the picture is not fetched until showAd.
    ASSERT_EQ(server.seen().size(), 1u);
    // 21 comes from init, the rest from the fixture's device(): the spaces of the system name
    // arrive as %20, then the language and the app version.
    EXPECT_EQ(server.seen()[0].target, "/ad?i=21&o=Linux%206.1.0-13-amd64&l=en&v=1.0.0");
    ASSERT_TRUE(MyAdManager::hasAd());

    MyAdManager::showAd();
    ASSERT_TRUE(onStage());
    auto clip = MyAdManager::clip();
    EXPECT_EQ(clip->x(), 0);
    EXPECT_EQ(clip->y(), 0);
    EXPECT_EQ(loadingText(), "loading 0 %");
    // The mask lies directly under the clip and covers the stage.
    auto mask = sdk::PopManager::maskOf(clip.get());
    ASSERT_TRUE(mask);
    EXPECT_EQ(rt::stage().getChildIndex(mask.get()) + 1, rt::stage().getChildIndex(clip.get()));
    EXPECT_EQ(mask->width(), 1024);
    EXPECT_EQ(mask->height(), 768);
    // Every text on the way: whole percentages of the bytes, at least one strictly between.
    bool shot = false;
    std::set<std::string> texts;
    ASSERT_TRUE(until([&] {
        std::string t = loadingText();
        texts.insert(t);
        if (!shot && t != "loading 0 %" && !t.empty()) shot = true, screenshot("sdk-house-advert-loading");
        return MyAdManager::picture() != nullptr;
    }));
    texts.erase("");
    int between = 0;
    for (auto& t : texts) {
        ASSERT_EQ(t.rfind("loading ", 0), 0u) << t;
        // "loading " is 8 characters, so for "loading 25 %" stoi reads 25 and stops at the space.
        // Rebuilding the text from that number catches fractions: "loading 25.5 %" would come back
        // as "loading 25 %" and fail.
        int percent = std::stoi(t.substr(8));
        EXPECT_EQ(t, "loading " + std::to_string(percent) + " %");
        between += percent > 0 && percent < 100;
    }
    EXPECT_GE(between, 1);
    auto picture = MyAdManager::picture();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->smoothing());
    EXPECT_EQ(picture->getBounds(&rt::stage()).width, 1024);
    EXPECT_EQ(picture->getBounds(&rt::stage()).height, 768);
    EXPECT_FALSE(clip->getChildByName("loading_txt"));
    EXPECT_EQ(clip->numChildren(), 2);  // the picture in place of the placeholder, and the button
    EXPECT_EQ(picture->parent(), clip->getChildAt(0).get());
    frame();
    screenshot("sdk-house-advert-loaded-right-top");

    tap(400, 500);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/game?id=7"});
    tap(999, 25);  // the close button
    EXPECT_FALSE(onStage());
    EXPECT_FALSE(mask->stage());
    // Still one address: the tap on the button must not also reach the link beneath it.
    EXPECT_EQ(opened.size(), 1u);

    // A second showing reuses the picture, here with the button at the bottom left.
    MyAdManager::showAd(MyAdManager::LEFT_DOWN);
    ASSERT_TRUE(onStage());
    EXPECT_EQ(MyAdManager::picture(), picture);
    frames(2);
    // The two frames before this give a wrongly repeated load the chance to start before requests
    // are counted.
    EXPECT_EQ(requestsFor("/pic.png"), 1u);
    screenshot("sdk-house-advert-loaded-left-down");
    tap(25, 743);
    EXPECT_FALSE(onStage());
}

TEST_F(HouseAdvert, WithoutAnAdvertTheHomePageOpens) {
    rt::Settings::set("HOMEPAGE_URL", "https://example.org/");
    // In order: an error code other than 0, text that does not parse, the code as a string instead
    // of a number, a result that is no object, and a good advert padded with spaces past the size
    // limit. Trailing spaces are valid JSON, so only the length can rule out the last.
    const std::string cases[] = {
        R"({"errorCode": 1, "result": {"pic": "http://x/a.png", "link": "http://x/"}})",
        "not JSON",
        R"({"errorCode": "0", "result": {"pic": "http://x/a.png", "link": "http://x/"}})",
        R"({"errorCode": 0, "result": "http://x/a.png"})",
        advertOf("http://x/a.png", "http://x/") + std::string(sdk::SdkRequest::TEXT_MAX_BYTES, ' '),
    };
    for (auto& reply : cases) {
        SCOPED_TRACE(reply.substr(0, 60));
        opened.clear();
        startWith(reply);
        EXPECT_FALSE(MyAdManager::hasAd());
        MyAdManager::showAd();
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
        EXPECT_FALSE(MyAdManager::clip());
    }
}

TEST_F(HouseAdvert, APictureThatFailsShows404ErrorAndIsTriedAgainNextTime) {
    homeBackdrop();
    startWith(advertOf(server.url("/missing.png"), "https://example.org/"));
    MyAdManager::showAd();
    ASSERT_TRUE(until([] { return loadingText() == "404 Error"; }));
    frame();
    screenshot("sdk-house-advert-404");
    tap(999, 25);
    EXPECT_FALSE(onStage());
    MyAdManager::showAd();
    ASSERT_TRUE(settle());
    // Two requests for two showings: a failure is not kept for reuse the way a loaded picture is.
    EXPECT_EQ(requestsFor("/missing.png"), 2u);
    EXPECT_EQ(loadingText(), "404 Error");
}

TEST_F(HouseAdvert, OnlyWebAddressesAreOpenedOrLoaded) {
    // Two foreign schemes, and an http address with a space, which shows that the right scheme
    // alone is not enough.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http://x/a b.png"}) {
        SCOPED_TRACE(bad);
        // As the picture: refused without a request.
        startWith(advertOf(bad, "https://example.org/"));
        // Taken after startWith, so the advert request is already counted and any increase would
        // be the picture's.
        size_t before = server.seen().size();
        MyAdManager::showAd();
        EXPECT_EQ(loadingText(), "404 Error");
        frames(3);
        EXPECT_EQ(server.seen().size(), before);
        // As the link: logged, nothing opened.
        opened.clear();
        startWith(advertOf(server.url("/pic.png"), bad));
        MyAdManager::showAd();
        ASSERT_TRUE(until([] { return MyAdManager::picture() != nullptr; }));
        // Cleared just before the tap, so the line found below can only come from trying to open
        // the link.
        log->clear();
        tap(400, 500);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(log->contains("not an http(s) address")) << bad;
    }
}

TEST_F(HouseAdvert, TheCloseButtonIsOnScreenInEveryCornerAndEveryState) {
    // The button's expected centre lies 25 pixels in from both edges of the 1024 by 768 stage:
    // 1024 - 25 = 999 and 768 - 25 = 743.
    const struct {
        int corner;
        double x, y;
    } corners[] = {{MyAdManager::RIGHT_TOP, 999, 25},
                   {MyAdManager::RIGHT_DOWN, 999, 743},
                   {MyAdManager::LEFT_TOP, 25, 25},
                   {MyAdManager::LEFT_DOWN, 25, 743}};
    enum State { Loading, Loaded, Failed };
    for (State state : {Loading, Loaded, Failed}) {
        {
            std::lock_guard<std::mutex> g(m);
            // A pause of 1500 ms before the first slice holds the text at 0 % when it is checked
            // below; 10 ms lets the loaded state come quickly.
            picturePauseMs = state == Loading ? 1500 : 10;
        }
        startWith(advertOf(server.url(state == Failed ? "/missing.png" : "/pic.png"), "https://example.org/"));
        MyAdManager::showAd();
        if (state == Loaded) {
            ASSERT_TRUE(until([] { return MyAdManager::picture() != nullptr; }));
        }
        if (state == Failed) {
            ASSERT_TRUE(until([] { return loadingText() == "404 Error"; }));
        }
        if (state == Loading) {
            EXPECT_EQ(loadingText(), "loading 0 %");
        }
        for (auto& c : corners) {
            SCOPED_TRACE("state " + std::to_string(state) + " corner " + std::to_string(c.corner));
            // On the first pass the advert is already up and only the button moves; later passes
            // show it again after the tap has closed it.
            MyAdManager::showAd(c.corner);
            ASSERT_TRUE(onStage());
            rt::Rectangle r = closeButton()->getBounds(&rt::stage());
            EXPECT_LT(r.width, 40);
            EXPECT_NEAR(r.x + r.width / 2, c.x, 1);
            EXPECT_NEAR(r.y + r.height / 2, c.y, 1);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1024 && r.y + r.height <= 768);
            tap(c.x, c.y);
            EXPECT_FALSE(onStage());
        }
        // Any other corner leaves the button where it was.
        MyAdManager::showAd(7);
        // LEFT_DOWN is the last entry in corners, so the button is expected to stay at 25, 743.
        rt::Rectangle r = closeButton()->getBounds(&rt::stage());
        EXPECT_NEAR(r.x + r.width / 2, 25, 1);
        EXPECT_NEAR(r.y + r.height / 2, 743, 1);
    }
}

TEST_F(HouseAdvert, AReplyWithoutALengthShowsZeroAndAShowWhileLoadingStartsNoSecondLoad) {
    startWith(advertOf(server.url("/pic-no-length.png"), "https://example.org/"));
    MyAdManager::showAd();
    frames(2);
    // This show arrives while the first load is still running and must join it, which the single
    // request counted at the end confirms.
    MyAdManager::showAd(MyAdManager::LEFT_TOP);
    std::set<std::string> texts = loadPictureWatching();
    for (auto& t : texts) EXPECT_TRUE(t == "loading 0 %" || t == "loading 100 %") << t;
    EXPECT_EQ(requestsFor("/pic-no-length.png"), 1u);
}

}  // namespace

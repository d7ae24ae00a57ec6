/*
 * Runs the web loader against a real loopback server and checks queries, forms, progress, size
 * caps, failures, cancelling and the reading of JSON replies; a last test covers opening addresses
 * in the browser. A test attaches a Seen to a loader, starts a load and calls frames() until the
 * wanted events have come. Nothing is reported inside load() itself, so the frames have to be run
 * for a result to arrive. The server answers on its own threads, while the listeners write to Seen
 * without a lock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/core/FrameHooks.h"
#include "runtime/core/Log.h"
#include "runtime/device/Browser.h"
#include "runtime/device/Json.h"
#include "runtime/device/Settings.h"
#include "runtime/device/WebLoader.h"
#include "runtime/device/LoopbackServer.h"

namespace {

using rt::Event;
using rt::WebEvent;
using rt::WebLoader;
using rt::WebRequest;

// Records what a loader reports.
struct Seen {
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    int completes = 0;
    std::vector<std::string> errors;
    std::vector<int> errorStatus;
    std::string order;  // "p" per progress, "c" complete, "e" error
    // The listeners hold a pointer to this object, so it must outlive any load that can still
    // report to it.
    void watch(WebLoader& l) {
        l.addEventListener(WebEvent::PROGRESS, nullptr, this, [this](Event& e) {
            auto& w = static_cast<WebEvent&>(e);
            progress.push_back({w.bytesLoaded, w.bytesTotal});
            order += 'p';
        });
        l.addEventListener(Event::COMPLETE, nullptr, this, [this](Event&) {
            ++completes;
            order += 'c';
        });
        l.addEventListener(WebEvent::IO_ERROR, nullptr, this, [this](Event& e) {
            auto& w = static_cast<WebEvent&>(e);
            errors.push_back(w.text);
            errorStatus.push_back(w.status);
            order += 'e';
        });
    }
    // Counts add up over several loads and are not cleared. When a loader is used again this is
    // already true, so such a test waits for a particular number of completions instead.
    bool ended() const { return completes + errors.size() > 0; }
};

// Display frames until the predicate holds (or five seconds pass).
template <typename Pred>
bool frames(Pred done, int maxMs = 5000) {
    auto start = std::chrono::steady_clock::now();
    // The condition is tested before the first frame, so one that already holds runs no frame.
    // Each turn then does both halves of a frame's network work, the poll and the Network hooks.
    while (!done()) {
        // Gives up with false instead of hanging; the steady clock is not moved by changes to the
        // system time.
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(maxMs)) return false;
        rt::Web::poll(5);
        rt::FrameHooks::run(rt::FramePhase::Network);
    }
    return true;
}

struct WebTest : testing::Test {
    // The handler runs on the server's threads, which is why route() is static and uses nothing
    // but the request.
    LoopbackServer server{[](const HttpRequestSeen& r) { return route(r); }};
    rt::LogCapture log;

    static HttpReply route(const HttpRequestSeen& r) {
        HttpReply rep;
        // A prefix test, so that "/echo?i=21" is answered here too. The reply shows the request as
        // it arrived, still encoded.
        if (r.target.rfind("/echo", 0) == 0) {
            rep.body = r.method + " " + r.target + "\n" + r.body;
        } else if (r.target == "/pic") {
            rep.contentType = "image/png";
            // The last byte, at 149'999, is 1'049'993 % 256 = 137. Values above 127 may be
            // negative as char, hence the unsigned casts where they are compared.
            for (int i = 0; i < 150'000; ++i) rep.body += char(i * 7 % 256);
            // Five slices with a pause before the headers and four between slices spread the reply
            // over at least 150 ms, enough for many frames.
            rep.sliceBytes = 30'000;
            rep.pauseMs = 30;
        } else if (r.target == "/pic-no-length") {
            // The same bytes and slices, but the client is not told the total beforehand.
            rep = route({r.method, "/pic", r.body, r.contentType});
            rep.sendLength = false;
        } else if (r.target == "/slow") {
            // Ten times the 300 ms limit of the timeout case; the server's pause breaks off when
            // it is destroyed, so the test does not wait it out.
            rep.pauseMs = 3000;
            rep.body = "late";
        } else if (r.target == "/ad.json") {
            rep.body = R"({"errorCode": 0, "result": {"pic": "http://x/a.png", "link": "http://x/"}})";
        } else if (r.target == "/bad.json") {
            // Cut off after the colon: the transfer succeeds and the parsing is what fails.
            rep.body = R"({"errorCode": 0, "result": )";
        } else {
            rep.status = 404;
            rep.body = "no";
        }
        return rep;
    }
    void SetUp() override { rt::setLogEcho(false); }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the transfers are shut down
        // while the server still exists.
        rt::Web::shutdown();
        rt::setLogEcho(true);
    }
};

TEST_F(WebTest, GetSendsAPercentEncodedQueryAndDeliversTheTextOnALaterFrame) {
    auto loader = std::make_shared<WebLoader>();
    Seen s;
    s.watch(*loader);
    // The last value is made of characters that mean something in an address. A blank becomes %20
    // and not a plus sign, and é becomes its two UTF-8 bytes, %C3%A9.
    loader->load(WebRequest::get(server.url("/echo"), {{"i", "21"},
                                                       {"o", "Linux 6.1.0-13-amd64"},
                                                       {"l", "zh-CN"},
                                                       {"x", "a&b=c/é?#+"}}));
    EXPECT_EQ(s.order, "");  // never inside the call
    EXPECT_TRUE(loader->busy());
    ASSERT_TRUE(frames([&] { return s.ended(); }));
    ASSERT_EQ(s.completes, 1) << (s.errors.empty() ? "" : s.errors[0]);
    EXPECT_EQ(loader->data(),
              "GET /echo?i=21&o=Linux%206.1.0-13-amd64&l=zh-CN&x=a%26b%3Dc%2F%C3%A9%3F%23%2B\n");
    EXPECT_EQ(loader->status(), 200);
    EXPECT_FALSE(loader->busy());
    // A query added to an address that has one already.
    loader->load(WebRequest::get(server.url("/echo?v=1"), {{"w", "2"}}));
    // The first completion is still counted, so the wait is for the second. The address already
    // has a question mark, and the new pair is therefore joined with an ampersand.
    ASSERT_TRUE(frames([&] { return s.completes == 2; }));
    EXPECT_EQ(loader->data(), "GET /echo?v=1&w=2\n");
}

TEST_F(WebTest, PostSendsAnEncodedForm) {
    auto loader = std::make_shared<WebLoader>();
    Seen s;
    s.watch(*loader);
    loader->load(WebRequest::post(server.url("/echo"), {{"appID", "21"}, {"newUser", "true"}, {"note", "a b&c"}}));
    ASSERT_TRUE(frames([&] { return s.ended(); }));
    ASSERT_EQ(s.completes, 1);
    // Pairs are encoded as in a query but travel in the body: the ampersand inside the note
    // becomes %26 and cannot be taken for a separator.
    EXPECT_EQ(loader->data(), "POST /echo\nappID=21&newUser=true&note=a%20b%26c");
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    // Searched for and not compared whole, so a parameter after the type would do no harm.
    EXPECT_NE(seen[0].contentType.find("application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(WebTest, BinaryGetReportsProgressBeforeCompletion) {
    auto loader = std::make_shared<WebLoader>();
    Seen s;
    s.watch(*loader);
    loader->load(WebRequest::get(server.url("/pic")));
    ASSERT_TRUE(frames([&] { return s.ended(); }));
    ASSERT_EQ(s.completes, 1);
    ASSERT_EQ(loader->data().size(), 150'000u);
    EXPECT_EQ(static_cast<unsigned char>(loader->data()[0]), 0);
    EXPECT_EQ(static_cast<unsigned char>(loader->data()[149'999]), (149'999 * 7) % 256);
    // Fewer than five is allowed because slices may be read together.
    ASSERT_GE(s.progress.size(), 3u);  // the reply came in five slices over many frames
    EXPECT_EQ(s.order.back(), 'c');
    // Equal neighbours pass; only a step backwards fails.
    for (size_t i = 1; i < s.progress.size(); ++i) EXPECT_GE(s.progress[i].first, s.progress[i - 1].first);
    // The last report covers the whole reply, and its total matches the length the server
    // declared.
    EXPECT_EQ(s.progress.back(), std::make_pair(uint64_t(150'000), uint64_t(150'000)));
    EXPECT_EQ(loader->bytesTotal(), 150'000u);
}

TEST_F(WebTest, AReplyPastItsCapIsDroppedAsAnError) {
    // Declared too long, sent in slices without a length, and exactly at the cap (which passes).
    const struct {
        const char* path;
        size_t cap;
        bool passes;
    } cases[] = {{"/pic", 100'000, false}, {"/pic-no-length", 100'000, false}, {"/pic", 150'000, true}};
    // Without a declared length, three slices make 90'000 bytes and the fourth passes the cap of
    // 100'000, so the load must fail part way. A cap of 150'000 equals the size, which shows that
    // the limit itself is allowed.
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        auto loader = std::make_shared<WebLoader>();
        Seen s;
        s.watch(*loader);
        WebRequest r = WebRequest::get(server.url(c.path));
        r.maxBytes = c.cap;
        loader->load(r);
        ASSERT_TRUE(frames([&] { return s.ended(); }));
        if (c.passes) {
            EXPECT_EQ(s.completes, 1);
            EXPECT_EQ(loader->data().size(), 150'000u);
            continue;
        }
        EXPECT_EQ(s.completes, 0);
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_NE(s.errors[0].find("reply too large"), std::string::npos) << s.errors[0];
        // The part received before the cap was hit is not handed out.
        EXPECT_TRUE(loader->data().empty());
        // Progress may have been reported before the failure, but never for more bytes than the
        // cap.
        for (auto& [loaded, total] : s.progress) EXPECT_LE(loaded, c.cap);
    }
}

TEST_F(WebTest, FailuresArriveAsErrorEvents) {
    struct Case {
        // The addresses are strings of their own because several are put together at run time from
        // the server's port.
        std::string name, url;
        int timeoutMs;
        std::string fragment;
        // Zero where no HTTP reply came; the 404 case did get one and keeps its number.
        int status;
    } cases[] = {
        {"timeout", server.url("/slow"), 300, "timed out", 0},
        {"server down", "http://127.0.0.1:" + std::to_string(LoopbackServer::deadPort()) + "/x", 3000, "127.0.0.1", 0},
        {"not found", server.url("/nothing"), 3000, "HTTP 404", 404},
        {"no address set", "", 3000, "no address set", 0},
        {"file address", "file:///etc/passwd", 3000, "not an http", 0},
        {"other scheme", "ftp://127.0.0.1/x", 3000, "not an http", 0},
        {"blank inside", "http://127.0.0.1/a b", 3000, "not an http", 0},
    };
    for (auto& c : cases) {
        auto loader = std::make_shared<WebLoader>();
        Seen s;
        s.watch(*loader);
        WebRequest r = WebRequest::get(c.url);
        r.timeoutMs = c.timeoutMs;
        loader->load(r);
        // Even an address that is refused without any traffic reports on a later frame, so callers
        // can treat all failures alike.
        EXPECT_EQ(s.order, "") << c.name;
        ASSERT_TRUE(frames([&] { return s.ended(); })) << c.name;
        EXPECT_EQ(s.completes, 0) << c.name;
        ASSERT_EQ(s.errors.size(), 1u) << c.name;
        EXPECT_NE(s.errors[0].find(c.fragment), std::string::npos) << c.name << ": " << s.errors[0];
        EXPECT_EQ(s.errorStatus[0], c.status) << c.name;
        EXPECT_TRUE(log.contains(c.fragment)) << c.name;
    }
    // The refused addresses never reached the server: only the three real requests did.
    EXPECT_EQ(server.seen().size(), 2u);
}

TEST_F(WebTest, AnUnsetAddressSettingMakesNoRequest) {
    // Clears the settings so that the address read below is unset whatever ran before.
    rt::Settings::resetForTests();
    auto loader = std::make_shared<WebLoader>();
    Seen s;
    s.watch(*loader);
    loader->load(WebRequest::get(rt::Settings::get("GET_AD_DATA_PHP_URL"), {{"i", "21"}}));
    ASSERT_TRUE(frames([&] { return s.ended(); }));
    EXPECT_EQ(s.errors.size(), 1u);
    EXPECT_TRUE(server.seen().empty());

    // The loader that has just failed is used again, which shows that an error does not spoil it.
    rt::Settings::set("GET_AD_DATA_PHP_URL", server.url("/echo"));
    loader->load(WebRequest::get(rt::Settings::get("GET_AD_DATA_PHP_URL"), {{"i", "21"}}));
    // ended() is already true from the earlier error, so the completion itself is awaited.
    ASSERT_TRUE(frames([&] { return s.completes == 1; }));
    EXPECT_EQ(loader->data(), "GET /echo?i=21\n");
    rt::Settings::resetForTests();
}

TEST_F(WebTest, CloseCancelsAndADroppedLoaderStillFinishes) {
    auto cancelled = std::make_shared<WebLoader>();
    Seen sc;
    sc.watch(*cancelled);
    cancelled->load(WebRequest::get(server.url("/pic")));
    // One poll lets the transfer get going, so that close() meets a request under way.
    rt::Web::poll(5);
    cancelled->close();

    Seen sd;
    {
        auto dropped = std::make_shared<WebLoader>();
        sd.watch(*dropped);
        // The block's end releases the test's only pointer to the loader while the request is
        // running; sd lies outside the block because the events still come to it.
        dropped->load(WebRequest::post(server.url("/echo"), {{"a", "1"}}));
    }
    ASSERT_TRUE(frames([&] { return sd.ended(); }));
    EXPECT_EQ(sd.completes, 1);
    // Runs on until no transfer is left, which also gives a wrongly surviving reply time to show
    // itself. The result is not used here because the last check repeats the condition.
    frames([] { return rt::Web::active() == 0; }, 500);
    // Progress may have come before the close, so just completion and error are ruled out.
    EXPECT_EQ(sc.order.find_first_of("ce"), std::string::npos);
    EXPECT_EQ(rt::Web::active(), 0u);
}

TEST_F(WebTest, JsonRepliesAreReadWithoutExceptions) {
    auto loader = std::make_shared<WebLoader>();
    Seen s;
    s.watch(*loader);
    loader->load(WebRequest::get(server.url("/bad.json")));
    ASSERT_TRUE(frames([&] { return s.ended(); }));
    // A broken document is still a completed load; parsing reports the fault through ok() and
    // error, with a null value.
    rt::JsonResult bad = rt::parseJson(loader->data());
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bad.error.empty());
    EXPECT_TRUE(bad.value.is_null());

    loader->load(WebRequest::get(server.url("/ad.json")));
    // The broken reply was the first completion, so this one is the second.
    ASSERT_TRUE(frames([&] { return s.completes == 2; }));
    rt::JsonResult good = rt::parseJson(loader->data());
    ASSERT_TRUE(good.ok());
    // A member that is present with the value 0 is told apart from an absent one, which tests as
    // false in the checks below.
    EXPECT_EQ(rt::jsonInt(good.value, "errorCode"), 0);
    const rt::Json* result = rt::jsonMember(good.value, "result");
    ASSERT_TRUE(result);
    EXPECT_EQ(rt::jsonText(*result, "pic"), "http://x/a.png");
    // Wrong types and missing members read as absent, never as a throw.
    EXPECT_FALSE(rt::jsonInt(*result, "pic"));
    EXPECT_FALSE(rt::jsonText(good.value, "errorCode"));
    // An array has no named members, so asking one for "x" gives nothing.
    EXPECT_FALSE(rt::jsonMember(rt::Json::array({1, 2}), "x"));
    // A number with a fraction is not cut down to 1 but counts as absent, while 2.0 is whole and
    // reads as 2.
    EXPECT_FALSE(rt::jsonInt(rt::parseJson(R"({"e": 1.5})").value, "e"));
    EXPECT_EQ(rt::jsonInt(rt::parseJson(R"({"e": 2.0})").value, "e"), 2);
    // Empty text, cut-off documents, a byte that is not valid UTF-8, and a complete object with
    // one brace too many: each must be refused.
    for (const char* text : {"", "nul", "{\"a\":}", "[1,", "\xff", "{\"a\":1}}"}) EXPECT_FALSE(rt::parseJson(text).ok()) << text;
    // A lone 0xFF is written as U+FFFD, the three bytes EF BF BD, so the output stays valid UTF-8.
    EXPECT_EQ(rt::toJsonText(rt::Json("\xff")), "\"\xEF\xBF\xBD\"");
}

TEST(Browser, OpensOnlyWebAddressesAndPassesThemAsOneArgument) {
    rt::setLogEcho(false);
    std::vector<std::string> opened;
    // Takes the place of the program start, so the addresses that pass the check are collected and
    // no browser opens.
    rt::Browser::setLauncher([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    // The scheme counts in either case, as HTTPS shows. Shell characters are let through because
    // no shell reads them, while a leading dash, which a program could take for an option, and a
    // line break are refused.
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://example.org/", true}, {"HTTPS://example.org/a?b=c;d", true}, {"https://x/;$(reboot)`id`", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false},       {"-version", false},
        {"", false},                   {"http://x/\nrm", false},              {"mailto:a@b", false},
    };
    for (auto& c : cases) EXPECT_EQ(rt::Browser::open(c.url), c.ok) << c.url;
    // Equals the number of accepted cases, so a refused address never got as far as the launcher.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], "https://x/;$(reboot)`id`");  // an argument, never a command line
    rt::Browser::setLauncher(nullptr);

    // The real start, with a harmless program in place of the browser.
    rt::Browser::setProgram("true");
    // The program "true" ends at once with success and ignores its argument.
    EXPECT_TRUE(rt::Browser::open("http://example.org/"));
    rt::Browser::setProgram("kelpavor-no-such-browser");
    // A program that cannot be found has to show up in the result of open().
    EXPECT_FALSE(rt::Browser::open("http://example.org/"));
    // The program is static state, so a usable name is put back for whatever runs next.
    rt::Browser::setProgram("xdg-open");
    rt::setLogEcho(true);
}

}  // namespace

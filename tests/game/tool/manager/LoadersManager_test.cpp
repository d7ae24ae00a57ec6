/*
 * Runs the load queue against small libraries written to disk and compares the order of its
 * callbacks with an exact list. The fixture and the manager share one queue object, so the
 * callbacks can read how many entries are left while loading goes on. Loads advance only as the
 * tests run frames, which lets a test step in and cancel one halfway through the queue.
 */
#include "tool/manager/LoadersManager.h"

#include <gtest/gtest.h>

#include "core/base/MyLoader.h"
#include "runtime/assets/AssetFixture.h"
#include "runtime/assets/Symbols.h"

namespace {

struct LoaderQueue : kpt::AssetTest {
    std::vector<std::string> events;  // what the callbacks heard, in order
    std::shared_ptr<MyArray<LoaderInfoEntry>> queue = std::make_shared<MyArray<LoaderInfoEntry>>();

    void SetUp() override {
        AssetTest::SetUp();
        LoadersManager::resetForTests();
        // Each library holds one symbol named after its file, such as oneArt in "one", so the
        // symbols present tell which libraries were loaded.
        for (const char* name : {"one", "two", "three"})
            putLibrary(rt::Loader::filePath(name),
                       std::string(R"({"format": 1, "symbols": [{"name": ")") + name +
                           R"(Art", "type": "svg", "file": "a.svg"}]})",
                       {{"a.svg", kpt::svgRect(8, 8, "#ffffff")}});
        LoadersManager::loaderInfoArray = queue;
        LoadersManager::loadCompleteFun = [this] { events.push_back("complete"); };
        LoadersManager::oneLoadedFun = [this](size_t left) { events.push_back("loaded " + std::to_string(left)); };
        LoadersManager::loadProgressFun = [this](uint64_t, uint64_t) {
            std::string p = "progress " + std::to_string(queue->length());
            // The number of progress events per load is not fixed, so repeats in a row are kept as
            // one entry.
            if (events.empty() || events.back() != p) events.push_back(p);
        };
    }
    void TearDown() override {
        LoadersManager::resetForTests();
        AssetTest::TearDown();
    }
    // Returns the loader so that a test can watch or close it while it is queued.
    std::shared_ptr<MyLoader> add(const std::string& url) {
        auto loader = std::make_shared<MyLoader>();
        queue->proxyArray.push_back(std::make_shared<LoaderInfoEntry>(LoaderInfoEntry{loader, url}));
        return loader;
    }
    void runOut() {
        // The bound of 30 frames ends a queue that never completes; the comparison of events then
        // fails.
        for (int i = 0; i < 30 && (events.empty() || events.back() != "complete"); ++i) frames(1);
    }
};

TEST_F(LoaderQueue, LoadsOneAfterAnotherIntoTheSharedSymbols) {
    add("one"), add("two"), add("three");
    LoadersManager::startOrderLoad();
    EXPECT_EQ(queue->length(), 3u);  // nothing ends inside the call
    runOut();
    // An entry leaves the queue before its callback runs, so the first of three reports 2 left.
    EXPECT_EQ(events, (std::vector<std::string>{"progress 3", "loaded 2", "progress 2", "loaded 1", "progress 1",
                                                "loaded 0", "complete"}));
    for (const char* s : {"oneArt", "twoArt", "threeArt"}) EXPECT_TRUE(rt::Symbols::has(s)) << s;
}

TEST_F(LoaderQueue, AFailedOrCancelledLoadIsLoggedAndSkipped) {
    rt::setLogEcho(false);
    rt::LogCapture log;
    add("one"), add("missing");
    auto cancelled = add("two");
    add("three");
    LoadersManager::startOrderLoad();
    // The third loader starts only after "one" has loaded and "missing" has failed.
    for (int i = 0; i < 30 && !cancelled->loading(); ++i) frames(1);
    ASSERT_TRUE(cancelled->loading());
    cancelled->close();
    runOut();
    rt::setLogEcho(true);
    // The queue goes 4, 3, 2, 1, 0, but only "one" and "three" report a load. The failed and the
    // cancelled entry leave without an event, and "complete" still comes once.
    EXPECT_EQ(events, (std::vector<std::string>{"progress 4", "loaded 3", "progress 1", "loaded 0", "complete"}));
    EXPECT_TRUE(log.contains("加载资源错误：missing"));
    EXPECT_TRUE(log.contains("加载资源取消：two"));
    EXPECT_FALSE(rt::Symbols::has("twoArt"));
    EXPECT_TRUE(rt::Symbols::has("threeArt"));
}

TEST_F(LoaderQueue, AnEmptyQueueCompletesAtOnce) {
    LoadersManager::startOrderLoad();
    // No frame is run here, so the completion came inside the call.
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

}  // namespace

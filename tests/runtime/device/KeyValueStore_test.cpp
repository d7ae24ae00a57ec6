#include "runtime/device/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "runtime/core/Log.h"
#include "runtime/device/TempDirs.h"

namespace {

struct StoreTest : TempDirs {};

using rt::KeyValueStore;

TEST_F(StoreTest, TypedValuesSurviveAFlushAndAReopen) {
    {
        auto s = KeyValueStore::open("plenWick21");
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->has("newUser"));
        s->setBool("newUser", true);
        s->setInt("cachePlayTimes", 1);
        s->setInt("big", 5'000'000'000);
        s->setText("name", "鱼宝宝 \"quoted\"");
        EXPECT_TRUE(s->dirty());
        EXPECT_TRUE(s->flush());
        EXPECT_FALSE(s->dirty());
        // Not flushed: lost with the object.
        s->setInt("playTimes", 9);
        EXPECT_EQ(KeyValueStore::open("plenWick21"), s);  // one object per name while held
    }
    auto s = KeyValueStore::open("plenWick21");
    EXPECT_EQ(s->getBool("newUser"), true);
    EXPECT_EQ(s->getInt("cachePlayTimes"), 1);
    EXPECT_EQ(s->getInt("big"), 5'000'000'000);
    EXPECT_EQ(s->getText("name"), "鱼宝宝 \"quoted\"");
    EXPECT_FALSE(s->has("playTimes"));
    // Typed reads do not convert.
    EXPECT_FALSE(s->getInt("newUser"));
    EXPECT_FALSE(s->getText("cachePlayTimes"));
    EXPECT_FALSE(s->getBool("missing"));
    s->remove("name");
    s->flush();
    EXPECT_FALSE(KeyValueStore::open("plenWick21")->has("name"));
}

TEST_F(StoreTest, StoreNamesAreFileNamesOnly) {
    rt::setLogEcho(false);
    for (const char* bad : {"", "../x", "a/b", ".hidden", "a b", "x\n"}) EXPECT_FALSE(KeyValueStore::open(bad)) << bad;
    EXPECT_TRUE(KeyValueStore::open("plen-Wick_21.v2"));
    rt::setLogEcho(true);
}

TEST_F(StoreTest, AnUnreadableStoreStartsEmptyAndIsReplacedOnFlush) {
    rt::setLogEcho(false);
    rt::LogCapture log;
    for (const char* junk : {"{\"a\": ", "[1,2]", "\xff\xfe", "{\"a\": 1.5, \"b\": null, \"c\": 2}"}) {
        put(KeyValueStore::filePath("s"), junk);
        auto s = KeyValueStore::open("s");
        EXPECT_FALSE(s->has("a")) << junk;
        EXPECT_FALSE(s->has("b")) << junk;
        s->setInt("a", 2);
        EXPECT_TRUE(s->flush());
    }
    EXPECT_EQ(KeyValueStore::open("s")->getInt("c"), 2);  // good values of a partly odd file are kept
    EXPECT_TRUE(log.contains("unreadable"));
    rt::setLogEcho(true);
}

// The file is replaced, never written in place: a second name of the old file still reads the old
// store after a flush.
TEST_F(StoreTest, FlushReplacesTheFileInsteadOfRewritingIt) {
    auto s = KeyValueStore::open("linked");
    s->setInt("n", 1);
    ASSERT_TRUE(s->flush());
    std::filesystem::create_hard_link(KeyValueStore::filePath("linked"), root / "old-name");
    s->setInt("n", 2);
    ASSERT_TRUE(s->flush());
    EXPECT_NE(slurp(root / "old-name").find("1"), std::string::npos);
    EXPECT_NE(slurp(KeyValueStore::filePath("linked")).find("2"), std::string::npos);
}

// A writer is killed at a random moment in the middle of its writes; the store then holds one whole
// generation: its counter and the text written with it always agree.
TEST_F(StoreTest, KilledInTheMiddleOfWritesTheStoreHoldsTheOldOrTheNewValue) {
    auto textFor = [](int64_t n) { return std::string(200'000, char('a' + n % 26)) + std::to_string(n); };
    {
        auto s = KeyValueStore::open("crash");
        s->setInt("n", 0);
        s->setText("payload", textFor(0));
        ASSERT_TRUE(s->flush());
    }
    int64_t lastSeen = 0;
    for (int round = 0; round < 8; ++round) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            rt::setLogEcho(false);
            auto s = KeyValueStore::open("crash");
            int64_t n = s->getInt("n").value_or(-1000);
            for (;;) {
                ++n;
                s->setInt("n", n);
                s->setText("payload", textFor(n));
                s->flush();
                if (write(done[1], "w", 1) != 1) _exit(1);
            }
        }
        close(done[1]);
        // Once the writer is under way, kill it a little later each round, so the kill lands at
        // different points of a write.
        char c;
        ASSERT_EQ(read(done[0], &c, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 1300 * round));
        kill(pid, SIGKILL);
        close(done[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto s = KeyValueStore::open("crash");
        auto n = s->getInt("n");
        ASSERT_TRUE(n) << "round " << round;
        EXPECT_GE(*n, lastSeen);
        EXPECT_EQ(s->getText("payload"), textFor(*n)) << "round " << round;
        lastSeen = *n;
    }
    EXPECT_GT(lastSeen, 0);  // the writers did get through some writes
    // Temporary files of the killed writes are cleared when the store is next read.
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(docs / "stores")) files += e.is_regular_file();
    EXPECT_LE(files, 2u);
}

}  // namespace

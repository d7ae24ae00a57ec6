/*
 * Checks how the player's data is loaded from an SQLite working copy, upgraded and saved. The
 * usual path is load(), a change to the record in memory, pump() to run the queued statements,
 * then working(), which reads the file over a second connection so that the file is checked and
 * not the proxy's memory. restart() stands for a new run of the game on the same files. Ordinary
 * writes are queued and report by event into sent, in the order they finish; saveNow and
 * storeGiftBag are done when they return, so their tests need no pump.
 */
#include "model/proxy/DataCenterProxy.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "DbFixture.h"
#include "core/manager/FrameManager.h"
#include "runtime/display/Stage.h"
#include "runtime/core/Log.h"
#include "sdk/UMAnalyticsManager.h"
#include "tool/sql/SqlConnection.h"

namespace fs = std::filesystem;

namespace {

TEST_F(DbFixture, FirstRunMakesTheWorkingCopyAndGivesThePlayerAnIdentity) {
    ASSERT_TRUE(load());
    const UserVO& u = *proxy->userVO();
    ASSERT_TRUE(u.name.has_value());
    EXPECT_EQ(u.name->size(), 36u);
    EXPECT_NE(*u.name, "vesmor");
    EXPECT_EQ(u.playTimes, 1);
    ASSERT_TRUE(u.loginTime.has_value());
    // The first start is also the first login, so both hold the same text.
    EXPECT_EQ(u.createTime, u.loginTime);
    EXPECT_EQ(u.sex, -1);
    EXPECT_TRUE(u.petList.proxyArray.empty());
    EXPECT_TRUE(u.passList.proxyArray.empty());
    // Ten is the number of skill rows the fixture's config holds; a stored magic without such a
    // row would be skipped.
    EXPECT_EQ(u.skillList.length(), 10u);
    // The new identity is written by a queued statement, so the file is compared only after this.
    pump();
    auto row = working("select * from userData").rows.at(0);
    EXPECT_EQ(row.text("name"), u.name);
    EXPECT_EQ(row.text("createTime"), u.createTime);
    EXPECT_TRUE(templateUntouched());
}

TEST_F(DbFixture, SecondRunKeepsTheIdentityAndTheFirstStart) {
    ASSERT_TRUE(load());
    proxy->saveData();
    pump();
    const auto name = proxy->userVO()->name;
    const auto created = proxy->userVO()->createTime;
    // The manual clock stands still by itself. Without this step the second login would get the
    // same time text as the first and the last check would fail.
    clock->advance(5000);
    restart();
    ASSERT_TRUE(load());
    EXPECT_EQ(proxy->userVO()->name, name);
    EXPECT_EQ(proxy->userVO()->createTime, created);
    EXPECT_EQ(proxy->userVO()->playTimes, 2);
    EXPECT_NE(proxy->userVO()->loginTime, created);
}

TEST_F(DbFixture, AnEmptyCreateTimeIsKeptButAnAbsentOneIsSet) {
    ASSERT_TRUE(load());
    // Lets the first run's queued writes finish. One landing after the edit below could overwrite
    // the value set there.
    pump();
    working("update userData set createTime=''");
    restart();
    ASSERT_TRUE(load());
    EXPECT_EQ(proxy->userVO()->createTime, std::optional<std::string>(""));
}

TEST_F(DbFixture, NothingCompletesInsideTheCallThatStartedIt) {
    int events = 0;
    // Only the address matters: it serves as the listener's key, and being static it stays unique
    // and valid as long as the listener may exist.
    static const int key = 0;
    proxy->addEventListener(DataCenterProxyEvent::GET_INIT_DATA, proxy.get(), &key, [&](rt::Event&) { ++events; });
    proxy->getInitData();
    EXPECT_EQ(events, 0);
    // A load takes several queued steps, so it gets more rounds than the default. The event must
    // come once, not once per step.
    pump(20);
    EXPECT_EQ(events, 1);
    proxy->openNewSkill(101);
    proxy->setUserPassData(pass(3, 5, 2, 40000), DataCenterProxy::SQL_INSTERT);
    // Both writes are only queued so far. A listener called before the call returned would run
    // while its caller is still in the middle of its work.
    EXPECT_TRUE(sent.empty());
    pump();
    EXPECT_EQ(sent, (std::vector<std::string>{"openNewSkillSuccess", "insertUserPassDataSuccess"}));
}

TEST_F(DbFixture, AReplayedLevelKeepsTheBestOfBothResults) {
    ASSERT_TRUE(load());
    auto first = pass(7, 5, 2, 40000);
    proxy->setUserPassData(first, DataCenterProxy::SQL_INSTERT);
    pump();
    // The best values are merged before anything is pumped, so the earlier result can't come from
    // the database: it is looked up in this list, and the test puts it there.
    proxy->userVO()->passList.proxyArray.push_back(first);
    auto again = pass(7, 3, 3, 50000);
    proxy->setUserPassData(again, DataCenterProxy::SQL_UPDATE);
    // Each field is merged by itself: life max(5, 3) = 5, speed max(2, 3) = 3, time min(40000,
    // 50000) = 40000. The caller's object is changed in place, so it agrees with the row written
    // later.
    EXPECT_EQ(again->lifeLevel, 5);
    EXPECT_EQ(again->speedLevel, 3);
    EXPECT_EQ(again->bestTime, 40000);
    pump();
    auto row = working("select * from userPass where passID=7").rows.at(0);
    EXPECT_EQ(row.integer("lifeLevel"), 5);
    EXPECT_EQ(row.integer("speedLevel"), 3);
    EXPECT_EQ(row.integer("bestTime"), 40000);
    EXPECT_EQ(sent.back(), "updateUserPassDataSuccess");
    ASSERT_GE(UMAnalyticsManager::instance().counts().size(), 2u);
    // Labels count levels from one, ids from zero: level 7 is reported as "pass 8".
    EXPECT_EQ(UMAnalyticsManager::instance().counts().back().label, "pass 8");
}

TEST_F(DbFixture, ADuplicateInsertFailsAndAnUpdateWithoutAStoredResultSendsNothing) {
    ASSERT_TRUE(load());
    proxy->setUserPassData(pass(2, 3, 1, 60000), DataCenterProxy::SQL_INSTERT);
    // The same level again: the table refuses a second row for it, and the refusal must arrive as
    // an error event, not as silence.
    proxy->setUserPassData(pass(2, 4, 1, 50000), DataCenterProxy::SQL_INSTERT);
    pump();
    EXPECT_EQ(sent, (std::vector<std::string>{"insertUserPassDataSuccess", "insertUserPassDataError"}));
    sent.clear();
    rt::LogCapture log;
    // Level 9 was never inserted, so there is nothing to merge with. The proxy logs the level's id
    // and sends neither success nor error.
    proxy->setUserPassData(pass(9, 3, 1, 60000), DataCenterProxy::SQL_UPDATE);
    pump();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.contains("操作玩家某关所有数据失败：9,0,"));
}

TEST_F(DbFixture, PetsAreStoredAsGoldMakersAndAHarvestAtTheTopLevelStaysThere) {
    ASSERT_TRUE(load());
    auto boss = std::make_shared<MonsterVO>();
    // The id must have a boss row in the config, since a pet takes part of its data from there.
    boss->displayID = anyBossID();
    proxy->insertNewPetData(boss);
    pump();
    ASSERT_EQ(sent.back(), "insertPetSuccess");
    auto pet = proxy->userVO()->petList.proxyArray.at(0);
    EXPECT_EQ(pet->makeType, 1);
    EXPECT_EQ(pet->level, 1);
    // The harvest time starts at the moment the pet is stored, so a new pet has no coins waiting
    // from before.
    EXPECT_EQ(pet->createTime, pet->makeCoinTime);
    EXPECT_EQ(working("select makeType from userPet").rows.at(0).integer("makeType"), 1);

    // The level is raised both in the file and in memory, so that whichever of the two the update
    // starts from, it starts at the top. One step more would give 11.
    working("update userPet set level=10");
    pet->level = 10;
    proxy->updateOnePetData(pet);
    pump();
    EXPECT_EQ(sent.back(), "updateOnePetSuccess");
    EXPECT_EQ(pet->level, 10);
    EXPECT_EQ(working("select level from userPet").rows.at(0).integer("level"), 10);
}

TEST_F(DbFixture, MagicWritesStopAtLevelThreeAndCardsReachEveryMagic) {
    ASSERT_TRUE(load());
    auto skill = proxy->userVO()->skillList.proxyArray.at(0);
    skill->level = 3;
    proxy->upSkill(skill);
    // Read before the cards are added, as the base for the + 100 below. Magic 203 stands for the
    // whole table.
    const int before = working("select num from userSkill where skillDisplayID=203").rows.at(0).integer("num");
    proxy->addAllSkillNum(100);
    pump();
    EXPECT_EQ(working("select skillLevel from userSkill where skillDisplayID=" + std::to_string(skill->displayID))
                  .rows.at(0).integer("skillLevel"), 3);
    EXPECT_EQ(working("select num from userSkill where skillDisplayID=203").rows.at(0).integer("num"), before + 100);
    // One base number fits all ten magics only because the template gives them equal counts; a
    // template with differing counts would need a base for each.
    for (auto& s : proxy->userVO()->skillList) EXPECT_EQ(s->num, before + 100) << s->displayID;
}

TEST_F(DbFixture, AutosaveRunsOnFrame300AndNeverWhileTheClockIsStopped) {
    ASSERT_TRUE(load());
    FrameManager::start();
    proxy->userVO()->coin = 4321;
    for (int i = 0; i < 299; ++i) frame();
    // The pump matters although no save is expected: a save made too early would still sit in the
    // queue, and the check below would pass without proving anything.
    pump();
    EXPECT_NE(working("select coin from userData").rows.at(0).integer("coin"), 4321);
    frame();
    pump();
    EXPECT_EQ(working("select coin from userData").rows.at(0).integer("coin"), 4321);
    FrameManager::stop();
    proxy->userVO()->coin = 99;
    // 400 frames is more than a whole autosave interval of 300, so a counter that still ran while
    // stopped would have written 99.
    for (int i = 0; i < 400; ++i) frame();
    pump();
    EXPECT_EQ(working("select coin from userData").rows.at(0).integer("coin"), 4321);
}

TEST_F(DbFixture, TwoSavesInOneFrameBothReachTheFile) {
    ASSERT_TRUE(load());
    rt::LogCapture log;
    proxy->userVO()->money = 1;
    // The second save comes while the first is still waiting to run. It must neither be dropped
    // nor fail because the statement is busy; the last value wins.
    proxy->saveData();
    proxy->userVO()->money = 2;
    proxy->saveData();
    pump();
    EXPECT_EQ(working("select money from userData").rows.at(0).integer("money"), 2);
    EXPECT_FALSE(log.contains("保存数据库的时候"));
}

TEST_F(DbFixture, SaveNowWritesAtOnceButNeverBeforeThePlayerHasLoaded) {
    proxy->userVO()->money = 777;
    // Before the load the record holds no player. Writing it would put empty values over a real
    // save, so saveNow refuses and says so.
    EXPECT_FALSE(proxy->saveNow());
    ASSERT_TRUE(load());
    proxy->userVO()->money = 555;
    proxy->saveData();  // queued on the busy statement: saveNow must include it
    EXPECT_TRUE(proxy->saveNow());
    EXPECT_EQ(working("select money from userData").rows.at(0).integer("money"), 555);
}

TEST_F(DbFixture, LeavingTheApplicationOrClosingItsWindowStoresThePlayerAtOnce) {
    proxy->userVO()->money = 1;
    rt::stage().deactivate();  // before the load: the record is empty and must not be written
    ASSERT_TRUE(load());
    EXPECT_NE(working("select money from userData").rows.at(0).integer("money"), 1);
    proxy->userVO()->money = 321;
    // No pump follows, here or after exiting: the process may be gone before another frame runs,
    // so the write has to be finished when the event returns.
    rt::stage().deactivate();
    EXPECT_EQ(working("select money from userData").rows.at(0).integer("money"), 321);
    proxy->userVO()->money = 654;
    rt::stage().exiting();
    EXPECT_EQ(working("select money from userData").rows.at(0).integer("money"), 654);
}

TEST_F(DbFixture, StoredPetsAndMagicsWithoutAWorkbookRowAreSkipped) {
    ASSERT_TRUE(load());
    pump();
    // Pet 2 has a boss row in the config, pet 98 has none. The insert gives no coin number, so the
    // 15 checked below can only come from that boss row.
    working("INSERT INTO userPet (petID, createTime, makeCoinTime, level) VALUES (2, 'a', 'a', 3), (98, 'a', 'a', 1)");
    working("INSERT INTO userSkill (skillDisplayID, skillLevel, num, showID) VALUES (999, 1, 1, 10)");
    restart();
    rt::LogCapture log;
    ASSERT_TRUE(load());
    ASSERT_EQ(proxy->userVO()->petList.length(), 1u);
    EXPECT_EQ(proxy->userVO()->petList.proxyArray[0]->makeCoinNum, 15);
    EXPECT_EQ(proxy->userVO()->skillList.length(), 10u);
    EXPECT_TRUE(log.contains("98"));
    EXPECT_TRUE(log.contains("999"));
}

// Damage moves the copy aside and the game goes on with a fresh one.
struct Damage {
    const char* name;
    // Called between restart and load, while the new proxy has not opened the file yet.
    std::function<void(const fs::path&)> spoil;
};

TEST_F(DbFixture, ADamagedCopyIsMovedAsideAndReplaced) {
    const std::vector<Damage> cases = {
        {"not SQLite", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << std::string(4096, 'x'); }},
        {"corrupt pages", [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Leaves the first 1024 bytes as they are. SQLite's header sits in the first 100, so
             // the file still passes for a database and the damage shows only when its pages are
             // read.
             f.seekp(1024);
             f << std::string(2048, '\x5a');
         }},
        {"no player table", [](const fs::path& p) { rawRun(p, "DROP TABLE userData"); }},
        {"no player", [](const fs::path& p) { rawRun(p, "DELETE FROM userData"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder between cases; otherwise copies moved aside by an earlier case would
        // be counted with this one.
        resetFolders();
        ASSERT_TRUE(load());
        pump();
        restart();
        c.spoil(workingPath());
        rt::LogCapture log;
        ASSERT_TRUE(load()) << "a fresh copy should load";
        EXPECT_TRUE(log.contains("moved aside"));
        int broken = 0;
        // A find result of 0 means the name starts with this text; the comparison adds 1 for such
        // a file and 0 for others.
        for (auto& e : fs::directory_iterator(docs)) broken += e.path().filename().string().find("kelpavor2.db.broken-") == 0;
        EXPECT_EQ(broken, 1);
        // A count of 1 shows a new player. Had the old record been read, this start would have
        // been the second.
        EXPECT_EQ(proxy->userVO()->playTimes, 1);
        restart();
    }
}

TEST_F(DbFixture, TwoDamagedCopiesInOneSecondAreBothKept) {
    // The manual clock stands at one second: both copies get the same stamp.
    std::vector<std::string> contents;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(load());
        pump();
        restart();
        // The round number makes the three texts differ and also puts them in sorted order, so the
        // sorted files can be compared with this list directly. An overwritten copy would show as
        // a missing entry.
        contents.push_back("damaged copy " + std::to_string(round) + std::string(4096, 'x'));
        std::ofstream(workingPath(), std::ios::trunc) << contents.back();
        rt::LogCapture log;
        ASSERT_TRUE(load());
        // The log says where each went: the second and third under the same stamp, counted on.
        const std::string suffix = round == 0 ? " and" : "-" + std::to_string(round + 1) + " and";
        EXPECT_TRUE(log.contains("moved aside as " + (docs / "kelpavor2.db.broken-").string())) << round;
        EXPECT_TRUE(log.contains(suffix)) << round;
        restart();
    }
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(docs)) {
        const std::string n = e.path().filename().string();
        if (n.find("kelpavor2.db.broken-") != 0) continue;
        std::ifstream in(e.path());
        kept.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, contents);
}

// A copy written by an older version, which lacked a column or a table the game now writes: brought to
// the template's form at the open, then loaded and saved as any other.
TEST_F(DbFixture, AnOldSaveIsUpgradedThenSaved) {
    struct Case {
        const char* what;
        std::string old;         // turns the current form into the old one
        std::string logged;
        // The column must be named n, the name the loop reads it by.
        std::string check;       // a query on the upgraded copy
        int64_t expected;
    };
    // The 52 in the rebuild case packs two columns into one number: showID 5 times 10, plus
    // skillLevel 2. It holds only if the lost column came back from the template's row and the
    // player's own level survived the rebuild.
    const Case cases[] = {
        {"a player column with a default", "ALTER TABLE userData DROP COLUMN getSkillCardGift",
         "lacked column userData.getSkillCardGift: added", "SELECT getSkillCardGift AS n FROM userData", 0},
        {"a pet column with a default", "DROP TABLE userPet;"
                                        "CREATE TABLE userPet (petID INTEGER PRIMARY KEY, createTime TEXT, makeCoinTime TEXT, level INTEGER);"
                                        "INSERT INTO userPet (petID, createTime, makeCoinTime, level) VALUES (2, 'a', 'a', 4)",
         "lacked column userPet.makeType: added with the default 1", "SELECT makeType AS n FROM userPet WHERE petID=2", 1},
        // NOT NULL without a default: the table is rebuilt, each row's value from the template's row.
        {"a column ALTER TABLE cannot add", "UPDATE userSkill SET skillLevel=2 WHERE skillDisplayID=105;"
                                           "ALTER TABLE userSkill DROP COLUMN showID",
         "lacked column userSkill.showID: the table was rebuilt", "SELECT showID * 10 + skillLevel AS n FROM userSkill WHERE skillDisplayID=105", 52},
        {"a missing table", "DROP TABLE userPass", "lacked table userPass", "SELECT count(*) AS n FROM userPass", 0},
        {"the magics' table", "DROP TABLE userSkill", "lacked table userSkill", "SELECT count(*) AS n FROM userSkill", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFolders();
        ASSERT_TRUE(load());
        pump();
        proxy->userVO()->coin = 4321;
        // Puts the coins into the file before the table is made old, so that their return after
        // the upgrade shows the player's row was kept.
        ASSERT_TRUE(proxy->saveNow());
        restart();
        // Runs the text one statement at a time, cut at each semicolon. At the last one find
        // returns npos, which min turns into the length, and the loop ends. A semicolon inside a
        // quoted value would be cut too, so the cases must not use one.
        for (size_t start = 0, end; start < c.old.size(); start = end + 1) {
            end = std::min(c.old.find(';', start), c.old.size());
            rawRun(workingPath(), c.old.substr(start, end - start));
        }
        rt::LogCapture log;
        ASSERT_TRUE(load()) << "the old copy should load";
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(log.contains("moved aside"));
        EXPECT_EQ(working(c.check).rows.at(0).integer("n"), c.expected);
        // Nothing of the player was lost, and saving works again.
        EXPECT_EQ(proxy->userVO()->coin, 4321);
        EXPECT_EQ(proxy->userVO()->skillList.length(), 10u);
        proxy->userVO()->coin = 99;
        EXPECT_TRUE(proxy->saveNow());
        EXPECT_EQ(working("select coin from userData").rows.at(0).integer("coin"), 99);
        restart();
        rt::LogCapture again;
        ASSERT_TRUE(load());
        EXPECT_FALSE(again.contains("lacked"));  // once upgraded, nothing more to do
        restart();
    }
}

TEST_F(DbFixture, AnOpenThatFailsSaysWhichFileAndWhy) {
    fs::create_directories(workingPath());  // a folder where the copy should be
    rt::LogCapture log;
    EXPECT_FALSE(load());
    EXPECT_TRUE(log.contains("打开数据库失败 " + workingPath().string() + ": a folder stands where the file should be"))
        << (log.lines().empty() ? "" : log.lines().back());
}

TEST_F(DbFixture, ALockedDatabaseIsKeptAndLogged) {
    ASSERT_TRUE(load());
    pump();
    restart();
    std::string error;
    auto other = sql::Connection::open(workingPath().string(), error);
    // An exclusive transaction keeps the game's connection out, as a second program using the file
    // would. The load may fail, but a busy file isn't a damaged one: moving it aside would cost
    // the player the save.
    ASSERT_TRUE(other->run("BEGIN EXCLUSIVE").ok);
    rt::LogCapture log;
    EXPECT_FALSE(load());
    EXPECT_FALSE(log.contains("moved aside"));
    // The lock goes first, then the folder is searched for anything that was moved.
    other->run("ROLLBACK");
    for (auto& e : fs::directory_iterator(docs)) EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos);
}

TEST_F(DbFixture, AnUnknownColumnStopsTheLoadWithoutMovingTheFile) {
    ASSERT_TRUE(load());
    pump();
    restart();
    // The other direction from an old save: the file has a column the record has no field for.
    // Nothing is damaged, so the load stops with a log line and the file stays where it is.
    rawRun(workingPath(), "ALTER TABLE userData ADD COLUMN extra INTEGER");
    rt::LogCapture log;
    EXPECT_FALSE(load());
    EXPECT_TRUE(log.contains("获得玩家初始化数据失败"));
    EXPECT_FALSE(log.contains("moved aside"));
}

// A writer saving in a tight loop is killed at random moments; each time the file must open and hold the
// last value it reported, or the one it was writing.
TEST_F(DbFixture, KilledMidSaveTheFileHoldsTheLastOrTheNextValue) {
    // A fixed seed repeats the same waits on each run, though the point in a save at which the
    // kill lands still varies.
    std::mt19937 rng(12345);
    int64_t value = 0;
    for (int round = 0; round < 120; ++round) {
        if (round % 40 == 0) resetFolders();  // the first-run copy is killed too, now and then
        // The child reports each value here only after saveNow has returned, so whatever the
        // parent reads must already be in the file.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            rt::setLogEcho(false);
            // Gives the child a proxy of its own in place of the one inherited from the parent by
            // the fork.
            restart();
            // _exit ends the child without running the test framework's exit code, which belongs
            // to the parent. The codes tell what failed: 3 the load, 4 a save, 5 the report.
            if (!load()) _exit(3);
            for (int64_t v = value + 1;; ++v) {
                proxy->userVO()->coin = static_cast<int32_t>(v);
                if (!proxy->saveNow()) _exit(4);
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(5);
            }
        }
        // The parent has to close its own copy of the writing end. While that stays open, the read
        // loop below would wait forever after the child's death and not see the end of the pipe.
        close(fds[1]);
        // Waits between 1 and 60 ms, short enough to hit the start and first copy at times, long
        // enough to land in the saving loop at others.
        usleep(std::uniform_int_distribution<int>(1000, 60000)(rng));
        kill(pid, SIGKILL);
        int64_t v, last = -1;
        while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // The child loops until killed, so a normal exit is a failure, and its code is put in the
        // message.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with " << WEXITSTATUS(status);
        if (!fs::exists(workingPath())) continue;  // killed before the copy was in place
        std::string error;
        auto db = sql::Connection::open(workingPath().string(), error);
        ASSERT_TRUE(db) << error;
        auto r = db->run("select coin from userData");
        ASSERT_TRUE(r.ok) << r.message;
        const int64_t stored = r.rows.at(0).integer("coin");
        // Still -1 when the child died before its first report. There is no value to compare then;
        // that the file opened and could be read is the whole check.
        if (last >= 0) {
            // With 41 as the last report, 42 is also right: the child may have stored it and been
            // killed before reporting. Anything else means a lost or torn save. The next round
            // counts on from what was found.
            EXPECT_TRUE(stored == last || stored == last + 1) << "round " << round << ": " << stored << " after " << last;
            value = stored;
        }
    }
}

}  // namespace

// The cards and the player's row must be stored together or not at all; otherwise a failure
// between them could take the gift without giving it, or give it twice.
TEST_F(DbFixture, TheGiftBagIsOneTransactionWithThePlayerRow) {
    ASSERT_TRUE(load());
    auto u = proxy->userVO();
    auto num = [&] { return working("select num from userSkill where skillDisplayID=203").rows.at(0).integer("num"); };
    auto row = [&](const char* column) { return working(std::string("select ") + column + " from userData").rows.at(0).integer(column); };
    const int64_t cards = num();
    const int64_t money = row("money");
    // Set once for the whole test: these values stay in memory through the two refused attempts,
    // and the third stores them without setting them again.
    u->money = int32_t(money) + 2000;
    u->openSea = 5;
    u->getGiftBagNum = 1;
    // Either half refused: neither reaches the file, nor the cards memory.
    for (const char* table : {"userSkill", "userData"}) {
        SCOPED_TRACE(table);
        // The trigger makes SQLite refuse updates on one table. The first pass blocks the cards
        // and the second the player's row, so whichever is written first, one pass needs it to be
        // rolled back.
        working(std::string("CREATE TRIGGER refuse BEFORE UPDATE ON ") + table + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        rt::LogCapture log;
        EXPECT_FALSE(proxy->storeGiftBag(100));
        EXPECT_TRUE(log.contains("领取大礼包失败"));
        EXPECT_EQ(num(), cards);
        EXPECT_EQ(row("money"), money);
        EXPECT_EQ(row("getGiftBagNum"), 0);
        // The counts in memory may rise only after the file has taken the change, or the player
        // would see cards that are gone at the next start.
        for (auto& s : u->skillList) EXPECT_EQ(s->num, cards) << s->displayID;
        // Must go before the next pass: the name would clash, and the first table would still
        // refuse its updates.
        working("DROP TRIGGER refuse");
    }
    EXPECT_TRUE(proxy->storeGiftBag(100));
    EXPECT_EQ(num(), cards + 100);
    EXPECT_EQ(row("money"), money + 2000);
    EXPECT_EQ(row("openSea"), 5);
    EXPECT_EQ(row("getGiftBagNum"), 1);
    for (auto& s : u->skillList) EXPECT_EQ(s->num, cards + 100) << s->displayID;
}

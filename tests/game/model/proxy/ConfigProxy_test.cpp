/*
 * Checks how a ConfigProxy turns config rows into game records, and how sheets of text cells
 * become those rows. The fixture tests put rows straight into the proxy's dictionaries and call
 * its build functions, so no sheet is parsed there; the table tests feed small hand-made sheets to
 * fillTables instead. Clock, FrameManager and log echo are shared by the whole process, so a test
 * that changes them has to put them back before the next one runs.
 */
#include "model/proxy/ConfigProxy.h"

#include <gtest/gtest.h>

#include <set>

#include "core/manager/FrameManager.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "tool/teskal/core/ExcelSheet.h"

namespace {

// Level and speed are derived from the id so that rows differ from one another: fish 5 gets level
// 1 + 5 % 3 = 3 and speed 45, the numbers MonsterCopiesItsRow expects. Changing a formula here
// breaks that test.
std::shared_ptr<ConfigMonsterVO> fish(int32_t id, int32_t passID, int32_t num, int32_t isGroup = 0) {
    auto m = std::make_shared<ConfigMonsterVO>();
    m->displayID = id;
    m->passID = passID;
    m->monsterNum = num;
    m->isGroup = isGroup;
    m->file = "monster/fish" + std::to_string(id) + ".kpa";
    m->level = 1 + id % 3;
    m->speed = 40 + id;
    m->score = id;
    m->monsterView = 150;
    m->randomX = 100;
    m->randomY = 50;
    return m;
}

// b1 to b3 are the buff's durations at levels 1 to 3; -1 in one of them means a buff that lasts
// until it is removed.
std::shared_ptr<ConfigSkillVO> skill(int32_t id, int32_t hasBuff, int32_t b1, int32_t b2, int32_t b3) {
    auto s = std::make_shared<ConfigSkillVO>();
    s->displayID = id;
    s->skillName = "加速";
    s->skillType = 2;
    s->hasBuff = hasBuff;
    s->buff1 = b1;
    s->buff2 = b2;
    s->buff3 = b3;
    // Set to 1 on purpose: the builder must leave this field out, and the 0 expected in the buff
    // test would prove nothing if the row held 0 too.
    s->buffOnly = 1;
    return s;
}

// Each test gets its own proxy, whose tables are empty but for level 7, so rows added by one test
// can't leak into another.
struct Builders : testing::Test {
    std::shared_ptr<ConfigProxy> proxy = std::make_shared<ConfigProxy>();
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();

    void SetUp() override {
        rt::setClock(clock);
        FrameManager::resetForTests();
        rt::setLogEcho(false);
        auto level = std::make_shared<ConfigPassVO>();
        level->itemID = 7;
        // Has to be nonzero: with an interval of 0 buildPassVO ignores the shoal row, as the shoal
        // test shows.
        level->makeGroupMonsterTime = 300;
        proxy->passConfigDic[7] = level;
    }
    void TearDown() override {
        FrameManager::resetForTests();
        rt::setClock(nullptr);
        rt::setLogEcho(true);
    }
    // The row's own displayID is the key, so a second fish with the same id would replace the
    // first and not stand beside it.
    void addFish(std::shared_ptr<ConfigMonsterVO> m) { proxy->monsterConfigDic[m->displayID] = std::move(m); }
};

TEST_F(Builders, PassKeepsItsKindsInIdOrderAndOneRecordPerFish) {
    // The ids go in as 7, 3, 5, 4, so the order 3, 5, 7 found below can't be the order of
    // insertion.
    addFish(fish(7, 7, 2));
    addFish(fish(3, 7, 3));
    addFish(fish(5, 7, 0));  // listed, but no fish
    addFish(fish(4, 8, 6));  // another level's
    auto pass = proxy->buildPassVO(7);
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->itemID, 7);
    EXPECT_EQ(pass->config, proxy->passConfigDic[7]);
    std::vector<int32_t> kinds;
    for (const auto& k : pass->monsterConfigVoArray) kinds.push_back(k->displayID);
    EXPECT_EQ(kinds, (std::vector<int32_t>{3, 5, 7}));

    // Fish 3 gives three records, fish 5 none and fish 7 two: 3 + 0 + 2 = 5. Fish 4 belongs to
    // level 8 and adds nothing.
    ASSERT_EQ(pass->allMonsterVoArray.size(), 5u);
    // A set drops duplicates, so five entries from five records mean that no two fish share an
    // itemID.
    std::set<double> instances;
    std::vector<int32_t> order;
    for (const auto& f : pass->allMonsterVoArray) {
        instances.insert(f->itemID);
        order.push_back(f->displayID);
    }
    EXPECT_EQ(instances.size(), 5u);
    EXPECT_EQ(order, (std::vector<int32_t>{3, 3, 3, 7, 7}));  // a kind's fish stand together
    // With no isGroup row in the level, both shoal fields hold -1.
    EXPECT_EQ(pass->groupMonsterID, -1);
    EXPECT_EQ(pass->groupMonsterNum, -1);
}

TEST_F(Builders, ShoalRowSetsTheWavesUnlessItsIntervalIsZero) {
    addFish(fish(3, 7, 4));
    // The last argument marks this row as the shoal. It still counts as an ordinary kind, which is
    // why the level holds 4 + 6 = 10 records.
    addFish(fish(9, 7, 6, 1));
    auto pass = proxy->buildPassVO(7);
    EXPECT_EQ(pass->groupMonsterID, 9);
    EXPECT_EQ(pass->groupMonsterNum, 6);
    EXPECT_EQ(pass->allMonsterVoArray.size(), 10u);  // the shoal's own records too

    // No frame count is a multiple of 0: no waves rather than a division by zero.
    proxy->passConfigDic[7]->makeGroupMonsterTime = 0;
    // The interval is read while the record is built, so the level has to be built again for the
    // change to show.
    pass = proxy->buildPassVO(7);
    EXPECT_EQ(pass->groupMonsterID, -1);
    EXPECT_EQ(pass->groupMonsterNum, -1);
}

TEST_F(Builders, MonsterCopiesItsRow) {
    addFish(fish(5, 7, 1, 1));
    auto a = proxy->buildMonsterVO(5);
    auto b = proxy->buildMonsterVO(5);
    ASSERT_TRUE(a && b);
    // Only the difference between the two ids is checked, so the test doesn't depend on how many
    // records were built before it.
    EXPECT_EQ(b->itemID, a->itemID + 1);
    EXPECT_EQ(a->displayID, 5);
    EXPECT_EQ(a->file, "monster/fish5.kpa");
    EXPECT_EQ(a->passID, 7);
    EXPECT_EQ(a->level, 3);
    EXPECT_EQ(a->speed, 45);
    EXPECT_EQ(a->score, 5);
    EXPECT_EQ(a->monsterView, 150);
    EXPECT_EQ(a->randomX, 100);
    EXPECT_EQ(a->randomY, 50);
    EXPECT_EQ(a->isGroup, 1);
    // The row holds none of these three values; the builder sets them for a common fish.
    EXPECT_EQ(a->type, MonsterVO::TYPE_COMMON);
    EXPECT_EQ(a->moveType, MonsterVO::WANDER);
    EXPECT_EQ(a->faceDirection, 1);
}

TEST_F(Builders, BossIsOfTypeBossAtLevelFourInItsOwnLevel) {
    auto row = std::make_shared<ConfigBossVO>();
    row->displayID = 2;
    row->file = "monster/bossSnapper.kpa";
    row->name = "胖头大王";
    row->startTalk = "a";
    row->endTalk = "b";
    row->nextTalk = "c";
    row->skillID = 304;
    row->skillCD = 9000;
    // A value other than 0, so that the last check can tell a field left out from one copied.
    row->buffID = 77;
    row->buffCD = 4000;
    row->skillBolTime = 2500;
    row->speed = 60;
    row->monsterView = 200;
    row->attackView = 400;
    row->makeCoinNum = 5;
    // The largest unsigned 32-bit number. It would not survive a detour through a signed 32-bit
    // field, and it is also what a cell of -1 becomes in the sheet test below.
    row->coinCatchNum = 4294967295u;
    row->coinCatchRate = 0.3;
    row->moneyCatchNum = 200;
    row->moneyCatchRate = 0.8;
    proxy->bossConfigDic[2] = row;
    auto boss = proxy->buildBossVO(2);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->type, MonsterVO::TYPE_BOSS);
    EXPECT_EQ(boss->level, 4);
    // The row names no level: a boss takes its own displayID, here 2, as its passID.
    EXPECT_EQ(boss->passID, 2);
    EXPECT_EQ(boss->name, "胖头大王");
    EXPECT_EQ(boss->file, row->file);
    EXPECT_EQ(boss->startTalk, "a");
    EXPECT_EQ(boss->endTalk, "b");
    EXPECT_EQ(boss->nextTalk, "c");
    EXPECT_EQ(boss->skillID, 304);
    EXPECT_EQ(boss->skillCD, 9000);
    EXPECT_EQ(boss->buffCD, 4000);
    EXPECT_EQ(boss->skillBolTime, 2500);
    EXPECT_EQ(boss->speed, 60);
    EXPECT_EQ(boss->monsterView, 200);
    EXPECT_EQ(boss->attackView, 400);
    EXPECT_EQ(boss->coinCatchNum, 4294967295u);
    EXPECT_DOUBLE_EQ(boss->coinCatchRate, 0.3);
    EXPECT_EQ(boss->moneyCatchNum, 200u);
    EXPECT_DOUBLE_EQ(boss->moneyCatchRate, 0.8);
    EXPECT_EQ(boss->buffID, 0);  // not copied
}

TEST_F(Builders, BuffOfLevelTakesThatLevelsDurationAndStartsNow) {
    proxy->skillConfigDic[101] = skill(101, 1, 4000, -1, 8000);
    proxy->skillConfigDic[102] = skill(102, 0, -1, -1, -1);
    // The game clock has to be running before the manual clock moves; the 1234 ms that follow are
    // then the start time the buff must carry.
    FrameManager::start();
    clock->advance(1234);

    auto buff = proxy->buildBuffOfLevel(101, 1);
    ASSERT_TRUE(buff);
    EXPECT_EQ(buff->displayID, 101);
    EXPECT_EQ(buff->buffName, "加速");
    EXPECT_EQ(buff->buffType, 2);  // the row's skillType, until the caster sets its own
    EXPECT_EQ(buff->buffLevel, 1);
    // Level 1 reads buff1, level 2 buff2 and level 3 buff3, here 4000, -1 and 8000. The time left
    // starts equal to the full duration.
    EXPECT_EQ(buff->buffCdTime, 4000);
    EXPECT_EQ(buff->buffLeftTime, 4000);
    EXPECT_EQ(buff->initTime, 1234u);  // the game clock
    EXPECT_FALSE(buff->hasIcon);
    EXPECT_EQ(buff->buffOnly, 0);  // the caster decides

    auto lasting = proxy->buildBuffOfLevel(101, 2);
    EXPECT_EQ(lasting->buffCdTime, -1);  // until removed
    EXPECT_EQ(lasting->buffLeftTime, -1);
    EXPECT_EQ(proxy->buildBuffOfLevel(101, 3)->buffCdTime, 8000);

    EXPECT_EQ(proxy->buildBuffOfLevel(102, 1), nullptr);  // a magic without a buff
    // The capture starts only here, so the two lines counted below belong to the levels 0 and 4,
    // which lie outside the three columns.
    rt::LogCapture log;
    EXPECT_EQ(proxy->buildBuffOfLevel(101, 0), nullptr);  // no column buff0
    EXPECT_EQ(proxy->buildBuffOfLevel(101, 4), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Builders, BuffOfTimeLastsTheGivenTimeAndIsStartedByWhoeverAddsIt) {
    proxy->skillConfigDic[304] = skill(304, 1, 3000, 4000, 5000);
    proxy->skillConfigDic[201] = skill(201, 0, -1, -1, -1);
    clock->advance(5000);
    // 6500 differs from all three durations in the row (3000, 4000, 5000), so the result shows
    // that the argument is used and no column. No level is chosen either, hence buffLevel 0.
    auto curse = proxy->buildBuffOfTime(304, 6500);
    ASSERT_TRUE(curse);
    EXPECT_EQ(curse->displayID, 304);
    EXPECT_EQ(curse->buffCdTime, 6500);
    EXPECT_EQ(curse->buffLeftTime, 6500);
    EXPECT_EQ(curse->buffLevel, 0);
    EXPECT_EQ(curse->initTime, 0u);
    EXPECT_EQ(proxy->buildBuffOfTime(201, 6500), nullptr);
}

TEST_F(Builders, RoleFilesTakeTheMonsterFolderOnce) {
    ConfigDic<ConfigMonsterVO> first;
    first[1] = fish(1, 0, 1);
    first[1]->file = "fishClown.kpa";
    first[2] = fish(2, 0, 1);
    // The file is an optional: this is a cell that was absent, and the prefix must not turn it
    // into a bare folder name.
    first[2]->file.reset();
    ConfigProxy::prefixRoleFiles(first);
    EXPECT_EQ(first[1]->file, "monster/fishClown.kpa");
    EXPECT_FALSE(first[2]->file);  // a missing cell stays missing

    // A sheet mapped again makes new rows; the rows of the first mapping are not touched again.
    ConfigDic<ConfigMonsterVO> second;
    // Copies the row itself and not just the pointer. With a shared row, the new file name and its
    // prefix would show up in the first table as well.
    second[1] = std::make_shared<ConfigMonsterVO>(*first[1]);
    second[1]->file = "fishGoby.kpa";
    ConfigProxy::prefixRoleFiles(second);
    EXPECT_EQ(second[1]->file, "monster/fishGoby.kpa");
    EXPECT_EQ(first[1]->file, "monster/fishClown.kpa");

    ConfigDic<ConfigBossVO> bosses;
    bosses[2] = std::make_shared<ConfigBossVO>();
    bosses[2]->file = "bossSnapper.kpa";
    ConfigProxy::prefixRoleFiles(bosses);
    EXPECT_EQ(bosses[2]->file, "monster/bossSnapper.kpa");
}

// As after a workbook update under an old save: an id without its row is logged and gives none.
TEST_F(Builders, MissingRowsGiveNoneAndAreLogged) {
    rt::LogCapture log;
    EXPECT_EQ(proxy->buildPassVO(61), nullptr);
    EXPECT_EQ(proxy->buildMonsterVO(4242), nullptr);
    EXPECT_EQ(proxy->buildBossVO(8), nullptr);
    EXPECT_EQ(proxy->buildBuffOfLevel(999, 1), nullptr);
    EXPECT_EQ(proxy->buildBuffOfTime(999, 1000), nullptr);
    EXPECT_EQ(proxy->skillConfig(1), nullptr);
    EXPECT_EQ(proxy->passDropAIConfig(7), nullptr);
    EXPECT_EQ(proxy->passBossAIConfig(7), nullptr);
    // One line for each of the eight lookups above. The null entry is tried after this count, so
    // it isn't part of it.
    EXPECT_EQ(log.lines().size(), 8u);
    EXPECT_TRUE(log.contains("pass"));
    EXPECT_TRUE(log.contains("61"));

    // A null entry in a table is no row either.
    proxy->monsterConfigDic[5] = nullptr;
    EXPECT_EQ(proxy->monsterConfig(5), nullptr);
}

// Builds a sheet from plain texts. The first row holds the column names and the rows after it the
// data; each text goes into the cell's fourth field.
ExcelSheet sheet(const std::string& name, std::vector<std::vector<std::string>> rows) {
    ExcelSheet s;
    s.name = name;
    for (auto& cells : rows) {
        RowVO row;
        for (auto& v : cells) row.c.push_back(CellVO{"", "", "", v});
        s.worksheet.push_back(std::move(row));
    }
    return s;
}

// The sheets are picked to cover several rules at once: "notes" matches no table and is passed
// over, the second monster sheet has its columns in another order, so cells must be matched by
// column name, and a table without a sheet stays empty.
TEST(ConfigTables, SheetsFillTheirTablesByName) {
    rt::setLogEcho(false);
    auto proxy = std::make_shared<ConfigProxy>();
    ExcelSheets sheets = {
        sheet("globalConfig", {{"girlFileURL", "boyFileURL", "userSpeed"}, {"girl.kpa", "boy.kpa", "12.9"}, {"x", "y", "1"}}),
        sheet("notes", {{"anything"}, {"at all"}}),
        sheet("monster", {{"displayID", "file", "passID"}, {"1000", "fishClown.kpa", "0"}}),
        sheet("monster", {{"file", "displayID", "passID"}, {"fishGoby.kpa", "1010", "1"}}),
        sheet("boss", {{"displayID", "file", "coinCatchNum"}, {"2", "bossSnapper.kpa", "-1"}}),
        sheet("pass", {{"itemID", "explainPic"}, {"0", "-1"}, {"1", "pass1.jpg"}}),
        sheet("skill", {{"displayID", "attack1"}, {"201", "0.6"}}),
    };
    rt::LogCapture log;
    ASSERT_TRUE(proxy->fillTables(sheets));
    EXPECT_TRUE(log.contains("正在解析的EXCEL表单ID和名字："));
    ASSERT_TRUE(proxy->globalConfigVO);
    EXPECT_EQ(proxy->globalConfigVO->girlFileURL, "girl.kpa");  // role files are not in the monster folder
    // 12.9 is cut to 12, not rounded to 13. The 1 in the third row must not replace it.
    EXPECT_EQ(proxy->globalConfigVO->userSpeed, 12);           // its second row only
    // The later monster sheet wins, its rows prefixed once.
    ASSERT_EQ(proxy->monsterConfigDic.size(), 1u);
    // Fish 1000 of the first monster sheet is gone: the later sheet replaces the whole table and
    // isn't merged into it.
    EXPECT_EQ(proxy->monsterConfigDic.at(1010)->file, "monster/fishGoby.kpa");
    EXPECT_EQ(proxy->bossConfigDic.at(2)->file, "monster/bossSnapper.kpa");
    EXPECT_EQ(proxy->bossConfigDic.at(2)->coinCatchNum, 4294967295u);
    EXPECT_EQ(proxy->passConfigDic.at(1)->explainPic, "pass1.jpg");
    EXPECT_DOUBLE_EQ(proxy->skillConfigDic.at(201)->attack1, 0.6);
    EXPECT_TRUE(proxy->storeConfigDic.empty());
    rt::setLogEcho(true);
}

// Two ways to fail: a column the record has no field for, which the log must name, and a
// globalConfig sheet that stops after its column names.
TEST(ConfigTables, ASheetThatDoesNotFitItsRecordStopsTheFilling) {
    rt::setLogEcho(false);
    auto proxy = std::make_shared<ConfigProxy>();
    rt::LogCapture log;
    EXPECT_FALSE(proxy->fillTables({sheet("pass", {{"itemID", "colour"}, {"0", "red"}})}));
    EXPECT_TRUE(log.contains("colour"));
    EXPECT_FALSE(proxy->fillTables({sheet("globalConfig", {{"userSpeed"}})}));  // no second row
    rt::setLogEcho(true);
}

// Pins the prices and the mode that the static controlMode starts with, so that a change to either
// is noticed here.
TEST(ConfigProxyConstants, PricesAndControlMode) {
    EXPECT_EQ(ConfigProxy::RELIVE_MONEY, 50);
    EXPECT_EQ(ConfigProxy::GET_TIME_MONEY, 100);
    EXPECT_EQ(ConfigProxy::controlMode, ConfigProxy::CONTROL_MODE0);
    EXPECT_EQ(ConfigProxy::CONTROL_MODE3, 3);
}

}  // namespace

// The rules the game's code takes for granted about its workbook, checked over the tables the game
// reads. A broken rule here is a level that crashes, hangs or cannot be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/proxy/ConfigProxy.h"
#include "tool/teskal/core/ExcelParser.h"

namespace {

// ASSERT needs a void function, so an unopened file is only recorded as a failure, and the caller
// goes on with an empty vector.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Parsed on the first call and shared by the tests from then on. A failed read is not reported
// here; tables() checks it.
const ExcelReadResult& workbook() {
    static const ExcelReadResult result =
        ExcelParser::read(readFile(std::string(KP_BINARY_DIR) + "/app/data/kelpavor.xlsx"));
    return result;
}

// The tables as start-up fills them from the generated workbook.
ConfigProxy& tables() {
    // Filled once, by whichever test asks first, so a failure in here is reported under that test
    // alone. Callers get a changeable reference to this one object: a row altered in one test
    // stays altered for those after it.
    static const std::shared_ptr<ConfigProxy> proxy = [] {
        auto p = std::make_shared<ConfigProxy>();
        EXPECT_TRUE(workbook().ok) << workbook().error;
        EXPECT_TRUE(p->fillTables(workbook().sheets));
        return p;
    }();
    return *proxy;
}

// Splits at tabs with no quoting: a, tab, tab, b gives three cells, the middle one empty. What
// follows the last tab is a cell even when empty, so an empty last column is kept.
std::vector<std::vector<std::string>> sourceTable(const std::string& sheet) {
    std::ifstream in(std::string(KP_SOURCE_DIR) + "/data/" + sheet + ".tsv");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// True for 2, 5, 8 and so on. A remainder takes the sign of the dividend in C++, so a negative id
// can't give 2 and is no boss level.
bool isBossLevel(int32_t id) { return id % 3 == 2; }

// The level's kinds in displayID order, as the level record holds them.
std::vector<std::shared_ptr<ConfigMonsterVO>> kindsOf(int32_t passID) {
    // The order matters to callers, which read kinds[0] to kinds[2] by position. Rows with passID
    // -1 match no level id and stay out.
    std::vector<std::shared_ptr<ConfigMonsterVO>> kinds;
    for (const auto& [id, m] : tables().monsterConfigDic)
        if (m->passID == passID) kinds.push_back(m);
    return kinds;
}

// "101/102" gives 101 and 102, and an unset list gives none. "-1" comes back as the number -1, so
// the caller has to tell that case apart; a part that is no number makes std::stoi throw.
std::vector<int32_t> skillList(const ConfigPassDropAIVO& drop) {
    std::vector<int32_t> ids;
    std::stringstream ss(drop.allSkillID.value_or(""));
    std::string part;
    while (std::getline(ss, part, '/')) ids.push_back(std::stoi(part));
    return ids;
}

constexpr int32_t LEVELS = 60;
// Used both ways below: a level may list nothing outside this set, and each id in it has to be
// listed by some level.
const std::set<int32_t> PLAYER_MAGIC = {101, 102, 103, 104, 105, 106, 201, 202, 203};

}  // namespace

// The generator's output, read by the game's reader, is its source tables cell for cell, in sheet order,
// with a cell in every column (cells match fields by position).
TEST(Workbook, ReadsBackAsItsTables) {
    const std::vector<std::string> order = {"globalConfig", "skill",      "monster",    "boss",
                                            "pass",         "passDropAI", "passBossAI", "store"};
    ExcelReadNotes notes;
    // Read afresh because workbook() keeps no notes.
    auto again = ExcelParser::read(readFile(std::string(KP_BINARY_DIR) + "/app/data/kelpavor.xlsx"), &notes);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_TRUE(notes.richText.empty());
    // The counts are asserted, here and in the loops, because the lines after them index both
    // sides by the source's size.
    ASSERT_EQ(again.sheets.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const auto& sheet = again.sheets[i];
        SCOPED_TRACE(sheet.name);
        EXPECT_EQ(sheet.name, order[i]);
        EXPECT_EQ(sheet.id, int32_t(i + 1));
        auto source = sourceTable(order[i]);
        ASSERT_EQ(sheet.worksheet.size(), source.size());
        for (size_t r = 0; r < source.size(); ++r) {
            ASSERT_EQ(sheet.worksheet[r].c.size(), source[r].size()) << "row " << r + 1;
            for (size_t c = 0; c < source[r].size(); ++c) EXPECT_EQ(sheet.worksheet[r].c[c].v, source[r][c]);
        }
    }
}

// What people run on a workbook they edited in a spreadsheet program.
TEST(Workbook, PassesTheStrictChecker) {
    // Only the exit status counts: the dump is thrown away, while what the tool writes to stderr
    // still shows in the test's output.
    std::string cmd = std::string(KP_BINARY_DIR) + "/tools/xlsxdump --strict " + KP_BINARY_DIR +
                      "/app/data/kelpavor.xlsx > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(Workbook, EveryLevelHasItsRowsAndBossLevelsAreEveryThird) {
    auto& t = tables();
    // Together with the lookups below this fixes the ids too: 60 rows with each of 0 to 59 among
    // them leave no room for a stray one.
    ASSERT_EQ(t.passConfigDic.size(), size_t(LEVELS));
    for (int32_t id = 0; id < LEVELS; ++id) {
        SCOPED_TRACE(id);
        auto pass = t.passConfig(id);
        ASSERT_TRUE(pass);
        EXPECT_TRUE(t.passDropAIConfig(id));
        EXPECT_EQ(pass->type, isBossLevel(id) ? 1 : 0);
        // Twelve levels to a page, in whole-number division: 0 to 11 give 1, 12 to 23 give 2, 48
        // to 59 give 5.
        EXPECT_EQ(pass->sea, id / 12 + 1);  // the music of a level matches the sea page it starts from
        if (isBossLevel(id)) {
            EXPECT_TRUE(t.bossConfig(id));
            EXPECT_TRUE(t.passBossAIConfig(id));
        }
    }
    // The other direction: no boss row under an ordinary level. Negative ids already fail
    // isBossLevel, so only the upper end is compared.
    for (const auto& [id, boss] : t.bossConfigDic) EXPECT_TRUE(isBossLevel(id) && id < LEVELS) << id;
}

TEST(Workbook, FishKindsServeTheBodyLevelsAndTheBossFight) {
    for (int32_t id = 0; id < LEVELS; ++id) {
        SCOPED_TRACE(id);
        auto kinds = kindsOf(id);
        if (isBossLevel(id)) {
            ASSERT_FALSE(kinds.empty());
            // Its score is the damage of a hit and of a dart of the boss-level magic.
            EXPECT_EQ(kinds[0]->level, 1);
            EXPECT_EQ(kinds[0]->isGroup, 0);
            EXPECT_GE(kinds[0]->score, 1);
            EXPECT_GT(kinds[0]->monsterNum, 0);
            continue;
        }
        // The first three kinds in displayID order must be single fish of level 1, 2 and 3 in
        // turn, so renumbering rows can break this although the fish stay the same. Kinds after
        // the third are free here.
        ASSERT_GE(kinds.size(), 3u);
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(kinds[k]->level, k + 1);
            EXPECT_EQ(kinds[k]->isGroup, 0);
            EXPECT_GT(kinds[k]->monsterNum, 0);
        }
    }
}

TEST(Workbook, ScoresTimesAndHitPointsAreInOrder) {
    auto& t = tables();
    for (int32_t id = 0; id < LEVELS; ++id) {
        SCOPED_TRACE(id);
        auto pass = t.passConfig(id);
        ASSERT_TRUE(pass);
        // With the two lines below: 0 < passTime3 < passTime2 < maxTime, and no two may be equal.
        EXPECT_LT(pass->passTime3, pass->passTime2);
        EXPECT_LT(pass->passTime2, pass->maxTime);
        EXPECT_GT(pass->passTime3, 0);
        if (isBossLevel(id)) {
            // From 0 to bossHP - 1, which also forces bossHP to be at least 1.
            EXPECT_GE(pass->bossDropCoinHP, 0);
            EXPECT_LT(pass->bossDropCoinHP, pass->bossHP);
            continue;
        }
        EXPECT_LT(pass->score1, pass->score2);
        EXPECT_LT(pass->score2, pass->totalScore);
        // A bite from below score1 to score2 or more would leave the player at body level 1 all level.
        for (const auto& kind : kindsOf(id)) {
            // With score1 100 and score2 300 a bite may give at most 200: from 99 it leads to 299,
            // while 201 would lead to 300 and skip the range between.
            if (kind->level <= 2) {
                EXPECT_LE(kind->score, pass->score2 - pass->score1) << kind->displayID;
            }
        }
    }
}

TEST(Workbook, ShoalsAndBigFishHaveTheirTimings) {
    auto& t = tables();
    for (int32_t id = 0; id < LEVELS; ++id) {
        SCOPED_TRACE(id);
        auto kinds = kindsOf(id);
        auto pass = t.passConfig(id);
        ASSERT_TRUE(pass);
        int shoals = std::count_if(kinds.begin(), kinds.end(), [](const auto& k) { return k->isGroup == 1; });
        bool big = std::any_of(kinds.begin(), kinds.end(), [](const auto& k) { return k->level > 3; });
        EXPECT_LE(shoals, 1);
        // The time is checked only where a shoal uses it; the big fish's level below is treated
        // the same way.
        if (shoals) {
            EXPECT_GE(pass->makeGroupMonsterTime, 1);
        }
        if (big) {
            EXPECT_TRUE(pass->makeBigMonsterLevel >= 1 && pass->makeBigMonsterLevel <= 3);
        }
    }
}

TEST(Workbook, TheLevelEventsOwnFishBelongToNoLevel) {
    auto& t = tables();
    for (int32_t id : {10000, 10001, 10002, 10003}) {
        auto row = t.monsterConfig(id);
        ASSERT_TRUE(row) << id;
        EXPECT_EQ(row->passID, -1) << id;
    }
    EXPECT_GE(t.monsterConfig(10000)->level, 1);  // its drawing scale
    EXPECT_GE(t.monsterConfig(10001)->level, 2);  // else it never bites
    EXPECT_EQ(t.monsterConfig(10002)->level, 4);
    // A passID is either -1, for no level, or the key of an existing row in the pass table.
    for (const auto& [id, m] : t.monsterConfigDic) {
        if (m->passID != -1) {
                EXPECT_TRUE(t.passConfigDic.count(m->passID)) << id;
            }
    }
}

TEST(Workbook, BossesCastCursesAndCallWhatExists) {
    auto& t = tables();
    for (const auto& [id, boss] : t.bossConfigDic) {
        SCOPED_TRACE(id);
        // Checked in one direction: a boss without a skill has no attackView, but one with a skill
        // is not asked for it here.
        if (boss->skillID == -1) {
            EXPECT_EQ(boss->attackView, -1);  // no ball to throw
        } else {
            EXPECT_TRUE(boss->skillID >= 301 && boss->skillID <= 306);
            auto curse = t.skillConfig(boss->skillID);
            ASSERT_TRUE(curse);
            EXPECT_EQ(curse->hasBuff, 1);  // the curse is that buff
        }
        EXPECT_GT(boss->buffCD, 0);
        EXPECT_GT(boss->skillCD, 0);
        EXPECT_TRUE(boss->file && boss->name && boss->startTalk && boss->endTalk && boss->nextTalk);
    }
    // The longest call warning runs 67 display frames, after a half-second move to the call spot.
    constexpr int32_t LONGEST_WARNING_MS = 67 * 1000 / 30 + 500;
    for (const auto& [id, calls] : t.passBossAIConfigDic) {
        SCOPED_TRACE(id);
        // 67 * 1000 / 30 is 2233 in whole numbers, plus 500 is 2733, so a call time must be at
        // least 5466 ms unless it is -1.
        EXPECT_TRUE(calls->callTime == -1 || calls->callTime >= 2 * LONGEST_WARNING_MS);
        // monsterID is looked up only when the row calls a fish, which may be the level's own or
        // one of no level, but not another level's.
        if (calls->callMonster == 1) {
            auto called = t.monsterConfig(calls->monsterID);
            ASSERT_TRUE(called);
            EXPECT_TRUE(called->passID == id || called->passID == -1);
        }
    }
}

TEST(Workbook, MagicListsFitTheBarAndTeachInOrder) {
    auto& t = tables();
    for (int32_t id : {101, 103, 104, 105, 202, 203, 301}) {
        auto row = t.skillConfig(id);
        ASSERT_TRUE(row) << id;
        EXPECT_EQ(row->hasBuff, 1) << id;
    }
    for (int32_t id = 0; id < LEVELS; ++id) {
        SCOPED_TRACE(id);
        auto drop = t.passDropAIConfig(id);
        ASSERT_TRUE(drop);
        if (drop->allSkillID == "-1") {
            EXPECT_EQ(drop->hasSkill, 0);
            continue;
        }
        auto ids = skillList(*drop);
        std::set<int32_t> bar(ids.begin(), ids.end());
        for (int32_t skill : ids) {
            EXPECT_TRUE(PLAYER_MAGIC.count(skill)) << skill;
            EXPECT_TRUE(t.skillConfig(skill)) << skill;  // the briefing names each from its row
            if (skill == 106) {
                EXPECT_TRUE(isBossLevel(id));  // refused elsewhere
            }
        }
        // Both have a slot whether listed or not, and the set counts a listed one once.
        // "102/103/104" makes five and fits; one more would make six.
        bar.insert({101, 201});
        EXPECT_LE(bar.size(), 5u);  // the bar's five slots
    }
    // 0 stands for a missing row or an empty list. It is no magic's id, so the comparisons below
    // fail instead of reading past the end.
    auto first = [&](int32_t level) {
        auto drop = t.passDropAIConfig(level);
        if (!drop) return 0;
        EXPECT_EQ(drop->hasSkill, 1);
        auto ids = skillList(*drop);
        return ids.empty() ? 0 : ids.front();
    };
    EXPECT_EQ(first(1), 101);
    EXPECT_EQ(first(3), 102);
    EXPECT_NE(first(4), 0);  // its gift promises many magic cards
    // A magic the player can learn is offered somewhere.
    std::set<int32_t> offered;
    for (const auto& [id, drop] : t.passDropAIConfigDic)
        if (drop->allSkillID != "-1")
            for (int32_t s : skillList(*drop)) offered.insert(s);
    // Equality asks for both: none of the nine missing from the lists, and nothing else in them.
    EXPECT_EQ(offered, PLAYER_MAGIC);
}

TEST(Workbook, MagicValuesShowAsTheMagicPageWritesThem) {
    auto& t = tables();
    ASSERT_TRUE(t.skillConfig(201));
    EXPECT_EQ(t.skillConfig(201)->attack3, 1);  // its failure tip promises 100 % at the top level
    for (int32_t id : {102, 104, 105, 106}) {
        auto row = t.skillConfig(id);
        ASSERT_TRUE(row) << id;
        // An unset number is NaN, which is not greater than 1 and so fails as well.
        for (double a : {row->attack1, row->attack2, row->attack3}) EXPECT_GT(a, 1) << id;  // up to 1 reads as %
    }
    for (const auto& [id, row] : t.skillConfigDic) {
        SCOPED_TRACE(id);
        const std::string price = row->price.value_or("");
        // A price is two whole numbers round a slash, such as "500/3". A second slash would land
        // in b, where whole() rejects it.
        size_t slash = price.find('/');
        ASSERT_NE(slash, std::string::npos);
        std::string a = price.substr(0, slash), b = price.substr(slash + 1);
        auto whole = [](const std::string& s) {
            // all_of is true for an empty string, hence the separate test. Signs, spaces and
            // decimal points are rejected too.
            return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        EXPECT_TRUE(whole(a) && whole(b));
        // std::stoi throws on text that is no number, so it runs only after the check.
        if (whole(b)) {
            EXPECT_GE(std::stoi(b), 1);
        }
        for (double rate : {row->upRate1, row->upRate2}) {
            EXPECT_TRUE(rate >= 0 && rate <= 1);
        }
        EXPECT_TRUE(row->skillName && row->skillExplain);
    }
}

TEST(Workbook, EverySpeedEndsItsMove) {
    auto& t = tables();
    for (const auto& [id, m] : t.monsterConfigDic) EXPECT_GE(m->speed, 1) << id;
    for (const auto& [id, b] : t.bossConfigDic) EXPECT_GE(b->speed, 1) << id;
    // The base speed alone has to reach 1, while the float speed may be 0.
    for (const auto& [id, d] : t.passDropAIConfigDic) {
        SCOPED_TRACE(id);
        for (int32_t v : {d->bombBaseSpeed, d->hpBaseSpeed, d->clockBaseSpeed, d->skillBaseSpeed, d->jellyfishBaseSpeed})
            EXPECT_GE(v, 1);
        for (int32_t v : {d->bombFloatSpeed, d->hpFloatSpeed, d->clockFloatSpeed, d->skillFloatSpeed, d->jellyfishFloatSpeed})
            EXPECT_GE(v, 0);
    }
    for (const auto& [id, c] : t.passBossAIConfigDic) {
        SCOPED_TRACE(id);
        for (int32_t v : {c->bombBaseSpeed, c->boneSpeed, c->jellyfishBaseSpeed, c->doradoBaseSpeed, c->kingFishSpeed})
            EXPECT_GE(v, 1);
        for (int32_t v : {c->bombFloatSpeed, c->jellyfishFloatSpeed, c->doradoFloatSpeed}) {
            EXPECT_GE(v, 0);
        }
    }
}

TEST(Workbook, FileNamesHoldOneDotBeforeTheExtension) {
    // The boss head picture is named by cutting the role file at its first dot.
    auto check = [](const Text& path) {
        // ASSERT leaves only the lambda, so an unset path is reported and the rows after it are
        // still checked.
        ASSERT_TRUE(path);
        std::string p = *path;
        size_t slash = p.find_last_of('/');
        std::string folders = slash == std::string::npos ? "" : p.substr(0, slash);
        std::string name = p.substr(slash == std::string::npos ? 0 : slash + 1);
        // A folder's dot would come first: "a.b/c.png" cut at its first dot leaves "a".
        EXPECT_EQ(folders.find('.'), std::string::npos) << p;
        EXPECT_EQ(std::count(name.begin(), name.end(), '.'), 1) << p;
        // The dot may be neither first nor last. With no dot at all find() gives npos, which
        // passes here, and npos + 1 wraps to 0 below; the count above is what catches that name.
        EXPECT_GT(name.find('.'), 0u) << p;
        EXPECT_LT(name.find('.') + 1, name.size()) << p;
    };
    auto& t = tables();
    ASSERT_TRUE(t.globalConfigVO);
    check(t.globalConfigVO->girlFileURL);
    check(t.globalConfigVO->boyFileURL);
    for (const auto& [id, m] : t.monsterConfigDic) check(m->file);
    for (const auto& [id, b] : t.bossConfigDic) check(b->file);
    // "-1" marks a level without a picture. An unset text is not equal to it and so fails in
    // check().
    for (const auto& [id, p] : t.passConfigDic)
        if (p->explainPic != "-1") check(p->explainPic);
}

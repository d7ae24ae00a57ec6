// The template database against the workbook: the magics it holds are exactly those a level can offer,
// and its player row holds nothing the player record lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassDropAIVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "tool/sql/SqlConnection.h"
#include "tool/teskal/core/ExcelMapper.h"
#include "tool/teskal/core/ExcelParser.h"

namespace {

const std::string APP = std::string(KP_BINARY_DIR) + "/app/data/";

const ExcelSheet& sheet(const ExcelSheets& sheets, const std::string& name) {
    for (const auto& s : sheets)
        if (s.name == name) return s;
    throw std::runtime_error("no sheet " + name);
}

TEST(Template, HoldsTheMagicsALevelCanOfferAndFreezeEachWithItsSkillRow) {
    std::ifstream in(APP + "kelpavor.xlsx", std::ios::binary);
    ASSERT_TRUE(in) << "the workbook is built with the game";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ExcelReadResult book = ExcelParser::read(bytes);
    ASSERT_TRUE(book.ok) << book.error;
    auto skills = ExcelMapper::mapAll<ConfigSkillVO>(sheet(book.sheets, "skill"), "displayID");
    auto drops = ExcelMapper::mapAll<ConfigPassDropAIVO>(sheet(book.sheets, "passDropAI"), "passID");

    // Every level's bar holds the speed and attack magics besides the ones its drops teach.
    // Freeze is no level's, but a player magic all the same (the gate casts it once learnt).
    std::set<int> offered{101, 201, 301};
    for (const auto& [id, drop] : drops) {
        std::stringstream list(drop->allSkillID.value_or("-1"));
        for (std::string part; std::getline(list, part, '/');)
            if (part != "-1") offered.insert(std::stoi(part));
    }

    std::string error;
    auto db = sql::Connection::open(APP + "kelpavor2.db", error);
    ASSERT_TRUE(db) << error;
    auto rows = db->run("select skillDisplayID from userSkill order by showID");
    ASSERT_TRUE(rows.ok) << rows.message;
    std::set<int> stored;
    for (const auto& r : rows.rows) stored.insert(static_cast<int>(r.integer("skillDisplayID")));
    EXPECT_EQ(stored, offered);
    // Last, after the nine the magic page shows.
    ASSERT_FALSE(rows.rows.empty());
    EXPECT_EQ(rows.rows.back().integer("skillDisplayID"), 301);
    for (int id : stored) EXPECT_TRUE(skills.count(id)) << "magic " << id << " has no skill row";
}

TEST(Template, ThePlayerRowHoldsOnlyFieldsOfThePlayerRecord) {
    std::string error;
    // Read-only use: the template must come out of the test as it went in.
    auto db = sql::Connection::open(APP + "kelpavor2.db", error);
    ASSERT_TRUE(db) << error;
    auto r = db->run("select * from userData");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.rows.size(), 1u);
    for (const auto& [column, value] : r.rows[0].columns) EXPECT_TRUE(UserVO::fields().has(column)) << column;
    EXPECT_EQ(r.rows[0].text("name"), std::optional<std::string>("vesmor"));
    EXPECT_EQ(r.rows[0].integer("sex"), -1);
    EXPECT_FALSE(r.rows[0].text("createTime").has_value());
}

}  // namespace

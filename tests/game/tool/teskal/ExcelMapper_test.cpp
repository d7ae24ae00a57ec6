/*
 * Checks how ExcelMapper turns the rows of a sheet into records. The first row names the fields,
 * later rows fill them by cell position, and each text is converted to the type of the field it
 * lands in. The helpers build small sheets in memory, and TestRowVO supplies the field table that
 * ties header names to members. Each test silences the log echo while it maps and turns it on
 * again at its end.
 */
#include "tool/teskal/core/ExcelMapper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Log.h"

namespace {

// A record with one field of each type the tests convert to. The defaults of rate (NaN) and level
// (-1) differ from 0, so a field that was never written can be told from one that was set to zero.
class TestRowVO {
public:
    int32_t displayID = 0;
    uint32_t price = 0;
    double rate = std::nan("");
    Text name;
    int32_t level = -1;

    // Built on the first call and shared by later ones. A header cell has to match one of these
    // names, or mapping a data row ends in a FieldError that quotes the class name given here.
    static const FieldTable<TestRowVO>& fields() {
        static const FieldTable<TestRowVO> table("TestRowVO", {KP_FIELD(TestRowVO, displayID), KP_FIELD(TestRowVO, price),
                                                               KP_FIELD(TestRowVO, rate), KP_FIELD(TestRowVO, name),
                                                               KP_FIELD(TestRowVO, level)});
        return table;
    }
};

// Fills in only the cell's value and leaves its other texts empty, which is enough because the
// mapper goes by position.
RowVO row(std::vector<std::string> values) {
    RowVO r;
    for (auto& v : values) r.c.push_back(CellVO{"", "", "", v});
    return r;
}

// The name and id reappear in the expected log line and fault messages, so changing them here
// breaks those comparisons.
ExcelSheet sheet(std::vector<RowVO> rows) {
    ExcelSheet s;
    s.name = "skill";
    s.id = 3;
    s.worksheet = std::move(rows);
    return s;
}

// Gives the message of a FieldError, or "" if f ran through. Another exception type is not caught
// and fails the test.
std::string faultOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const FieldError& e) {
        return e.what();
    }
    return "";
}

// Sends each text through all four field types at once. Integers drop the fraction and wrap at 32
// bits: "-2.9" becomes -2, or 4294967294 unsigned, and "4294967297" becomes 1. Text that is no
// number gives 0 in an integer field but NaN in a real one, while empty text gives 0 in both. The
// text field keeps the cell as written, spaces included.
TEST(ExcelMapper, CellTextConvertsByTheFieldsType) {
    struct Case {
        std::string text;
        int32_t asInt;
        uint32_t asUint;
        double asReal;  // NaN: not a number
    };
    const double NaN = std::nan("");
    Case cases[] = {
        {"2.9", 2, 2, 2.9},
        {"-2.9", -2, 4294967294u, -2.9},
        {"", 0, 0, 0},
        {"  7 ", 7, 7, 7},
        {"-1", -1, 4294967295u, -1},
        {"+1.5e2", 150, 150, 150},
        {".5", 0, 0, 0.5},
        {"4294967297", 1, 1, 4294967297.0},
        {"abc", 0, 0, NaN},
        {"0x10", 0, 0, NaN},
        {"inf", 0, 0, NaN},
        {"nan", 0, 0, NaN},
        {"1,5", 0, 0, NaN},
        {"1e", 0, 0, NaN},
    };
    rt::setLogEcho(false);
    for (const Case& c : cases) {
        auto records = ExcelMapper::mapAll<TestRowVO>(
            sheet({row({"displayID", "price", "rate", "name"}), row({c.text, c.text, c.text, c.text})}), "displayID");
        ASSERT_EQ(records.size(), 1u);
        // The key changes with the case, so the only record is fetched by position.
        const TestRowVO& r = *records.begin()->second;
        EXPECT_EQ(r.displayID, c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(r.price, c.asUint) << '"' << c.text << '"';
        // NaN never equals itself, so it needs a test of its own.
        if (std::isnan(c.asReal)) EXPECT_TRUE(std::isnan(r.rate)) << '"' << c.text << '"';
        else EXPECT_DOUBLE_EQ(r.rate, c.asReal) << '"' << c.text << '"';
        EXPECT_EQ(r.name, c.text);
    }
    rt::setLogEcho(true);
}

TEST(ExcelMapper, MapAllFilesRowsByKeyAndCellsByPosition) {
    rt::LogCapture log;
    rt::setLogEcho(false);
    auto records = ExcelMapper::mapAll<TestRowVO>(sheet({
                                                      row({"name", "displayID", "level"}),
                                                      row({"first", "101", "1"}),
                                                      row({"second", "102", "2"}),
                                                      row({"replaces first", "101", "3"}),
                                                      row({"short", "103"}),    // level keeps its default
                                                      row({"104", "5"}),        // first cell left out: shifts
                                                      row({"at zero", "0", "9"}),
                                                      row({}),                  // no cells: replaces key 0
                                                  }),
                                                  "displayID");
    rt::setLogEcho(true);
    EXPECT_TRUE(log.contains("正在解析的EXCEL表单ID和名字：3,skill"));
    // Seven data rows give five records, because keys 101 and 0 each occur twice and the later row
    // wins.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records.at(101)->name, "replaces first");
    EXPECT_EQ(records.at(101)->level, 3);
    EXPECT_EQ(records.at(102)->level, 2);
    EXPECT_EQ(records.at(103)->level, -1);
    EXPECT_EQ(records.at(5)->name, "104");
    // A null name and, below, level -1 instead of 9 show that the later row replaces the whole
    // record and isn't merged into it.
    EXPECT_EQ(records.at(0)->name, std::nullopt);
    EXPECT_EQ(records.at(0)->level, -1);
    EXPECT_EQ(records.count(104), 0u);
}

// Unlike mapAll, mapOne ignores cells beyond the header, and rows after the second are not looked
// at.
TEST(ExcelMapper, MapOneTakesTheSecondRow) {
    rt::setLogEcho(false);
    auto r = ExcelMapper::mapOne<TestRowVO>(
        sheet({row({"displayID", "name"}), row({"7", "girl.swf", "ignored beyond the header"}), row({"8", "ignored"})}));
    EXPECT_EQ(r->displayID, 7);
    EXPECT_EQ(r->name, "girl.swf");
    EXPECT_EQ(r->level, -1);
    rt::setLogEcho(true);
}

// Row numbers in the messages count the header as row 1. The two functions differ on short rows:
// mapAll leaves the remaining fields at their defaults, while mapOne reports a fault.
TEST(ExcelMapper, FaultsNameTheSheetAndRow) {
    rt::setLogEcho(false);
    struct Case {
        const char* what;
        std::function<void()> map;
        std::string fault;
    };
    Case cases[] = {
        {"a cell beyond the header",
         [] { ExcelMapper::mapAll<TestRowVO>(sheet({row({"displayID"}), row({"1", "2"})}), "displayID"); },
         "sheet skill, row 2 has a cell beyond the last header cell"},
        {"a header that names no field",
         [] { ExcelMapper::mapAll<TestRowVO>(sheet({row({"displayID", "colour"}), row({"1", "red"})}), "displayID"); },
         "sheet skill, row 2 (TestRowVO has no field colour)"},
        {"a key field the record lacks",
         [] { ExcelMapper::mapAll<TestRowVO>(sheet({row({"displayID"}), row({"1"})}), "itemID"); },
         "sheet skill, row 2 (TestRowVO has no field itemID)"},
        {"mapOne: no second row", [] { ExcelMapper::mapOne<TestRowVO>(sheet({row({"displayID"})})); },
         "sheet skill, row 2 is missing"},
        {"mapOne: a short second row",
         [] { ExcelMapper::mapOne<TestRowVO>(sheet({row({"displayID", "name"}), row({"1"})})); },
         "sheet skill, row 2 has 1 cells, the header 2"},
        {"mapOne: a header that names no field",
         [] { ExcelMapper::mapOne<TestRowVO>(sheet({row({"colour"}), row({"red"})})); },
         "sheet skill, row 2 (TestRowVO has no field colour)"},
    };
    // Only the start of each message is compared, so further detail may follow it.
    for (const Case& c : cases) EXPECT_EQ(faultOf(c.map).substr(0, c.fault.size()), c.fault) << c.what;
    // A header row alone gives no records and no fault.
    EXPECT_TRUE(ExcelMapper::mapAll<TestRowVO>(sheet({row({"colour"})}), "displayID").empty());
    rt::setLogEcho(true);
}

}  // namespace

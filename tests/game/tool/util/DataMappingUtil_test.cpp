/*
 * Copies values into records by field name and reads them back by path. Each record type hands out
 * one static table of its fields, and objToObj writes a source into a target through it. The
 * source may be a row, a list of columns over another variant, or a second record. The tests then
 * look at the target for converted values, and expect a FieldError where a name or a value does
 * not fit the table.
 */
#include "tool/util/DataMappingUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

struct Inner {
    int32_t displayID = 0;
    static const FieldTable<Inner>& fields() {
        static const FieldTable<Inner> t("Inner", {KP_FIELD(Inner, displayID)});
        return t;
    }
};

// Has a field of each kind a row value is converted to, plus vo, a link that dotted paths can
// follow but a plain value cannot fill.
struct Sample {
    int32_t count = 1;
    uint32_t total = 0;
    double rate = std::nan("");
    Text label;
    bool on = false;
    std::shared_ptr<Inner> vo;
    static const FieldTable<Sample>& fields() {
        static const FieldTable<Sample> t("Sample", {KP_FIELD(Sample, count), KP_FIELD(Sample, total),
                                                     KP_FIELD(Sample, rate), KP_FIELD(Sample, label),
                                                     KP_FIELD(Sample, on), KP_FIELD(Sample, vo)});
        return t;
    }
};

TEST(DataMappingUtil, CopiesARowByNameConvertingToEachFieldsType) {
    Sample s;
    // Each value arrives in another kind than its field: "2.9" is cut to 2, -1 wraps to
    // 4294967295, the number 12 becomes text and 1 becomes true.
    FieldRow row{{"count", "2.9"}, {"total", int64_t{-1}}, {"rate", "0.25"}, {"label", 12}, {"on", 1}};
    Sample& out = DataMappingUtil::objToObj(s, row);
    EXPECT_EQ(&out, &s);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.total, 4294967295u);
    EXPECT_EQ(s.rate, 0.25);
    EXPECT_EQ(s.label, std::string("12"));
    EXPECT_TRUE(s.on);

    // A null column leaves text absent and numbers at 0, as a stored NULL does.
    DataMappingUtil::objToObj(s, FieldRow{{"label", nullptr}, {"count", nullptr}, {"rate", ""}});
    EXPECT_EQ(s.label, std::nullopt);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.rate, 0);
}

TEST(DataMappingUtil, AColumnTheRecordLacksRaises) {
    Sample s;
    try {
        DataMappingUtil::objToObj(s, FieldRow{{"count", 5}, {"colour", "red"}});
        FAIL() << "no error raised";
    } catch (const FieldError& e) {
        EXPECT_STREQ(e.what(), "Sample has no field colour");
    }
    // Columns ahead of the failing one stay written, so a raise leaves the record partly filled.
    EXPECT_EQ(s.count, 5);
    EXPECT_THROW(DataMappingUtil::objToObj(s, FieldRow{{"vo", 1}}), FieldError);
}

TEST(FieldTable, FollowsDottedPathsThroughLinks) {
    Sample s;
    const auto& t = Sample::fields();
    EXPECT_EQ(t.valueAt(s, "vo.displayID"), std::nullopt);  // the path meets a missing object
    s.vo = std::make_shared<Inner>();
    s.vo->displayID = 101;
    EXPECT_EQ(t.valueAt(s, "vo.displayID"), FieldValue(101));
    EXPECT_EQ(t.valueAt(s, "count"), FieldValue(1));
    // A path has to end on a plain value. Ending on a link, going on past a number or naming an
    // unknown field raises, while a null link on the way just gives nullopt.
    EXPECT_THROW(t.valueAt(s, "vo"), FieldError);
    EXPECT_THROW(t.valueAt(s, "count.x"), FieldError);
    EXPECT_THROW(t.valueAt(s, "vo.nothing"), FieldError);
    // Two fields of one name are refused when the table is built.
    EXPECT_THROW((FieldTable<Inner>("Twice", {KP_FIELD(Inner, displayID), KP_FIELD(Inner, displayID)})), FieldError);
}

TEST(DataMappingUtil, CopiesRecordToRecord) {
    Sample a, b;
    a.count = 9;
    a.label = "x";
    a.vo = std::make_shared<Inner>();
    DataMappingUtil::objToObj(b, a);
    EXPECT_EQ(b.count, 9);
    EXPECT_EQ(b.label, std::string("x"));
    EXPECT_TRUE(std::isnan(b.rate));
    // Links are not carried over: a.vo is set, yet b.vo stays null.
    EXPECT_EQ(b.vo, nullptr);
}

}  // namespace

namespace {
// The database hands rows over as columns of a variant of its own.
using StoredValue = std::variant<std::monostate, int64_t, double, std::string>;

TEST(DataMappingUtil, TakesAStoredRowOfAnotherValueKind) {
    Sample s;
    std::vector<std::pair<std::string, StoredValue>> columns{
        {"count", int64_t{4}}, {"label", std::monostate{}}, {"rate", 1.5}, {"total", std::string("7")}};
    // Text set beforehand, so that nullopt afterwards proves the monostate column was applied as a
    // null.
    s.label = "before";
    DataMappingUtil::objToObj(s, columns);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.label, std::nullopt);
    EXPECT_EQ(s.rate, 1.5);
    EXPECT_EQ(s.total, 7u);
}
}  // namespace

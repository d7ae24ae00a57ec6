// The workbook as a designer's spreadsheet program saves it back: the same tables as the one the
// generator wrote. fixtures/kelpavor-generated.xlsx is the generated workbook of one day and
// fixtures/kelpavor-libreoffice.xlsx that file opened and saved by LibreOffice Calc
// (soffice --headless --convert-to xlsx), which writes mixed Chinese and Latin text as rich-text runs,
// leaves empty cells out of their rows and trailing empty cells off their ends.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/proxy/ConfigProxy.h"
#include "tool/teskal/core/ExcelParser.h"

namespace {

std::shared_ptr<ConfigProxy> tablesOf(const std::string& fixture, ExcelReadNotes& notes) {
    std::ifstream in(std::string(KP_SOURCE_DIR) + "/tests/data/fixtures/" + fixture, std::ios::binary);
    EXPECT_TRUE(in) << fixture;
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    ExcelReadResult r = ExcelParser::read(bytes, &notes);
    EXPECT_TRUE(r.ok) << fixture << ": " << r.error;
    auto proxy = std::make_shared<ConfigProxy>();
    EXPECT_TRUE(proxy->fillTables(r.sheets)) << fixture;
    return proxy;
}

bool same(const FieldValue& a, const FieldValue& b) {
    auto* x = std::get_if<double>(&a.storage());
    auto* y = std::get_if<double>(&b.storage());
    if (x && y && std::isnan(*x) && std::isnan(*y)) return true;  // both unset
    return a == b;
}

template <typename VO>
void expectSameRecord(const VO& original, const VO& resaved, const std::string& where) {
    for (const auto& f : VO::fields().fields()) {
        FieldValue a = f.get(original), b = f.get(resaved);
        EXPECT_TRUE(same(a, b)) << where << "." << f.name() << ": " << a.toText().value_or("(none)") << " became "
                                << b.toText().value_or("(none)");
    }
}

template <typename VO>
void expectSameTable(const ConfigDic<VO>& original, const ConfigDic<VO>& resaved, const std::string& table) {
    ASSERT_EQ(original.size(), resaved.size()) << table;
    ASSERT_FALSE(original.empty()) << table;
    for (const auto& [key, row] : original) {
        auto it = resaved.find(key);
        ASSERT_NE(it, resaved.end()) << table << " " << key;
        expectSameRecord(*row, *it->second, table + " " + std::to_string(key));
    }
}

}  // namespace

TEST(ResavedWorkbook, ReadsIntoTheSameRecordsAsTheGeneratedOne) {
    ExcelReadNotes generatedNotes, resavedNotes;
    auto original = tablesOf("kelpavor-generated.xlsx", generatedNotes);
    auto resaved = tablesOf("kelpavor-libreoffice.xlsx", resavedNotes);
    // The fixture shows what it is meant to: runs and gaps that the generated workbook does not have.
    EXPECT_TRUE(generatedNotes.richText.empty() && generatedNotes.filledGaps.empty());
    EXPECT_GT(resavedNotes.richText.size(), 60u);
    EXPECT_FALSE(resavedNotes.filledGaps.empty());
    EXPECT_TRUE(resavedNotes.badReferences.empty());

    ASSERT_TRUE(original->globalConfigVO && resaved->globalConfigVO);
    expectSameRecord(*original->globalConfigVO, *resaved->globalConfigVO, "globalConfig");
    expectSameTable(original->skillConfigDic, resaved->skillConfigDic, "skill");
    expectSameTable(original->monsterConfigDic, resaved->monsterConfigDic, "monster");
    expectSameTable(original->bossConfigDic, resaved->bossConfigDic, "boss");
    expectSameTable(original->passConfigDic, resaved->passConfigDic, "pass");
    expectSameTable(original->passDropAIConfigDic, resaved->passDropAIConfigDic, "passDropAI");
    expectSameTable(original->passBossAIConfigDic, resaved->passBossAIConfigDic, "passBossAI");
}

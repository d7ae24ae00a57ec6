/*
 * Checks that a cell's text stays readable and independent through copies, assignments, moves and
 * the end of whatever it was read from. One test parses a small workbook built in memory and then
 * destroys its sources step by step. The other drives CellText directly with texts of several
 * lengths.
 */
#include "tool/teskal/core/CellText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/tool/teskal/StreamWriters.h"
#include "tool/teskal/core/ExcelParser.h"

namespace {

using namespace teskal_test;

const std::string LONG = "a shared string well past the short form";
const std::string SHORT = "short";

Bytes workbookSharingStrings() {
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // A1 and C1 both point at string 0, so LONG is shared within a sheet and, as both sheets get
    // this row, between sheets; D1 carries its own text.
    std::string row = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                      "<c r=\"C1\" t=\"s\"><v>0</v></c><c r=\"D1\" t=\"str\"><v>" + LONG + " too</v></c></row>";
    ZipWriter w;
    w.add("xl/sharedStrings.xml", "<sst " + ns + "><si><t>" + LONG + "</t></si><si><t>" + SHORT + "</t></si></sst>");
    w.add("xl/workbook.xml", "<workbook " + ns + "><sheets><sheet name=\"a\" sheetId=\"1\"/><sheet name=\"b\" "
                             "sheetId=\"2\"/></sheets></workbook>");
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"})
        w.add(part, "<worksheet " + ns + "><sheetData>" + row + "</sheetData></worksheet>");
    return w.bytes();
}

TEST(CellText, CellsOfASharedStringReadTheSameAfterTheWorkbookAndOtherCellsAreGone) {
    auto bytes = std::make_unique<Bytes>(workbookSharingStrings());
    auto result = std::make_unique<ExcelReadResult>(ExcelParser::read(*bytes));
    ASSERT_TRUE(result->ok) << result->error;
    // Zeroed before it is freed, so that a cell still pointing into the buffer would read wrong
    // instead of passing by luck.
    std::fill(bytes->begin(), bytes->end(), uint8_t(0));
    bytes.reset();

    CellVO kept = result->sheets[1].worksheet[0].c[2];
    ExcelSheets copy = result->sheets;
    result.reset();
    EXPECT_EQ(kept.v, LONG);
    for (const ExcelSheet& s : copy) {
        const auto& c = s.worksheet.at(0).c;
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[0].v, LONG);
        EXPECT_EQ(c[1].v, SHORT);
        EXPECT_EQ(c[2].v, LONG);
        EXPECT_EQ(c[3].v, LONG + " too");
        EXPECT_EQ(c[3].r, "D1");
    }
    // Erasing the first sheet shows that the second one's cells don't depend on those they shared
    // a string with.
    copy.erase(copy.begin());
    EXPECT_EQ(copy[0].worksheet[0].c[0].v, LONG);
}

TEST(CellText, CopiesAndAssignmentsKeepTheirOwnText) {
    for (const std::string& text : {std::string(), SHORT, std::string(14, 'x'), std::string(15, 'y'), LONG}) {
        CellText a(text);
        CellText b = a;
        EXPECT_EQ(a, text);
        EXPECT_EQ(b.size(), text.size());
        EXPECT_EQ(std::string(b.c_str()), text);
        CellText c("other text, long enough to be kept outside");
        c = b;
        CellText& same = c;
        // Self-assignment through an alias; an operator that dropped the old text before copying
        // would lose it here.
        c = same;
        // Giving a new text must not reach b or c, whose text came from it.
        a = CellText(SHORT);
        EXPECT_EQ(c, text);
        EXPECT_EQ(b, text);
        EXPECT_EQ(a, SHORT);
        CellText moved = std::move(c);
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(c.empty());  // NOLINT(bugprone-use-after-move): a moved-from text reads empty
        b = std::move(moved);
        EXPECT_EQ(b, text);
    }
}

}  // namespace

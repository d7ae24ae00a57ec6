/*
 * Runs the xlsxdump tool's entry point in process on small workbooks and compares its exit status,
 * output and error text. workbookWith builds the archive in memory around the rows a test gives;
 * the fixture writes it to a scratch directory, calls the tool with a hand-made argv and returns
 * what it printed. The tests expect status 0 for a readable workbook, 1 for one that is rejected
 * and 2 when the strict mode has findings.
 */
#include "tools/xlsxdump/XlsxDump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "game/tool/teskal/StreamWriters.h"
#include "support/ScratchDir.h"

namespace {

using namespace teskal_test;

const std::string MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A one-sheet workbook "t" whose header is A1:C1 ("a", "b", "c") followed by the given rows.
Bytes workbookWith(const std::string& rows) {
    // Cells with t="s" hold an index into the shared strings: 0 to 2 are the header, 3 is rich
    // text in two runs, "x" and "y", and 4 holds a real tab character. Adding a string before
    // these shifts the indexes that the tests use.
    return ZipWriter()
        .add("xl/workbook.xml", "<workbook xmlns=\"" + MAIN + "\"><sheets><sheet name=\"t\" sheetId=\"4\"/></sheets></workbook>")
        .add("xl/sharedStrings.xml", "<sst xmlns=\"" + MAIN +
                                         "\"><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si>"
                                         "<si><r><t>x</t></r><r><t>y</t></r></si><si><t>tab\there</t></si></sst>")
        .add("xl/worksheets/sheet1.xml",
             "<worksheet xmlns=\"" + MAIN +
                 "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                 "<c r=\"C1\" t=\"s\"><v>2</v></c></row>" +
                 rows + "</sheetData></worksheet>")
        .bytes();
}

struct DumpRun {
    int status;
    std::string out, err;
};

struct XlsxDumpFixture : testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = scratchDir("kp-xlsxdump");
    }
    // Each test has its own fixture object, and its directory goes with everything in it, also
    // after a failed expectation.
    void TearDown() override { std::filesystem::remove_all(dir); }
    DumpRun run(const Bytes& book, bool strict) {
        std::filesystem::path p = dir / "book.xlsx";
        // The temporary stream closes at the end of this statement, so the whole book is on disk
        // before the tool opens it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(book.data()), long(book.size()));
        // argv points into this string, so it has to live until the tool returns.
        std::string file = p.string();
        std::vector<char*> argv = {const_cast<char*>("xlsxdump")};
        if (strict) argv.push_back(const_cast<char*>("--strict"));
        argv.push_back(file.data());
        std::ostringstream out, err;
        int status = xlsxdump::run(int(argv.size()), argv.data(), out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(XlsxDumpFixture, PrintsSheetsAndRowsAsTheGameReadsThem) {
    // B2 refers to shared string 4, whose tab must come out as a backslash and a "t"; printed raw
    // it would look like a column break.
    DumpRun r = run(workbookWith("<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"s\"><v>4</v></c><c r=\"C2\"><v>2.5</v></c></row>"),
                true);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "== t (id 4)\na\tb\tc\n1\ttab\\there\t2.5\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(XlsxDumpFixture, StrictFindsWhatTheGameWouldReadWrong) {
    struct Case {
        const char* what;
        std::string rows;
        std::string finding;
    };
    Case cases[] = {
        {"short row", "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\"><v>2</v></c></row>",
         "sheet t, row 2: 2 cells where the header has 3"},
        {"gap", "<row r=\"5\"><c r=\"A5\"><v>1</v></c><c r=\"D5\"><v>3</v></c></row>",
         "sheet t, row 5: empty cells filled: B5-C5 left out of the row, read as empty"},
        {"bad reference", "<row r=\"2\"><c r=\"B2\"><v>1</v></c><c r=\"A2\"><v>2</v></c><c r=\"C2\"><v>3</v></c></row>",
         "has the reference \"A2\", which is not valid or not after the cell before"},
        {"empty row", "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\"><v>2</v></c><c r=\"C2\"><v>3</v></c></row><row r=\"3\"/>",
         "sheet t, row element 3: empty row (its record would replace the one with key 0)"},
    };
    // Each case runs twice: without the option it passes with status 0, with it the status is 2
    // and the finding is on the error stream. The printed rows must be the same both times, so
    // strict only adds findings.
    for (const Case& c : cases) {
        DumpRun lax = run(workbookWith(c.rows), false);
        EXPECT_EQ(lax.status, 0) << c.what;
        DumpRun strict = run(workbookWith(c.rows), true);
        EXPECT_EQ(strict.status, 2) << c.what;
        EXPECT_NE(strict.err.find(c.finding), std::string::npos) << c.what << ": " << strict.err;
        EXPECT_EQ(strict.out, lax.out) << c.what;
    }
}

TEST_F(XlsxDumpFixture, RichTextIsReadAsItsRunsAndPassesStrict) {
    DumpRun r = run(workbookWith("<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"s\"><v>3</v></c><c r=\"C2\"><v>3</v></c></row>"),
                    true);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "== t (id 4)\na\tb\tc\n1\txy\t3\n");
}

TEST_F(XlsxDumpFixture, ARejectedWorkbookFailsWithOneLine) {
    // Half the bytes leave the archive without its end record, which the writer puts last. Nothing
    // may reach the output, and the error text must be a single line.
    Bytes cut = workbookWith("");
    cut.resize(cut.size() / 2);
    DumpRun r = run(cut, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("the game cannot read this workbook: Parse Error"), std::string::npos) << r.err;
}

}  // namespace

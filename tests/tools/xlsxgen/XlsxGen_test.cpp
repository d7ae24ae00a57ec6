// The workbook generator, run as the build runs it, on small tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tool/teskal/core/ExcelParser.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh object, and its folder is deleted afterwards, so no table or workbook is
// carried from one test to the next.
struct Generator : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = scratchDir("xlsxgen-test");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the text unchanged, in binary mode, and returns the path for run(). The file's base
    // name matters, since it comes back as the name of the sheet.
    std::string table(const std::string& name, const std::string& text) {
        auto path = (dir / (name + ".tsv")).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Exit status; the message goes to `error`.
    int run(const std::vector<std::string>& tables, std::string& error) {
        std::string cmd = std::string(KP_BINARY_DIR) + "/tools/xlsxgen -o " + out().string();
        for (const auto& t : tables) cmd += " " + t;
        cmd += " 2>" + (dir / "err.txt").string();
        int status = std::system(cmd.c_str());
        std::ifstream e(dir / "err.txt");
        error.assign(std::istreambuf_iterator<char>(e), {});
        // system() returns a wait status, not the exit code: on Linux a program that exits with 1
        // yields 256, which this macro turns back into 1.
        return WEXITSTATUS(status);
    }
    fs::path out() const { return dir / "book.xlsx"; }
    std::vector<uint8_t> bytes() const {
        std::ifstream in(out(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

// Reads n bytes as a little-endian number, starting with the highest: 50 4B 03 04 becomes
// 0x04034B50. The checked at() throws past the end, so a workbook that is cut short fails the test
// instead of reading beyond the buffer.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
    return v;
}

TEST_F(Generator, RefusesTablesThatWouldReadWrongAndWritesNothing) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"ragged row", "a\tb\n1\t2\n3\n", ":3: 1 cells where the header names 2 columns"},
        {"blank line", "a\tb\n1\t2\n\n3\t4\n", ":3: blank line"},
        {"unnamed column", "a\t\tb\n1\t2\t3\n", ":1: a column without a name"},
        {"column twice", "a\tb\ta\n1\t2\t3\n", "the column a is named twice"},
        {"broken UTF-8", "a\n\xE9t\xE9\n", ":2: not clean UTF-8"},
        {"control character", "a\nx\x01y\n", ":2: not clean UTF-8"},
        {"empty file", "", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each case, so that a workbook found afterwards can only have come from
        // this run.
        fs::remove(out());
        std::string error;
        EXPECT_EQ(run({table("sheet", c.text)}, error), 1);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(out()));
    }
    std::string error;
    // One good table does not save the run: a single unreadable one makes the whole call fail.
    EXPECT_EQ(run({table("a", "x\n1\n"), (dir / "missing.tsv").string()}, error), 1);
    EXPECT_NE(error.find("missing.tsv: cannot be read"), std::string::npos);
}

TEST_F(Generator, LocalHeadersCarryTheSizesAndEveryPartIsDeflated) {
    std::string error;
    ASSERT_EQ(run({table("first", "a\tb\n1\t2\n"), table("second", "c\nx\n")}, error), 0) << error;
    auto b = bytes();
    std::vector<std::string> names;
    size_t at = 0;
    // Walks the zip entries from the front by their local header signature, without using the
    // central directory.
    while (le(b, at, 4) == 0x04034B50) {
        uint32_t flags = le(b, at + 6, 2), method = le(b, at + 8, 2);
        uint32_t packed = le(b, at + 18, 4), size = le(b, at + 22, 4);
        uint32_t nameLength = le(b, at + 26, 2), extra = le(b, at + 28, 2);
        std::string name(b.begin() + at + 30, b.begin() + at + 30 + nameLength);
        SCOPED_TRACE(name);
        // With this bit set, the sizes would follow the data and the header could hold zeros, so
        // the walk could not find the next entry.
        EXPECT_EQ(flags & 0x8, 0u);  // no data descriptor
        // Method 8 is deflate; 0 would be stored without compression.
        EXPECT_EQ(method, 8u);
        EXPECT_GT(packed, 0u);
        EXPECT_GT(size, 0u);
        names.push_back(name);
        // The fixed header is 30 bytes, followed by the name, the extra field and the packed data.
        // A 19-byte name with no extra field and 200 packed bytes puts the next header 249 bytes
        // on.
        at += 30 + nameLength + extra + packed;
    }
    EXPECT_EQ(le(b, at, 4), 0x02014B50u);  // the walk ends at the central directory
    EXPECT_EQ(names, (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                                               "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/sharedStrings.xml",
                                               "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}));

    // The same tables give the same bytes.
    ASSERT_EQ(run({table("first", "a\tb\n1\t2\n"), table("second", "c\nx\n")}, error), 0);
    // Holds only if nothing that varies between runs, such as the current time, gets into the
    // archive.
    EXPECT_EQ(bytes(), b);
}

TEST_F(Generator, CellsReadBackAsTypedWithNumbersOnlyWhereTheyArePlain) {
    std::string text =
        "id\tvalue\n"
        "1\t-1\n"
        "2\t0.45\n"
        "3\t007\n"
        "4\t1.50\n"
        "5\t1e5\n"
        "6\t-0\n"
        "7\t12345678901234567\n"
        "8\t<font color='#ffff00'>第1关</font> & \"more\"\n"
        "9\t  padded  \n"
        "10\t\n"
        "11\t101/102\n";
    std::string error;
    ASSERT_EQ(run({table("pass", text), table("skill", "displayID\n101\n")}, error), 0) << error;
    auto result = ExcelParser::read(bytes());
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.sheets.size(), 2u);
    EXPECT_EQ(result.sheets[0].name, "pass");
    EXPECT_EQ(result.sheets[1].name, "skill");
    const auto& rows = result.sheets[0].worksheet;
    ASSERT_EQ(rows.size(), 12u);
    // A value becomes a number only if its text survives the trip. As numbers, 007, 1.50, 1e5 and
    // -0 could lose their spelling, and the 17-digit value is beyond what a double holds exactly.
    struct Expect {
        const char* v;
        bool number;
    } expect[] = {{"-1", true},          {"0.45", true},  {"007", false},
                  {"1.50", false},       {"1e5", false},  {"-0", false},
                  {"12345678901234567", false},
                  {"<font color='#ffff00'>第1关</font> & \"more\"", false},
                  {"  padded  ", false}, {"", false},     {"101/102", false}};
    for (size_t i = 0; i < std::size(expect); ++i) {
        // Row 0 is the header, so the first expectation belongs to rows[1]. Sheet rows count from
        // 1, which puts its cells at A2 and B2.
        const auto& row = rows[i + 1];
        SCOPED_TRACE(expect[i].v);
        ASSERT_EQ(row.c.size(), 2u);  // a cell in every column, the empty one too
        EXPECT_EQ(row.c[1].v, expect[i].v);
        // An empty type marks a number, and "s" marks an entry in the shared strings.
        EXPECT_EQ(row.c[1].t, expect[i].number ? "" : "s");
        EXPECT_EQ(row.c[0].r, "A" + std::to_string(i + 2));
        EXPECT_EQ(row.c[1].r, "B" + std::to_string(i + 2));
    }
}

}  // namespace

/*
 * Checks the reading of .xlsx workbooks, from single cells up to loading a file. Most tests change
 * one or more parts of a Book, zip it in memory, pass the bytes to ExcelParser::read and compare
 * the sheets, notes or error that come back. Two tests use a workbook saved by LibreOffice, once
 * intact and once damaged. While read answers at once, load reports through events on a later
 * frame, so the LoadFixture tests drain rt::Later before they look at what the Listener got.
 */
#include "tool/teskal/core/ExcelParser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/tool/teskal/StreamWriters.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"
#include "tool/teskal/event/ExcelEvent.h"
#include "tool/teskal/event/FileLoadEvent.h"
#include "support/ScratchDir.h"

namespace {

using namespace teskal_test;

const std::string MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Cells refer to these items by position, counted from 0, so the order of the <si> elements
// decides what each index means.
std::string sharedStrings(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + MAIN + "\">" + items + "</sst>";
}
std::string workbookXml(const std::string& sheets) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + MAIN +
           "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" + sheets +
           "</sheets></workbook>";
}
// The dimension stays A1 whatever the rows hold, so tests with wider rows also show that the
// reader doesn't cut them to it.
std::string worksheetXml(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + MAIN + "\"><dimension ref=\"A1\"/><sheetData>" +
           rows + "</sheetData></worksheet>";
}

// The defaults make a readable workbook with one sheet, whose cell A1 is the shared string "name".
// A test overwrites the parts it is about; one set to an empty string is left out of the archive,
// which is how a missing part is made.
struct Book {
    std::string strings = sharedStrings("<si><t>name</t></si>");
    std::string workbook = workbookXml("<sheet name=\"only\" sheetId=\"1\" r:id=\"rId1\"/>");
    std::vector<std::string> sheets = {worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")};
    Bytes bytes() const {
        ZipWriter w;
        w.add("[Content_Types].xml", "<Types/>");
        if (!workbook.empty()) w.add("xl/workbook.xml", workbook);
        if (!strings.empty()) w.add("xl/sharedStrings.xml", strings);
        // Part numbers start at 1, so sheets[0] becomes xl/worksheets/sheet1.xml.
        for (size_t i = 0; i < sheets.size(); ++i)
            if (!sheets[i].empty()) w.add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sheets[i]);
        return w.bytes();
    }
};

// Reduces a row to its texts, so that one comparison covers the number, order and content of its
// cells.
std::vector<std::string> values(const RowVO& row) {
    std::vector<std::string> out;
    for (const CellVO& c : row.c) out.push_back(c.v);
    return out;
}

// A failed read is recorded but doesn't stop the test, and the sheets are then empty. Callers
// therefore check the size or use at() before they index.
ExcelSheets readOk(const Bytes& bytes, ExcelReadNotes* notes = nullptr) {
    ExcelReadResult r = ExcelParser::read(bytes, notes);
    EXPECT_TRUE(r.ok) << r.error;
    return r.sheets;
}

// A file that can't be opened gives empty bytes and no error.
Bytes fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A sheet's place in the list picks its worksheet part, not its sheetId or r:id. "skill" has id 7
// and rId9, yet it is listed first and so reads sheet1.xml with the value 11. The id is only
// passed on.
TEST(ExcelParser, SheetsComeFromTheWorksheetPartOfTheirPosition) {
    Book b;
    b.workbook = workbookXml(
        "<sheet name=\"skill\" sheetId=\"7\" r:id=\"rId9\"/><sheet name=\"pass\" sheetId=\"2\" r:id=\"rId1\"/>");
    b.sheets = {worksheetXml("<row r=\"1\" spans=\"1:2\"><c r=\"A1\"><v>11</v></c></row>"),
                worksheetXml("<row r=\"1\"><c r=\"A1\"><v>22</v></c></row><row r=\"2\"/>")};
    ExcelSheets s = readOk(b.bytes());
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].name, "skill");
    EXPECT_EQ(s[0].id, 7);
    EXPECT_EQ(values(s[0].worksheet.at(0)), std::vector<std::string>{"11"});
    EXPECT_EQ(s[0].worksheet[0].spans, "1:2");
    EXPECT_EQ(s[0].worksheet[0].r, "");  // never filled
    EXPECT_EQ(s[1].name, "pass");
    EXPECT_EQ(s[1].id, 2);
    // The empty <row/> counts as a row without cells.
    ASSERT_EQ(s[1].worksheet.size(), 2u);
    EXPECT_EQ(values(s[1].worksheet[0]), std::vector<std::string>{"22"});
    EXPECT_TRUE(s[1].worksheet[1].c.empty());
    EXPECT_EQ(s[1].worksheet[1].spans, "");
}

// A cell's value is text and is not normalised: "-1e3" stays as written, a boolean reads "1", an
// error reads its code, and a formula cell gives its stored result. For t="s" the text is an index
// into the shared strings, accepted with spaces around it, as in D1. A cell without a value reads
// as empty.
TEST(ExcelParser, CellValuesByType) {
    Book b;
    b.strings = sharedStrings(
        "<si><t>plain</t></si>"
        "<si><r><rPr><b/></rPr><t>rich</t></r><r><t> runs</t></r></si>"
        "<si><t xml:space=\"preserve\">a &amp; b</t><rPh><t>phonetic</t></rPh></si>"
        "<si><t>鱼</t></si>");
    b.sheets = {worksheetXml(
        "<row r=\"1\">"
        "<c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"s\" s=\"3\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c>"
        "<c r=\"D1\" t=\"s\"><v> 3 </v></c>"
        "<c r=\"E1\"><v>2.9</v></c>"
        "<c r=\"F1\" t=\"n\"><v>-1e3</v></c>"
        "<c r=\"G1\" t=\"b\"><v>1</v></c>"
        "<c r=\"H1\" t=\"e\"><v>#DIV/0!</v></c>"
        "<c r=\"I1\" t=\"str\"><f>A1&amp;\"x\"</f><v>plainx</v></c>"
        "<c r=\"J1\" t=\"inlineStr\"><is><t>inline</t></is></c>"
        "<c r=\"K1\" s=\"2\"/>"
        "</row>")};
    ExcelReadNotes notes;
    ExcelSheets s = readOk(b.bytes(), &notes);
    const RowVO& row = s.at(0).worksheet.at(0);
    EXPECT_EQ(values(row), (std::vector<std::string>{"plain", "rich runs", "a & b", "鱼", "2.9", "-1e3", "1",
                                                     "#DIV/0!", "plainx", "inline", ""}));
    EXPECT_EQ(row.c[1].r, "B1");
    EXPECT_EQ(row.c[1].s, "3");
    EXPECT_EQ(row.c[1].t, "s");
    // A missing t attribute stays empty and isn't filled in with a default type.
    EXPECT_EQ(row.c[4].t, "");
    EXPECT_EQ(row.c[10].s, "2");
    // Only the string of B1 is made of runs; phonetic text beside a plain <t>, as in C1, doesn't
    // count. The cell index in a note starts at 0.
    ASSERT_EQ(notes.richText.size(), 1u);
    EXPECT_EQ(notes.richText[0].cell, 1u);
}

// A cell's reference decides its column, and skipped columns are filled with empty cells. A cell
// without a reference takes the next column. One whose reference is malformed, past XFD or not
// beyond the previous column is noted as bad and also just follows on: C1 then B1 gives "", "",
// "3", "2".
TEST(ExcelParser, RunsInlineStringsAndGapsAsASpreadsheetProgramWritesThem) {
    struct Case {
        const char* what;
        std::string strings;  // <si> items
        std::string row;      // one <row>
        std::vector<std::string> values;
        // The expected lengths of the three note lists. A gap counts once however wide it is: A1
        // followed by D1 fills two cells but makes one note.
        size_t rich, gaps, bad;  // notes
    };
    const Case cases[] = {
        {"runs joined in order", "<si><r><t>吃掉</t></r><r><rPr><b/></rPr><t>3</t></r><r><t>条鱼</t></r></si>",
         "<c r=\"A1\" t=\"s\"><v>0</v></c>", {"吃掉3条鱼"}, 1, 0, 0},
        {"phonetic runs are not text", "<si><r><t>鱼</t></r><rPh sb=\"0\" eb=\"1\"><t>yu</t></rPh><phoneticPr fontId=\"1\"/></si>",
         "<c r=\"A1\" t=\"s\"><v>0</v></c>", {"鱼"}, 1, 0, 0},
        {"a run keeps its spaces", "<si><r><t xml:space=\"preserve\">a </t></r><r><t>b</t></r></si>",
         "<c r=\"A1\" t=\"s\"><v>0</v></c>", {"a b"}, 1, 0, 0},
        {"an empty item", "<si/>", "<c r=\"A1\" t=\"s\"><v>0</v></c>", {""}, 0, 0, 0},
        {"inline string", "", "<c r=\"A1\" t=\"inlineStr\"><is><t>boss 59</t></is></c>", {"boss 59"}, 0, 0, 0},
        {"inline string of runs", "", "<c r=\"A1\" t=\"inlineStr\"><is><r><t>x</t></r><r><t>1</t></r></is></c>",
         {"x1"}, 1, 0, 0},
        {"inline string without is", "", "<c r=\"A1\" t=\"inlineStr\"/>", {""}, 0, 0, 0},
        {"a gap keeps later cells in their columns", "",
         "<c r=\"A1\"><v>59</v></c><c r=\"D1\"><v>6000</v></c><c r=\"E1\"><v>300</v></c>",
         {"59", "", "", "6000", "300"}, 0, 1, 0},
        {"a first cell left out", "", "<c r=\"B1\"><v>2</v></c>", {"", "2"}, 0, 1, 0},
        {"cells without references follow", "", "<c><v>1</v></c><c r=\"C1\"><v>3</v></c><c><v>4</v></c>",
         {"1", "", "3", "4"}, 0, 1, 0},
        {"the last column", "", "<c r=\"XFC1\"><v>a</v></c><c r=\"XFD1\"><v>b</v></c>",
         std::vector<std::string>(16382, ""), 0, 1, 0},
        {"beyond the last column", "", "<c r=\"A1\"><v>1</v></c><c r=\"XFE1\"><v>2</v></c>", {"1", "2"}, 0, 0, 1},
        {"a column going back", "", "<c r=\"C1\"><v>3</v></c><c r=\"B1\"><v>2</v></c>", {"", "", "3", "2"}, 0, 1, 1},
        {"a repeated column", "", "<c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c>", {"1", "2"}, 0, 0, 1},
        {"not a reference", "", "<c r=\"A1\"><v>1</v></c><c r=\"b7\"><v>2</v></c><c r=\"C\"><v>3</v></c>"
         "<c r=\"D0\"><v>4</v></c><c r=\"E1x\"><v>5</v></c>", {"1", "2", "3", "4", "5"}, 0, 0, 4},
    };
    for (const Case& c : cases) {
        Book b;
        b.strings = sharedStrings(c.strings);
        b.sheets = {worksheetXml("<row r=\"1\">" + c.row + "</row>")};
        // Fresh for each case, so that the counts can't carry over.
        ExcelReadNotes notes;
        ExcelSheets s = readOk(b.bytes(), &notes);
        ASSERT_EQ(s.size(), 1u) << c.what;
        std::vector<std::string> expected = c.values;
        // XFC is column 16383, so 16382 empty cells come before it. The table holds just that
        // filling, and the values of XFC and XFD are added here; no other case has this length.
        if (expected.size() == 16382) expected.insert(expected.end(), {"a", "b"});
        EXPECT_EQ(values(s[0].worksheet.at(0)), expected) << c.what;
        EXPECT_EQ(notes.richText.size(), c.rich) << c.what;
        EXPECT_EQ(notes.filledGaps.size(), c.gaps) << c.what;
        EXPECT_EQ(notes.badReferences.size(), c.bad) << c.what;
    }
}

// Elements match by namespace and local name, whatever the prefix. In the worksheet the default
// namespace and m are the same, so <c> and <m:c> both count, while the <c> in urn:else is skipped
// without leaving a gap. In the workbook no default namespace is declared, so the unprefixed
// <sheet> belongs to none and is skipped too.
TEST(ExcelParser, ChildrenAreFoundByLocalNameInTheirParentsNamespace) {
    Book b;
    b.strings = "<x:sst xmlns:x=\"" + MAIN + "\"><x:si><x:t>prefixed</x:t></x:si></x:sst>";
    b.workbook = "<!DOCTYPE workbook><s:workbook xmlns:s=\"" + MAIN +
                 "\"><s:sheets><s:sheet name=\"a\" sheetId=\"1\"/><other:sheet xmlns:other=\"urn:else\" name=\"no\" "
                 "sheetId=\"9\"/><sheet name=\"nor\" sheetId=\"8\"/></s:sheets></s:workbook>";
    b.sheets = {"<worksheet xmlns=\"" + MAIN + "\" xmlns:m=\"" + MAIN +
                "\"><sheetData><m:row><c t=\"s\"><v>0</v></c><c xmlns=\"urn:else\"><v>hidden</v></c><m:c><m:v>7</m:v></m:c>"
                "</m:row></sheetData></worksheet>"};
    ExcelSheets s = readOk(b.bytes());
    // Had either stray sheet been counted, the read would have failed for want of a sheet2.xml.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].name, "a");
    ASSERT_EQ(s[0].worksheet.size(), 1u);
    EXPECT_EQ(values(s[0].worksheet[0]), (std::vector<std::string>{"prefixed", "7"}));
}

TEST(ExcelParser, FaultsOfTheArchiveAndItsParts) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string fault;
    };
    std::vector<Case> cases;
    // Applies one change to a default Book and zips it, so that each of these cases differs from a
    // readable workbook in a single part.
    auto with = [](auto change) {
        Book b;
        change(b);
        return b.bytes();
    };
    cases.push_back({"no shared strings", with([](Book& b) { b.strings.clear(); }),
                     "the workbook has no part xl/sharedStrings.xml"});
    cases.push_back({"no workbook", with([](Book& b) { b.workbook.clear(); }), "the workbook has no part xl/workbook.xml"});
    // Two sheets are listed, but the default Book has only one worksheet part.
    cases.push_back({"no worksheet for a listed sheet",
                     with([](Book& b) { b.workbook = workbookXml("<sheet name=\"a\"/><sheet name=\"b\"/>"); }),
                     "the workbook has no part xl/worksheets/sheet2.xml"});
    cases.push_back({"malformed XML", with([](Book& b) { b.sheets[0] = "<worksheet><sheetData><row></sheetData>"; }),
                     "the part xl/worksheets/sheet1.xml is not well-formed XML"});
    // A space is used because bytes() would leave out a part with empty text, which is a different
    // fault.
    cases.push_back({"an empty part", with([](Book& b) { b.strings = " "; }), "the part xl/sharedStrings.xml is not well-formed XML"});
    // The default table has one string, at index 0, so index 1 is the first one past its end.
    cases.push_back({"string index past the table",
                     with([](Book& b) { b.sheets[0] = worksheetXml("<row><c r=\"B4\" t=\"s\"><v>1</v></c></row>"); }),
                     "shared string 1 of cell B4 in xl/worksheets/sheet1.xml is outside the table of 1"});
    cases.push_back({"negative string index",
                     with([](Book& b) { b.sheets[0] = worksheetXml("<row><c r=\"C1\" t=\"s\"><v>-1</v></c></row>"); }),
                     "shared string -1 of cell C1"});
    cases.push_back({"not an archive", bytesOf("PK"), "Parse Error: the archive ends inside a record"});
    Bytes good = Book().bytes();
    cases.push_back({"cut after the entries", Bytes(good.begin(), good.begin() + long(good.size() / 2)),
                     "Parse Error: the archive ends inside a record"});
    Bytes wrongMethod = good;
    // In a zip local file header, the compression method starts at byte 8. Changing it here
    // affects only the first entry.
    wrongMethod[8] = 9;
    cases.push_back({"wrong method", wrongMethod, "invalid compression method"});
    for (const Case& c : cases) {
        ExcelReadResult r = ExcelParser::read(c.bytes);
        EXPECT_FALSE(r.ok) << c.what;
        // A fault gives no sheets at all, not those read before it.
        EXPECT_TRUE(r.sheets.empty()) << c.what;
        EXPECT_EQ(r.error.substr(0, c.fault.size()), c.fault) << c.what << ": " << r.error;
    }
    // A plain text file is no archive either, yet walks as one without entries.
    EXPECT_EQ(ExcelParser::read(bytesOf("hello")).error, "the workbook has no part xl/sharedStrings.xml");
}

// Nothing is expected of the results, as a damaged copy may still be readable. The test passes if
// each call returns without crashing or throwing.
TEST(ExcelParser, EveryDamagedCopyOfARealWorkbookIsReadOrRejected) {
    Bytes book = fileBytes(std::filesystem::path(KP_SOURCE_DIR) / "tests/game/tool/teskal/fixtures/libreoffice.xlsx");
    // With no bytes both loops would run zero times, and the test would pass without having read
    // anything.
    ASSERT_FALSE(book.empty());
    // cut is the number of bytes kept, starting at 0, so empty input is tried as well.
    for (size_t cut = 0; cut < book.size(); cut += 23) ExcelParser::read(Bytes(book.begin(), book.begin() + long(cut)));
    for (size_t at = 0; at < book.size(); at += 17) {
        Bytes damaged = book;
        // XOR with a non-zero value changes the byte whatever it was, so no copy is left intact.
        damaged[at] ^= 0x5A;
        ExcelParser::read(damaged);
    }
}

TEST(ExcelParser, ReadsAWorkbookSavedByLibreOffice) {
    // LibreOffice writes each entry's sizes after its data, which the walk takes from the central directory.
    Bytes book = fileBytes(std::filesystem::path(KP_SOURCE_DIR) / "tests/game/tool/teskal/fixtures/libreoffice.xlsx");
    ExcelReadNotes notes;
    ExcelSheets s = readOk(book, &notes);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].name, "skill");
    EXPECT_EQ(s[0].id, 1);
    ASSERT_EQ(s[0].worksheet.size(), 3u);
    EXPECT_EQ(values(s[0].worksheet[0]), (std::vector<std::string>{"displayID", "skillName", "attack1", "price"}));
    EXPECT_EQ(values(s[0].worksheet[1]), (std::vector<std::string>{"101", "加速", "2.5", "10/3"}));
    // An empty cell is left out of the part and filled again; the formula reads its value; the partly
    // bold text is rich text, read as its runs joined.
    EXPECT_EQ(values(s[0].worksheet[2]), (std::vector<std::string>{"102", "", "5", "20/5"}));
    // The filled cell is given the reference of its column, and the cell after it keeps its own.
    EXPECT_EQ(s[0].worksheet[2].c[1].r, "B3");
    EXPECT_EQ(s[0].worksheet[2].c[2].r, "C3");
    ASSERT_EQ(notes.filledGaps.size(), 1u);
    // Cell indexes count from 0, so 1 is column B, and count says that one cell was filled in.
    EXPECT_EQ(notes.filledGaps[0].cell, 1u);
    EXPECT_EQ(notes.filledGaps[0].count, 1u);
    EXPECT_EQ(s[1].name, "pass");
    EXPECT_EQ(values(s[1].worksheet[2]), (std::vector<std::string>{"-2.9", "line one\nline two", "0"}));
    // LibreOffice splits mixed Chinese and Latin text into runs by font.
    EXPECT_EQ(values(s[1].worksheet[1]), (std::vector<std::string>{"0", "吃掉小鱼 & 长大", "1"}));
    EXPECT_EQ(notes.richText.size(), 2u);
}

// Points the app folder at a scratch directory, so that put and ExcelParser::load mean the same
// file by the same relative path. TearDown puts back the folders, the queue and the log echo,
// which are shared with other tests.
struct LoadFixture : testing::Test {
    std::filesystem::path root;
    void SetUp() override {
        root = scratchDir("kp-teskal");
        rt::Folders::setAppDir(root);
        rt::Later::resetForTests();
        rt::setLogEcho(false);
    }
    void TearDown() override {
        rt::setLogEcho(true);
        rt::Folders::resetForTests();
        rt::Later::resetForTests();
        // The overload with an error code doesn't throw, so a failed cleanup doesn't fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Creates the folders on the way, since the scratch directory starts without "data".
    void put(const std::string& path, const Bytes& bytes) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    // Runs frames until nothing is pending; returns how many ran.
    static int drain() {
        int frames = 0;
        // The limit of 100 ends the loop if callbacks keep queuing new ones.
        while (rt::Later::pending() && frames < 100) {
            rt::Later::drain();
            ++frames;
        }
        return frames;
    }
};

// Records the type of each event in order of arrival, so a doubled or unexpected event shows up in
// got as well as a missing one.
struct Listener : rt::Object {
    std::vector<std::string> got;
    ExcelSheets sheets;
    std::string ioText;
    void onCompleted(ExcelEvent& e) {
        got.push_back(e.type());
        // Copies the sheets, so that they can be checked after the event is gone.
        sheets = e.data;
    }
    void onIOError(FileLoadEvent& e) {
        got.push_back(e.type());
        ioText = e.text;
    }
};

TEST_F(LoadFixture, LoadCompletesOnALaterFrame) {
    Book b;
    put("data/kelpavor.xlsx", b.bytes());
    auto parser = std::make_shared<ExcelParser>();
    auto l = std::make_shared<Listener>();
    parser->addEventListener(ExcelEvent::COMPLETED, l.get(), &Listener::onCompleted);
    parser->addEventListener(FileLoadEvent::IO_ERROR, l.get(), &Listener::onIOError);
    parser->load("data/kelpavor.xlsx");
    // load must not call the listener before it returns, even for a small file that is already
    // there.
    EXPECT_TRUE(l->got.empty());
    // At least one frame is needed; the exact number is left open.
    EXPECT_GE(drain(), 1);
    EXPECT_EQ(l->got, std::vector<std::string>{"completed"});
    ASSERT_EQ(l->sheets.size(), 1u);
    EXPECT_EQ(l->sheets[0].name, "only");
    // The parser keeps the sheets too, so they can be had without the event.
    EXPECT_EQ(parser->data().size(), 1u);
}

// Two kinds of failure end differently. A file that can't be loaded reaches the listener as
// ioError, with the path in its text. One that loads but can't be parsed sends neither event and
// leaves its message only in the log.
TEST_F(LoadFixture, AMissingFilePassesOnTheLoadErrorAndABadOneSendsNothing) {
    // Set up before the first load, so that it catches the parse faults, which the log alone
    // shows.
    rt::LogCapture log;
    auto parser = std::make_shared<ExcelParser>();
    auto l = std::make_shared<Listener>();
    parser->addEventListener(ExcelEvent::COMPLETED, l.get(), &Listener::onCompleted);
    parser->addEventListener(FileLoadEvent::IO_ERROR, l.get(), &Listener::onIOError);
    parser->load("data/none.xlsx");
    drain();
    EXPECT_EQ(l->got, std::vector<std::string>{"ioError"});
    EXPECT_NE(l->ioText.find("data/none.xlsx"), std::string::npos);

    // Drops the ioError of the first load, so that an empty list further down means nothing was
    // sent.
    l->got.clear();
    Book b;
    b.strings = "<sst><si>";
    put("data/bad.xlsx", b.bytes());
    // The same parser is used again, so this also shows that a failed load doesn't keep it from
    // starting another.
    parser->load("data/bad.xlsx");
    drain();
    EXPECT_TRUE(l->got.empty());
    EXPECT_TRUE(log.contains("the part xl/sharedStrings.xml is not well-formed XML"));

    // Just the four-byte signature that opens a zip entry, so the archive ends before the rest of
    // that header.
    put("data/cut.xlsx", bytesOf("PK\x03\x04"));
    parser->load("data/cut.xlsx");
    drain();
    EXPECT_TRUE(l->got.empty());
    EXPECT_TRUE(log.contains("Parse Error: the archive ends inside a record"));
}

}  // namespace

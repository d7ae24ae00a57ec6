/*
 * Builds the XML parts of a workbook in memory and packs them into one ZIP archive. buildWorkbook
 * first checks every table, then renders each to a worksheet, and only then writes the parts that
 * tie the sheets together. All worksheets share one SharedStrings object: rendering a cell
 * registers its text and stores the index in the sheet, so the string table can be written out
 * only after the last sheet is rendered. Sheet numbers, part names and relationship ids all derive
 * from a table's position and must stay in step.
 */
#include "XlsxWriter.h"

#include <map>
#include <stdexcept>

#include "XmlEscape.h"
#include "ZipWriter.h"

namespace {

const char* XML_HEAD = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* NS_MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* NS_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* NS_PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships";
// Ends in a dot because each use appends the rest of the content type.
const char* CT = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

// Column letters count in base 26 without a zero digit, hence the n - 1 in each step. Index 25
// gives Z; index 26 starts with n = 27, yields A, goes on with n = 1 and yields another A, so AA.
std::string columnName(size_t index) {
    std::string name;
    for (size_t n = index + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

// Excel's rules for a sheet name.
void checkSheetName(const std::string& name) {
    if (name.empty() || name.size() > 31 || name.find_first_of("[]:*?/\\") != std::string::npos ||
        name.front() == '\'' || name.back() == '\'')
        throw std::runtime_error("\"" + name + "\" cannot name a sheet");
}

class SharedStrings {
public:
    // Returns the zero-based position of the text in the table, adding it on first sight. emplace
    // leaves an existing entry alone, so a repeated text gets its first index back, while _count
    // still grows with every reference.
    size_t indexOf(const std::string& s) {
        ++_count;
        auto [it, added] = _index.emplace(s, _strings.size());
        if (added) _strings.push_back(s);
        return it->second;
    }
    std::string part() const {
        std::string x = XML_HEAD;
        // count is the number of cells that refer to a string, uniqueCount the number of distinct
        // strings.
        x += "<sst xmlns=\"" + std::string(NS_MAIN) + "\" count=\"" + std::to_string(_count) + "\" uniqueCount=\"" +
             std::to_string(_strings.size()) + "\">";
        // Entries go out in the order of first use, since cells refer to them by position alone.
        for (const auto& s : _strings) {
            // Without xml:space a reader may drop leading or trailing spaces.
            bool edges = !s.empty() && (s.front() == ' ' || s.back() == ' ');
            x += edges ? "<si><t xml:space=\"preserve\">" : "<si><t>";
            x += xmlEscape(s) + "</t></si>";
        }
        return x + "</sst>";
    }

private:
    std::vector<std::string> _strings;
    std::map<std::string, size_t> _index;
    size_t _count = 0;
};

// Needs at least one column, since width - 1 would wrap around at zero; buildWorkbook refuses such
// tables beforehand. The header counts as a row, so 3 columns and 4 data rows give the dimension
// A1:C5.
std::string worksheet(const TsvTable& t, SharedStrings& strings) {
    const size_t width = t.header.size();
    const size_t height = t.rows.size() + 1;
    std::string spans = "1:" + std::to_string(width);
    std::string x = XML_HEAD;
    x += "<worksheet xmlns=\"" + std::string(NS_MAIN) + "\" xmlns:r=\"" + NS_REL + "\">";
    x += "<dimension ref=\"A1:" + columnName(width - 1) + std::to_string(height) + "\"/>";
    x += "<sheetData>";
    auto row = [&](size_t r, const std::vector<std::string>& cells) {
        x += "<row r=\"" + std::to_string(r) + "\" spans=\"" + spans + "\">";
        for (size_t c = 0; c < cells.size(); ++c) {
            std::string ref = columnName(c) + std::to_string(r);
            // Header cells take this path too, so a column named 2024 is stored as a number. An
            // empty cell is no number and refers to an empty shared string, which keeps the cell
            // present in its row.
            if (isPlainNumber(cells[c]))
                x += "<c r=\"" + ref + "\"><v>" + cells[c] + "</v></c>";
            else
                x += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(strings.indexOf(cells[c])) + "</v></c>";
        }
        x += "</row>";
    };
    row(1, t.header);
    // Sheet rows count from 1 and the header holds row 1, so data row 0 lands in row 2.
    for (size_t r = 0; r < t.rows.size(); ++r) row(r + 2, t.rows[r]);
    return x + "</sheetData></worksheet>";
}

// The cells written here name no style and so fall back to entry 0 of cellXfs, the only one.
const char* STYLES =
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";

}  // namespace

// Checks the text by its characters alone and never converts it, so an accepted cell goes into the
// sheet exactly as typed.
bool isPlainNumber(const std::string& s) {
    size_t i = 0, n = s.size();
    if (i < n && s[i] == '-') ++i;
    size_t intStart = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    size_t intDigits = i - intStart;
    // A lone 0 passes, as in 0.5, but 007 stays text and keeps its zeros.
    if (intDigits == 0 || (intDigits > 1 && s[intStart] == '0')) return false;
    size_t significant = intDigits;
    if (i < n && s[i] == '.') {
        size_t fracStart = ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        // Refuses 1. and 1.50, which would come back from a number as 1 and 1.5.
        if (i == fracStart || s[i - 1] == '0') return false;
        significant += i - fracStart;
    }
    if (i != n) return false;
    if (s == "-0") return false;
    // Integer and fraction digits count together, including a lone leading 0: 0.25 counts as
    // three.
    return significant <= 15;  // beyond that a spreadsheet's double no longer holds every digit
}

std::vector<uint8_t> buildWorkbook(const std::vector<TsvTable>& tables) {
    if (tables.empty()) throw std::runtime_error("a workbook needs at least one sheet");
    std::map<std::string, int> names;
    for (const auto& t : tables) {
        checkSheetName(t.name);
        // The old count is tested before the increment takes effect, so the first use of a name
        // passes and the second throws.
        if (names[t.name]++) throw std::runtime_error("two tables make the sheet " + t.name);
        if (t.header.empty()) throw std::runtime_error(t.name + " has no columns");
    }
    const size_t n = tables.size();
    SharedStrings strings;
    std::vector<std::string> sheets;
    // Renders every sheet before any part is zipped, which fills the string table completely.
    for (const auto& t : tables) sheets.push_back(worksheet(t, strings));

    std::string types = std::string(XML_HEAD) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + CT + "sheet.main+xml\"/>";
    for (size_t i = 0; i < n; ++i)
        types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) + ".xml\" ContentType=\"" + CT +
                 "worksheet+xml\"/>";
    types += std::string("<Override PartName=\"/xl/styles.xml\" ContentType=\"") + CT + "styles+xml\"/>";
    types += std::string("<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"") + CT + "sharedStrings+xml\"/>";
    types += "</Types>";

    std::string rootRels = std::string(XML_HEAD) + "<Relationships xmlns=\"" + NS_PKG_REL + "\">" +
        "<Relationship Id=\"rId1\" Type=\"" + NS_REL + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

    std::string workbook = std::string(XML_HEAD) + "<workbook xmlns=\"" + NS_MAIN + "\" xmlns:r=\"" + NS_REL + "\"><sheets>";
    std::string workbookRels = std::string(XML_HEAD) + "<Relationships xmlns=\"" + NS_PKG_REL + "\">";
    // The r:id in the workbook must match the Id in its relationships. Three tables take rId1 to
    // rId3, leaving rId4 for the styles and rId5 for the shared strings.
    for (size_t i = 0; i < n; ++i) {
        std::string id = std::to_string(i + 1);
        workbook += "<sheet name=\"" + xmlEscape(tables[i].name) + "\" sheetId=\"" + id + "\" r:id=\"rId" + id + "\"/>";
        workbookRels += "<Relationship Id=\"rId" + id + "\" Type=\"" + NS_REL + "/worksheet\" Target=\"worksheets/sheet" +
                        id + ".xml\"/>";
    }
    workbook += "</sheets></workbook>";
    workbookRels += "<Relationship Id=\"rId" + std::to_string(n + 1) + "\" Type=\"" + NS_REL +
                    "/styles\" Target=\"styles.xml\"/>";
    workbookRels += "<Relationship Id=\"rId" + std::to_string(n + 2) + "\" Type=\"" + NS_REL +
                    "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";

    ZipWriter zip;
    zip.add("[Content_Types].xml", types);
    zip.add("_rels/.rels", rootRels);
    zip.add("xl/workbook.xml", workbook);
    zip.add("xl/_rels/workbook.xml.rels", workbookRels);
    zip.add("xl/styles.xml", std::string(XML_HEAD) + "<styleSheet xmlns=\"" + NS_MAIN + "\">" + STYLES + "</styleSheet>");
    zip.add("xl/sharedStrings.xml", strings.part());
    for (size_t i = 0; i < n; ++i) zip.add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sheets[i]);
    return zip.finish();
}

/*
 * Builds a spreadsheet in memory as pairs of part name and XML text, filled with pseudo-random
 * cells from a seeded generator. makeWorkbook writes the sheets first: a text cell appends its
 * string to one table shared by all sheets and stores only the index. The shared strings part can
 * therefore be written only after the last sheet. Two wrappers at the end fix the sheet shapes,
 * and zipping the parts is left to the caller.
 */
#pragma once
// The XML parts of a workbook as a spreadsheet program writes them, generated for the benchmarks:
// shared strings, the workbook part and one worksheet per sheet, numbered in order.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

struct SheetSpec {
    std::string name;
    int rows;  // data rows, after the header
    int cols;
};

using Parts = std::vector<std::pair<std::string, std::string>>;

// Takes a zero-based index and builds the letters from the right, in a base 26 that has no zero
// digit, hence the col - 1 in each step. For 26: ++col gives 27, 26 % 26 puts 'A', col becomes 1,
// which puts another 'A', so "AA"; 25 gives "Z".
inline std::string columnName(int col) {
    std::string s;
    for (++col; col > 0; col = (col - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
    return s;
}

// Quotes pass through unchanged, so the result suits element text but not an attribute value.
inline std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

inline Parts makeWorkbook(const std::vector<SheetSpec>& sheets, uint32_t seed = 7) {
    std::mt19937 rng(seed);
    std::vector<std::string> strings;
    // Appends without looking for an equal string, so "field0" is stored again for each sheet. The
    // returned index is the position in the table, so entries must never be reordered or removed.
    auto shared = [&](const std::string& s) {
        strings.push_back(s);
        return static_cast<int>(strings.size() - 1);
    };
    static const char* WORDS[] = {"鱼", "海", "魔法", "泡泡", "boss", "shell", "level", "快速", "冰冻", "护盾"};
    Parts parts;
    std::string workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    // Ids count from 1, in step with the sheetN.xml names given to the worksheet parts below.
    for (size_t i = 0; i < sheets.size(); ++i)
        workbook += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId" +
                    std::to_string(i + 1) + "\"/>";
    workbook += "</sheets></workbook>";

    std::vector<std::string> sheetXml;
    for (const SheetSpec& spec : sheets) {
        // The header adds one row to the range: 20 data rows and 21 columns give A1:U21.
        std::string x =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension ref=\"A1:" +
            columnName(spec.cols - 1) + std::to_string(spec.rows + 1) + "\"/><sheetData>";
        std::string spans = "1:" + std::to_string(spec.cols);
        // Runs to spec.rows inclusive because row 0 is the header; a sheet of 0 rows still gets
        // its header.
        for (int r = 0; r <= spec.rows; ++r) {
            std::string row = std::to_string(r + 1);
            x += "<row r=\"" + row + "\" spans=\"" + spans + "\">";
            for (int c = 0; c < spec.cols; ++c) {
                std::string ref = columnName(c) + row;
                if (r == 0) {
                    x += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(shared("field" + std::to_string(c))) +
                         "</v></c>";
                } else if (c == 0) {
                    // The first column holds the row's own number, counted from 1, and draws
                    // nothing from the generator.
                    x += "<c r=\"" + ref + "\"><v>" + std::to_string(r) + "</v></c>";
                } else if (c % 5 == 3) {
                    std::string text;
                    // The word count, 1 to 4, is drawn once in the loop's initializer; in the
                    // condition it would be drawn again on each pass.
                    for (int w = 0, n = 1 + static_cast<int>(rng() % 4); w < n; ++w) text += WORDS[rng() % 10];
                    x += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(shared(text)) + "</v></c>";
                } else if (c % 5 == 4) {
                    x += "<c r=\"" + ref + "\" s=\"1\"><v>" + std::to_string(rng() % 1000) + "." +
                         std::to_string(rng() % 100) + "</v></c>";
                } else {
                    // The cast comes before the subtraction because rng() is unsigned: 500 - 1000
                    // would wrap instead of giving -500. Values run from -1000 to 18999.
                    x += "<c r=\"" + ref + "\"><v>" + std::to_string(static_cast<int>(rng() % 20000) - 1000) + "</v></c>";
                }
            }
            x += "</row>";
        }
        x += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
             "footer=\"0.3\"/></worksheet>";
        sheetXml.push_back(std::move(x));
    }

    // Both counts are the table's size, since repeated strings keep separate entries.
    std::string sst =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
        std::to_string(strings.size()) + "\" uniqueCount=\"" + std::to_string(strings.size()) + "\">";
    for (const std::string& s : strings) sst += "<si><t>" + xmlEscape(s) + "</t></si>";
    sst += "</sst>";

    parts.emplace_back("[Content_Types].xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    parts.emplace_back("xl/workbook.xml", workbook);
    parts.emplace_back("xl/sharedStrings.xml", sst);
    for (size_t i = 0; i < sheetXml.size(); ++i)
        parts.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", std::move(sheetXml[i]));
    return parts;
}

// About what the game's configuration holds: eight sheets, some 650 rows.
inline Parts configSizedWorkbook() {
    // The data rows add up to 651, and the eight headers make it 659.
    return makeWorkbook({{"globalConfig", 1, 5},
                         {"skill", 20, 21},
                         {"monster", 320, 11},
                         {"boss", 20, 19},
                         {"pass", 60, 18},
                         {"passDropAI", 60, 23},
                         {"passBossAI", 20, 24},
                         {"store", 150, 7}});
}

// Of the 12 columns, 3 and 8 hold text, so the default size gives 320,000 shared strings plus 12
// for the header.
inline Parts largeWorkbook(int rows = 160000) { return makeWorkbook({{"big", rows, 12}}); }

}  // namespace bench_support

/*
 * Turns a workbook into text on one stream and complaints on another, so a caller can check both
 * without a process or a console. The entry point reads the arguments, loads the whole file into
 * memory and has the parser fill both the sheets and a set of notes about cells it had to patch
 * up. The sheets are printed first; under the strict option they are then searched together with
 * the notes, which refer to sheets, rows and cells by index. The returned number is meant as the
 * exit status.
 */
#pragma once
// xlsxdump: prints a workbook as the game's reader sees it, and with --strict fails on what the game
// would read silently wrong. Header only, so the tests run the same code as the tool.
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tool/teskal/core/ExcelParser.h"

namespace xlsxdump {

inline const char* USAGE =
    "usage: xlsxdump [--strict] WORKBOOK.xlsx\n"
    "Prints each sheet as the game reads it: a line \"== NAME (id N)\", then its rows, cells separated by tabs\n"
    "(a tab, a line break or a backslash inside a cell is written \\t, \\n or \\\\).\n"
    "--strict also fails (status 2), naming sheet and row, on what a generated workbook never holds and the\n"
    "game reads by a rule of its own: a row with fewer cells than the header (the rest take defaults), empty\n"
    "cells filled (cells left out of a row, read as empty), a cell reference that cannot be trusted (the cell\n"
    "is read after the one before it), an empty row (its record replaces the one with key 0).\n"
    "Status 1: the file cannot be read, or the game's reader rejects it.\n";

// The backslash is escaped as well, so output can be read back without doubt: a real tab becomes
// \t, while a typed backslash followed by t becomes \\t.
inline std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

inline void print(const ExcelSheets& sheets, std::ostream& out) {
    for (const ExcelSheet& s : sheets) {
        out << "== " << s.name << " (id " << s.id << ")\n";
        for (const RowVO& row : s.worksheet) {
            // The tab goes before each cell but the first, so no line gains a trailing separator;
            // a row without cells prints as a blank line.
            for (size_t j = 0; j < row.c.size(); ++j) out << (j ? "\t" : "") << escape(row.c[j].v);
            out << '\n';
        }
    }
}

// "row 7" from the cells' references; a row without cells is named by its place among the row elements.
inline std::string rowName(const RowVO& row, size_t position) {
    if (!row.c.empty()) {
        std::string_view ref = row.c.front().r;
        // For a first cell "C7" the first digit is at index 1, which gives "row 7". A reference
        // without digits falls through to the position.
        size_t digits = ref.find_first_of("0123456789");
        if (digits != std::string_view::npos) return "row " + std::string(ref.substr(digits));
    }
    return "row element " + std::to_string(position + 1);
}

// The notes must come from the same read as the sheets: their indexes are used without a range
// check. Findings come grouped by kind, not by row, so one row can appear several times.
inline std::vector<std::string> strictFindings(const ExcelSheets& sheets, const ExcelReadNotes& notes) {
    std::vector<std::string> out;
    for (size_t si = 0; si < sheets.size(); ++si) {
        const ExcelSheet& s = sheets[si];
        // A sheet without rows has no header, and front() on an empty vector is undefined.
        if (s.worksheet.empty()) continue;
        size_t headerCells = s.worksheet.front().c.size();
        for (size_t ri = 0; ri < s.worksheet.size(); ++ri) {
            const RowVO& row = s.worksheet[ri];
            std::string where = "sheet " + s.name + ", " + rowName(row, ri) + ": ";
            if (ri > 0 && row.c.empty()) {
                out.push_back(where + "empty row (its record would replace the one with key 0)");
                // Without this, an empty row would be reported again as a short one.
                continue;
            }
            // Row 0 is the header itself. Only shorter rows count: with 5 header cells, 3 cells
            // are reported and 6 pass.
            if (ri > 0 && row.c.size() < headerCells)
                out.push_back(where + std::to_string(row.c.size()) + " cells where the header has " +
                              std::to_string(headerCells));
        }
    }
    for (const auto& n : notes.filledGaps) {
        const ExcelSheet& s = sheets[n.sheet];
        const RowVO& row = s.worksheet[n.row];
        std::string cells = row.c[n.cell].r.str();
        // The range is inclusive: a gap starting at index 1 with count 3 ends at index 3.
        if (n.count > 1) cells += "-" + row.c[n.cell + n.count - 1].r.str();
        out.push_back("sheet " + s.name + ", " + rowName(row, n.row) + ": empty cells filled: " + cells +
                      " left out of the row, read as empty");
    }
    for (const auto& n : notes.badReferences) {
        const ExcelSheet& s = sheets[n.sheet];
        const RowVO& row = s.worksheet[n.row];
        out.push_back("sheet " + s.name + ", " + rowName(row, n.row) + ": cell " + std::to_string(n.cell + 1) +
                      " has the reference \"" + escape(row.c[n.cell].r) +
                      "\", which is not valid or not after the cell before; read after the cell before");
    }
    return out;
}

inline int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    bool strict = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--strict") strict = true;
        else if (a == "--help" || a == "-h") {
            out << USAGE;
            return 0;
        } else if (path.empty() && (a.empty() || a[0] != '-')) path = a;
        else {
            err << USAGE;
            return 1;
        }
    }
    if (path.empty()) {
        err << USAGE;
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "xlsxdump: " << path << ": cannot open the file\n";
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ExcelReadNotes notes;
    ExcelReadResult r = ExcelParser::read(bytes, &notes);
    if (!r.ok) {
        err << "xlsxdump: " << path << ": the game cannot read this workbook: " << r.error << '\n';
        return 1;
    }
    // Printing comes before the strict check, so a workbook that fails with status 2 is still
    // shown in full.
    print(r.sheets, out);
    if (!strict) return 0;
    std::vector<std::string> findings = strictFindings(r.sheets, notes);
    for (const std::string& f : findings) err << "xlsxdump: " << path << ": " << f << '\n';
    return findings.empty() ? 0 : 2;
}

}  // namespace xlsxdump

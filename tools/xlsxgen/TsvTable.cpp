/*
 * Loads one tab-separated table and stops at the first fault it meets. readTsv goes line by line:
 * it strips the line ending and a leading byte order mark, checks the bytes, splits the cells,
 * then keeps the first line as the header and each later one as a row. Bytes are checked before
 * the split, so no control character reaches a stored cell. After a failure the table may be
 * partly filled, so callers must go by the return value.
 */
#include "TsvTable.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        // With no tab left, tab is npos and substr cuts the oversized count to the rest of the
        // line. A trailing tab therefore yields a last empty cell.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

// Well-formed UTF-8 (no overlong forms, no surrogates) and no character XML 1.0 cannot carry.
bool cleanUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t') return false;  // a tab only ever separates cells
            ++i;
            continue;
        }
        // Lead bytes 0x80 to 0xC1 are refused: they are continuation bytes or could only start an
        // overlong two-byte form.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
        if (extra < 0 || c > 0xF4 || i + static_cast<size_t>(extra) >= n) return false;
        // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2, the mask 0x0F
        // leaves 2, and the loop makes 0x82, then 0x20AC.
        uint32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: dir/a.b.tsv gives a.b.
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

bool readTsv(const std::string& path, TsvTable& table, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    table = TsvTable{};
    table.name = baseName(path);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Left in place, the mark would become part of the first column's name.
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.empty()) return fail("blank line (a sheet may have no empty row)");
        if (!cleanUtf8(line)) return fail("not clean UTF-8 text (or holds a control character)");
        std::vector<std::string> cells = splitTabs(line);
        if (lineNo == 1) {
            std::set<std::string> seen;
            for (const auto& h : cells) {
                if (h.empty()) return fail("a column without a name");
                if (!seen.insert(h).second) return fail("the column " + h + " is named twice");
            }
            table.header = std::move(cells);
            continue;
        }
        if (cells.size() != table.header.size())
            return fail(std::to_string(cells.size()) + " cells where the header names " +
                        std::to_string(table.header.size()) + " columns");
        table.rows.push_back(std::move(cells));
    }
    if (lineNo == 0) {
        error = path + ": empty (the first row must name the columns)";
        return false;
    }
    return true;
}

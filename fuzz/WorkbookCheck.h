#pragma once
// The workbook reader's fuzz check, shared by the libFuzzer target and the corpus replay test: any bytes
// give the sheets or a fault's message, never a crash, and a read that succeeds gives cells only inside
// the rows it returns.
#include <cstdint>
#include <cstdio>

#include "tool/teskal/core/ExcelParser.h"

namespace fuzz_check {

inline bool workbookReadsOrFails(const uint8_t* data, size_t size) {
    ExcelReadNotes notes;
    ExcelReadResult r = ExcelParser::read({data, size}, &notes);
    if (!r.ok) {
        if (r.error.empty() || !r.sheets.empty()) {
            std::fprintf(stderr, "workbook: a failed read must give a message and no sheets\n");
            return false;
        }
        return true;
    }
    for (const auto& n : notes.richText)
        if (n.sheet >= r.sheets.size() || n.row >= r.sheets[n.sheet].worksheet.size() ||
            n.cell >= r.sheets[n.sheet].worksheet[n.row].c.size()) {
            std::fprintf(stderr, "workbook: a note points outside the sheets\n");
            return false;
        }
    return true;
}

}  // namespace fuzz_check

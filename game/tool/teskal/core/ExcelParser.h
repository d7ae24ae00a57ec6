#pragma once
// The workbook reader: a spreadsheet workbook (a ZIP of XML parts) into its sheets of text cells.
//
// load() reads the file on later frames and sends one of: an ExcelEvent "completed" with the sheets
// (also kept in data()), or the file load's FileLoadEvent "ioError" passed on. A fault inside the archive
// or its parts sends neither: its message goes to the debug log.
// read() is the same work done at once on bytes in memory, for tools and tests.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "tool/teskal/core/ExcelSheet.h"
#include "tool/teskal/event/ZipEvent.h"

class ZipDecode;
class FileLoadEvent;

// What the reader made of a sheet that a plain cell-by-cell copy would not show (xlsxdump's strict
// check reports these; the game logs the references it could not trust).
struct ExcelReadNotes {
    struct Cell {
        size_t sheet, row, cell;  // positions in the sheet list, the rows and the row's cells
        size_t count;             // cells from there (filled gaps); 1 otherwise
    };
    std::vector<Cell> richText;       // strings made of rich-text runs, read as their runs' texts joined
    std::vector<Cell> filledGaps;     // empty cells put where the part left cells out
    std::vector<Cell> badReferences;  // references not valid, beyond the last column, or not after the
                                      // cell before: such a cell follows the one before it
};

struct ExcelReadResult {
    bool ok = false;
    ExcelSheets sheets;
    std::string error;  // the fault, when not ok
};

class ExcelParser : public rt::EventDispatcher {
public:
    static inline const std::string SHARED_STRINGS_PART = "xl/sharedStrings.xml";
    static inline const std::string WORKBOOK_PART = "xl/workbook.xml";
    static constexpr int MAX_COLUMNS = 16384;   // column XFD
    static constexpr uint32_t MAX_ROWS = 1048576;

    ~ExcelParser() override;

    // The address is relative to the application folder.
    void load(const std::string& address);
    const ExcelSheets& data() const { return _data; }

    // Workbook bytes to its sheets, or the first fault's message.
    static ExcelReadResult read(std::span<const uint8_t> bytes, ExcelReadNotes* notes = nullptr);
    // The parts of a walked archive to its sheets; raises ZipError on a missing or malformed part.
    // The parts are parsed in place: their bytes are used up.
    static ExcelSheets parse(ZipEntries& entries, ExcelReadNotes* notes = nullptr);
    // The worksheet part of the sheet at a position (from 0) of the workbook's list.
    static std::string worksheetPart(size_t position);

private:
    void onZipCompleted(ZipEvent& e);
    void onIOError(FileLoadEvent& e);

    std::shared_ptr<ZipDecode> _zip;
    ExcelSheets _data;
};

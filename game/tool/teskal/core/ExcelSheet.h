#pragma once
// One sheet of the workbook as the reader gives it: its name, its sheetId and its rows.
#include <cstdint>
#include <string>
#include <vector>

#include "tool/teskal/core/RowVO.h"

struct ExcelSheet {
    std::string name;
    int32_t id = 0;
    std::vector<RowVO> worksheet;
};

using ExcelSheets = std::vector<ExcelSheet>;

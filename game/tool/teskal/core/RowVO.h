#pragma once
// One worksheet row: its cells by column. A cell with a reference stands at the column it names, the
// empty cells a spreadsheet program leaves out filled in as empty; a cell without one (or with one that
// cannot be trusted) follows the cell before it.
#include <string>
#include <vector>

#include "tool/teskal/core/CellVO.h"

class RowVO {
public:
    std::string r;      // never filled
    std::string spans;  // the row's spans attribute
    std::vector<CellVO> c;
};

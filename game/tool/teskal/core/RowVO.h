#pragma once
// One worksheet row: its cells in the order the part writes them (empty cells are usually left out,
// so a position here is not a column).
#include <string>
#include <vector>

#include "tool/teskal/core/CellVO.h"

class RowVO {
public:
    std::string r;      // never filled
    std::string spans;  // the row's spans attribute
    std::vector<CellVO> c;
};

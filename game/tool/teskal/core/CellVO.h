#pragma once
// One worksheet cell as the part writes it; an absent attribute reads as the empty text.
#include "tool/teskal/core/CellText.h"

class CellVO {
public:
    CellText r;  // the cell reference ("B7")
    CellText s;  // the style index
    CellText t;  // the cell type ("s" shared string, "b", "e", "str", "inlineStr", or none)
    CellText v;  // the value, shared strings already resolved (their text is shared, not copied)
};

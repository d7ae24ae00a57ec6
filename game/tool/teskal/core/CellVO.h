#pragma once
// One worksheet cell as the part writes it; an absent attribute reads as the empty text.
#include <string>

class CellVO {
public:
    std::string r;  // the cell reference ("B7")
    std::string s;  // the style index
    std::string t;  // the cell type ("s" shared string, "b", "e", "str", "inlineStr", or none)
    std::string v;  // the value, shared strings already resolved
};

#pragma once
// Turns source tables into the parts of an Office Open XML workbook, one worksheet per table in the
// order given, as a spreadsheet program writes them: every text a shared string, numbers as numbers,
// a cell in every column of every row, sheet parts numbered in workbook order.
#include <string>
#include <vector>

#include "TsvTable.h"

// The whole .xlsx file. Raises std::runtime_error on a table that no workbook can hold.
std::vector<uint8_t> buildWorkbook(const std::vector<TsvTable>& tables);

// A cell is written as a number only in the form a spreadsheet shows a number it stores: an optional
// minus, no leading zeros, no trailing fraction zeros, no exponent. Anything else stays text as typed.
bool isPlainNumber(const std::string& cell);

#pragma once
// A source table: UTF-8 text, one row a line, cells split by tabs, the first row naming the columns.
// Designers edit these by hand, so every fault is reported with its file and line.
#include <string>
#include <vector>

struct TsvTable {
    std::string name;  // the sheet's name: the file's base name
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Reads and checks a table: a header of distinct non-empty names, no blank line, every row as wide as
// the header, valid UTF-8 without control characters. Returns false and sets error otherwise.
bool readTsv(const std::string& path, TsvTable& table, std::string& error);

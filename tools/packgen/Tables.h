#pragma once
// The game's source tables (data/*.tsv), read as the workbook generator reads them, so the pack follows
// the same seas, bosses, magics and role files as the game.
#include <map>
#include <string>
#include <vector>

#include "TsvTable.h"

namespace pack {

class Tables {
public:
    // Reads every NAME.tsv of the folder; false and an error naming the file on a fault.
    bool load(const std::string& folder, std::string& error);

    // The distinct values of a column, in order of first appearance; "-1" (none) left out.
    // Empty for an unknown table or column.
    std::vector<std::string> column(const std::string& table, const std::string& column) const;
    // Rows as column -> cell maps.
    std::vector<std::map<std::string, std::string>> rows(const std::string& table) const;
    bool hasColumn(const std::string& table, const std::string& column) const;

private:
    std::map<std::string, TsvTable> tables_;
};

}  // namespace pack

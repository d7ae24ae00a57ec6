#pragma once
// Brings a player's copy up to the shipped template's form, so that a save made by an older version
// keeps loading and saving when a version adds a column or a table. Nothing is ever dropped: a column
// the template lacks stays, a row stays.
//  - a missing column is added with the template's default (ALTER TABLE ... ADD COLUMN);
//  - a column ALTER TABLE cannot add (NOT NULL without a default, a key) is filled by rebuilding the
//    table in the template's form, in one transaction: the rows are copied, the missing value taken from
//    the template's row with the same key, else the column's default, else the type's zero;
//  - a missing table other than the player's is created from the template with the template's rows.
// Every change is logged.
#include <string>

namespace sql {
class Connection;
}

namespace DatabaseUpgrade {

inline const std::string PLAYER_TABLE = "userData";

struct Outcome {
    bool playerTableMissing = false;  // damage: no upgrade can make a player
    std::string error;                // an upgrade that failed (the copy is left as it was)
};

Outcome toTemplate(sql::Connection& working, const std::string& templatePath);

}  // namespace DatabaseUpgrade

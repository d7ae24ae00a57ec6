/*
 * Compares the tables of an attached read-only template with those of the working database and
 * adds what is missing. toTemplate attaches the template, runs upgrade and detaches it, so the
 * helpers can read both schemas in one statement. For each table upgrade chooses between creating
 * it, adding columns with ALTER TABLE, and rebuilding it. Columns are compared by name alone: a
 * differing type, default or key does not by itself start a change.
 */
#include "model/proxy/DatabaseUpgrade.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "runtime/core/Log.h"
#include "tool/sql/SqlConnection.h"

namespace DatabaseUpgrade {
namespace {

const char* const TEMPLATE_SCHEMA = "kp_template";

struct Column {
    std::string name, type;
    bool notNull = false;
    std::optional<std::string> defaultSql;  // as the schema writes it
    int keyPosition = 0;                    // 0: not part of the key
};

// A name as SQL text: double-quoted, inner quotes doubled (names in the player's copy are outside input).
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string in(const std::string& schema, const std::string& table) { return quoted(schema) + "." + quoted(table); }

// Returns nullopt only when the query fails. SQLite answers an unknown table with no rows, which
// gives an empty list and no error. The names are quoted into the text because SQLite parameters
// stand for values, not identifiers.
std::optional<std::vector<Column>> columnsOf(sql::Connection& con, const std::string& schema, const std::string& table,
                                             std::string& error) {
    sql::Result r = con.run("PRAGMA " + quoted(schema) + ".table_info(" + quoted(table) + ")");
    if (!r.ok) {
        error = r.message;
        return std::nullopt;
    }
    std::vector<Column> out;
    for (const sql::Row& row : r.rows) {
        Column c;
        c.name = row.text("name").value_or("");
        c.type = row.text("type").value_or("");
        c.notNull = row.integer("notnull") != 0;
        c.defaultSql = row.text("dflt_value");
        // SQLite counts key columns from 1 in key order, so any value above 0 marks one.
        c.keyPosition = static_cast<int>(row.integer("pk"));
        out.push_back(std::move(c));
    }
    return out;
}

bool has(const std::vector<Column>& columns, const std::string& name) {
    return std::any_of(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; });
}

// The zero of a declared type, by SQLite's affinity rules.
std::string zeroOf(const std::string& type) {
    std::string t = type;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    // The first match wins, so INT comes first: CHARINT gives 0, VARCHAR(20) gives '', and REAL
    // matches nothing and reaches the last 0.
    if (t.find("INT") != std::string::npos) return "0";
    if (t.find("CHAR") != std::string::npos || t.find("CLOB") != std::string::npos || t.find("TEXT") != std::string::npos)
        return "''";
    if (t.find("BLOB") != std::string::npos || t.empty()) return "X''";
    return "0";
}

// What a row gets for a column it lacks when nothing better is known.
std::string fallbackOf(const Column& c) {
    if (c.defaultSql) return *c.defaultSql;
    return c.notNull ? zeroOf(c.type) : "NULL";
}

// SQLite's ADD COLUMN takes no key column, and NOT NULL only with a default. A default it may
// still refuse, such as CURRENT_TIMESTAMP, passes here, fails in addColumns and leads upgrade to
// the rebuild.
bool addable(const Column& c) { return c.keyPosition == 0 && (!c.notNull || c.defaultSql); }

// Opens no transaction of its own, so false can leave earlier columns added; the caller must read
// the table's columns again before going on.
bool addColumns(sql::Connection& con, const std::string& table, const std::vector<Column>& missing) {
    for (const Column& c : missing) {
        std::string def = quoted(c.name) + " " + c.type;
        if (c.notNull) def += " NOT NULL";
        if (c.defaultSql) def += " DEFAULT " + *c.defaultSql;
        sql::Result r = con.run("ALTER TABLE " + in("main", table) + " ADD COLUMN " + def);
        if (!r.ok) {
            rt::traceOutside("The player database could not add column " + table + ".", c.name, ": " + r.message);
            return false;
        }
        rt::traceAll("The player database lacked column " + table + "." + c.name + ": added with the default",
                     c.defaultSql.value_or("NULL"));
    }
    return true;
}

// The template's CREATE TABLE text for the table, made under another name.
std::string createAs(std::string createSql, const std::string& table, const std::string& newName) {
    // The name must stand before the first parenthesis, or a column with the same text would be
    // replaced. CREATE TABLE userPet (petID INT) becomes CREATE TABLE "userPet_kp_upgrade" (petID
    // INT); an empty result makes rebuild give up.
    size_t open = createSql.find('(');
    size_t at = createSql.find(table);
    if (at == std::string::npos || at > open) return {};
    return createSql.replace(at, table.size(), quoted(newName));
}

// Copies the rows into a new table of the template's form, which then takes the old one's name.
// present must be the table's current columns, as each is read from the old rows by name. Both
// early refusals come before the first statement, with nothing changed.
bool rebuild(sql::Connection& con, const std::string& table, const std::string& createSql,
             const std::vector<Column>& wanted, const std::vector<Column>& present, std::string& error) {
    for (const Column& c : present)
        if (!has(wanted, c.name)) {
            error = "it also holds column " + c.name + ", which the game does not know and never drops";
            return false;
        }
    const std::string temp = table + "_kp_upgrade";
    const std::string create = createAs(createSql, table, temp);
    if (create.empty()) {
        error = "the template's table cannot be read";
        return false;
    }
    // The missing values come from the template's row with the same key, where the copy has that key.
    std::string keyMatch;
    // Only key columns the old table has can be compared. If the whole key is missing, keyMatch
    // stays empty and missing values come from fallbackOf alone.
    for (const Column& c : wanted)
        if (c.keyPosition > 0 && has(present, c.name))
            keyMatch += std::string(keyMatch.empty() ? "" : " AND ") + "t." + quoted(c.name) + " = o." + quoted(c.name);
    std::string names, values;
    for (const Column& c : wanted) {
        names += (names.empty() ? "" : ", ") + quoted(c.name);
        // For a missing INTEGER NOT NULL column level without a default, keyed by petID, the last
        // case gives COALESCE((SELECT t."level" FROM "kp_template"."userPet" AS t WHERE t."petID"
        // = o."petID"), 0). Without a matching row the subquery is NULL, so the row gets 0.
        std::string value;
        if (has(present, c.name)) value = "o." + quoted(c.name);
        else if (keyMatch.empty()) value = fallbackOf(c);
        else
            value = "COALESCE((SELECT t." + quoted(c.name) + " FROM " + in(TEMPLATE_SCHEMA, table) + " AS t WHERE " +
                    keyMatch + "), " + fallbackOf(c) + ")";
        values += (values.empty() ? "" : ", ") + value;
    }
    // The rows must be copied before the DROP, and the DROP must free the name before the RENAME.
    // BEGIN IMMEDIATE takes the write lock before any work, and needs a connection with no open
    // transaction, since SQLite does not nest them.
    const std::vector<std::string> steps = {
        "BEGIN IMMEDIATE",
        create,
        "INSERT INTO " + in("main", temp) + " (" + names + ") SELECT " + values + " FROM " + in("main", table) + " AS o",
        "DROP TABLE " + in("main", table),
        "ALTER TABLE " + in("main", temp) + " RENAME TO " + quoted(table),
        "COMMIT",
    };
    for (const std::string& step : steps) {
        sql::Result r = con.run(step);
        if (!r.ok) {
            error = r.message;
            // Undoes the DROP as well, as SQLite's schema changes are transactional. The result is
            // ignored so that error keeps the failed step's message.
            con.run("ROLLBACK");
            return false;
        }
    }
    return true;
}

// The stored CREATE TABLE text names no schema, so SQLite makes the table in main. Both tables
// then have the same column order, which SELECT * relies on.
bool createFromTemplate(sql::Connection& con, const std::string& table, const std::string& createSql,
                        std::string& error) {
    const std::vector<std::string> steps = {
        "BEGIN IMMEDIATE",
        createSql,
        "INSERT INTO " + in("main", table) + " SELECT * FROM " + in(TEMPLATE_SCHEMA, table),
        "COMMIT",
    };
    for (const std::string& step : steps) {
        sql::Result r = con.run(step);
        if (!r.ok) {
            error = r.message;
            con.run("ROLLBACK");
            return false;
        }
    }
    return true;
}

// Stops at the first failure. Each rebuilt or created table commits by itself, so tables finished
// earlier keep their changes, and a later run finds nothing missing in them.
Outcome upgrade(sql::Connection& con) {
    Outcome out;
    // The name filter leaves out SQLite's own tables, such as sqlite_sequence, which a CREATE
    // TABLE statement may not make.
    sql::Result tables = con.run(std::string("SELECT name, sql FROM ") + quoted(TEMPLATE_SCHEMA) +
                                 ".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
    sql::Result mine = con.run("SELECT name FROM main.sqlite_master WHERE type='table'");
    if (!tables.ok || !mine.ok) {
        out.error = tables.ok ? mine.message : tables.message;
        return out;
    }
    for (const sql::Row& row : tables.rows) {
        const std::string table = row.text("name").value_or("");
        const std::string createSql = row.text("sql").value_or("");
        const bool exists = std::any_of(mine.rows.begin(), mine.rows.end(),
                                        [&](const sql::Row& m) { return m.text("name") == table; });
        std::string error;
        if (!exists) {
            // Must come before createFromTemplate, which would fill the table with the template's
            // rows as if they were the player's. error stays empty here, so a caller has to test
            // the flag too.
            if (table == PLAYER_TABLE) {
                out.playerTableMissing = true;
                return out;
            }
            if (!createFromTemplate(con, table, createSql, error)) {
                out.error = "table " + table + " is missing and could not be made: " + error;
                return out;
            }
            rt::traceAll("The player database lacked table", table + ": made from the template, with its rows");
            continue;
        }
        auto wanted = columnsOf(con, TEMPLATE_SCHEMA, table, error);
        auto present = wanted ? columnsOf(con, "main", table, error) : std::nullopt;
        if (!wanted || !present) {
            out.error = error;
            return out;
        }
        std::vector<Column> missing;
        for (const Column& c : *wanted)
            if (!has(*present, c.name)) missing.push_back(c);
        if (missing.empty()) continue;
        const bool simple = std::all_of(missing.begin(), missing.end(), addable);
        if (simple && addColumns(con, table, missing)) continue;
        // What ALTER TABLE added before a failure stays: the rebuild keeps every present column.
        present = columnsOf(con, "main", table, error);
        if (!present || !rebuild(con, table, createSql, *wanted, *present, error)) {
            out.error = "table " + table + " could not be brought to the template's form: " + error;
            return out;
        }
        // missing dates from before any ALTER TABLE and present from after, so this logs just the
        // columns the rebuild filled; addColumns has logged the others.
        for (const Column& c : missing)
            if (!has(*present, c.name))
                rt::traceAll("The player database lacked column " + table + "." + c.name +
                             ": the table was rebuilt, the value taken from the template's row with the same key");
    }
    return out;
}

}  // namespace

// The connection must have SQLite's URI file names enabled, or the file: text is taken as a plain
// path.
Outcome toTemplate(sql::Connection& working, const std::string& templatePath) {
    Outcome out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(templatePath, ec)) {
        out.error = "there is no template at " + templatePath;
        return out;
    }
    // Read-only and immutable: attaching must never make, lock or write the shipped file.
    std::string uri = "file:";
    // In a URI these three characters start an escape, the query and the fragment. '#' is 0x23, so
    // its high digit 2 and low digit 3 give %23; other bytes pass unchanged.
    for (char c : templatePath) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* const HEX = "0123456789ABCDEF";
            uri += '%';
            uri += HEX[static_cast<unsigned char>(c) >> 4];
            uri += HEX[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    uri += "?mode=ro&immutable=1";
    sql::Result attach = working.run(std::string("ATTACH DATABASE @path AS ") + quoted(TEMPLATE_SCHEMA),
                                     {{"@path", uri}});
    if (!attach.ok) {
        out.error = "the template cannot be read: " + attach.message;
        return out;
    }
    out = upgrade(working);
    // Also runs after a failed upgrade, which returns its error; a template left attached would
    // make the next ATTACH under this name fail.
    working.run(std::string("DETACH DATABASE ") + quoted(TEMPLATE_SCHEMA));
    return out;
}

}  // namespace DatabaseUpgrade

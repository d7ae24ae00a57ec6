/*
 * Runs the SQL wrapper against real database files in a scratch directory, covering parameter
 * binding, failure messages, delayed outcomes and the detection of damage. Connection::run returns
 * its result at once, while Statement::execute hands it to a callback that runs when rt::Later is
 * drained. The fixture tests each start with an empty table t; the damage test makes its own file,
 * since it needs one that is not a database.
 */
#include "tool/sql/SqlStatement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/core/Later.h"
#include "support/ScratchDir.h"

namespace {

struct SqlFixture : testing::Test {
    std::filesystem::path dir = scratchDir("kp-sql");
    std::shared_ptr<sql::Connection> db;
    void SetUp() override {
        std::filesystem::create_directories(dir);
        std::string error;
        db = sql::Connection::open((dir / "t.db").string(), error);
        ASSERT_TRUE(db) << error;
        // Starts from an empty queue, so that no callback of an earlier test runs in this one's
        // drain.
        rt::Later::resetForTests();
        ASSERT_TRUE(db->run("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER)").ok);
    }
    void TearDown() override {
        // Lets go of the connection before its directory is removed.
        db.reset();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(SqlFixture, BindsNamedParametersAndKeepsNullApartFromEmptyText) {
    ASSERT_TRUE(db->run("INSERT INTO t VALUES (@id, @name, @n)", {{"@id", int64_t(1)}, {"@name", std::string()}, {"@n", 2.9}}).ok);
    // std::monostate binds NULL, which reads back as nullopt, whereas the empty string of row 1
    // reads back as "".
    ASSERT_TRUE(db->run("INSERT INTO t VALUES (@id, @name, @n)", {{"@id", int64_t(2)}, {"@name", std::monostate{}}, {"@n", int64_t(5)}}).ok);
    auto r = db->run("SELECT * FROM t ORDER BY id");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].text("name"), std::optional<std::string>(""));
    EXPECT_EQ(r.rows[1].text("name"), std::nullopt);
    EXPECT_EQ(r.rows[1].integer("n"), 5);
}

TEST_F(SqlFixture, ParametersAreDataNeverSql) {
    // Pasted into the statement, this text would close the literal and drop the table; bound, it
    // comes back unchanged.
    const std::string hostile = "x'); DROP TABLE t; --";
    ASSERT_TRUE(db->run("INSERT INTO t (id, name) VALUES (1, @name)", {{"@name", hostile}}).ok);
    auto r = db->run("SELECT name FROM t");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows.at(0).text("name"), hostile);
}

TEST_F(SqlFixture, AnUnboundParameterOrABadStatementFailsWithItsMessage) {
    auto r = db->run("INSERT INTO t (id, name) VALUES (@id, @name)", {{"@id", int64_t(1)}});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("@name"), std::string::npos);
    auto bad = db->run("SELEC * FROM t");
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.message.empty());
}

TEST_F(SqlFixture, OutcomeArrivesOnALaterFrameInStartOrderAndTheStatementIsBusyUntilThen) {
    auto a = std::make_shared<sql::Statement>(db);
    auto b = std::make_shared<sql::Statement>(db);
    a->text = "INSERT INTO t (id) VALUES (1)";
    b->text = "SELECT count(*) AS c FROM t";
    std::vector<std::string> order;
    a->execute([&](const sql::Result& r) { order.push_back(r.ok ? "a" : "a-failed"); });
    // The count of 1 shows that a's insert had run before b's select, so "b1" proves the order of
    // the statements as well as of the callbacks.
    b->execute([&](const sql::Result& r) { order.push_back("b" + std::to_string(r.rows.at(0).integer("c"))); });
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(a->executing());
    rt::Later::drain();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b1"}));
    EXPECT_FALSE(a->executing());
}

TEST(SqlDamage, NotADatabaseIsDamageButALockIsNot) {
    auto path = scratchDir("kp-notdb") / "not.db";
    { FILE* f = std::fopen(path.c_str(), "wb"); std::fputs("this is not a database, just some text padding it out........", f); std::fclose(f); }
    std::string error;
    int code = 0;
    // SQLite may open such a file and notice the fault only when the first statement reads it, so
    // the code is taken from whichever step fails.
    auto db = sql::Connection::open(path.string(), error, &code);
    sql::Result r;
    if (db) {
        r = db->run("SELECT * FROM userData");
    } else {
        r.ok = false;
        r.code = code;
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(sql::isDamage(r.code)) << r.code << " " << r.message;
    EXPECT_FALSE(sql::isDamage(5 /* SQLITE_BUSY */));
    db.reset();
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace

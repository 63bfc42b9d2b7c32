/*
 * Runs the SQLite wrapper on real files in the fixture's game folder. The first test writes texts,
 * reads them back sorted and then looks at the stored bytes; the second provokes failures, first
 * while opening and then in commands, and compares the codes carried by the thrown Error. Each
 * connection gets ReverseOrder, whose result differs from SQLite's default byte order.
 */
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlStatement.h"

#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace
{
// Descending byte order, so that a test sees the collation at work.
int ReverseOrder(std::string_view a_Left, std::string_view a_Right)
{
    return a_Right.compare(a_Left);
}

class SqliteTest : public testing_support::GameFolderTest
{
protected:
    std::string FileNamed(const char* a_Name) const { return m_Game.HostPath(a_Name).string(); }
};

TEST_F(SqliteTest, TextsGoInAsUtf8AndComeBackInTheCodePage)
{
    sqlite::Database db(FileNamed("t.db"), sqlite::OpenMode::Create, ReverseOrder);
    db.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT COLLATE LOCALE, n REAL)");
    // Pasted into the SQL, this text would end the string literal early; bound as a value, it is
    // stored and read back unchanged.
    const std::string hostile = "O'Brien'); DROP TABLE t;--";
    for (const std::string& name : {std::string("caf\xE9"), std::string("cafe"), hostile})
    {
        db.Execute("INSERT INTO t (name, n) VALUES (?, ?)", {name, 1.5});
    }
    // Three inserts into a new table give the ids 1, 2 and 3, while Changes counts the last insert
    // alone.
    EXPECT_EQ(db.LastInsertRowId(), 3);
    EXPECT_EQ(db.Changes(), 1);

    const auto select = db.Prepare("SELECT name, n, NULL FROM t WHERE name <> :skip ORDER BY name");
    // The name is looked up with its colon. No row is called "nothing", so all three come back.
    select->Bind(select->ParameterIndex(":skip"), std::string("nothing"));
    std::vector<std::string> names;
    while (select->Step())
    {
        // std::get throws if the value holds another type, so this checks the type as well.
        names.push_back(std::get<std::string>(select->Column(0)));
        EXPECT_EQ(std::get<double>(select->Column(1)), 1.5);
        EXPECT_TRUE(sqlite::IsNull(select->Column(2)));
    }
    // Descending by byte: 0xE9 comes before 'e' (0x65), and 'c' (0x63) before 'O' (0x4F).
    EXPECT_EQ(names, (std::vector<std::string>{"caf\xE9", "cafe", hostile}));
    EXPECT_EQ(select->ColumnName(0), "name");

    // The raw file holds UTF-8.
    const auto raw = db.Prepare("SELECT hex(name) FROM t WHERE id = 1");
    ASSERT_TRUE(raw->Step());
    // hex gives plain ASCII digits, which the code page conversion leaves alone: 63 61 66 for
    // "caf", then C3 A9 for the character that is 0xE9 in code page 1252.
    EXPECT_EQ(std::get<std::string>(raw->Column(0)), "636166C3A9");
}

TEST_F(SqliteTest, FailuresCarryTheExtendedCode)
{
    // This file can be opened but has no SQLite header, so the failure comes from the
    // constructor's first query.
    m_Game.WriteFile("junk.db", std::string(1024, 'x'));
    const struct
    {
        const char* File;
        sqlite::OpenMode Mode;
        int Code;
    } cases[] = {
        {"missing.db", sqlite::OpenMode::ReadWrite, SQLITE_CANTOPEN},
        {"junk.db", sqlite::OpenMode::ReadWrite, SQLITE_NOTADB},
    };
    for (const auto& c : cases)
    {
        try
        {
            sqlite::Database db(FileNamed(c.File), c.Mode, ReverseOrder);
            ADD_FAILURE() << c.File;
        }
        catch (const sqlite::Error& error)
        {
            // Only the primary code is compared, as SQLite may add a more exact cause in the
            // higher bits.
            EXPECT_EQ(error.PrimaryCode(), c.Code) << c.File << ": " << error.what();
        }
    }

    sqlite::Database db(FileNamed("keys.db"), sqlite::OpenMode::Create, ReverseOrder);
    db.Execute("CREATE TABLE a (id INTEGER PRIMARY KEY, name TEXT UNIQUE);"
               "CREATE TABLE b (id INTEGER PRIMARY KEY, a INTEGER REFERENCES a (id))");
    db.Execute("INSERT INTO a VALUES (1, 'x')");
    // The second 'x' breaks UNIQUE. Table a holds only id 1, so a reference to 7 fails, but only
    // because the constructor turns foreign keys on. The unknown table gives the general error
    // code.
    const struct
    {
        const char* Sql;
        int Code;
    } violations[] = {
        {"INSERT INTO a VALUES (2, 'x')", SQLITE_CONSTRAINT_UNIQUE},
        {"INSERT INTO b VALUES (1, 7)", SQLITE_CONSTRAINT_FOREIGNKEY},
        {"SELECT * FROM nowhere", SQLITE_ERROR},
    };
    for (const auto& v : violations)
    {
        try
        {
            db.Execute(v.Sql);
            ADD_FAILURE() << v.Sql;
        }
        catch (const sqlite::Error& error)
        {
            // The full code is needed here: the UNIQUE and foreign key failures share one primary
            // code, SQLITE_CONSTRAINT.
            EXPECT_EQ(error.Code(), v.Code) << v.Sql;
        }
    }
}
} // namespace

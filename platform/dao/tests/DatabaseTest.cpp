/*
 * Drives the engine and its databases through their result codes: opening and creating files,
 * constraint errors, nested transactions and counts of changed rows. Each test builds its own
 * t.mdb and checks afterwards what the file holds, so a refused statement must also have left the
 * data as it was. Calls that fill a pointer are checked with ASSERT_EQ before the pointer is used,
 * since going on would dereference null.
 */
#include "DaoTest.h"

namespace
{
using dao_test::DaoTest;

TEST_F(DaoTest, OpeningAndCreatingAnswerTheEngineNumbers)
{
    m_Game.WriteFile("junk.mdb", std::string(2048, 'x'));
    CreateWithNames({"Jan"});
    std::shared_ptr<dao::Database> database;

    EXPECT_EQ(m_Engine.OpenDatabase("missing.mdb", false, false, "", database),
              dao::FailureResult(dao::ERR_FILE_NOT_FOUND));
    EXPECT_EQ(m_Engine.OpenDatabase("junk.mdb", false, false, "", database),
              dao::FailureResult(dao::ERR_NOT_A_DATABASE));
    EXPECT_EQ(m_Engine.CreateDatabase("t.mdb", "", database), dao::FailureResult(dao::ERR_DATABASE_EXISTS));
    // Three failed calls have left the caller's pointer empty.
    EXPECT_EQ(database, nullptr);
    // The list holds the errors of the latest failure alone, not one for each of the three; an
    // index past its end gives null.
    EXPECT_EQ(m_Engine.GetErrors().Count(), 1);
    EXPECT_EQ(m_Engine.GetErrors().Item(1), nullptr);

    // The third argument opens the file read-only: rows can be read, but the DELETE below is
    // refused.
    EXPECT_EQ(m_Engine.OpenDatabase("t.mdb", false, true, "", database), dao::S_OK);
    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(database->OpenRecordset("t", dao::dbOpenDynaset, rows), dao::S_OK);
    EXPECT_EQ(FirstColumn(*rows), (std::vector<sqlite::Value>{int64_t{1}}));
    EXPECT_EQ(database->Execute("DELETE FROM t"), dao::FailureResult(dao::ERR_READ_ONLY));
    // The failed attempt to open the file did not alter its bytes.
    EXPECT_EQ(m_Game.ReadFile("junk.mdb"), std::string(2048, 'x'));
}

TEST_F(DaoTest, ViolatedRulesAnswerTheirIntegrityNumbers)
{
    const auto database = CreateWithNames({"Jan"});
    // Each rule on o serves one case below: the reference for 7, which has no row in t, NOT NULL
    // for the missing klant, and CHECK for n = 0. The row (1, 1) inserted next is what makes
    // deleting row 1 of t fail.
    ASSERT_EQ(database->Execute("CREATE TABLE o (id INTEGER PRIMARY KEY, klant INTEGER NOT NULL "
                                "REFERENCES t (id), n INTEGER CHECK (n > 0))"),
              dao::S_OK);
    ASSERT_EQ(database->Execute("INSERT INTO o (klant, n) VALUES (1, 1)"), dao::S_OK);
    const struct
    {
        const char* Sql;
        int32_t Number;
    } cases[] = {
        {"INSERT INTO t (name) VALUES ('Jan')", dao::ERR_DUPLICATE_KEY},
        {"INSERT INTO t (id, name) VALUES (1, 'Piet')", dao::ERR_DUPLICATE_KEY},
        {"INSERT INTO o (klant, n) VALUES (7, 1)", dao::ERR_RELATED_RECORD_REQUIRED},
        {"DELETE FROM t WHERE id = 1", dao::ERR_RELATED_RECORDS_EXIST},
        {"INSERT INTO o (klant, n) VALUES (NULL, 1)", dao::ERR_VALUE_REQUIRED},
        {"INSERT INTO o (klant, n) VALUES (1, 0)", dao::ERR_RULE_VIOLATED},
        {"SELECT FROM WHERE", dao::ERR_SQL},
    };
    // The cases share one database, so each relies on the earlier ones having changed nothing. The
    // number is checked twice, in the returned result and in the engine's error list.
    for (const auto& c : cases)
    {
        EXPECT_EQ(database->Execute(c.Sql), dao::FailureResult(c.Number)) << c.Sql;
        EXPECT_EQ(LastErrorNumber(), c.Number) << c.Sql;
    }
    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(database->OpenRecordset("SELECT count(*) FROM t", dao::dbOpenDynaset, rows), dao::S_OK);
    // Row 1 of t survived the refused DELETE, and neither refused INSERT added one.
    EXPECT_EQ(FirstColumn(*rows), (std::vector<sqlite::Value>{int64_t{1}}));
}

TEST_F(DaoTest, TransactionsNestAndRollBackTheirOwnPart)
{
    const auto database = CreateWithNames({});
    // With no transaction open, both ways of ending one are refused.
    EXPECT_EQ(database->CommitTrans(0), dao::FailureResult(dao::ERR_NO_TRANSACTION));
    EXPECT_EQ(database->Rollback(), dao::FailureResult(dao::ERR_NO_TRANSACTION));

    ASSERT_EQ(database->BeginTrans(), dao::S_OK);
    ASSERT_EQ(database->Execute("INSERT INTO t (name) VALUES ('kept')"), dao::S_OK);
    ASSERT_EQ(database->BeginTrans(), dao::S_OK);
    ASSERT_EQ(database->Execute("INSERT INTO t (name) VALUES ('undone')"), dao::S_OK);
    // Ends the inner level and undoes 'undone' alone. The depth runs 1, 2, then 1 here and 0 after
    // the commit, so the second CommitTrans finds nothing to end.
    EXPECT_EQ(database->Rollback(), dao::S_OK);
    EXPECT_EQ(database->CommitTrans(0), dao::S_OK);
    EXPECT_EQ(database->CommitTrans(0), dao::FailureResult(dao::ERR_NO_TRANSACTION));

    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(database->OpenRecordset("SELECT name FROM t", dao::dbOpenDynaset, rows), dao::S_OK);
    EXPECT_EQ(FirstColumn(*rows), (std::vector<sqlite::Value>{std::string("kept")}));
}

TEST_F(DaoTest, ExecuteCountsTheChangedRows)
{
    const auto database = CreateWithNames({"a", "b", "c"});
    // ids 2 and 3 match, hence the count of 2.
    ASSERT_EQ(database->Execute("UPDATE t SET name = name || 'x' WHERE id > 1"), dao::S_OK);
    EXPECT_EQ(database->GetRecordsAffected(), 2);
    EXPECT_EQ(database->Close(), dao::S_OK);
    // A closed database object still answers calls, with an error result.
    EXPECT_EQ(database->Execute("DELETE FROM t"), dao::FailureResult(dao::ERR_INVALID_ARGUMENT));
}
} // namespace

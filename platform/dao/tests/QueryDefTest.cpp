/*
 * Follows queries with and without parameters from creation to their rows or changes. Parameters
 * are set by position from 0 in the order of declaration, and every one needs a value before the
 * query opens. An empty name makes a query for use through its object alone, while a named one can
 * be selected from like a table.
 */
#include "DaoTest.h"

namespace
{
using dao_test::DaoTest;

TEST_F(DaoTest, ParametersAreBoundSoHostileTextIsOnlyAValue)
{
    // Pasted into the SQL, this would end the literal and drop t; bound as a value, it is just the
    // name of row 2.
    const std::string hostile = "O'Brien'); DROP TABLE t;--";
    const auto database = CreateWithNames({"Jan", hostile.c_str()});
    std::shared_ptr<dao::QueryDef> query;
    ASSERT_EQ(database->CreateQueryDef("",
                                       "PARAMETERS  a LONG,  b TEXT; SELECT id FROM t WHERE id >= [a] "
                                       "AND name = [b] ",
                                       query),
              dao::S_OK);
    int16_t count = 0;
    int16_t index = -1;
    EXPECT_EQ(query->GetParameterCount(count), dao::S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(query->GetParameterIndex("b", index), dao::S_OK);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(query->GetParameterIndex("c", index), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    // Positions 0 and 1 exist, so 2 is one past the end.
    EXPECT_EQ(query->SetParameterValue(2, int64_t{1}), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));

    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(query->SetParameterValue(0, int64_t{1}), dao::S_OK);
    // b has no value yet, so opening is refused instead of running with a NULL.
    EXPECT_EQ(query->OpenRecordset(dao::dbOpenDynaset, rows), dao::FailureResult(dao::ERR_INVALID_ARGUMENT));
    ASSERT_EQ(query->SetParameterValue(1, hostile), dao::S_OK);
    ASSERT_EQ(query->OpenRecordset(dao::dbOpenDynaset, rows), dao::S_OK);
    // id >= 1 holds for both rows, so it is the match on the name that leaves id 2.
    EXPECT_EQ(FirstColumn(*rows), (std::vector<sqlite::Value>{int64_t{2}}));
    // Opening as a table is refused for a query, even with all its values set.
    EXPECT_EQ(query->OpenRecordset(dao::dbOpenTable, rows), dao::FailureResult(dao::ERR_INVALID_ARGUMENT));
}

TEST_F(DaoTest, ACommandWithParametersChangesWhatTheyName)
{
    const auto database = CreateWithNames({"a", "b"});
    std::shared_ptr<dao::QueryDef> query;
    ASSERT_EQ(database->CreateQueryDef("", "PARAMETERS k LONG; DELETE FROM t WHERE id = [k]", query),
              dao::S_OK);
    ASSERT_EQ(query->SetParameterValue(0, int64_t{2}), dao::S_OK);
    ASSERT_EQ(query->Execute(), dao::S_OK);
    // The count is read from the database although the query object ran the command.
    EXPECT_EQ(database->GetRecordsAffected(), 1);
    // Database::Execute takes just the text, so there is no way to give k a value and the command
    // is refused.
    EXPECT_EQ(database->Execute("PARAMETERS k LONG; DELETE FROM t WHERE id = [k]"),
              dao::FailureResult(dao::ERR_INVALID_ARGUMENT));
}

TEST_F(DaoTest, AStoredUnionQueryIsAViewToOpen)
{
    const auto database = CreateWithNames({"b", "a"});
    std::shared_ptr<dao::QueryDef> query;
    ASSERT_EQ(database->CreateQueryDef("both", "SELECT name FROM t UNION SELECT 'c'", query), dao::S_OK);
    EXPECT_EQ(query->GetName(), "both");
    // A named query with parameters is refused: SQLite does not allow parameters in a view.
    EXPECT_EQ(database->CreateQueryDef("p", "PARAMETERS k LONG; SELECT [k]", query),
              dao::FailureResult(dao::ERR_INVALID_ARGUMENT));

    std::shared_ptr<dao::Recordset> rows;
    // [both] is no declared parameter, so it is translated to the quoted identifier "both" and
    // finds the view.
    ASSERT_EQ(database->OpenRecordset("SELECT name FROM [both] ORDER BY name", dao::dbOpenDynaset, rows),
              dao::S_OK);
    EXPECT_EQ(FirstColumn(*rows),
              (std::vector<sqlite::Value>{std::string("a"), std::string("b"), std::string("c")}));
}
} // namespace

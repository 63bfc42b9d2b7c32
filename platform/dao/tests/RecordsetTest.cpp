/*
 * Exercises the position of a dynaset: counting, bookmarks, relative moves and the two ends. A
 * move that runs past an end succeeds and stands there at EOF or BOF; a further step outward, or
 * reading a value there, fails with ERR_NO_CURRENT_RECORD. Queries whose positions matter order by
 * id, so that the expected rows are fixed.
 */
#include "DaoTest.h"

namespace
{
using dao_test::DaoTest;

TEST_F(DaoTest, ADynasetCountsTheRowsReachedAndReturnsToItsBookmarks)
{
    const auto database = CreateWithNames({"a", "b", "c", "d"});
    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(database->OpenRecordset("SELECT id, name FROM t ORDER BY id", dao::dbOpenDynaset, rows),
              dao::S_OK);
    // Opening has reached just the first of four rows. The full count of 4 appears after MoveLast
    // has gone through them.
    EXPECT_EQ(rows->GetRecordCount(), 1);
    ASSERT_EQ(rows->MoveNext(), dao::S_OK);
    sqlite::Blob second;
    ASSERT_EQ(rows->GetBookmark(second), dao::S_OK);
    ASSERT_EQ(rows->MoveLast(0), dao::S_OK);
    EXPECT_EQ(rows->GetRecordCount(), 4);
    // Returns from row 4 to row 2, whose name "b" is read below.
    ASSERT_EQ(rows->SetBookmark(second), dao::S_OK);

    sqlite::Value value;
    int16_t name = -1;
    ASSERT_EQ(rows->GetFieldIndex("name", name), dao::S_OK);
    ASSERT_EQ(rows->GetValue(name, value), dao::S_OK);
    EXPECT_EQ(value, sqlite::Value(std::string("b")));
    // Two arbitrary bytes are no bookmark of this recordset and are refused.
    EXPECT_EQ(rows->SetBookmark({1, 2}), dao::FailureResult(dao::ERR_INVALID_BOOKMARK));
    EXPECT_EQ(rows->GetFieldIndex("nothing", name), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
}

TEST_F(DaoTest, MovesStopAtTheEndsAndFailBeyondThem)
{
    const auto database = CreateWithNames({"a", "b", "c"});
    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(database->OpenRecordset("SELECT id FROM t ORDER BY id", dao::dbOpenDynaset, rows), dao::S_OK);
    // Moves are relative to the current row: from id 1 one step on is id 2.
    ASSERT_EQ(rows->Move(1), dao::S_OK);
    sqlite::Value value;
    ASSERT_EQ(rows->GetValue(0, value), dao::S_OK);
    EXPECT_EQ(value, sqlite::Value(int64_t{2}));

    // From row 2 of 3, five steps overshoot the end; the move still succeeds and stops at EOF.
    ASSERT_EQ(rows->Move(5), dao::S_OK);
    EXPECT_TRUE(rows->GetEOF());
    EXPECT_EQ(rows->MoveNext(), dao::FailureResult(dao::ERR_NO_CURRENT_RECORD));
    EXPECT_EQ(rows->GetValue(0, value), dao::FailureResult(dao::ERR_NO_CURRENT_RECORD));
    // MoveLast leads back from EOF to a row, from which five steps back overshoot the start.
    ASSERT_EQ(rows->MoveLast(0), dao::S_OK);
    ASSERT_EQ(rows->Move(-5), dao::S_OK);
    EXPECT_TRUE(rows->GetBOF());
    EXPECT_EQ(rows->MovePrevious(), dao::FailureResult(dao::ERR_NO_CURRENT_RECORD));
}

TEST_F(DaoTest, AnEmptyDynasetStandsAtBothEnds)
{
    const auto database = CreateWithNames({});
    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(database->OpenRecordset("t", dao::dbOpenDynaset, rows), dao::S_OK);
    EXPECT_TRUE(rows->GetBOF());
    EXPECT_TRUE(rows->GetEOF());
    EXPECT_EQ(rows->GetRecordCount(), 0);
    EXPECT_EQ(rows->MoveFirst(), dao::FailureResult(dao::ERR_NO_CURRENT_RECORD));
    // The fields are known from the table even when there is no row.
    EXPECT_EQ(rows->GetFieldCount(), 2);
}
} // namespace

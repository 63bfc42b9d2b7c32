/*
 * Checks the table-type recordset: finding rows by a named index, adding, editing and deleting
 * them, and which record is current after each step. OpenTable builds and opens table t, whose ids
 * follow the order of the names given, and Current reads one column of the current record: 0 is
 * the id, 1 the name. Writes go through a pending record that AddNew or Edit opens, SetValue
 * fills, and CancelUpdate or a successful Update ends.
 */
#include "DaoTest.h"

namespace
{
using dao_test::DaoTest;

class TableRecordsetTest : public DaoTest
{
protected:
    // t with the names, an index "ByName" on name, and its table recordset.
    std::shared_ptr<dao::Recordset> OpenTable(std::initializer_list<const char*> a_Names)
    {
        m_Database = CreateWithNames(a_Names);
        EXPECT_EQ(m_Database->Execute("CREATE INDEX [t.ByName] ON t (name)"), dao::S_OK);
        std::shared_ptr<dao::Recordset> table;
        EXPECT_EQ(m_Database->OpenRecordset("t", dao::dbOpenTable, table), dao::S_OK);
        return table;
    }
    sqlite::Value Current(dao::Recordset& a_Table, int16_t a_Column = 1)
    {
        sqlite::Value value;
        EXPECT_EQ(a_Table.GetValue(a_Column, value), dao::S_OK);
        return value;
    }

    std::shared_ptr<dao::Database> m_Database;
};

TEST_F(TableRecordsetTest, SeekFindsByTheNamedIndexWithEachComparison)
{
    const auto table = OpenTable({"d", "b", "a", "c"});
    // Without a chosen index Seek has no order to compare in, so this is an error and not a mere
    // miss.
    EXPECT_EQ(table->Seek("=", {std::string("b")}), dao::FailureResult(dao::ERR_NO_INDEX));
    EXPECT_EQ(table->SetIndex("Nothing"), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    ASSERT_EQ(table->SetIndex("ByName"), dao::S_OK);
    // Choosing an index also sets the reading order: a, b, c, d have the ids 3, 2, 4, 1, since the
    // names were inserted as d, b, a, c.
    EXPECT_EQ(FirstColumn(*table),
              (std::vector<sqlite::Value>{int64_t{3}, int64_t{2}, int64_t{4}, int64_t{1}}));

    // An inexact key lands on its neighbour: bb lies between b and c, so >= finds c and <= finds
    // b. Nothing lies below a, so < a is a miss.
    const struct
    {
        const char* Comparison;
        const char* Key;
        const char* Found; // null: no match
    } cases[] = {
        {"=", "b", "b"}, {">=", "bb", "c"},   {">", "b", "c"},     {"<=", "bb", "b"},
        {"<", "b", "a"}, {"=", "x", nullptr}, {"<", "a", nullptr},
    };
    for (const auto& c : cases)
    {
        // A miss still returns S_OK; GetNoMatch is what tells it apart from a hit.
        ASSERT_EQ(table->Seek(c.Comparison, {std::string(c.Key)}), dao::S_OK) << c.Comparison << c.Key;
        EXPECT_EQ(table->GetNoMatch(), c.Found == nullptr) << c.Comparison << c.Key;
        if (c.Found != nullptr)
        {
            EXPECT_EQ(Current(*table), sqlite::Value(std::string(c.Found))) << c.Comparison << c.Key;
        }
    }
    ASSERT_EQ(table->SetIndex("PrimaryKey"), dao::S_OK);
    ASSERT_EQ(table->Seek("=", {int64_t{4}}), dao::S_OK);
    EXPECT_EQ(Current(*table), sqlite::Value(std::string("c")));
    // Row 4 is the last by id, so the move ends at EOF; in name order, d would still follow c.
    ASSERT_EQ(table->MoveNext(), dao::S_OK);
    EXPECT_TRUE(table->GetEOF());
    EXPECT_EQ(table->Seek("~", {int64_t{4}}), dao::FailureResult(dao::ERR_INVALID_ARGUMENT));
}

TEST_F(TableRecordsetTest, AnAddedRowGetsItsKeyAndBecomesTheLastModified)
{
    const auto table = OpenTable({"a"});
    ASSERT_EQ(table->AddNew(), dao::S_OK);
    ASSERT_EQ(table->SetValue(1, std::string("b")), dao::S_OK);
    // While a record is being added, reads give the pending values. After Update the row from
    // before AddNew is current again, so the new row is reached through the bookmark from
    // GetLastModified.
    EXPECT_EQ(Current(*table), sqlite::Value(std::string("b")));
    ASSERT_EQ(table->Update(1, false), dao::S_OK);
    EXPECT_EQ(Current(*table), sqlite::Value(std::string("a")));
    EXPECT_EQ(table->GetRecordCount(), 2);

    sqlite::Blob added;
    ASSERT_EQ(table->GetLastModified(added), dao::S_OK);
    ASSERT_EQ(table->SetBookmark(added), dao::S_OK);
    EXPECT_EQ(Current(*table, 0), sqlite::Value(int64_t{2}));
    EXPECT_EQ(table->SetValue(1, std::string("c")), dao::FailureResult(dao::ERR_NOT_EDITING));
}

TEST_F(TableRecordsetTest, EditsAreWrittenByUpdateAndDroppedByCancel)
{
    const auto table = OpenTable({"a", "b"});
    ASSERT_EQ(table->Edit(), dao::S_OK);
    ASSERT_EQ(table->SetValue(1, std::string("x")), dao::S_OK);
    ASSERT_EQ(table->CancelUpdate(1), dao::S_OK);
    EXPECT_EQ(Current(*table), sqlite::Value(std::string("a")));

    ASSERT_EQ(table->Edit(), dao::S_OK);
    ASSERT_EQ(table->SetValue(1, std::string("b")), dao::S_OK);
    // The ByName index is not unique, so the clash comes from the table itself. The failed Update
    // keeps the edit open, which is why the next SetValue needs no new Edit.
    EXPECT_EQ(table->Update(1, false), dao::FailureResult(dao::ERR_DUPLICATE_KEY));
    ASSERT_EQ(table->SetValue(1, std::string("O'Brien'); DROP TABLE t;--")), dao::S_OK);
    ASSERT_EQ(table->Update(1, false), dao::S_OK);
    EXPECT_EQ(Current(*table), sqlite::Value(std::string("O'Brien'); DROP TABLE t;--")));
    EXPECT_EQ(table->Update(1, false), dao::FailureResult(dao::ERR_NOT_EDITING));
}

TEST_F(TableRecordsetTest, ADeletedRowLeavesNoCurrentRecordUntilAMove)
{
    const auto table = OpenTable({"a", "b", "c"});
    ASSERT_EQ(table->MoveNext(), dao::S_OK);
    ASSERT_EQ(table->Delete(), dao::S_OK);
    sqlite::Value value;
    EXPECT_EQ(table->GetValue(1, value), dao::FailureResult(dao::ERR_RECORD_DELETED));
    EXPECT_EQ(table->Delete(), dao::FailureResult(dao::ERR_RECORD_DELETED));
    // The deleted row keeps its place until a move: this one goes on to c, and moving back from
    // there passes over the gap to a.
    ASSERT_EQ(table->MoveNext(), dao::S_OK);
    EXPECT_EQ(Current(*table), sqlite::Value(std::string("c")));
    ASSERT_EQ(table->MovePrevious(), dao::S_OK);
    EXPECT_EQ(Current(*table), sqlite::Value(std::string("a")));
    EXPECT_EQ(table->GetRecordCount(), 2);
}

TEST_F(TableRecordsetTest, ADeleteThatRelatedRowsForbidKeepsTheRow)
{
    const auto table = OpenTable({"a"});
    ASSERT_EQ(m_Database->Execute("CREATE TABLE o (id INTEGER PRIMARY KEY, klant INTEGER REFERENCES t (id))"),
              dao::S_OK);
    // Points at id 1, the key of row a, so deleting that row would leave this one without its
    // parent.
    ASSERT_EQ(m_Database->Execute("INSERT INTO o (klant) VALUES (1)"), dao::S_OK);
    EXPECT_EQ(table->Delete(), dao::FailureResult(dao::ERR_RELATED_RECORDS_EXIST));
    EXPECT_EQ(Current(*table), sqlite::Value(std::string("a")));
}

TEST_F(TableRecordsetTest, OnlyTablesOpenAsTablesAndOnlyTheyWrite)
{
    const auto database = CreateWithNames({"a"});
    std::shared_ptr<dao::Recordset> rows;
    EXPECT_EQ(database->OpenRecordset("nothing", dao::dbOpenTable, rows),
              dao::FailureResult(dao::ERR_NO_SUCH_TABLE));
    ASSERT_EQ(database->OpenRecordset("t", dao::dbOpenDynaset, rows), dao::S_OK);
    // The same table opened as a dynaset takes neither new rows nor a Seek; those need
    // dbOpenTable.
    EXPECT_EQ(rows->AddNew(), dao::FailureResult(dao::ERR_NOT_SUPPORTED));
    EXPECT_EQ(rows->Seek("=", {int64_t{1}}), dao::FailureResult(dao::ERR_NOT_SUPPORTED));
}
} // namespace

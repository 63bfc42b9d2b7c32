/*
 * Adds and removes relations on a table that already holds rows. SQLite cannot add a foreign key
 * to an existing table, so appending one rebuilds o, and the tests check that its rows, index, key
 * counter and dependent view come through. A refused append must leave both the relations and the
 * rows as they were. The fixture starts each test with one row in t and one in o, whose ids the
 * expected results depend on.
 */
#include "DaoTest.h"

#include "dao/DaoRelation.h"

namespace
{
using dao_test::DaoTest;

class RelationTest : public DaoTest
{
protected:
    // t (klant) with a row 1, and o with an order of klant 1 and an index.
    void SetUp() override
    {
        m_Database = CreateWithNames({"Jan"});
        ASSERT_EQ(m_Database->Execute("CREATE TABLE o (id INTEGER PRIMARY KEY AUTOINCREMENT, klant INTEGER)"),
                  dao::S_OK);
        // The bracketed name is stored as o.ByKlant, which is the name under which table o finds
        // its index "ByKlant".
        ASSERT_EQ(m_Database->Execute("CREATE INDEX [o.ByKlant] ON o (klant)"), dao::S_OK);
        // Row 7 is inserted and deleted to push the AUTOINCREMENT counter to 7, so the row that
        // stays gets id 8, not 1.
        ASSERT_EQ(m_Database->Execute("INSERT INTO o (id, klant) VALUES (7, 1)"), dao::S_OK);
        ASSERT_EQ(m_Database->Execute("DELETE FROM o WHERE id = 7"), dao::S_OK);
        ASSERT_EQ(m_Database->Execute("INSERT INTO o (klant) VALUES (1)"), dao::S_OK);
    }

    dao::HRESULT AppendRelation(const char* a_Name, const char* a_Table)
    {
        const auto relation = m_Database->CreateRelation(a_Name, a_Table, "o");
        // The field's own name is the column in a_Table, the referenced side; its foreign name is
        // the column in o. The pair here means o.klant refers to a_Table.id.
        const auto field = relation->CreateField("id");
        field->SetForeignName("klant");
        relation->AppendField(field);
        return m_Database->AppendRelation(relation);
    }

    std::shared_ptr<dao::Database> m_Database;
};

TEST_F(RelationTest, AnAppendedRelationIsEnforcedAndReadBack)
{
    std::shared_ptr<dao::QueryDef> view;
    // The view reads o and exists before the relation is appended, so it shows whether the rebuild
    // leaves dependent views usable.
    ASSERT_EQ(
        m_Database->CreateQueryDef("orders", "SELECT o.id, t.name FROM o JOIN t ON o.klant = t.id", view),
        dao::S_OK);
    // The quotes in the name must be escaped when it is written and restored when it is read, as
    // GetName confirms below.
    ASSERT_EQ(AppendRelation("o \"0\"", "t"), dao::S_OK);
    // A second relation of the same name is refused, and the count below stays at 1.
    EXPECT_EQ(AppendRelation("o \"0\"", "t"), dao::FailureResult(dao::ERR_INVALID_ARGUMENT));
    EXPECT_EQ(m_Database->Execute("INSERT INTO o (klant) VALUES (5)"),
              dao::FailureResult(dao::ERR_RELATED_RECORD_REQUIRED));
    // Row 8 of o refers to row 1 of t.
    EXPECT_EQ(m_Database->Execute("DELETE FROM t"), dao::FailureResult(dao::ERR_RELATED_RECORDS_EXIST));

    std::shared_ptr<dao::Relation> relation;
    int16_t count = 0;
    ASSERT_EQ(m_Database->GetRelationCount(count), dao::S_OK);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(m_Database->GetRelation(0, relation), dao::S_OK);
    EXPECT_EQ(relation->GetName(), "o \"0\"");
    EXPECT_EQ(m_Database->GetRelation(int16_t{1}, relation), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    EXPECT_EQ(relation->GetTable(), "t");
    EXPECT_EQ(relation->GetForeignTable(), "o");
    ASSERT_EQ(relation->GetFields().size(), 1u);
    EXPECT_EQ(relation->GetFields()[0]->GetName(), "id");
    EXPECT_EQ(relation->GetFields()[0]->GetForeignName(), "klant");

    // The rebuilt table kept its rows, index and key counter.
    std::shared_ptr<dao::Recordset> table;
    ASSERT_EQ(m_Database->OpenRecordset("o", dao::dbOpenTable, table), dao::S_OK);
    EXPECT_EQ(table->GetRecordCount(), 1);
    // The index is still found under its own name after the rebuild.
    EXPECT_EQ(table->SetIndex("ByKlant"), dao::S_OK);
    ASSERT_EQ(m_Database->Execute("INSERT INTO o (klant) VALUES (1)"), dao::S_OK);
    std::shared_ptr<dao::Recordset> last;
    ASSERT_EQ(m_Database->OpenRecordset("SELECT max(id) FROM o", dao::dbOpenDynaset, last), dao::S_OK);
    // The row kept id 8, so the next one gets 9.
    EXPECT_EQ(FirstColumn(*last), (std::vector<sqlite::Value>{int64_t{9}}));
    ASSERT_EQ(m_Database->OpenRecordset("orders", dao::dbOpenDynaset, last), dao::S_OK);
    EXPECT_EQ(FirstColumn(*last), (std::vector<sqlite::Value>{int64_t{8}, int64_t{9}}));
}

TEST_F(RelationTest, ADeletedRelationNoLongerBinds)
{
    // A line break in the name checks that lookup and deletion cope with names spanning lines.
    ASSERT_EQ(AppendRelation("o\n0", "t"), dao::S_OK);
    // A name that merely resembles the stored one must not match.
    EXPECT_EQ(m_Database->DeleteRelation("o1"), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    ASSERT_EQ(m_Database->DeleteRelation("o\n0"), dao::S_OK);
    // No row 5 exists in t, so this succeeds because the constraint is gone from o.
    EXPECT_EQ(m_Database->Execute("INSERT INTO o (klant) VALUES (5)"), dao::S_OK);
    std::shared_ptr<dao::Relation> relation;
    EXPECT_EQ(m_Database->GetRelation("o\n0", relation), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    int16_t count = -1;
    ASSERT_EQ(m_Database->GetRelationCount(count), dao::S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(RelationTest, RowsThatBreakANewRelationKeepItOut)
{
    // Accepted, as no relation exists yet; it is the row that the new relation cannot hold for.
    ASSERT_EQ(m_Database->Execute("INSERT INTO o (klant) VALUES (5)"), dao::S_OK);
    EXPECT_EQ(AppendRelation("o0", "t"), dao::FailureResult(dao::ERR_RELATED_RECORD_REQUIRED));
    EXPECT_EQ(AppendRelation("o1", "nothing"), dao::FailureResult(dao::ERR_NO_SUCH_TABLE));
    // Starts at -1 so that the 0 below must have been written by the call.
    int16_t count = -1;
    ASSERT_EQ(m_Database->GetRelationCount(count), dao::S_OK);
    EXPECT_EQ(count, 0);
    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(m_Database->OpenRecordset("SELECT count(*) FROM o", dao::dbOpenDynaset, rows), dao::S_OK);
    // Both rows, the fixture's and the one with klant 5, are still there after the refused
    // appends.
    EXPECT_EQ(FirstColumn(*rows), (std::vector<sqlite::Value>{int64_t{2}}));
}
} // namespace

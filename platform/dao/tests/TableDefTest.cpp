/*
 * Checks that tables, indexes and stored queries defined through the DAO layer are kept in the
 * database and enforce what they declare. SetUp makes a database without tables for each test, and
 * AppendKlant then builds the one table that the tests share, so every test calls it first. From
 * there the tests read the definitions back, run SQL against the rules, or look up, add and delete
 * items, comparing results with the expected HRESULT.
 */
#include "DaoTest.h"

#include "dao/DaoTableDef.h"

namespace
{
using dao_test::DaoTest;

class TableDefTest : public DaoTest
{
protected:
    void SetUp() override { ASSERT_EQ(m_Engine.CreateDatabase("m.mdb", "", m_Database), dao::S_OK); }

    // klant: an auto-increment key, a required name of 50 and a memo; PrimaryKey, an
    // index and a unique index.
    void AppendKlant()
    {
        const auto table = m_Database->CreateTableDef("klant");
        // The size of 4 given here does not come back: the key reads back with size 0, as the
        // expected fields in the first test show.
        const auto id = table->CreateField("id", dao::dbLong, 4);
        id->SetAttributes(dao::dbAutoIncrField);
        id->SetRequired(true);
        const auto name = table->CreateField("naam", dao::dbText, 50);
        name->SetRequired(true);
        // An empty string is a value, so SetRequired alone would let it in. With this, an empty
        // name fails with ERR_RULE_VIOLATED, while a missing one fails with ERR_VALUE_REQUIRED.
        name->SetAllowZeroLength(false);
        for (const auto& field : {id, name, table->CreateField("notes", dao::dbMemo, 0)})
        {
            // A failing ASSERT leaves only this helper: the calling test runs on, so one failure
            // here can be followed by others that stem from it.
            ASSERT_EQ(table->AppendField(field), dao::S_OK);
        }
        ASSERT_EQ(table->AppendIndex(IndexOn(*table, "PrimaryKey", "id", true)), dao::S_OK);
        ASSERT_EQ(table->AppendIndex(IndexOn(*table, "klantIdx0", "notes", false)), dao::S_OK);
        ASSERT_EQ(m_Database->AppendTableDef(table), dao::S_OK);
        // The first two indexes go onto the definition before it is stored, this one onto a table
        // that is already in the database, so both ways of adding an index are exercised.
        ASSERT_EQ(table->AppendIndex(IndexOn(*table, "klantUIdxnaam", "naam", false, true)), dao::S_OK);
    }

    // Builds an index over a single field and leaves appending it to the caller. Nothing is
    // reported here for an unknown field name: AppendIndex is the call that refuses it.
    static std::shared_ptr<dao::Index> IndexOn(const dao::TableDef& a_Table, const char* a_Name,
                                               const char* a_Field, bool a_Primary, bool a_Unique = false)
    {
        const auto index = a_Table.CreateIndex(a_Name);
        index->AppendField(index->CreateField(a_Field));
        index->SetPrimary(a_Primary);
        index->SetUnique(a_Unique);
        return index;
    }

    std::shared_ptr<dao::Database> m_Database;
};

TEST_F(TableDefTest, AStoredTableReadsBackWithItsTypesKeyAndIndexes)
{
    AppendKlant();
    std::shared_ptr<dao::Database> reopened;
    // Reads through a second Database object, so that the checks do not lean on the TableDef that
    // AppendKlant filled in.
    ASSERT_EQ(m_Engine.OpenDatabase("m.mdb", true, false, "", reopened), dao::S_OK);
    int16_t count = 0;
    ASSERT_EQ(reopened->GetTableDefCount(count), dao::S_OK);
    EXPECT_EQ(count, 1);
    std::shared_ptr<dao::TableDef> table;
    ASSERT_EQ(reopened->GetTableDef(0, table), dao::S_OK);
    EXPECT_EQ(table->GetName(), "klant");

    const struct
    {
        const char* Name;
        int16_t Type;
        int32_t Size;
        int32_t Attributes;
        bool Required;
    } fields[] = {{"id", dao::dbLong, 0, dao::dbAutoIncrField, true},
                  {"naam", dao::dbText, 50, 0, true},
                  {"notes", dao::dbMemo, 0, 0, false}};
    ASSERT_EQ(table->GetFieldCount(), 3);
    for (int16_t i = 0; i < 3; ++i)
    {
        std::shared_ptr<dao::Field> field;
        ASSERT_EQ(table->GetField(i, field), dao::S_OK);
        EXPECT_EQ(field->GetName(), fields[i].Name);
        EXPECT_EQ(field->GetType(), fields[i].Type) << fields[i].Name;
        EXPECT_EQ(field->GetSize(), fields[i].Size) << fields[i].Name;
        EXPECT_EQ(field->GetAttributes(), fields[i].Attributes) << fields[i].Name;
        EXPECT_EQ(field->GetRequired(), fields[i].Required) << fields[i].Name;
    }

    // PrimaryKey was made with its unique flag off but reads back as unique, because a primary key
    // cannot hold duplicates.
    const struct
    {
        const char* Name;
        const char* Field;
        bool Primary;
        bool Unique;
    } indexes[] = {{"PrimaryKey", "id", true, true},
                   {"klantIdx0", "notes", false, false},
                   {"klantUIdxnaam", "naam", false, true}};
    ASSERT_EQ(table->GetIndexCount(), 3);
    for (const auto& expected : indexes)
    {
        std::shared_ptr<dao::Index> index;
        ASSERT_EQ(table->GetIndex(expected.Name, index), dao::S_OK) << expected.Name;
        ASSERT_EQ(index->GetFields().size(), 1u);
        EXPECT_EQ(index->GetFields()[0]->GetName(), expected.Field);
        EXPECT_EQ(index->GetPrimary(), expected.Primary) << expected.Name;
        EXPECT_EQ(index->GetUnique(), expected.Unique) << expected.Name;
    }
}

TEST_F(TableDefTest, TheKeyCountsItselfAndTheRulesOfTheFieldsHold)
{
    AppendKlant();
    // The cases run in order against one table: the third fails only because the first has already
    // stored 'Jan'.
    const struct
    {
        const char* Sql;
        dao::HRESULT Result;
    } cases[] = {
        {"INSERT INTO klant (naam) VALUES ('Jan')", dao::S_OK},
        {"INSERT INTO klant (naam) VALUES ('Piet')", dao::S_OK},
        {"INSERT INTO klant (naam) VALUES ('Jan')", dao::FailureResult(dao::ERR_DUPLICATE_KEY)},
        {"INSERT INTO klant (naam) VALUES ('')", dao::FailureResult(dao::ERR_RULE_VIOLATED)},
        {"INSERT INTO klant (notes) VALUES ('x')", dao::FailureResult(dao::ERR_VALUE_REQUIRED)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_Database->Execute(c.Sql), c.Result) << c.Sql;
    }
    std::shared_ptr<dao::Recordset> rows;
    ASSERT_EQ(m_Database->OpenRecordset("SELECT id FROM klant ORDER BY naam", dao::dbOpenDynaset, rows),
              dao::S_OK);
    // The ids 1 and 2 in name order show that Jan and Piet were numbered without an id in the
    // INSERT, and that the three refused rows left nothing behind.
    EXPECT_EQ(FirstColumn(*rows), (std::vector<sqlite::Value>{int64_t{1}, int64_t{2}}));
}

TEST_F(TableDefTest, IndexesOfUnknownFieldsAndMissingItemsAreRefused)
{
    AppendKlant();
    std::shared_ptr<dao::TableDef> table;
    ASSERT_EQ(m_Database->GetTableDef("klant", table), dao::S_OK);
    EXPECT_EQ(table->AppendIndex(IndexOn(*table, "klantIdx1", "nothing", false)),
              dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    // The field exists this time, so it is the taken name that is refused, with a different code
    // from that of an unknown field.
    EXPECT_EQ(table->AppendIndex(IndexOn(*table, "klantIdx0", "naam", false)),
              dao::FailureResult(dao::ERR_INVALID_ARGUMENT));
    EXPECT_EQ(table->DeleteIndex("klantIdx9"), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    ASSERT_EQ(table->DeleteIndex("klantIdx0"), dao::S_OK);
    std::shared_ptr<dao::Field> field;
    // Positions count from zero: with three fields, 3 is the first one past the end.
    EXPECT_EQ(table->GetField(int16_t{3}, field), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    EXPECT_EQ(table->GetField("nothing", field), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    EXPECT_EQ(m_Database->GetTableDef(int16_t{1}, table), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    EXPECT_EQ(m_Database->GetTableDef("nothing", table), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    EXPECT_EQ(m_Database->DeleteTableDef("nothing"), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));

    // Fetched again because the failed lookups above were given the same variable. Two indexes
    // remain of three: klantIdx0 was deleted, and the two refused ones were never added.
    ASSERT_EQ(m_Database->GetTableDef("klant", table), dao::S_OK);
    EXPECT_EQ(table->GetIndexCount(), 2);
    ASSERT_EQ(m_Database->DeleteTableDef("klant"), dao::S_OK);
    int16_t count = -1;
    ASSERT_EQ(m_Database->GetTableDefCount(count), dao::S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(TableDefTest, StoredQueriesAreListedFoundAndDeletedByName)
{
    AppendKlant();
    std::shared_ptr<dao::QueryDef> query;
    ASSERT_EQ(m_Database->CreateQueryDef("namen", "SELECT naam FROM klant", query), dao::S_OK);
    int16_t count = 0;
    ASSERT_EQ(m_Database->GetQueryDefCount(count), dao::S_OK);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(m_Database->GetQueryDef(0, query), dao::S_OK);
    EXPECT_EQ(query->GetName(), "namen");
    std::shared_ptr<dao::Recordset> rows;
    EXPECT_EQ(query->OpenRecordset(dao::dbOpenDynaset, rows), dao::S_OK);
    EXPECT_EQ(m_Database->DeleteQueryDef("nothing"), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
    ASSERT_EQ(m_Database->DeleteQueryDef("namen"), dao::S_OK);
    EXPECT_EQ(m_Database->GetQueryDef("namen", query), dao::FailureResult(dao::ERR_ITEM_NOT_FOUND));
}
} // namespace

/*
 * Builds the table the tests start from and reads results back as plain values for comparison.
 * Both helpers return a value, so they use EXPECT_EQ: gtest's ASSERT macros work only in functions
 * returning void.
 */
#include "DaoTest.h"

namespace dao_test
{
std::shared_ptr<dao::Database> DaoTest::CreateWithNames(std::initializer_list<const char*> a_Names)
{
    std::shared_ptr<dao::Database> database;
    EXPECT_EQ(m_Engine.CreateDatabase("t.mdb", ";LANGID=0x0409;CP=1252;COUNTRY=0", database), dao::S_OK);
    EXPECT_EQ(database->Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT UNIQUE)"), dao::S_OK);
    for (const char* name : a_Names)
    {
        std::shared_ptr<dao::QueryDef> insert;
        // The name travels as a parameter, so a test may pass quotes or SQL text and have it
        // stored unchanged.
        EXPECT_EQ(
            database->CreateQueryDef("", "PARAMETERS n TEXT; INSERT INTO t (name) VALUES ([n])", insert),
            dao::S_OK);
        EXPECT_EQ(insert->SetParameterValue(0, std::string(name)), dao::S_OK);
        EXPECT_EQ(insert->Execute(), dao::S_OK);
    }
    return database;
}

std::vector<sqlite::Value> DaoTest::FirstColumn(dao::Recordset& a_Recordset)
{
    std::vector<sqlite::Value> values;
    // Starts at the current row and leaves the recordset at EOF, so a second call without a move
    // back gives an empty list.
    for (; !a_Recordset.GetEOF(); a_Recordset.MoveNext())
    {
        EXPECT_EQ(a_Recordset.GetValue(0, values.emplace_back()), dao::S_OK);
    }
    return values;
}
} // namespace dao_test

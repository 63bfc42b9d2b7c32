/*
 * Runs the object layer against a customer database that is built through DAO and then opened
 * through a BDE alias. The fixture builds the schema, registers the alias and keeps one connection
 * open, and the tests insert, load, update and delete objects over it. Where a row has to change
 * behind the framework's back, a second SQLite handle on the same data does it. Further tests
 * cover the generated SQL, the counting and reversing of queries, and two kinds of object list
 * that must reach the same record.
 */
#include "DAOFixture.h"

#include "AppObjQueryList.h"
#include "AppObjSimpleQueryList.h"
#include "AppSplitQuery.h"
#include "DbBDEClasses.h"
#include "DbExceptions.h"

#include "bde/BdeErrors.h"

#include <gmock/gmock.h>

using namespace klantmodel;
using testing::HasSubstr;

namespace
{
// The customer file built through DAO, reached through the BDE alias "KLANTEN".
class BaseLibBDE : public BaseLibDAO
{
protected:
    // The order matters: the schema must exist before the alias leads to it, and the alias must be
    // registered and named before Open. Aliases are global to the process, so they are cleared
    // first to keep those of an earlier test out of the alias list.
    void SetUp() override
    {
        BaseLibDAO::SetUp();
        BuildSchema();
        bde::ClearAliases();
        bde::RegisterAlias("KLANTEN", "library.mdb");
        m_BDE = std::make_unique<TAppBDEDatabase>(m_Model);
        m_BDE->AliasName = "KLANTEN";
        m_Connection = m_BDE->CreateConnection();
        m_Connection->Open();
    }
    void TearDown() override
    {
        // The connection goes before the database that created it, and both go before the base
        // fixture is torn down.
        m_Connection.reset();
        m_BDE.reset();
        bde::ClearAliases();
        BaseLibDAO::TearDown();
    }
    TAppBDEDatabaseConnection& BDE() const { return static_cast<TAppBDEDatabaseConnection&>(*m_Connection); }
    // Only the key is filled in, so the other values the caller sees were read from the row. A
    // missing row fails the expectation, but the object is still returned.
    std::unique_ptr<TKlant> Load(int32_t a_Id) const
    {
        auto klant = Create<TKlant>();
        klant->ID->SetValue(a_Id);
        EXPECT_TRUE(m_Connection->LoadAppObj(klant.get(), nullptr));
        return klant;
    }

    std::unique_ptr<TAppBDEDatabase> m_BDE;
};

TEST_F(BaseLibBDE, ConnectionsAreNumberedAndAliasesListed)
{
    std::string first;
    BDE().GetDatabaseName(first);
    const auto second = m_BDE->CreateConnection();
    std::string name;
    static_cast<TAppBDEDatabaseConnection&>(*second).GetDatabaseName(name);
    // Names are "BDE_" plus a number, and substr(4) skips that prefix. If the first is "BDE_7",
    // the second must be "BDE_8". Only the difference counts, so connections made by earlier tests
    // do no harm.
    EXPECT_EQ(name, "BDE_" + std::to_string(std::stoi(first.substr(4)) + 1));

    bde::RegisterAlias("ANDERE", "andere.mdb");
    vcl::TStringList aliases;
    // An entry beforehand shows that GetAliasNames replaces the list: two names are expected
    // afterwards, not three.
    aliases.Add("oud");
    m_BDE->GetAliasNames(aliases);
    ASSERT_EQ(aliases.Count(), 2);
    EXPECT_EQ(aliases.Strings(0), "KLANTEN");
    EXPECT_EQ(aliases.Strings(1), "ANDERE");

    // Without an alias name a connection can still be created. Opening it is what fails, and it
    // stays closed.
    TAppBDEDatabase unknown(m_Model);
    const auto refused = unknown.CreateConnection();
    EXPECT_THAT(MessageOf([&] { refused->Open(); }), HasSubstr("NO_ALIAS_SPECIFIED"));
    EXPECT_FALSE(refused->GetIsOpen());
}

TEST_F(BaseLibBDE, ObjectsAreWrittenWithBoundValuesAndKeysComeFromIdentity)
{
    auto jan = InsertKlant("Jan");
    EXPECT_EQ(jan->ID->GetValue(), 1);
    // Pasted into the statement, the quote would end the literal. Bound as a parameter, the text
    // comes back character for character.
    auto hostile = InsertKlant("O'Brien'); DROP TABLE klant;--");
    EXPECT_EQ(hostile->ID->GetValue(), 2);
    EXPECT_EQ(Load(2)->Naam->GetValue(), "O'Brien'); DROP TABLE klant;--");

    auto twin = Create<TKlant>();
    twin->Naam->SetValue("Jan");
    twin->Opmerking->SetValue("");
    try
    {
        m_Connection->InsertAppObj(twin.get());
        FAIL() << "nothing raised";
    }
    catch (const EWexDbNotUnique& error)
    {
        EXPECT_EQ(error.UserMessage(), "De klant \"Jan\" bestaat al.\r\nVerander dit kenmerk.");
    }

    EXPECT_EQ(m_Connection->DeleteAppObj(hostile.get(), false), 1);
    EXPECT_FALSE(m_Connection->FindAppObjByPK(vcl::Variant(int32_t{2}), Create<TKlant>().get()));
}

TEST_F(BaseLibBDE, UpdatesCompareOldValuesAndNullWithIsNull)
{
    auto jan = InsertKlant("Jan");
    auto klant = Load(1);
    // The stored values are what the WHERE clause compares with. Only Naam changes afterwards, so
    // SET names that column alone, and the row is sought by its key and its old name.
    klant->StoreOldValues();
    klant->Naam->SetValue("Johan");
    const auto query = BDE().CreateUpdateQuery(klant.get(), 0, 0);
    std::string sql;
    query->GetSQL(sql);
    EXPECT_EQ(sql, "UPDATE klant\r\nSET Naam = :P0_Param\r\nWHERE (ID = :P1_Param) AND (Naam = :P2_Param)");
    EXPECT_EQ(m_Connection->UpdateAppObj(klant.get(), 0, 0), 1);
    EXPECT_EQ(Load(1)->Naam->GetValue(), "Johan");

    // Another writer changed the compared column: check 0 finds nothing, check 2 the key.
    {
        sqlite::Database other = OtherWriter();
        other.Execute("UPDATE klant SET Naam = 'Kees' WHERE ID = 1");
    }
    // The object takes "Johan" from its own last update as the old value, while the row now says
    // "Kees". The comparison on the name therefore misses, and the comparison on the key alone
    // does not.
    klant->StoreOldValues();
    klant->Naam->SetValue("Piet");
    EXPECT_EQ(m_Connection->UpdateAppObj(klant.get(), 0, 0), 0);
    EXPECT_EQ(m_Connection->UpdateAppObj(klant.get(), 0, 2), 1);

    // A NULL old value is compared with IS NULL and the row is found.
    {
        sqlite::Database other = OtherWriter();
        other.Execute("UPDATE klant SET Opmerking = NULL WHERE ID = 1");
    }
    // The object is loaded again so that its old value is the NULL just written, not the earlier
    // text.
    klant = Load(1);
    klant->StoreOldValues();
    klant->Opmerking->SetValue("nieuw");
    const auto nullCheck = BDE().CreateUpdateQuery(klant.get(), 0, 0);
    nullCheck->GetSQL(sql);
    EXPECT_THAT(sql, HasSubstr("AND (Opmerking IS NULL)"));
    EXPECT_EQ(m_Connection->UpdateAppObj(klant.get(), 0, 0), 1);
    EXPECT_EQ(Load(1)->Opmerking->GetValue(), "nieuw");

    // Nothing changed: nothing runs.
    klant->StoreOldValues();
    EXPECT_EQ(BDE().CreateUpdateQuery(klant.get(), 0, 0), nullptr);
    EXPECT_EQ(m_Connection->UpdateAppObj(klant.get(), 0, 0), 0);
}

TEST_F(BaseLibBDE, QueriesCountInUpperCaseAndWalkBothWays)
{
    // Counting replaces the column list by Count(*) and drops the ORDER BY. The rest is put in
    // upper case, the parameter name included.
    EXPECT_EQ(CountStatement("select Naam from klant where ID > :P0_Param order by Naam"),
              "SELECT  Count(*)  FROM KLANT WHERE ID > :P0_PARAM ");
    for (const char* naam : {"Anna", "Bart", "Cor", "Daan"})
    {
        InsertKlant(naam);
    }
    auto query = m_Connection->CreateSelectQuery(false);
    query->AddSQL("SELECT Naam FROM klant WHERE ID > ");
    // The parameter takes its place in the text between the two AddSQL calls, so the order of
    // these three calls is the order of the statement.
    query->AddParam(std::make_unique<TAppParam>("P0_Param", vcl::Variant(int32_t{1})));
    query->AddSQL("ORDER BY Naam");
    query->Open();
    EXPECT_EQ(query->GetRecordCount(), 3);
    // The keys 2 to 4 match: Bart, Cor and Daan. Reversed, the first record is Daan and the last
    // is Bart.
    query->SetReverse(true);
    ASSERT_TRUE(query->MoveFirst());
    vcl::Variant value;
    query->GetFieldValue(0, value);
    EXPECT_EQ(value.AsString(), "Daan");
    // Two records left before the start: +3 moves two.
    int32_t distance = 3;
    EXPECT_TRUE(query->MoveBy(distance));
    EXPECT_EQ(distance, 2);
    query->GetFieldValue(0, value);
    EXPECT_EQ(value.AsString(), "Bart");

    // The count follows a new open.
    query->Close();
    {
        sqlite::Database other = OtherWriter();
        other.Execute("DELETE FROM klant WHERE Naam = 'Cor'");
    }
    query->Open();
    EXPECT_EQ(query->GetRecordCount(), 2);
}

TEST_F(BaseLibBDE, ListsWalkABDEDatabaseAsTheyWalkDAO)
{
    // The names run from K100 to K129 with keys 1 to 30. Three digits throughout make the order by
    // name equal to the order by key.
    for (int i = 0; i < 30; ++i)
    {
        InsertKlant("K" + std::to_string(100 + i));
    }
    TAppObjQueryList list(GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0), m_Connection.get());
    list.NearSearchWindow = 5;
    list.Open();
    EXPECT_EQ(list.GetCount(), 30);
    auto far = Create<TKlant>();
    // Key 21 belongs to K120, which has twenty records before it, so its zero-based number is 20.
    // That is well beyond the search window of 5, and the list is expected to split its query to
    // get there.
    far->ID->SetValue(21);
    far->Naam->SetValue("K120");
    EXPECT_TRUE(list.GotoAppObj(far.get(), true));
    EXPECT_TRUE(list.GetSplitQuery().IsSplit());
    EXPECT_EQ(list.GetRecordnr(), 20);
    ASSERT_TRUE(list.MovePrev());
    EXPECT_EQ(static_cast<TKlant*>(list.GetCurrentAppObj())->Naam->GetValue(), "K119");
    list.Close();

    TAppObjSimpleQueryList simple(GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0),
                                  m_Connection.get());
    simple.Open();
    EXPECT_EQ(simple.GetCount(), 30);
    EXPECT_TRUE(simple.GotoAppObj(far.get(), true));
    EXPECT_EQ(simple.GetRecordnr(), 20);
}
} // namespace

/*
 * Follows names with blanks from the quoting function up to stored rows. The first test needs no
 * database and fixes which names are quoted; the others start from a fixture that builds a new
 * file from the model and fills it through the object layer. They then go through the SQL builder,
 * the connection, three kinds of list, the view and the cascading delete. The last test closes the
 * fixture's connection and works on the same file through a second back end, so what one back end
 * wrote must be readable by the other.
 */
#include "BaseLibTest.h"
#include "BlankNamesModel.h"

#include "AppObjList.h"
#include "AppObjMemList.h"
#include "AppObjQueryList.h"
#include "AppObjSimpleQueryList.h"
#include "DbBDEClasses.h"
#include "DbDAOClasses.h"
#include "SQLBuilder.h"
#include "TempGameFolder.h"

#include "bde/BdeDatabase.h"

#include <gmock/gmock.h>

using namespace blanknames;
using testing::HasSubstr;

namespace
{
// Create returns an owning pointer to the base class, so ownership is released there and taken up
// again as a T. The cast is unchecked; it holds because the StaticClass of T creates a T.
template <class T> std::unique_ptr<T> Create()
{
    return std::unique_ptr<T>(static_cast<T*>(T::StaticClass.Create().release()));
}

// Looks the description up by class, so it can be used only after DeclareBlankNamesModel has
// registered the model.
template <class T> const TAppObjDesc* Desc()
{
    return GetAppObjDescByClass(&T::StaticClass);
}

// The model in a DAO file "kaarten.mdb" built from it, with the cards Jansen (Utrecht),
// de Vries (Zeist) and O'Brien (Utrecht) and two visits to Jansen.
class BaseLibBlankNames : public BaseLibTest
{
protected:
    // The order matters: the model must be registered before Desc can find a table, the schema
    // must be finished before the connection is made, and a card must be stored before a visit can
    // take its key.
    void SetUp() override
    {
        BaseLibTest::SetUp();
        m_Model = DeclareBlankNamesModel();
        m_Database = std::make_unique<TAppDAODatabase>(m_Model);
        m_Database->FileName = "kaarten.mdb";
        auto context = m_Database->StartCreate();
        for (const TAppObjDesc* table : {Desc<TKlantKaart>(), Desc<TBezoek>()})
        {
            m_Database->CreateTableFor(context.get(), table);
        }
        // A second pass, so that both tables exist before a reference is made. The visits refer to
        // the card table, and this way the order of the list does not matter.
        for (const TAppObjDesc* table : {Desc<TKlantKaart>(), Desc<TBezoek>()})
        {
            m_Database->CreateIndexFor(context.get(), table);
            m_Database->CreateReferenceFor(context.get(), table);
        }
        m_Database->CreateViewFor(context.get(), Desc<TRelatieKaart>());
        // EndCreate takes ownership of the context, which is null here afterwards; tables, indexes
        // and the view all have to be added before it.
        m_Database->EndCreate(std::move(context));
        m_Connection = m_Database->CreateConnection();
        m_Connection->Open();
        // The insert fills the auto-increment ID of the object, so m_Jansen can supply the visits'
        // foreign key below. The other two cards are not kept; tests find them by name.
        m_Jansen = Insert(*m_Connection, "Jansen", "Utrecht");
        Insert(*m_Connection, "de Vries", "Zeist");
        Insert(*m_Connection, "O'Brien", "Utrecht");
        for (const char* verslag : {"eerste", "tweede"})
        {
            auto bezoek = Create<TBezoek>();
            bezoek->Klant->SetValue(m_Jansen->ID->GetValue());
            bezoek->Verslag->SetValue(verslag);
            EXPECT_TRUE(m_Connection->InsertAppObj(bezoek.get()));
        }
    }
    void TearDown() override
    {
        // The connection came from the database and goes first. The aliases are not part of the
        // fixture object, so without clearing them the one from the BDE test would still exist in
        // a later test.
        m_Connection.reset();
        m_Database.reset();
        bde::ClearAliases();
        BaseLibTest::TearDown();
    }

    static std::unique_ptr<TKlantKaart> Insert(TAppDatabaseConnection& a_Connection,
                                               const std::string& a_Naam, const std::string& a_Plaats)
    {
        auto kaart = Create<TKlantKaart>();
        kaart->NaamKlant->SetValue(a_Naam);
        kaart->Woonplaats->SetValue(a_Plaats);
        EXPECT_TRUE(a_Connection.InsertAppObj(kaart.get()));
        return kaart;
    }
    // "Naam klant" of every object of the open list, from the first on.
    static std::string Names(TAppObjList& a_List)
    {
        std::string names;
        // MoveFirst returns false on an empty list, which then gives an empty string. A bar
        // follows each name, the last one included, as in "Jansen|O'Brien|".
        for (bool more = a_List.MoveFirst(); more; more = a_List.MoveNext())
        {
            names += static_cast<TRelatieKaart*>(a_List.GetCurrentAppObj())->NaamKlant->GetValue() + "|";
        }
        return names;
    }
    static std::string Current(const TAppObjList& a_List)
    {
        return static_cast<TRelatieKaart*>(a_List.GetCurrentAppObj())->NaamKlant->GetValue();
    }
    // The cards of a_Plaats, in name order, on a_List's conditions.
    static void OnlyIn(TAppObjList& a_List, const char* a_Plaats)
    {
        // This card is never stored; it only supplies the property that the condition is about.
        // The list is closed when this is called, and the condition shows at the next Open.
        const auto kaart = Create<TKlantKaart>();
        TConditionArray conditions(5, true, Desc<TKlantKaart>());
        conditions.AddConditions({kaart->Woonplaats.Get(), WhereEqual(), a_Plaats});
        a_List.SetConditionArray(&conditions);
    }
    // The rows of the visits' table through the file's own SQL.
    int VisitRows() const
    {
        // Counts past the lists and objects, so a fault in those cannot hide rows that stayed
        // behind. COUNT(*) gives one row even for an empty table, so field 0 can be read without a
        // check.
        auto query = m_Connection->CreateSelectQuery(false);
        query->AddSQL("SELECT COUNT(*) FROM [Bezoek verslag]");
        query->Open();
        vcl::Variant count;
        query->GetFieldValue(0, count);
        return count.AsInteger();
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the database
    // and the connection that use a file in it.
    testing_support::TempGameFolder m_Folder;
    TAppModel* m_Model = nullptr;
    std::unique_ptr<TAppDAODatabase> m_Database;
    std::unique_ptr<TAppDatabaseConnection> m_Connection;
    std::unique_ptr<TKlantKaart> m_Jansen;
};

// Joins the lines without a separator, so every space in an expected statement is one that the
// builder wrote.
std::string Text(const vcl::TStringList& a_Lines)
{
    std::string text;
    for (int i = 0; i < a_Lines.Count(); ++i)
    {
        text += a_Lines.Strings(i);
    }
    return text;
}

TEST(BaseLibSQLName, OnlyNamesThatAreNoPlainIdentifierGoBetweenTheQuotes)
{
    // Naam and _tbl2 stay bare. The others are quoted for a blank, a leading digit, a letter
    // outside ASCII or a hyphen; the digit in _tbl2 does no harm because it is not the first
    // character.
    const struct
    {
        const char* Name;
        const char* Brackets;
        const char* Standard;
    } cases[] = {
        {"Naam", "Naam", "Naam"},
        {"_tbl2", "_tbl2", "_tbl2"},
        {"Naam klant", "[Naam klant]", "\"Naam klant\""},
        {"2e adres", "[2e adres]", "\"2e adres\""},
        {"Straße", "[Straße]", "\"Straße\""},
        {"a-b", "[a-b]", "\"a-b\""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SQLName(c.Name, SQL_NAME_QUOTES_BRACKETS), c.Brackets);
        EXPECT_EQ(SQLName(c.Name, SQL_NAME_QUOTES_STANDARD), c.Standard);
    }
    // Wrapping cannot work for a name that holds the closing quote, since the name would end
    // there. Each dialect is therefore tried with its own quote.
    EXPECT_ASSERTION(SQLName("a]b", SQL_NAME_QUOTES_BRACKETS), "SQLName: The name a]b holds the quote ]");
    EXPECT_ASSERTION(SQLName("a\"b", SQL_NAME_QUOTES_STANDARD), "SQLName: The name a\"b holds the quote \"");
}

TEST_F(BaseLibBlankNames, TheBuilderQuotesTablesAliasesAndFieldsInTheBackEndsDialect)
{
    const auto bezoek = Create<TBezoek>();
    TPropRef naamKlant;
    // The reference is a path: first Klant in the visit, then property 1 of the card it points to.
    // Counting from ID as 0, that is NaamKlant, and the column is called P1_1 accordingly.
    bezoek->FindPropRef(bezoek->Klant.Get(), naamKlant);
    PropRefPush(naamKlant, 1);
    // Both dialects get the same input, so a difference in the text comes from the builder. The
    // select list is local to the lambda, and the statement is built before it goes out of scope.
    const auto build = [&](TSQLBuilder& a_Builder)
    {
        a_Builder.SetAppObjDesc(Desc<TBezoek>());
        a_Builder.SortOrder = Desc<TBezoek>()->GetDefaultSortOrder();
        TAppPropRefList select(true);
        select.Add(naamKlant);
        a_Builder.SetSelectPropRefs(&select);
        a_Builder.AddConditions(
            {WhereOpen(), bezoek->Verslag.Get(), WhereEqual(), "x' OR 1=1", WhereClose()});
        a_Builder.BuildSQL(false);
        return Text(a_Builder.SQL);
    };
    const auto dao = m_Connection->CreateSQLBuilder();
    // Only the card's name was put in the select list, yet the key and the report come along as P0
    // and P2. ID stays bare between quoted names because it is a plain identifier. The condition's
    // value appears only as [param0]; its text, quote included, is in Params.
    EXPECT_EQ(build(*dao),
              "SELECT [tblKlant kaartAlias_1].[Naam klant] as P1_1,[tblBezoek verslagAlias].ID as P0,"
              "[tblBezoek verslagAlias].[Kort verslag] as P2 FROM [Bezoek verslag] as "
              "[tblBezoek verslagAlias]  LEFT OUTER JOIN [Klant kaart] as [tblKlant kaartAlias_1] ON "
              "[tblBezoek verslagAlias].[Klant nummer]=[tblKlant kaartAlias_1].ID WHERE "
              "([tblBezoek verslagAlias].[Kort verslag] = [param0]) ORDER BY "
              "[tblBezoek verslagAlias].[Klant nummer] ASC,[tblBezoek verslagAlias].ID ASC");
    ASSERT_EQ(dao->Params.size(), 1u);
    EXPECT_EQ(dao->Params[0].Value.AsString(), "x' OR 1=1");

    // A builder made without a connection writes double quotes, and it puts the alias after the
    // table without "as".
    TSQLBuilder standard;
    EXPECT_THAT(build(standard), HasSubstr(" LEFT OUTER JOIN \"Klant kaart\" \"tblKlant kaartAlias_1\" ON "
                                           "\"tblBezoek verslagAlias\".\"Klant nummer\"="
                                           "\"tblKlant kaartAlias_1\".ID WHERE "));

    // A condition naming a table writes it as a name too.
    TSQLBuilder sub;
    // Brackets must be asked for here, because a builder made directly uses the standard quotes.
    // After WhereFrom the visit object stands for its table and not for a value.
    sub.NameQuotes = SQL_NAME_QUOTES_BRACKETS;
    sub.SetAppObjDesc(Desc<TKlantKaart>());
    sub.AddConditions({WhereOpen(), m_Jansen->ID.Get(), WhereIn(), WhereOpen(), WhereSelect(),
                       new TWhereLiteralProp("1"), WhereFrom(), bezoek.get(), WhereClose(), WhereClose()});
    sub.AddFields({m_Jansen->ID.Get()});
    sub.BuildSQL(false);
    EXPECT_THAT(Text(sub.SQL), HasSubstr("IN ( SELECT 1 FROM [Bezoek verslag]))"));
}

TEST_F(BaseLibBlankNames, ObjectsAreFoundReadAndDeletedByTheirPropertiesWithBlanks)
{
    auto found = Create<TKlantKaart>();
    found->NaamKlant->SetValue("O'Brien");
    // The same object is question and answer: its NaamKlant gives the value to look for, and the
    // other properties are filled from the row found.
    ASSERT_TRUE(m_Connection->LoadAppObjByProps({found->NaamKlant.Get()}, found.get()));
    EXPECT_EQ(found->Woonplaats->GetValue(), "Utrecht");
    EXPECT_TRUE(m_Connection->FindAppObjByProps({found->NaamKlant.Get()}, found.get()));

    // A property through the query: the visit's card name comes from the joined table.
    auto bezoek = Create<TBezoek>();
    // Key 1 is the first visit stored in SetUp. Klant is left unset, so the name can come only
    // from the row and its join.
    bezoek->ID->SetValue(1);
    TPropRef naamKlant;
    bezoek->FindPropRef(bezoek->Klant.Get(), naamKlant);
    PropRefPush(naamKlant, 1);
    TAppPropRefList through(true);
    through.Add(naamKlant);
    ASSERT_TRUE(m_Connection->LoadAppObj(bezoek.get(), &through));
    EXPECT_EQ(bezoek->GetPropByRef(naamKlant)->GetAsString(), "Jansen");

    found->NaamKlant->SetValue("O'Brien-Smit");
    EXPECT_EQ(m_Connection->UpdateAppObj(found.get(), 0, 2), 1);
    auto renamed = Create<TKlantKaart>();
    renamed->NaamKlant->SetValue("O'Brien-Smit");
    EXPECT_TRUE(m_Connection->FindAppObjByProps({renamed->NaamKlant.Get()}, renamed.get()));

    EXPECT_EQ(m_Connection->DeleteAppObjsByProps({renamed->NaamKlant.Get()}, renamed.get()), 1);
    EXPECT_FALSE(m_Connection->FindAppObjByProps({renamed->NaamKlant.Get()}, renamed.get()));
}

TEST_F(BaseLibBlankNames, ListsSortFilterAndSearchOnAFieldWithABlank)
{
    TAppObjQueryList split(Desc<TKlantKaart>()->GetDefaultSortOrder(), m_Connection.get());
    TAppObjSimpleQueryList simple(Desc<TKlantKaart>()->GetDefaultSortOrder(), m_Connection.get());
    TAppObjMemList memory(Desc<TKlantKaart>()->GetDefaultSortOrder(), m_Connection.get());
    // All three kinds of list have to give the same results for the same steps, and SCOPED_TRACE
    // tells which one failed.
    for (TAppObjList* list : std::initializer_list<TAppObjList*>{&split, &simple, &memory})
    {
        SCOPED_TRACE(list->ClassName());
        list->Open();
        EXPECT_EQ(list->GetCount(), 3);
        // The order ignores case: compared by character code, "Jansen" and "O'Brien" would come
        // before "de Vries".
        EXPECT_EQ(Names(*list), "de Vries|Jansen|O'Brien|");
        // Incremental search: the typed text, quote and all, is a bound value.
        EXPECT_TRUE(list->GotoText("O'B"));
        EXPECT_EQ(Current(*list), "O'Brien");
        EXPECT_TRUE(list->GotoTextFromBeginning("de V"));
        EXPECT_EQ(Current(*list), "de Vries");
        // Put into the statement as it stands, this text would make the condition true for every
        // row and the search would succeed. As a value it has to match the start of a name, and
        // none begins like that.
        EXPECT_FALSE(list->GotoText("x' OR '1'='1"));
        list->Close();

        OnlyIn(*list, "Utrecht");
        list->Open();
        EXPECT_EQ(Names(*list), "Jansen|O'Brien|");
        list->Close();
        // The memory and simple lists are opened again below and must show every card there, so
        // the filter is taken off while the list is closed.
        list->SetConditionArray(nullptr);
    }

    // Written through the memory list and read back in the new order.
    memory.Open();
    // Edit works on the current object, so the search must succeed first. Post writes the change,
    // and the simple list is opened only after that to read it from the file: Jansen, second in
    // the order, comes back as Aalders in first place.
    ASSERT_TRUE(memory.GotoText("Jan"));
    memory.Edit();
    static_cast<TKlantKaart*>(memory.GetCurrentAppObj())->NaamKlant->SetValue("Aalders");
    memory.Post();
    memory.Close();
    simple.Open();
    EXPECT_EQ(Names(simple), "Aalders|de Vries|O'Brien|");
}

TEST_F(BaseLibBlankNames, TheViewWithABlankInItsNameReadsTheCards)
{
    // The names are read by casting each object to TRelatieKaart, which is right for the cards too
    // because their class derives from it.
    TAppObjSimpleQueryList view(Desc<TRelatieKaart>()->GetDefaultSortOrder(), m_Connection.get());
    view.Open();
    EXPECT_EQ(Names(view), "de Vries|Jansen|O'Brien|");
    EXPECT_TRUE(view.GotoText("Jan"));
    EXPECT_EQ(Current(view), "Jansen");
}

TEST_F(BaseLibBlankNames, DeletingACardTakesItsVisitsAlong)
{
    TAppObjSimpleQueryList visits(Desc<TBezoek>()->GetDefaultSortOrder(), m_Connection.get());
    visits.Open();
    EXPECT_EQ(visits.GetCount(), 2);
    visits.Close();
    // Without rows to begin with, the count of 0 after the delete would prove nothing, so this one
    // stops the test.
    ASSERT_EQ(VisitRows(), 2);

    EXPECT_TRUE(m_Connection->DeleteRecursively(m_Jansen.get(), false, nullptr));
    EXPECT_EQ(VisitRows(), 0);
    auto gone = Create<TKlantKaart>();
    // The object in memory keeps its key after the row has been deleted, which allows the search
    // for the card that is gone.
    gone->ID->SetValue(m_Jansen->ID->GetValue());
    EXPECT_FALSE(m_Connection->LoadAppObj(gone.get(), nullptr));
}

// The same file through the BDE back end, which writes its own statements.
TEST_F(BaseLibBlankNames, TheBDEBackEndWritesAndReadsThroughQuotedNames)
{
    // The first back end lets go of the file before the second opens it. The alias then leads to
    // that same file, so the cards and visits from SetUp are present.
    m_Connection->Close();
    bde::ClearAliases();
    bde::RegisterAlias("KAARTEN", "kaarten.mdb");
    TAppBDEDatabase database(m_Model);
    database.AliasName = "KAARTEN";
    auto connection = database.CreateConnection();
    connection->Open();
    auto& bdeConnection = static_cast<TAppBDEDatabaseConnection&>(*connection);

    auto kaart = Insert(*connection, "van Dam", "Delft");
    // The three cards of SetUp hold keys 1 to 3, so the key counter goes on across the back ends.
    EXPECT_EQ(kaart->ID->GetValue(), 4);
    // The old values must be stored before the change, as the update is made from the difference.
    // Here P0 is the new Gouda, P1 is key 4 and P2 is the old Delft; the name did not change and
    // is absent. The old value in the WHERE clause makes the update miss a row that someone else
    // has changed in the meantime.
    kaart->StoreOldValues();
    kaart->Woonplaats->SetValue("Gouda");
    const auto update = bdeConnection.CreateUpdateQuery(kaart.get(), 0, 0);
    std::string sql;
    update->GetSQL(sql);
    EXPECT_EQ(sql,
              "UPDATE \"Klant kaart\"\r\nSET \"Plaats van wonen\" = :P0_Param\r\nWHERE (ID = :P1_Param) AND "
              "(\"Plaats van wonen\" = :P2_Param)");
    EXPECT_EQ(connection->UpdateAppObj(kaart.get(), 0, 0), 1);

    auto read = Create<TKlantKaart>();
    read->ID->SetValue(4);
    ASSERT_TRUE(connection->LoadAppObj(read.get(), nullptr));
    EXPECT_EQ(read->NaamKlant->GetValue(), "van Dam");
    EXPECT_EQ(read->Woonplaats->GetValue(), "Gouda");

    TAppObjQueryList list(Desc<TKlantKaart>()->GetDefaultSortOrder(), connection.get());
    list.Open();
    EXPECT_EQ(Names(list), "de Vries|Jansen|O'Brien|van Dam|");
    EXPECT_EQ(list.GetCount(), 4);
    list.Close();

    // This object was filled through the other back end, whose connection is closed; its key is
    // enough to find the row here. With card 4 deleted as well, two of the four cards are left.
    EXPECT_TRUE(connection->DeleteRecursively(m_Jansen.get(), false, nullptr));
    EXPECT_EQ(connection->DeleteAppObj(read.get(), false), 1);
    list.Open();
    EXPECT_EQ(Names(list), "de Vries|O'Brien|");
    list.Close();
}
} // namespace

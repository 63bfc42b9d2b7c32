/*
 * Runs the DAO layer against a file library.mdb, from the thin wrappers around the engine up to
 * objects, queries and a model database filled from rows. Most tests call BuildSchema or OpenBuilt
 * first, because opening a missing file is refused, and then work through the fixture's m_Database
 * and m_Connection. InsertKlant adds rows whose IDs count up from 1 in the fresh file, so later
 * lines can name keys as plain numbers. OtherWriter changes the same file outside m_Connection,
 * which is how conflicts and damaged content are brought about.
 */
#include "DAOFixture.h"
#include "ModelDatabase.h"

#include "App.h"
#include "AppModel.h"
#include "DbDAOClasses.h"
#include "DbExceptions.h"
#include "TempGameFolder.h"

#include "dao/DaoFieldDef.h"
#include "sqlite/SqlDatabase.h"
#include "win32/File.h"

#include <cfenv>
#include <filesystem>

using namespace klantmodel;

namespace
{
TEST_F(BaseLibDAO, WrappersCacheTheirCollectionsAndTurnFailuresIntoDAOErrors)
{
    DAODBEngine* engine = GetDAOEngine();
    EXPECT_EQ(engine->GetErrors(), engine->GetErrors());
    // Upward rounding differs from the default, so the check after the catch can tell a preserved
    // mode from one that was merely reset when the engine call failed.
    std::fesetround(FE_UPWARD);
    try
    {
        engine->OpenDatabase("missing.mdb", DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
        ADD_FAILURE() << "a missing file opened";
    }
    catch (const EDAOError& error)
    {
        // The exception carries the failure result made from the DAO number, while
        // GetLastDAOErrorNumber gives the bare number. Code that compares errors must know which
        // of the two it holds.
        EXPECT_EQ(error.ErrorCode, dao::FailureResult(dao::ERR_FILE_NOT_FOUND));
        EXPECT_EQ(error.Message(),
                  "DAODBEngine.OpenDatabase failed:\r\n" + TAppDAODatabase::GetLastDAOErrorText());
        EXPECT_EQ(TAppDAODatabase::GetLastDAOErrorNumber(), dao::ERR_FILE_NOT_FOUND);
    }
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    // The rounding mode belongs to the thread and would otherwise stay in force for the rest of
    // this test and the ones after it.
    std::fesetround(FE_TONEAREST);

    BuildSchema();
    const auto database = engine->OpenDatabase("library.mdb", DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
    DAOTableDefs* tableDefs = database->GetTableDefs();
    EXPECT_EQ(tableDefs, database->GetTableDefs());
    EXPECT_EQ(tableDefs->GetItem(vcl::Variant("klant"))->GetName(), "klant");
    // Position 0 is bestelling although Tables() starts with klant, so a position says nothing
    // about the model's order. Look a table up by name where it matters which one it is.
    EXPECT_EQ(tableDefs->GetItem(vcl::Variant(0))->GetName(), "bestelling");
    // The 30 characters are the failure line alone: 28 of text plus the carriage return and line
    // feed. The engine's own description after it stays out of the comparison.
    EXPECT_EQ(MessageOf([&] { tableDefs->GetItem(vcl::Variant("Nothing")); }).substr(0, 30),
              "DAOTableDefs.GetItem failed:\r\n");

    // A wrapper whose owner chain reaches no engine lists no descriptions.
    DAOTableDefs orphan(nullptr, nullptr);
    EXPECT_EQ(EDAOError(&orphan, 5, "DAOCollection.GetCount").Message(), "DAOCollection.GetCount failed:");

    // The constructor needs a variant that holds an object; the number 3 is refused before any
    // collection is asked for.
    EXPECT_EQ(MessageOf([] { DAOIndexFields fields(vcl::Variant(3), nullptr); }),
              "Variant is not of type VT_Dispatch");

    const auto recordset =
        database->OpenRecordset("klant", vcl::Variant(dao::dbOpenTable), DAOEmptyParam, DAOEmptyParam);
    EXPECT_THROW(recordset->SetBookmark(vcl::Variant("no bytes")), EDAOError);
    database->Close();
}

TEST_F(BaseLibDAO, TheModelBuildsTablesIndexesAndRelations)
{
    BuildSchema();
    const auto database =
        GetDAOEngine()->OpenDatabase("library.mdb", DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
    const auto klant = database->GetTableDefs()->GetItem(vcl::Variant("klant"));
    std::vector<std::string> indexes;
    for (int16_t i = 0; i < klant->GetIndexes()->GetCount(); ++i)
    {
        indexes.push_back(klant->GetIndexes()->GetItem(vcl::Variant(int32_t{i}))->GetName());
    }
    // Sorting frees the check from the order in which the engine lists its indexes. Capitals sort
    // before small letters, so PrimaryKey comes first.
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<std::string>{"PrimaryKey", "klantIdx0", "klantUIdx1"}));
    EXPECT_TRUE(klant->GetIndexes()->GetItem(vcl::Variant("PrimaryKey"))->GetPrimary());
    const std::shared_ptr<dao::Field> id = klant->GetFields()->GetItem(vcl::Variant("ID"))->GetDefinition();
    EXPECT_EQ(id->GetType(), dao::dbLong);
    // The attributes are a set of bits, so the autoincrement bit is masked out before the
    // comparison; other bits may be set beside it.
    EXPECT_EQ(id->GetAttributes() & dao::dbAutoIncrField, dao::dbAutoIncrField);
    // The model describes Opmerking with length 0 and Naam with length 30. Length 0 becomes a memo
    // column, a positive length a text column of that size.
    const std::shared_ptr<dao::Field> memo =
        klant->GetFields()->GetItem(vcl::Variant("Opmerking"))->GetDefinition();
    EXPECT_EQ(memo->GetType(), dao::dbMemo);
    // Opmerking defaults to an empty text, and a DAO text or memo field refuses an empty string
    // unless this is set.
    EXPECT_TRUE(memo->GetAllowZeroLength());
    const std::shared_ptr<dao::Field> naam =
        klant->GetFields()->GetItem(vcl::Variant("Naam"))->GetDefinition();
    EXPECT_EQ(naam->GetType(), dao::dbText);
    EXPECT_EQ(naam->GetSize(), 30);
    EXPECT_TRUE(naam->GetRequired());

    // TRelatie is declared with AF_CREATE_VIEW, so it is stored as a query and is found here, not
    // among the tables.
    EXPECT_EQ(database->GetQueryDefs()->GetItem(vcl::Variant("relatie"))->GetName(), "relatie");
    // The relation is named after the table that holds the reference. GetTable gives the side
    // referred to, GetForeignTable the side with the KlantID column.
    const auto relation = database->GetRelations()->GetItem(vcl::Variant("bestelling0"));
    EXPECT_EQ(relation->GetTable(), "klant");
    EXPECT_EQ(relation->GetForeignTable(), "bestelling");
    EXPECT_EQ(relation->GetFields()->GetItem(vcl::Variant(0))->GetDefinition()->GetForeignName(), "KlantID");
    database->Close();

    // A rerun opens the file; dropping what is missing does nothing; references go on both sides.
    auto context = m_Database->StartCreate();
    const TAppObjDesc* klanten = Tables()[0];
    // The only relation has bestelling as its foreign side, yet dropping the references for klant
    // brings the count to 0. They go first because the relation rests on the table and index
    // dropped below.
    m_Database->DropReferenceFor(context.get(), klanten);
    DAORelations* relations = static_cast<TAppDAOCreateContext*>(context.get())->Database->GetRelations();
    EXPECT_EQ(relations->GetCount(), 0);
    m_Database->DropIndexFor(context.get(), klanten);
    m_Database->DropTableFor(context.get(), klanten);
    m_Database->DropTableFor(context.get(), klanten);
    m_Database->DropIndexFor(context.get(), klanten);
    // The file was there before StartCreate, so the abort leaves it in place. The next test shows
    // the other case, where the attempt itself made the file.
    m_Database->AbortCreate(std::move(context));
    EXPECT_TRUE(m_Folder.Exists("library.mdb"));
}

TEST_F(BaseLibDAO, StartCreateFailsWithItsContextAndAbortRemovesOnlyWhatItMade)
{
    m_Database->FileName = "nofolder/library.mdb";
    // The folder does not exist, so the engine cannot make the file and the context of the failed
    // step is added to its error.
    const std::string message = MessageOf([&] { m_Database->StartCreate(); });
    EXPECT_NE(message.find("<TAppDAODatabase.StartCreateFout tijdens creeren database.>"), std::string::npos)
        << message;

    m_Database->FileName = "library.mdb";
    m_Database->AbortCreate(m_Database->StartCreate());
    EXPECT_FALSE(m_Folder.Exists("library.mdb"));
    // A null context means StartCreate was not called first, and building a table is refused by an
    // assertion.
    EXPECT_GUARDED_ASSERTION(m_Database->CreateTableFor(nullptr, Tables()[0]),
                             "Unprepared TAppDAODatabase.CreateTableFor.");
}

TEST_F(BaseLibDAO, OpeningRefusalsGiveTheirDutchTexts)
{
    // Making the connection succeeds without the file; only Open looks for it.
    m_Connection = m_Database->CreateConnection();
    try
    {
        m_Connection->Open();
        ADD_FAILURE() << "a missing file opened";
    }
    catch (const EDBDatabaseNotExists& error)
    {
        EXPECT_EQ(error.UserMessage(), "Het gegevensbestand \"library.mdb\" bestaat niet.");
    }
    m_Folder.WriteFile("library.mdb", "no database at all, just some text that is long enough to be read");
    try
    {
        m_Connection->Open();
        ADD_FAILURE() << "a text file opened";
    }
    catch (const EDBConnection& error)
    {
        // The catch would also take a derived exception. Comparing typeid pins the exact class, so
        // an unreadable file is not reported as a missing one.
        EXPECT_EQ(typeid(error), typeid(EDBConnection));
        EXPECT_EQ(error.UserMessage(), "Het gegevensbestand \"library.mdb\" kan niet geopend worden.");
    }
    // The refusals leave the connection closed and usable: the Open further down succeeds on this
    // same object.
    EXPECT_FALSE(m_Connection->GetIsOpen());

    // The text file has to go first, because creating a schema opens a file that already exists,
    // and this one cannot be opened.
    std::filesystem::remove(m_Folder.HostPath("library.mdb"));
    BuildSchema();
    // A file marked read-only loses the mark when it is opened for changes.
    SetFileAttributesA("library.mdb", FILE_ATTRIBUTE_READONLY);
    m_Connection->Open();
    EXPECT_EQ(GetFileAttributesA("library.mdb") & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_NE(InsertKlant("Jan"), nullptr);
    m_Connection->Close();

    // Opened read-only, the mark stays and writes are refused.
    SetFileAttributesA("library.mdb", FILE_ATTRIBUTE_READONLY);
    // ReadOnly is set on the database after the connection was made and still counts, since it
    // takes effect at the next Open.
    m_Database->ReadOnly = true;
    m_Connection->Open();
    EXPECT_EQ(GetFileAttributesA("library.mdb") & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
    auto klant = Create<TKlant>();
    klant->Naam->SetValue("Jan");
    klant->Opmerking->SetValue("");
    // The refusal is an assertion failure: writing through a read-only database is treated as a
    // mistake in the calling code, not as a database error.
    EXPECT_THROW(m_Connection->InsertAppObj(klant.get()), vcl::EAssertionFailed);
    m_Connection->Close();
    // Windows refuses to delete a file that is marked read-only, so the mark is taken off again.
    SetFileAttributesA("library.mdb", 0);
}

TEST_F(BaseLibDAO, ObjectsGoThroughTheTableRecordset)
{
    OpenBuilt();
    const auto jan = InsertKlant("Jan");
    const auto piet = InsertKlant("Piet");
    EXPECT_EQ(jan->ID->GetValue(), 1);
    EXPECT_EQ(piet->ID->GetValue(), 2);

    auto loaded = Create<TKlant>();
    loaded->ID->SetValue(2);
    EXPECT_TRUE(m_Connection->LoadAppObj(loaded.get(), nullptr));
    EXPECT_EQ(loaded->Naam->GetValue(), "Piet");
    // This fixes Piet as the value to compare with, so it belongs after the load and before the
    // change. Called after SetValue, it would store Klaas as the old value.
    loaded->StoreOldValues();
    loaded->Naam->SetValue("Klaas");

    // Another writer changed the compared column: the check refuses, the key alone does not.
    OtherWriter().Execute("UPDATE klant SET Naam = 'Kees' WHERE ID = 2");
    // The result counts the rows written. The stored old value Piet does not match Kees in the
    // file, so the first call writes 0 rows; with 2 as last argument the key decides, and Klaas
    // replaces Kees.
    EXPECT_EQ(m_Connection->UpdateAppObj(loaded.get(), 0, 0), 0);
    EXPECT_EQ(m_Connection->UpdateAppObj(loaded.get(), 0, 2), 1);
    auto again = Create<TKlant>();
    again->ID->SetValue(2);
    EXPECT_TRUE(m_Connection->LoadAppObj(again.get(), nullptr));
    EXPECT_EQ(again->Naam->GetValue(), "Klaas");
    again->StoreOldValues();
    // Nothing changed since StoreOldValues, so there is nothing to write. This 0 looks the same as
    // the 0 of a conflict above, so the count alone does not tell a caller which it was.
    EXPECT_EQ(m_Connection->UpdateAppObj(again.get(), 0, 0), 0);

    EXPECT_EQ(m_Connection->DeleteAppObj(again.get(), false), 1);
    EXPECT_EQ(m_Connection->DeleteAppObj(again.get(), false), 0);
    EXPECT_FALSE(m_Connection->LoadAppObj(again.get(), nullptr));
    // Updates that wrote nothing and a load that found nothing must also hand back their
    // recordset. One left in use would force later operations to open their own.
    for (int i = 0; i < m_Connection->GetConTableInfoCount(); ++i)
    {
        EXPECT_FALSE(static_cast<TAppDAOConTableInfo*>(m_Connection->GetConTableInfoByNum(i))->InUse);
    }
}

TEST_F(BaseLibDAO, BrokenKeysAndRelationsAreRefusedAndExplained)
{
    OpenBuilt();
    const auto jan = InsertKlant("Jan");
    auto second = Create<TKlant>();
    second->Naam->SetValue("Jan");
    second->Opmerking->SetValue("");
    try
    {
        // Naam is unique in the model, so the second Jan is refused on that column. The ID cannot
        // clash, because the engine gives it out.
        m_Connection->InsertAppObj(second.get());
        ADD_FAILURE() << "a second Jan was inserted";
    }
    catch (const EWexDbNotUnique& error)
    {
        EXPECT_EQ(error.UserMessage(), "De klant \"Jan\" bestaat al.\r\nVerander dit kenmerk.");
    }

    auto order = Create<TOrder>();
    order->Bedrag->SetValue(10);
    // The table holds only Jan, with ID 1, so a reference to 99 points at no row.
    order->Klant->SetValue(99);
    static_cast<TKlant*>(order->Klant->GetContainedObj())->Naam->SetValue("Niemand");
    EXPECT_THROW(m_Connection->InsertAppObj(order.get()), EWexDbNoForeign);
    // This exception is made up and has no code of its own, so the answer rests on the engine's
    // last failure, the insert refused just above. Keep the call directly behind that failure.
    EXPECT_TRUE(m_Database->IsIntegrityViolation(EDAOError(nullptr, 0, "x")));
    order->Klant->SetValue(jan->ID->GetValue());
    EXPECT_TRUE(m_Connection->InsertAppObj(order.get()));
    // The same relation now refuses from its other side: the stored order refers to Jan, so Jan
    // cannot go.
    EXPECT_THROW(m_Connection->DeleteAppObj(jan.get(), false), EWexDbIsForeign);
}

TEST_F(BaseLibDAO, QueriesDeclareTheirParametersAndWalkTheDynaset)
{
    OpenBuilt();
    for (const char* naam : {"Jan", "Piet", "Kees", "Klaas"})
    {
        InsertKlant(naam);
    }
    // AddSQL and AddParam are called in reading order, since each parameter takes its place in the
    // statement where it is added.
    auto query = m_Connection->CreateSelectQuery(false);
    query->AddSQL("SELECT ID, Naam FROM klant WHERE ID > ");
    query->AddParam(std::make_unique<TAppParam>("a", vcl::Variant(1)));
    query->AddSQL(" AND Naam <> ");
    query->AddParam(std::make_unique<TAppParam>("b", vcl::Variant("Kees")));
    query->AddSQL(" ORDER BY ID");
    query->Open();
    // The parameter types are derived from the values: 1 is declared as LONG and "Kees" as TEXT.
    // The 30 characters run up to the S of SELECT.
    EXPECT_EQ(DAOQuery(query)->GetQueryDefSQL().substr(0, 30), "PARAMETERS  a LONG,  b TEXT; S");
    // Jan has ID 1 and Kees is excluded by name, which leaves Piet (2) and Klaas (4). A DAO
    // dynaset itself counts only the rows visited so far, yet the full number is expected right
    // after Open.
    EXPECT_EQ(query->GetRecordCount(), 2);
    vcl::Variant value;
    query->GetFieldValue(0, value);
    EXPECT_EQ(value.AsInteger(), 2);
    EXPECT_TRUE(query->MoveNext());
    // A step past the last row answers false and stays on that row, so Klaas can still be read
    // below. A bare DAO recordset would stand at its end, without a current record.
    EXPECT_FALSE(query->MoveNext());
    EXPECT_TRUE(query->AtRecord());
    query->GetFieldValue(1, value);
    EXPECT_EQ(value.AsString(), "Klaas");
    int32_t distance = -5;
    // The distance goes in as the wish and comes back as the steps taken, including the one that
    // ran off the end. From Klaas, one step reaches Piet and the next leaves the rows, which gives
    // -2.
    EXPECT_FALSE(query->MoveBy(distance));
    EXPECT_EQ(distance, -2);
    query->Close();

    // A refused statement keeps its text and values out of the message, in the trace.
    auto wrong = m_Connection->CreateSelectQuery(false);
    // The table has no column Geheim, which makes the engine refuse the statement. The trace is
    // emptied before Open so that a match can come only from this refusal.
    wrong->AddSQL("SELECT Geheim FROM klant WHERE Naam = ");
    wrong->AddParam(std::make_unique<TAppParam>("n", vcl::Variant("wachtwoord123")));
    m_DebugOutput.clear();
    const std::string refused = MessageOf([&] { wrong->Open(); });
    EXPECT_EQ(refused.find("wachtwoord123"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Fout tijdens openen recordset."), std::string::npos) << refused;
    EXPECT_NE(m_DebugOutput.find("n = wachtwoord123"), std::string::npos) << m_DebugOutput;
    wrong.reset();

    // Setting the null is accepted; the refusal follows at the next Open, when the parameters are
    // copied.
    query->GetParam(0)->SetValue(vcl::Variant::Null());
    EXPECT_GUARDED_ASSERTION(query->Open(),
                             "TAppDAOQuery.DoCopyParams: NULL Parameters are not supported in DAO.");
    query.reset();

    auto empty = m_Connection->CreateSelectQuery(false);
    empty->AddSQL("SELECT ID FROM klant WHERE ID > 10");
    empty->Open();
    // An empty result opens normally, and moving in it answers false instead of raising.
    EXPECT_FALSE(empty->MoveFirst());
    EXPECT_EQ(empty->GetRecordCount(), 0);
}
} // namespace

namespace
{
TEST_F(BaseLibDAO, ObjectsAreFoundThroughTheBuilderWithBoundValues)
{
    OpenBuilt();
    InsertKlant("Jan");
    auto relaties = m_Connection->CreateSelectQuery(false);
    // The view carries a Discriminator column with the class name, by which a row of the base type
    // can be traced to its own class.
    relaties->AddSQL("SELECT Discriminator, Naam FROM relatie");
    relaties->Open();
    vcl::Variant value;
    relaties->GetFieldValue(0, value);
    EXPECT_EQ(value.AsString(), "TKlant");
    relaties.reset();

    // Pasted into the SQL text, this name would end the literal and start a second statement.
    // Finding the row again under its own ID shows that it travels as a value.
    const auto obrien = InsertKlant("O'Brien'); DROP TABLE klant;--");
    auto found = Create<TKlant>();
    found->Naam->SetValue("O'Brien'); DROP TABLE klant;--");
    // The list names the properties to search by; the object supplies their values and then
    // receives the row.
    EXPECT_TRUE(m_Connection->LoadAppObjByProps({found->Naam.Get()}, found.get()));
    EXPECT_EQ(found->ID->GetValue(), obrien->ID->GetValue());
    EXPECT_TRUE(m_Connection->FindAppObjByPK(vcl::Variant(1), found.get()));
    EXPECT_FALSE(m_Connection->FindAppObjByPK(vcl::Variant(7), found.get()));

    // A load of a property list that is not only native runs as a query.
    auto order = Create<TOrder>();
    order->Klant->SetValue(1);
    order->Bedrag->SetValue(25);
    EXPECT_TRUE(m_Connection->InsertAppObj(order.get()));
    auto loaded = Create<TOrder>();
    loaded->ID->SetValue(order->ID->GetValue());
    // Only the ID is set beforehand, so 25 and klant 1 must have come from the row.
    EXPECT_TRUE(static_cast<TAppDAODatabaseConnection*>(m_Connection.get())
                    ->LoadAppObjViaQuery(loaded.get(), &loaded->GetObjDesc()->GetAllPropRefs()));
    EXPECT_EQ(loaded->Bedrag->GetValue(), 25);
    EXPECT_EQ(loaded->Klant->GetValue(), 1);
}

TEST_F(BaseLibDAO, TableRecordsetsAreLentOnceAndDroppedByARollback)
{
    OpenBuilt();
    const auto jan = InsertKlant("Jan");
    auto* connection = static_cast<TAppDAODatabaseConnection*>(m_Connection.get());
    auto* info = static_cast<TAppDAOConTableInfo*>(connection->GetConTableInfoByType(&TKlant::StaticClass));
    // An operation further up holds the table recordset: the load gets one of its own.
    info->InUse = true;
    auto loaded = Create<TKlant>();
    loaded->ID->SetValue(jan->ID->GetValue());
    EXPECT_TRUE(m_Connection->LoadAppObj(loaded.get(), nullptr));
    // The load must not clear a mark it did not set. Otherwise the next caller could move the
    // recordset that the outer operation is still using.
    EXPECT_TRUE(info->InUse);
    info->InUse = false;

    // The table is called klant; the lookup ignores case.
    EXPECT_EQ(connection->GetPrimaryIndexName("KLANT"), "PrimaryKey");
    m_Connection->BeginTrans();
    InsertKlant("Piet");
    m_Connection->RollBackTrans();
    // The rollback drops the kept recordset but not its table info, so the pointer stays usable
    // and the next search starts with a new recordset. ID 2 was Piet's and is gone with the
    // transaction.
    EXPECT_EQ(info->Recordset, nullptr);
    EXPECT_FALSE(m_Connection->FindAppObjByPK(vcl::Variant(2), loaded.get()));
    EXPECT_GUARDED_ASSERTION(m_Connection->CommitTrans(),
                             "TAppDAODatabaseConnection.CommitTrans: no transaction active");
}

TEST_F(BaseLibDAO, ReverseQueriesWalkBackAndBookmarksReturn)
{
    OpenBuilt();
    for (const char* naam : {"Jan", "Piet", "Kees"})
    {
        InsertKlant(naam);
    }
    auto query = m_Connection->CreateSelectQuery(false);
    query->AddSQL("SELECT ID FROM klant ORDER BY ID");
    // Reversing is asked for before Open and leaves the SQL ascending. The rows 1, 2, 3 are walked
    // as 3, 2, 1, so MoveFirst lands on 3.
    query->SetReverse(true);
    query->Open();
    vcl::Variant value;
    EXPECT_TRUE(query->MoveFirst());
    query->GetFieldValue(0, value);
    EXPECT_EQ(value.AsInteger(), 3);
    TAppQueryBookMark* bookmark = query->CreateBookmark();
    EXPECT_TRUE(query->MoveNext());
    EXPECT_TRUE(query->MoveNext());
    EXPECT_FALSE(query->MoveNext());
    query->GetFieldValue(0, value);
    EXPECT_EQ(value.AsInteger(), 1);
    query->GotoBookmark(bookmark);
    query->GetFieldValue(0, value);
    EXPECT_EQ(value.AsInteger(), 3);
    // The bookmark is a bare pointer and is given back to the query that made it, after its last
    // use.
    query->FreeBookmark(bookmark);
    int32_t distance = 5;
    // From 3 the steps reach 2 and 1, and the third runs off the end: 3 of the 5 wanted.
    EXPECT_FALSE(query->MoveBy(distance));
    EXPECT_EQ(distance, 3);
}
} // namespace

namespace
{
TEST_F(BaseLibDAO, AQueryOutlivesItsConnectionsReopening)
{
    OpenBuilt();
    auto query = m_Connection->CreateActionQuery();
    query->AddSQL("DELETE FROM klant");
    m_Connection->Close();
    EXPECT_NE(m_Connection->GetConTableInfoByType(&TKlant::StaticClass), nullptr);
    m_Connection->Open();
    InsertKlant("Jan");
    // The query was made before the connection closed, so Execute must not rely on anything from
    // that earlier opening. It deletes the one row, Jan, added after the reopening.
    query->Execute();
    EXPECT_EQ(query->GetRowsAffected(), 1);
}

TEST_F(BaseLibDAO, ValuesTheObjectsCannotHoldAreReportedByColumn)
{
    OpenBuilt();
    const auto jan = InsertKlant("Jan");
    auto order = Create<TOrder>();
    order->Klant->SetValue(jan->ID->GetValue());
    order->Bedrag->SetValue(5);
    ASSERT_TRUE(m_Connection->InsertAppObj(order.get()));
    // Another writer puts text where the object holds an integer. The load must name the attribute
    // and column, as the bare conversion error would not show where the value sits.
    OtherWriter().Execute("UPDATE bestelling SET Bedrag = 'veel'");
    const std::string message = MessageOf([&] { m_Connection->LoadAppObj(order.get(), nullptr); });
    EXPECT_NE(message.find("Fout opgetreden bij attribuut 'Bedrag', kolomnaam 'Bedrag'"), std::string::npos)
        << message;

    // A file whose table is gone answers through the engine's error.
    OtherWriter().Execute("DROP TABLE bestelling");
    // Reopening after the drop makes the load look for the table anew instead of using a recordset
    // from before.
    m_Connection->Close();
    m_Connection->Open();
    EXPECT_THROW(m_Connection->LoadAppObj(order.get(), nullptr), EDAOError);
}

TEST_F(BaseLibDAO, AModelDatabaseIsBuiltOnceAndFilledFromRows)
{
    // The answer tells whether this call built the file: true the first time, false once it
    // exists.
    EXPECT_TRUE(BuildModelDatabase(*m_Database));
    EXPECT_FALSE(BuildModelDatabase(*m_Database));
    // The comment line and the empty line are skipped and both kinds of line ending are accepted,
    // which leaves 2 objects. The klant comes first because the order's KlantID=1 refers to it.
    EXPECT_EQ(FillModelDatabase(*m_Database, "# klanten\r\nTKlant\tNaam=Jan\tOpmerking=vast\r\n\r\n"
                                             "TOrder\tKlantID=1\tBedrag=25\n"),
              2);
    const std::string message =
        MessageOf([&] { FillModelDatabase(*m_Database, "TKlant\tNaam=Piet\nTKlant\tNaam\n"); });
    EXPECT_EQ(message, "FillModelDatabase: \"Naam\" is no property=value pair. <FillModelDatabase: line 2>");
    EXPECT_NE(MessageOf([&] { FillModelDatabase(*m_Database, "TKlant\tNaam=Jan\n"); }).find("bestaat al"),
              std::string::npos);
    m_Connection = m_Database->CreateConnection();
    m_Connection->Open();
    auto piet = Create<TKlant>();
    piet->Naam->SetValue("Piet");
    EXPECT_TRUE(m_Connection->LoadAppObjByProps({piet->Naam.Get()}, piet.get()));
    EXPECT_EQ(piet->ID->GetValue(), 2);
}
} // namespace

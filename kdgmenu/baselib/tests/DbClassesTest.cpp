/*
 * Tests the common database layer through a small back end on SQLite: connections, transactions,
 * queries, change stamps, object storage and the errors they raise. The fixture opens one
 * connection on a file in a temporary folder and creates a table with three publishers straight in
 * the engine. Tests then work through the framework and look at the result from the other side,
 * with SQL of their own or by comparing the change stamp before and after. Tables for authors and
 * books are created only by the tests that need them. Refusals are checked by their exception type
 * or exact message, because the text for the user is part of what is tested.
 */
#include "ModelFixture.h"

#include "ChangeStamp.h"
#include "DbExceptions.h"
#include "TempGameFolder.h"
#include "TestBackEnd.h"

#include <vector>

using namespace testmodel;

namespace
{
class BaseLibDb : public BaseLibModel
{
protected:
    // The connection must be open before the table is created, since the engine is reached through
    // it. LOCALE is not a collation SQLite has built in, so the engine must already know it when
    // the CREATE TABLE runs.
    void SetUp() override
    {
        BaseLibModel::SetUp();
        m_Database = std::make_unique<TTestDatabase>(m_Model, m_Folder.HostPath("library.db").string());
        m_Connection = m_Database->CreateConnection();
        m_Connection->OpenWith("jan", "geheim");
        Engine().Execute("CREATE TABLE Publisher (ID INTEGER PRIMARY KEY, Name TEXT COLLATE LOCALE);"
                         "INSERT INTO Publisher VALUES (1, 'Querido'), (2, 'Bezige Bij'), (3, 'Prometheus')");
    }
    void TearDown() override
    {
        // The connection belongs to the database and is released first. A test must therefore
        // leave no open transaction or query behind, because closing refuses both.
        m_Connection.reset();
        m_Database.reset();
        BaseLibModel::TearDown();
    }

    // The cast is unchecked and holds because the connection was created by a TTestDatabase. SQL
    // run this way goes past the query classes.
    sqlite::Database& Engine() const
    {
        return static_cast<TTestConnection*>(m_Connection.get())->GetEngine();
    }
    // The query is returned unopened, so a caller can still add parameters and text before it
    // runs.
    std::unique_ptr<TAppQuery> Select(const std::string& a_Sql)
    {
        auto query = m_Connection->CreateSelectQuery(false);
        query->AddSQL(a_Sql);
        return query;
    }
    // Tests compare this number only with an earlier reading; its absolute value means nothing to
    // them.
    int32_t PublisherStamp() const { return m_Database->GetTableChangeStamp(&TPublisher::StaticClass); }

    testing_support::TempGameFolder m_Folder;
    std::unique_ptr<TTestDatabase> m_Database;
    std::unique_ptr<TAppDatabaseConnection> m_Connection;
};

// Records the connection events in order.
class TEventLog : public vcl::TObject
{
public:
    // The connection keeps handlers bound to this object, so the log must live as long as events
    // can still be fired. A handler set earlier on the same event is replaced.
    explicit TEventLog(TAppDatabaseConnection& a_Connection)
    {
        a_Connection.OnBeforeOpen = vcl::TNotifyEvent::Of<&TEventLog::BeforeOpen>(this);
        a_Connection.OnAfterOpen = vcl::TNotifyEvent::Of<&TEventLog::AfterOpen>(this);
        a_Connection.OnBeforeClose = vcl::TNotifyEvent::Of<&TEventLog::BeforeClose>(this);
        a_Connection.OnAfterClose = vcl::TNotifyEvent::Of<&TEventLog::AfterClose>(this);
    }
    void BeforeOpen(vcl::TObject*) { Events.push_back("BeforeOpen"); }
    void AfterOpen(vcl::TObject*) { Events.push_back("AfterOpen"); }
    void BeforeClose(vcl::TObject*) { Events.push_back("BeforeClose"); }
    void AfterClose(vcl::TObject*) { Events.push_back("AfterClose"); }

    std::vector<std::string> Events;
};

// OnLogin takes a plain function, which cannot carry state, so the answer and what the function
// saw are kept in globals. They outlive a test, and a test that changes the answer has to set it
// back.
bool g_LoginAnswer = true;
std::string g_LoginSeen;

// Records the name and password it was offered, changes only the name and returns the prepared
// answer. The changed name lets the test see that it is carried back.
bool ScriptedLogin(std::string& a_UserName, std::string& a_Password)
{
    g_LoginSeen = a_UserName + "/" + a_Password;
    a_UserName = "piet";
    return g_LoginAnswer;
}

TEST_F(BaseLibDb, OpenFiresItsEventsAndALoginDecides)
{
    const auto connection = m_Database->CreateConnection();
    TEventLog log(*connection);
    connection->Open();
    // Open fires its pair of events around an inner open that fires its own, hence each name
    // twice. OpenWith, checked below, gives a single pair.
    EXPECT_EQ(log.Events, (std::vector<std::string>{"BeforeOpen", "BeforeOpen", "AfterOpen", "AfterOpen"}));
    connection->Close();
    // The events of the first round are dropped, so that the list below holds exactly one OpenWith
    // and one Close.
    log.Events.clear();
    connection->OpenWith("a", "b");
    connection->Close();
    EXPECT_EQ(log.Events, (std::vector<std::string>{"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose"}));

    m_Database->LoginPrompt = true;
    m_Database->OnLogin = ScriptedLogin;
    m_Database->UserName = "kees";
    m_Database->Password = "pw";
    connection->Open();
    // The callback is offered the settings of the database, and the name it puts in their place is
    // written back to those settings.
    EXPECT_EQ(g_LoginSeen, "kees/pw");
    EXPECT_EQ(m_Database->UserName, "piet");
    connection->Close();

    // A refused login ends the operation silently with the connection closed.
    g_LoginAnswer = false;
    log.Events.clear();
    // EAbort is the exception the VCL does not report to the user, which makes the refusal silent.
    EXPECT_THROW(connection->Open(), vcl::EAbort);
    EXPECT_FALSE(connection->GetIsOpen());
    // A single BeforeOpen shows where the login is asked: after the outer event and before the
    // inner open, which is not reached.
    EXPECT_EQ(log.Events, std::vector<std::string>{"BeforeOpen"});
    g_LoginAnswer = true;

    // A copy of the settings takes no password.
    TTestDatabase copy(m_Model, m_Database->GetFile());
    copy.Assign(*m_Database);
    EXPECT_TRUE(copy.LoginPrompt);
    EXPECT_EQ(copy.UserName, "piet");
    EXPECT_EQ(copy.OnLogin, &ScriptedLogin);
    EXPECT_EQ(copy.Password, "");

    // The engine refusing the user raises; the counts stay.
    const int32_t open = m_Database->GetOpenConnectionCount();
    EXPECT_THROW(connection->OpenWith("nobody", ""), EDBInvalidLogin);
    EXPECT_EQ(m_Database->GetOpenConnectionCount(), open);
}

TEST_F(BaseLibDb, TransactionsAreCountedAndReachTheEngine)
{
    // With no transaction active, both endings are refused by an assertion, so the count cannot
    // drop below zero. The message starts with the name of the concrete connection class.
    EXPECT_ASSERTION(m_Connection->CommitTrans(), "TTestConnection.CommitTrans: no transaction active");
    EXPECT_ASSERTION(m_Connection->RollBackTrans(), "TTestConnection.RollBackTrans: no transaction active");
    m_Connection->BeginTrans();
    // The rows are deleted directly in the engine between the framework's begin and rollback.
    // Finding three rows afterwards shows that the transaction was a real one in the engine and
    // not just a counter.
    Engine().Execute("DELETE FROM Publisher");
    m_Connection->RollBackTrans();
    EXPECT_EQ(m_Connection->GetTransactionCount(), 0);
    const auto count = Select("SELECT count(*) AS n FROM Publisher");
    count->Open();
    EXPECT_EQ(count->GetField(0)->GetAsInteger(), 3);
    count->Close();

    m_Connection->BeginTrans();
    // The refused Close leaves the connection open and the transaction active, so the commit that
    // follows still has something to end.
    EXPECT_ASSERTION(m_Connection->Close(), "TTestConnection.Close: Transactions still open");
    m_Connection->CommitTrans();
}

TEST_F(BaseLibDb, SingleCursorHoldsTheConnectionUntilTheResultIsRead)
{
    m_Database->SingleCursor = true;
    auto first = m_Connection->CreateSelectQuery(false);
    // With a single cursor, a query reads its whole result on opening. The connection is therefore
    // free again as soon as Open returns, although the query itself is still open.
    EXPECT_TRUE(first->GetFetchAllOnOpen());
    first->AddSQL("SELECT Name FROM Publisher");
    first->Open();
    EXPECT_TRUE(m_Connection->GetIsAvailable());
    // Creating the query is the test: it would raise an assertion if the first one still held the
    // connection.
    auto second = m_Connection->CreateSelectQuery(false);
    second.reset();

    // A query with a connection of its own leaves this one free as well.
    auto separate = m_Connection->CreateSelectQuery(true);
    EXPECT_TRUE(separate->GetOwnsConnection());
    EXPECT_NE(separate->GetConnection(), m_Connection.get());
    separate.reset();

    // Cleared FetchAllOnOpen: the open result holds the connection.
    first->Close();
    first->SetFetchAllOnOpen(false);
    first->Open();
    EXPECT_FALSE(m_Connection->GetIsAvailable());
    // The check comes when a query is created, before any SQL is given. Closing the open query is
    // enough to free the connection again.
    EXPECT_ASSERTION(m_Connection->CreateSelectQuery(false),
                     "TTestConnection.CreateSelectQuery: connection is still in use by another SELECT query");
    first->Close();
    EXPECT_TRUE(m_Connection->GetIsAvailable());
}

TEST_F(BaseLibDb, QueriesBindParametersAndGuardTheirBookmarks)
{
    auto query = Select("SELECT Name FROM Publisher WHERE ID >");
    // The value 1 is bound, which leaves the keys 2 and 3. By name, Bezige Bij comes before
    // Prometheus, so it is the first record.
    query->AddParam(std::make_unique<TAppParam>("low", vcl::Variant(1)));
    query->AddSQL("ORDER BY Name");
    query->Open();
    EXPECT_EQ(query->GetRecordCount(), 2);
    vcl::Variant name;
    query->GetFieldValue(0, name);
    EXPECT_EQ(name.AsString(), "Bezige Bij");
    EXPECT_EQ(query->GetField(0)->GetName(), "Name");
    // There is one column, so 0 is the only valid index. The values on either side of it, -1 and
    // 1, are both refused.
    EXPECT_ASSERTION(query->GetField(-1), "TTestQuery.GetField:  Array out of bounds");
    EXPECT_ASSERTION(query->GetField(1), "TTestQuery.GetField:  Array out of bounds");

    // The bookmark is set on the first record. After a move to the second, going back to it must
    // give the first name again.
    TAppQueryBookMark* bookmark = query->CreateBookmark();
    query->MoveNext();
    query->GotoBookmark(bookmark);
    query->GetFieldValue(0, name);
    EXPECT_EQ(name.AsString(), "Bezige Bij");
    // A query refuses to close while one of its bookmarks exists, so each one must be freed first.
    EXPECT_ASSERTION(query->Close(), "TTestQuery.Close: bookmark(s) not freed");
    query->FreeBookmark(bookmark);
    // FreeBookmark sets the caller's pointer to null, and a second call with null does nothing.
    // Cleaning up twice is therefore harmless.
    EXPECT_EQ(bookmark, nullptr);
    query->FreeBookmark(bookmark);

    // A bookmark of another query is refused.
    auto other = Select("SELECT Name FROM Publisher");
    other->Open();
    bookmark = other->CreateBookmark();
    EXPECT_FALSE(query->IsValidBookmark(bookmark));
    EXPECT_ASSERTION(query->GotoBookmark(bookmark), "TTestQuery.GotoBookmark: invalid bookmark");
    EXPECT_ASSERTION(query->FreeBookmark(bookmark), "TTestQuery.FreeBookmark: invalid bookmark");
    // The refused FreeBookmark left the pointer as it was, so the query that made the bookmark can
    // still free it.
    other->FreeBookmark(bookmark);

    // A hostile value is a value, not SQL.
    query->Close();
    // Clearing the text drops its parameters too. That is why the count at the end of the test is
    // 1, although two parameters were added in all.
    query->ClearSQL();
    query->AddSQL("SELECT count(*) FROM Publisher WHERE Name =");
    query->AddParam(std::make_unique<TAppParam>("n", vcl::Variant("O'Brien'); DROP TABLE Publisher;--")));
    query->Open();
    // No publisher has this name, so the count is 0. That the count runs at all shows that the
    // table still exists.
    EXPECT_EQ(query->GetField(0)->GetAsInteger(), 0);
    query->Close();
    EXPECT_EQ(query->GetParamCount(), 1);
}

TEST_F(BaseLibDb, ActionQueriesMarkTheTablesTheyWrite)
{
    auto action = m_Connection->CreateActionQuery();
    // An action query gives no result to walk through; it is run with Execute, and Open refuses
    // it.
    EXPECT_ASSERTION(action->Open(), "TTestQuery.Open: not a SELECT query");
    // Each case gives a statement, whether the stamp of Publisher must move and how many rows are
    // affected. The UPDATE matches no row and marks the table all the same: the statement decides,
    // not the number of rows. Its line break right after the table name must not become part of
    // the name.
    const struct
    {
        const char* Sql;
        bool Marks;
        int32_t Rows;
    } cases[] = {
        {"DELETE FROM Publisher WHERE ID = 3", true, 1},
        {"UPDATE Publisher\nSET Name = 'x' WHERE ID = 9", true, 0},
        {"SELECT 1", false, 0},
    };
    for (const auto& c : cases)
    {
        action->ClearSQL();
        action->AddSQL(c.Sql);
        // The stamp is read again in each round, because the statement before may have moved it.
        const int32_t before = PublisherStamp();
        action->Execute();
        EXPECT_EQ(PublisherStamp() != before, c.Marks) << c.Sql;
        EXPECT_EQ(action->GetRowsAffected(), c.Rows) << c.Sql;
    }

    // A failing statement marks its table too, and names no SQL in its message.
    action->ClearSQL();
    // Key 1 is taken by Querido, so the engine refuses the row with a UNIQUE constraint error.
    action->AddSQL("INSERT INTO Publisher VALUES (1, 'again')");
    const int32_t before = PublisherStamp();
    try
    {
        action->Execute();
        ADD_FAILURE() << "no error";
    }
    catch (const vcl::Exception& error)
    {
        // A result of 0 from rfind with start position 0 means that the message begins with this
        // text.
        EXPECT_EQ(error.Message().rfind("Error during executing query: UNIQUE constraint failed", 0), 0u)
            << error.Message();
        EXPECT_EQ(error.Message().find("INSERT"), std::string::npos) << error.Message();
    }
    EXPECT_NE(PublisherStamp(), before);

    action->ClearSQL();
    // Loose exists in the engine but not in the model. Creating it needs no lookup, but deleting
    // from it does, to mark the table, and that fails on the name in upper case.
    action->AddSQL("CREATE TABLE Loose (a)");
    action->Execute();
    action->ClearSQL();
    action->AddSQL("DELETE FROM Loose");
    EXPECT_ASSERTION(action->Execute(), " Table LOOSE not found");
}

TEST_F(BaseLibDb, TableNamesOfWritingStatements)
{
    // The names are taken from the text of the statement. Any run of spaces or a line break ends a
    // keyword or a name, and several statements give several names in their order. Brackets or
    // double quotes keep a name with spaces together and are left out of the result; the quoted
    // column after SET is not taken for a table. The keyword must be a whole word, so XDELETE
    // gives nothing.
    const struct
    {
        const char* Sql;
        std::vector<std::string> Names;
    } cases[] = {
        {"DELETE FROM T1", {"T1"}},
        {"UPDATE T1\r\nSET A = 1", {"T1"}},
        {"INSERT  INTO   T2 (A) VALUES (1)", {"T2"}},
        {"UPDATE A SET X = 1; DELETE FROM B", {"A", "B"}},
        {"DELETE FROM [KLANT KAART]\r\nWHERE ID = 1", {"KLANT KAART"}},
        {"UPDATE \"BEZOEK VERSLAG\"\r\nSET \"KORT VERSLAG\" = 1", {"BEZOEK VERSLAG"}},
        {"SELECT 1", {}},
        {"XDELETE FROM T", {}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CreateTableNameList(c.Sql), c.Names) << c.Sql;
    }
}

TEST_F(BaseLibDb, ConnectionsAndDatabasesCheckWhatIsLeftOver)
{
    auto query = Select("SELECT 1");
    query->Open();
    // An open query blocks Close just as an open transaction does, and it has to be closed first.
    EXPECT_ASSERTION(m_Connection->Close(), "TTestConnection.Close: Queries still open");
    query->Close();
    // There are four tables, numbered 0 to 3, so 4 is the first number out of range.
    EXPECT_ASSERTION(m_Database->GetDbTableInfoByNum(4), "TTestDatabase.GetDbTableInfoByNum: out of range");
    EXPECT_EQ(m_Connection->GetConTableInfoCount(), 4);
    EXPECT_ASSERTION(m_Connection->GetConTableInfoByNum(-1),
                     "TTestConnection.GetConTableInfoByNum: out of range");
    EXPECT_NE(m_Connection->GetConTableInfoByType(&TBook::StaticClass), nullptr);
    m_Connection->Lock(1, 2);
    // The lock was set through this same connection, so it does not count as one of another user.
    EXPECT_FALSE(m_Connection->IsLockedByOtherUser(1, 2));

    const int32_t before = PublisherStamp();
    m_Database->MarkTableChanged(&TPublisher::StaticClass);
    // Marking a table by hand raises its stamp as well, without any statement being run.
    EXPECT_GT(PublisherStamp(), before);
}

TEST_F(BaseLibDb, ObjectsAreFoundLoadedAndDeletedByTheirValues)
{
    auto publisher = Create<TPublisher>();
    // The object passed along tells which table to search; the key is given separately. Key 9 does
    // not exist, which is an ordinary false and not an error.
    EXPECT_TRUE(m_Connection->FindAppObjByPK(vcl::Variant(2), publisher.get()));
    EXPECT_FALSE(m_Connection->FindAppObjByPK(vcl::Variant(9), publisher.get()));

    // The first name differs from the stored one in its capitals and must still be found. The
    // second contains quotes and SQL and must be compared as plain text, so it finds nothing.
    const struct
    {
        vcl::Variant Name;
        bool Found;
        int32_t ID;
    } cases[] = {
        {vcl::Variant("bezige bij"), true, 2},
        {vcl::Variant("O'Brien'); DROP TABLE Publisher;--"), false, 0},
    };
    for (const auto& c : cases)
    {
        auto sought = Create<TPublisher>();
        // The same object supplies the value to search for and receives the row that is found. Its
        // key is therefore read only in the cases where a row was found.
        sought->Name->SetAsVariant(c.Name);
        EXPECT_EQ(m_Connection->FindAppObjByProps({sought->Name.Get()}, sought.get()), c.Found)
            << vcl::VarToStr(c.Name);
        EXPECT_EQ(m_Connection->LoadAppObjByProps({sought->Name.Get()}, sought.get()), c.Found);
        if (c.Found)
        {
            EXPECT_EQ(sought->ID->GetValue(), c.ID);
        }
    }
    // A property that was never given a value cannot serve as a search value. The message names
    // its position in the list, here 0.
    auto unassigned = Create<TPublisher>();
    EXPECT_ASSERTION(m_Connection->LoadAppObjByProps({unassigned->Name.Get()}, unassigned.get()),
                     "TTestConnection.LoadAppObjByProps:  AppProp 0 is not initialized");

    // No properties would delete every row: refused, nothing deleted.
    EXPECT_ASSERTION(m_Connection->DeleteAppObjsByProps({}, publisher.get()),
                     "TTestConnection.DeleteAppObjsByProps: no properties given");
    const int32_t before = PublisherStamp();
    // Only the property in the list is compared, so the row named Querido goes, whatever else the
    // object holds. Two of the three publishers remain.
    publisher->Name->SetValue("Querido");
    EXPECT_EQ(m_Connection->DeleteAppObjsByProps({publisher->Name.Get()}, publisher.get()), 1);
    EXPECT_NE(PublisherStamp(), before);
    const auto count = Select("SELECT count(*) FROM Publisher");
    count->Open();
    EXPECT_EQ(count->GetField(0)->GetAsInteger(), 2);
    count->Close();
}

TEST_F(BaseLibDb, RefusedWritesFindTheirReason)
{
    // AuthorID has no REFERENCES clause here, so the engine itself would accept every one of these
    // changes. The refusals must come from CheckDBConstraints. Book 1 refers to author 3, and no
    // book refers to author 4.
    Engine().Execute(
        "CREATE TABLE Author (ID INTEGER PRIMARY KEY, Name TEXT, Home, HomeStreet TEXT, HomeCity TEXT,"
        " PublisherID INTEGER);"
        "CREATE TABLE Book (ID INTEGER PRIMARY KEY, Title TEXT, Pages INTEGER, Note TEXT,"
        " AuthorID INTEGER, Published REAL);"
        "INSERT INTO Author VALUES (3, 'Multatuli', NULL, NULL, NULL, NULL), (4, 'Hella', NULL, NULL, NULL, "
        "1);"
        "INSERT INTO Book VALUES (1, 'Max', 100, NULL, 3, 1.0)");
    auto author = Create<TAuthor>();
    author->ID->SetValue(3);
    author->Name->SetValue("Multatuli");
    try
    {
        m_Connection->CheckDBConstraints(CDC_DELETE, nullptr, author.get());
        ADD_FAILURE() << "referred to";
    }
    catch (const EWexDbIsForeign& error)
    {
        EXPECT_EQ(error.UserMessage(),
                  "De auteur \"" + author->GetDisplayString() +
                      "\" kan niet worden verwijderd, omdat tenminste \xE9\xE9n boek ernaar "
                      "verwijst.");
    }
    author->ID->SetValue(4);
    // Author 4 refers to a publisher, but that does not stand in the way: only rows that refer to
    // the author itself do. The call passes when it does not raise.
    m_Connection->CheckDBConstraints(CDC_DELETE, nullptr, author.get());

    auto book = Create<TBook>();
    book->ID->SetValue(2);
    book->Title->SetValue("Woutertje");
    book->Author->SetValue(99);
    // There is no author 99 to read a name from. The name is set in the contained object, because
    // the message takes its text from there.
    static_cast<TAuthor*>(book->Author->GetContainedObj())->Name->SetValue("Onbekend");
    try
    {
        m_Connection->CheckDBConstraints(CDC_INSERT, nullptr, book.get());
        ADD_FAILURE() << "dangling key";
    }
    catch (const EWexDbNoForeign& error)
    {
        EXPECT_EQ(error.UserMessage().rfind("Het boek \"", 0), 0u) << error.UserMessage();
        EXPECT_NE(error.UserMessage().find("kan niet worden bewaard. De auteur \"Onbekend"),
                  std::string::npos)
            << error.UserMessage();
        // The exception also carries the property that holds the dangling key, next to the text
        // for the user.
        EXPECT_EQ(error.GetAppProp(), book->Author.Get());
    }
    book->Author->SetValue(3);
    m_Connection->CheckDBConstraints(CDC_INSERT, nullptr, book.get());
    // An empty key refers to nothing, so there is no author to look for and the check passes.
    book->Author->SetNull();
    m_Connection->CheckDBConstraints(CDC_INSERT, nullptr, book.get());

    // The unique order on the number: another row counts, the object's own row does not.
    book->ID->SetValue(1);
    EXPECT_THROW(m_Connection->CheckDBConstraints(CDC_INSERT, nullptr, book.get()), EWexDbNotUnique);
    m_Connection->CheckDBConstraints(CDC_UPDATE, nullptr, book.get());
}

TEST_F(BaseLibDb, ObjectsAreInsertedLoadedUpdatedAndDeletedByTheirKey)
{
    auto publisher = Create<TPublisher>();
    // The name has not been set, and the insert is refused before the row is written. The next
    // insert, with a name, gets key 4, right after the three existing rows.
    EXPECT_THROW(m_Connection->InsertAppObj(publisher.get()), EHarlowe);
    publisher->Name->SetValue("Athenaeum");
    int32_t before = PublisherStamp();
    EXPECT_TRUE(m_Connection->InsertAppObj(publisher.get()));
    // The key is given out by the engine during the insert and written back into the object.
    EXPECT_EQ(publisher->ID->GetValue(), 4);
    EXPECT_NE(PublisherStamp(), before);

    auto loaded = Create<TPublisher>();
    loaded->ID->SetValue(4);
    EXPECT_TRUE(m_Connection->LoadAppObj(loaded.get(), nullptr));
    EXPECT_EQ(loaded->Name->GetValue(), "Athenaeum");
    // The old values are stored after loading and before the change, because the update works out
    // from them what has changed.
    loaded->StoreOldValues();
    loaded->Name->SetValue("Van Oorschot");
    before = PublisherStamp();
    EXPECT_EQ(m_Connection->UpdateAppObj(loaded.get(), 0, 2), 1);
    EXPECT_NE(PublisherStamp(), before);
    EXPECT_TRUE(m_Connection->LoadAppObj(publisher.get(), nullptr));
    EXPECT_EQ(publisher->Name->GetValue(), "Van Oorschot");

    m_DebugOutput.clear();
    // With confirmation on, the question is shown and ends up in the debug output, where the test
    // looks for it. The result is the number of rows deleted.
    EXPECT_EQ(m_Connection->DeleteAppObj(publisher.get(), true), 1);
    EXPECT_NE(
        m_DebugOutput.find("Weet u zeker dat u \"" + publisher->GetDisplayString() + "\" wilt verwijderen?"),
        std::string::npos)
        << m_DebugOutput;
    // The object keeps its key after its row is gone, so it can be used to look again. Loading
    // gives false, and deleting once more gives 0 instead of raising.
    EXPECT_FALSE(m_Connection->LoadAppObj(publisher.get(), nullptr));
    EXPECT_EQ(m_Connection->DeleteAppObj(publisher.get(), false), 0);
}

TEST_F(BaseLibDb, EngineRefusalsAreExplainedByTheirReason)
{
    // Here AuthorID does have a REFERENCES clause, so the engine refuses the write. The framework
    // then has to find out why and raise its own exception for it.
    Engine().Execute(
        "CREATE TABLE Author (ID INTEGER PRIMARY KEY, Name TEXT, Home, HomeStreet TEXT, HomeCity TEXT,"
        " PublisherID INTEGER);"
        "CREATE TABLE Book (ID INTEGER PRIMARY KEY, Title TEXT, Pages INTEGER, Note TEXT,"
        " AuthorID INTEGER REFERENCES Author (ID), Published REAL);"
        "INSERT INTO Author VALUES (3, 'Multatuli', NULL, NULL, NULL, NULL);"
        "INSERT INTO Book VALUES (1, 'Max', 100, NULL, 3, 1.0)");
    auto book = Create<TBook>();
    book->Title->SetValue("Woutertje");
    book->Pages->SetValue(300);
    book->Note->SetNull();
    book->Published->SetAsVariant(vcl::Variant::FromDate(2.0));
    book->Author->SetValue(99);
    static_cast<TAuthor*>(book->Author->GetContainedObj())->Name->SetValue("Niemand");
    EXPECT_THROW(m_Connection->InsertAppObj(book.get()), EWexDbNoForeign);
    // Only the key of the author changes between the two inserts, which shows that the unknown
    // author was the sole reason for the refusal.
    book->Author->SetValue(3);
    EXPECT_TRUE(m_Connection->InsertAppObj(book.get()));

    auto author = Create<TAuthor>();
    author->ID->SetValue(3);
    author->Name->SetValue("Multatuli");
    EXPECT_THROW(m_Connection->DeleteAppObj(author.get(), false), EWexDbIsForeign);
    // The refused delete must leave the author where it was.
    EXPECT_TRUE(m_Connection->FindAppObjByPK(vcl::Variant(3), author.get()));

    // A refusal without a reason the framework knows goes on as the engine raised it.
    auto publisher = Create<TPublisher>();
    // The key and the name are those of the first row, which is already there.
    publisher->ID->SetValue(1);
    publisher->Name->SetValue("Querido");
    EXPECT_THROW(m_Connection->InsertAppObj(publisher.get()), sqlite::Error);
}

TEST_F(BaseLibDb, AliasesAndUserTexts)
{
    TPropRef propRef;
    // The alias is the letter P followed by the number string of the property reference, so "P2_0"
    // gives "2_0" back. An alias with another first letter is refused by an assertion that spells
    // out the form.
    FieldAliasToPropRef("P2_0", propRef);
    EXPECT_EQ(PropRefToNumberString(propRef), "2_0");
    EXPECT_ASSERTION(
        FieldAliasToPropRef("X1", propRef),
        "Field alias \"X1\" is not conform Corvanta standard.\r\nField aliases should be of the "
        "form \"Px_x...\",\r\nwhere \"x_x...\" is the string representation of the TAppPropRef.");

    // Four kinds of input are tried: null gives a fixed text, an EHarlowe its text for the user
    // and not the technical one, and a VCL exception its own message. For other exceptions the
    // user gets the fixed text behind the name of the function, and the "x" of the runtime_error
    // does not appear.
    std::string text;
    TranslateWexException(nullptr, text);
    EXPECT_EQ(text, "Onherkenbare exceptie");
    const EHarlowe harlowe("TX", ".Do: ", "technical", "voor de gebruiker");
    TranslateWexException(&harlowe, text);
    EXPECT_EQ(text, "voor de gebruiker");
    const vcl::EListError platform("List index out of bounds (3)");
    TranslateWexException(&platform, text);
    EXPECT_EQ(text, "List index out of bounds (3)");
    const std::runtime_error other("x");
    TranslateWexException(&other, text);
    EXPECT_EQ(text, "TranslateWexException: : Onherkenbare exceptie");

    auto publisher = Create<TPublisher>();
    const EWexDbNotUnique notUnique("TTestConnection", publisher->Name.Get(), publisher.get(),
                                    "De uitgever bestaat al.", ".CheckDBConstraints: ");
    // The technical message adds the class and the property to the text for the user. The property
    // goes by its name in the model, Naam, and not by that of the C++ member.
    EXPECT_EQ(notUnique.TechnicalMessage(), "De uitgever bestaat al. (TPublisher.Naam)");
    EXPECT_EQ(notUnique.SecondSetting(), 2);
}
} // namespace

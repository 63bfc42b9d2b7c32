/*
 * Tests two lists that hold customers in memory above a database: the plain list writes each Post
 * and Delete at once, the cached list collects changes until DoSaveAllChanges writes them or
 * DoCancelAllChanges drops them. Names gives the rows the list holds and FileNames reads the
 * stored ones through a fresh list, so comparing the two shows what has been written. Deleting a
 * customer with orders asks questions, whose answers must be queued before the call.
 */
#include "DAOFixture.h"

#include "AppObjCachedMemList.h"
#include "AppObjMemList.h"
#include "DbCascadingDelete.h"
#include "DbExceptions.h"

#include "host/HeadlessHost.h"
#include "host/Host.h"

#include <gmock/gmock.h>

using namespace klantmodel;
using testing::StartsWith;

namespace
{
// Counts the notifications of one notify list.
class TRefreshCounter : public vcl::TObject
{
public:
    explicit TRefreshCounter(TNotifyEventList& a_List)
    {
        a_List.Add(vcl::TNotifyEvent::Of<&TRefreshCounter::Count>(this));
    }
    void Count(vcl::TObject*) { ++Calls; }
    int Calls = 0;
};

// Memory lists over customers in name order; orders of a customer are deleted with it.
class BaseLibMemList : public BaseLibDAO
{
protected:
    uint8_t OrderDeleteFlags() const override { return pfkfCascadingDelete; }
    void SetUp() override
    {
        BaseLibDAO::SetUp();
        OpenBuilt();
        // Inserted out of name order, so keys and positions differ: Cor gets key 1, Anna 2 and Eva
        // 3, while a list shows Anna, Cor, Eva.
        for (const char* naam : {"Cor", "Anna", "Eva"})
        {
            InsertKlant(naam);
        }
    }
    template <class List> std::unique_ptr<List> NewList(uint8_t a_InsertStyle = IS_AT_INSERT)
    {
        auto list = std::make_unique<List>(GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0),
                                           m_Connection.get());
        // The insert style has to be set before Open, because an active list refuses to change it.
        list->SetInsertStyle(a_InsertStyle);
        return list;
    }
    static void ConfirmCascadingDeleteDialog()
    {
        constexpr int kEnter = 0x1C;
        auto& machine = static_cast<host::HeadlessHost&>(host::GetHost());
        // Press and release are queued before the dialog exists, because the call that shows it
        // returns only after it has been answered.
        machine.PostKey(kEnter, true);
        machine.PostKey(kEnter, false);
    }
    static TKlant* Klant(TAppObjList& a_List) { return static_cast<TKlant*>(a_List.GetCurrentAppObj()); }
    static std::vector<std::string> Names(TAppObjMemListBase& a_List)
    {
        std::vector<std::string> names;
        for (int i = 0; i < a_List.GetCount(); ++i)
        {
            // Reads the rows directly, so the cursor and the current object of the list under test
            // stay as they are.
            names.push_back(static_cast<TKlant*>(a_List.GetItems().GetAppObj(i))->Naam->GetValue());
        }
        return names;
    }
    // Names in the file, in name order.
    std::vector<std::string> FileNames()
    {
        // A separate plain list reads the table when it opens, so changes still pending in a
        // cached list do not show up here.
        auto list = NewList<TAppObjMemList>();
        list->Open();
        return Names(*list);
    }
    void InsertThroughList(TAppObjList& a_List, const char* a_Naam)
    {
        // The key is left unset, because the database supplies it when the row is written.
        a_List.Insert();
        Klant(a_List)->Naam->SetValue(a_Naam);
        Klant(a_List)->Opmerking->SetValue("");
        a_List.Post();
    }
};

TEST_F(BaseLibMemList, APlainListReadsEverythingAndWritesEachPostAndDeleteAtOnce)
{
    // Each round adds Bart, renames him to Fenna and deletes him again, so the second style starts
    // from the same three rows.
    for (uint8_t style : {IS_AT_INSERT, IS_SORTED})
    {
        SCOPED_TRACE(int{style});
        auto list = NewList<TAppObjMemList>(style);
        list->Open();
        EXPECT_EQ(Names(*list), (std::vector<std::string>{"Anna", "Cor", "Eva"}));
        EXPECT_EQ(Klant(*list)->Naam->GetValue(), "Anna");
        // Only two rows follow Anna, so the move is refused and the cursor stays at record 0.
        EXPECT_FALSE(list->MoveBy(5));
        EXPECT_EQ(list->GetRecordnr(), 0);

        InsertThroughList(*list, "Bart");
        EXPECT_EQ(list->GetRecordnr(), 1);
        EXPECT_EQ(Klant(*list)->Naam->GetValue(), "Bart");
        const int32_t key = Klant(*list)->ID->GetValue();
        EXPECT_GT(key, 3) << "the database's key is in the object";
        EXPECT_EQ(FileNames(), (std::vector<std::string>{"Anna", "Bart", "Cor", "Eva"}));

        list->Edit();
        Klant(*list)->Naam->SetValue("Fenna");
        list->Post();
        // The new name moves the row from record 1 to the end: Anna, Cor, Eva, Fenna.
        EXPECT_EQ(list->GetRecordnr(), 3);
        EXPECT_EQ(FileNames(), (std::vector<std::string>{"Anna", "Cor", "Eva", "Fenna"}));

        list->Delete();
        // Fenna was the last row, so the cursor falls back to Eva at record 2.
        EXPECT_EQ(list->GetRecordnr(), 2);
        EXPECT_EQ(FileNames(), (std::vector<std::string>{"Anna", "Cor", "Eva"}));
        // The delete has already been written, so nothing is kept for a later save.
        EXPECT_EQ(list->GetDeletedItems().GetCount(), 0);
        EXPECT_THAT(MessageOf([&] { list->DoSaveAllChanges(2); }), StartsWith("Assertion failure"));
        list->Close();
    }
}

TEST_F(BaseLibMemList, ARefusedPlainPostLeavesNoRowAndCancelRestores)
{
    auto list = NewList<TAppObjMemList>(IS_SORTED);
    list->Open();
    list->Insert();
    Klant(*list)->Naam->SetValue("Cor");
    Klant(*list)->Opmerking->SetValue("");
    // Cor is already stored and names must be unique, so the database refuses the row.
    EXPECT_THROW(list->Post(), EWexDbNotUnique);
    EXPECT_EQ(list->GetCount(), 3);
    // The list stays in insert state with the object filled in, so correcting the name and posting
    // again is enough; no second Insert is needed.
    EXPECT_EQ(list->GetState(), LS_INSERT);
    Klant(*list)->Naam->SetValue("Dirk");
    list->Post();
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"Anna", "Cor", "Dirk", "Eva"}));

    list->Edit();
    Klant(*list)->Naam->SetValue("Zeno");
    list->Cancel();
    EXPECT_EQ(Klant(*list)->Naam->GetValue(), "Dirk");
    EXPECT_EQ(list->GetItems().GetState(list->GetRecordnr()), OS_UNCHANGED);
}

TEST_F(BaseLibMemList, ARecursiveDeleteAnsweredNoKeepsTheRow)
{
    auto order = Create<TOrder>();
    // Key 1 is Cor, who therefore has an order that must be deleted along with him.
    order->Klant->SetValue(1);
    order->Bedrag->SetValue(5);
    ASSERT_TRUE(m_Connection->InsertAppObj(order.get()));
    auto list = NewList<TAppObjMemList>();
    list->Open();
    ASSERT_TRUE(list->MoveBy(1));
    ASSERT_EQ(Klant(*list)->Naam->GetValue(), "Cor");

    // The list's cascading-delete dialog offers only deleting the orders: Enter takes it,
    // then the question about them is answered.
    ConfirmCascadingDeleteDialog();
    static_cast<host::HeadlessHost&>(host::GetHost()).QueueMessageBoxAnswer("No");
    list->DoDeleteRecursively(false);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"Anna", "Cor", "Eva"}));
    // The refused row must not stay marked as deleted, or the save below would still remove Cor
    // from the database.
    EXPECT_EQ(list->GetDeletedItems().GetCount(), 0);
    list->DoSaveAllChanges(0);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"Anna", "Cor", "Eva"})) << "a later save deletes nothing";

    // The earlier key press and answer have been used up, so both are queued again for the second
    // attempt.
    ConfirmCascadingDeleteDialog();
    static_cast<host::HeadlessHost&>(host::GetHost()).QueueMessageBoxAnswer("Yes");
    list->DoDeleteRecursively(false);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"Anna", "Eva"}));
    // After "Yes" the row is gone from the file without a separate save.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"Anna", "Eva"}));
}

TEST_F(BaseLibMemList, ACachedListKeepsChangesPendingUntilSavedAndCancelsThemAll)
{
    auto list = NewList<TAppObjCachedMemList>();
    std::vector<std::string> events;
    auto record = [&](const char* a_What)
    {
        // The handler keeps the a_What pointer itself, which works because the callers pass string
        // literals.
        return [&events, a_What](vcl::TObject*, TAppObj* a_AppObj)
        { events.push_back(std::string(a_What) + " " + static_cast<TKlant*>(a_AppObj)->Naam->GetValue()); };
    };
    list->OnBeforeInsert = record("insert");
    list->OnBeforeUpdate = record("update");
    list->OnBeforeDelete = record("delete");
    const TRefreshCounter refreshed(list->GetRefreshNotifyList());
    list->Open();
    EXPECT_EQ(list->GetCount(), 0) << "opening reads nothing";
    list->RefreshCurrent();
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"Anna", "Cor", "Eva"}));
    EXPECT_EQ(refreshed.Calls, 2) << "the load and RefreshCurrent each tell";
    // Kept to compare with after the edits, which must not have reached the file yet.
    const auto loaded = FileNames();

    // Edit without change: the row stays where it was; with a change it moves.
    ASSERT_TRUE(list->MoveFirst());
    list->Edit();
    list->Post();
    EXPECT_EQ(list->GetRecordnr(), 0);
    list->Edit();
    Klant(*list)->Naam->SetValue("Zeno");
    list->Post();
    // Anna at record 0 becomes Zeno and moves behind Eva to record 2.
    EXPECT_EQ(list->GetRecordnr(), 2);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"Cor", "Eva", "Zeno"}));
    InsertThroughList(*list, "Bart");
    EXPECT_EQ(list->GetRecordnr(), 0);
    EXPECT_EQ(list->GetCurrentRowState(), OS_INSERTED);
    // From Bart at record 0 to Cor at record 1, whose delete leaves Bart, Eva, Zeno.
    ASSERT_TRUE(list->MoveBy(1));
    list->Delete();
    EXPECT_EQ(FileNames(), loaded) << "nothing written yet";

    // An inserted row deleted before saving never reaches the database.
    InsertThroughList(*list, "Dirk");
    // Dirk now stands between Bart and Eva. The key lookup must still find Eva, whose row has
    // moved but whose key has not.
    ASSERT_TRUE(list->GotoAppObjByPk(vcl::Variant(int32_t{3})));
    EXPECT_EQ(Klant(*list)->Naam->GetValue(), "Eva");
    list->MoveFirst();
    list->MoveNext();
    ASSERT_EQ(Klant(*list)->Naam->GetValue(), "Dirk");
    list->Delete();

    list->DoCancelAllChanges();
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"Anna", "Cor", "Eva"}));
    // Cancelling leaves the cursor on no row, so the next round has to call MoveFirst before it
    // edits.
    EXPECT_FALSE(list->IsValidPosition());
    // The events belong to writing to the database, so editing, inserting and deleting in memory
    // raised none.
    EXPECT_TRUE(events.empty());

    // The same changes saved: one event per write.
    ASSERT_TRUE(list->MoveFirst());
    list->Edit();
    Klant(*list)->Naam->SetValue("Zeno");
    list->Post();
    InsertThroughList(*list, "Bart");
    ASSERT_TRUE(list->MoveBy(1));
    list->Delete();
    InsertThroughList(*list, "Dirk");
    list->MoveFirst();
    list->MoveNext();
    list->Delete();
    list->DoSaveAllChanges(0);
    // Deletes are written first, then inserts, then updates, although the rename to Zeno was made
    // first. Dirk was inserted and deleted before the save, so he raises no event at all.
    EXPECT_EQ(events, (std::vector<std::string>{"delete Cor", "insert Bart", "update Zeno"}));
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"Bart", "Eva", "Zeno"}));
    EXPECT_THAT(MessageOf([&] { list->DoSaveAllChanges(2); }),
                StartsWith("TAppObjCachedMemList.DoSaveAllChanges:  Unhandled case-part"));
    EXPECT_THAT(MessageOf([&] { list->DoDeleteRecursively(true); }),
                testing::HasSubstr("let the Corvanta-team know"));
}

TEST_F(BaseLibMemList, BookmarksFindTheirObjectAfterTheRowsChanged)
{
    auto list = NewList<TAppObjCachedMemList>(IS_SORTED);
    list->Open();
    list->RefreshCurrent();
    ASSERT_TRUE(list->MoveLast());
    // Declared after the list and therefore freed before it, because a list raises when it is
    // destroyed while one of its bookmarks is alive.
    const std::unique_ptr<TAppObjListBookMark> eva(list->CreateBookMark());
    list->MoveFirst();
    InsertThroughList(*list, "Aad");
    list->GotoBookmark(eva.get());
    EXPECT_EQ(Klant(*list)->Naam->GetValue(), "Eva");
    // Aad sorts to the front and shifts Eva from record 2 to 3; the bookmark follows the object,
    // not the position.
    EXPECT_EQ(list->GetRecordnr(), 3);

    list->Delete();
    try
    {
        // Caught by hand because the text meant for the user is checked as well as the exception
        // type.
        list->GotoBookmark(eva.get());
        FAIL() << "nothing raised";
    }
    catch (const EInvalidBookmark& error)
    {
        EXPECT_EQ(error.UserMessage(), " Bookmark is niet (meer) geldig");
    }
}
} // namespace

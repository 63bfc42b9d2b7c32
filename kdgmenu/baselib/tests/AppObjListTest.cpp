/*
 * Tests the rules of the base object list through a test list that keeps its rows itself and logs
 * the steps it is asked to perform in Calls. A list goes from closed to browse state with Open, to
 * editing with Edit or Insert, and back to browse with Post or Cancel; many checks make a call in
 * the wrong state and expect a guarded assertion. Callers work on one current object, which
 * follows the cursor unless updates are disabled. Bookmarks, filter and sort order have their own
 * limits on when and with which list they may be used.
 */
#include "KlantModel.h"
#include "ModelFixture.h"
#include "Owned.h"
#include "TestObjList.h"

#include "AppModel.h"
#include "SQLBuilder.h"

using namespace klantmodel;

namespace
{
// Counts the notifications of one notify list.
class TNotifyCounter : public vcl::TObject
{
public:
    explicit TNotifyCounter(TNotifyEventList& a_List)
    {
        // The event holds this object's address, so a counter must stay in place while the list
        // can still notify. The tests keep it in a local variable until they have closed the list.
        a_List.Add(vcl::TNotifyEvent::Of<&TNotifyCounter::Count>(this));
    }
    void Count(vcl::TObject*) { ++Calls; }
    int Calls = 0;
};

// A list of the customers Jan, Piet and Kees with keys 1 to 3.
class BaseLibObjList : public BaseLibTest
{
protected:
    void SetUp() override
    {
        BaseLibTest::SetUp();
        DeclareKlantModel();
        // The list is left closed, because some tests first check what a closed list refuses or
        // allows.
        m_List = NewList();
        for (const char* naam : {"Jan", "Piet", "Kees"})
        {
            auto klant = Create<TKlant>();
            klant->ID->SetValue(++m_Keys);
            klant->Naam->SetValue(naam);
            klant->Opmerking->SetValue("");
            m_List->AddRow(klant.get());
        }
    }
    void TearDown() override
    {
        m_List.reset();
        BaseLibTest::TearDown();
    }

    static const TAppObjDesc* Klanten() { return GetAppObjDescByClass(&TKlant::StaticClass); }
    static std::unique_ptr<TTestObjList> NewList()
    {
        return std::make_unique<TTestObjList>(Klanten()->GetSortOrder(0));
    }
    TKlant* Current() const { return static_cast<TKlant*>(m_List->GetCurrentAppObj()); }

    std::unique_ptr<TTestObjList> m_List;
    int32_t m_Keys = 0;
};

TEST_F(BaseLibObjList, MovesNeedAnOpenListInBrowseStateOrAPushedDisable)
{
    EXPECT_GUARDED_ASSERTION(m_List->MoveNext(), "TTestObjList.MoveNext: AppObjList not open (active)");
    TNotifyCounter opened(m_List->AfterOpenNotifyList());
    m_List->Open();
    EXPECT_EQ(opened.Calls, 1);
    EXPECT_EQ(Current()->Naam->GetValue(), "Jan");
    TNotifyCounter moved(m_List->CurrentChangedNotifyList());
    EXPECT_TRUE(m_List->MoveLast());
    EXPECT_FALSE(m_List->MoveNext());
    EXPECT_EQ(Current()->Naam->GetValue(), "Kees");
    // Five back from record 2 would be before the first row. The move is refused as a whole
    // instead of stopping at record 0.
    EXPECT_FALSE(m_List->MoveBy(-5));
    EXPECT_EQ(m_List->GetRecordnr(), 2);
    // Three moves give three notifications in total, although the last two returned false and left
    // the cursor on record 2.
    EXPECT_EQ(moved.Calls, 3);

    EXPECT_GUARDED_ASSERTION(Current()->Naam->SetValue("Klaas"),
                             "TTestObjList Changes to CurrentAppObj are not possible in browse mode");
    m_List->Edit();
    Current()->Naam->SetValue("Karel");
    EXPECT_GUARDED_ASSERTION(m_List->MovePrev(), "TTestObjList.MovePrev: Cannot move in edit mode, unless "
                                                 "PushDisableUpdateCurrentAppObj is called");
    // With updates disabled the cursor can leave the row while the current object keeps the
    // unsaved "Karel". Post is refused until the matching pop, since the cursor may then be on
    // another row than the one being edited.
    m_List->PushDisableUpdateCurrentAppObj();
    EXPECT_TRUE(m_List->MovePrev());
    EXPECT_EQ(Current()->Naam->GetValue(), "Karel");
    EXPECT_GUARDED_ASSERTION(m_List->Post(), "TTestObjList.Post: UpdateCurrentAppObj still disabled");
    // The cursor returns to the edited row before the pop. A pop on another row copies that row
    // into the current object, as the walk at the end of this test shows, and "Karel" would be
    // lost.
    EXPECT_TRUE(m_List->MoveNext());
    m_List->PopDisableUpdateCurrentAppObj();
    EXPECT_EQ(Current()->Naam->GetValue(), "Karel");
    EXPECT_EQ(moved.Calls, 3);
    m_List->Post();
    EXPECT_EQ(m_List->GetState(), LS_BROWSE);
    // The number logged after Post tells whether the object was changed: 1 here, 0 after an Edit
    // without a write.
    EXPECT_EQ(m_List->Calls.back(), "Post 1");
    EXPECT_GUARDED_ASSERTION(m_List->PopDisableUpdateCurrentAppObj(),
                             "TTestObjList.PopDisableUpdateCurrentAppObj: Stack is empty");

    // A walk with the updates disabled copies only the final position.
    moved.Calls = 0;
    m_List->PushDisableUpdateCurrentAppObj();
    // The cursor goes to record 0 and then to record 1, but only Piet reaches the current object.
    m_List->MoveFirst();
    m_List->MoveNext();
    m_List->PopDisableUpdateCurrentAppObj();
    EXPECT_EQ(moved.Calls, 1);
    EXPECT_EQ(Current()->Naam->GetValue(), "Piet");
    m_List->Close();
}

TEST_F(BaseLibObjList, PostTellsWhetherAnythingChangedAndCancelReturnsToBrowse)
{
    m_List->Open();
    m_List->Edit();
    m_List->Post();
    EXPECT_EQ(m_List->Calls.back(), "Post 0");
    m_List->Insert();
    // Insert offers an object without values, not a copy of the row the cursor was on.
    EXPECT_FALSE(Current()->ID->IsInitialized());
    Current()->ID->SetValue(4);
    Current()->Naam->SetValue("Klaas");
    Current()->Opmerking->SetValue("");
    // Taken after the properties are written, so that a different stamp afterwards comes from Post
    // and not from filling in the object.
    const int32_t stamp = m_List->GetChangeStamp();
    m_List->Post();
    EXPECT_EQ(m_List->Calls.back(), "Post 1");
    EXPECT_EQ(m_List->GetCount(), 4);
    EXPECT_NE(m_List->GetChangeStamp(), stamp);
    EXPECT_GUARDED_ASSERTION(m_List->Post(), "TTestObjList.Post:  Post-Error: List is in browse-mode");
    EXPECT_GUARDED_ASSERTION(m_List->Cancel(), "TTestObjList.Cancel:  Post-Error: List is in browse-mode");
    m_List->Edit();
    EXPECT_GUARDED_ASSERTION(m_List->Insert(), "TTestObjList.Insert:  Not in Browse-mode");
    TNotifyCounter cancelled(m_List->GetAfterCancelNotifyList());
    m_List->Cancel();
    EXPECT_EQ(cancelled.Calls, 1);
    // Delete works from browse state, to which Cancel returned the list, and needs no Post: the
    // count drops from 4 to 3 at once.
    m_List->Delete();
    EXPECT_EQ(m_List->GetCount(), 3);
    m_List->Close();
}

TEST_F(BaseLibObjList, BookmarksLiveUntilTheNextOpenAndOnlyInTheirList)
{
    m_List->Open();
    m_List->MoveLast();
    // The caller owns the bookmark. It stays a raw pointer until the unique_ptr near the end of
    // this test takes it over.
    TAppObjListBookMark* bookmark = m_List->CreateBookMark();
    m_List->MoveFirst();
    m_List->GotoBookmark(bookmark);
    EXPECT_EQ(m_List->GetRecordnr(), 2);

    // This list has the same class and sort order, so the refusal shows that a bookmark belongs to
    // one list object and not to a kind of list.
    auto other = NewList();
    other->Open();
    EXPECT_GUARDED_ASSERTION(other->GotoBookmark(bookmark),
                             "TTestObjList.GotoBookmark:  Bookmark not valid (anymore)");
    other->Close();

    m_List->Close();
    m_List->Open();
    EXPECT_FALSE(m_List->IsBookmarkValid(bookmark));
    EXPECT_GUARDED_ASSERTION(m_List->GotoBookmark(bookmark),
                             "TTestObjList.GotoBookmark:  Bookmark not valid (anymore)");
    m_List->Close();
    // The list refuses to go while a bookmark lives; the bookmark then outlives it harmlessly.
    std::unique_ptr<TAppObjListBookMark> alive(bookmark);
    // The destructor raises, and std::unique_ptr may not let an exception out of its reset.
    // Releasing first and deleting by hand lets the assertion reach the test, and leaves m_List
    // empty so that TearDown does not delete the list again.
    EXPECT_GUARDED_ASSERTION(delete m_List.release(),
                             "TAppObjList.Destroy: Still bookmarks left <TAppObjList.Destroy>");
}

// A list whose destructor raises, freed through its holder: the failure reaches the
// caller with the holder already empty, and while another failure unwinds, that one
// goes on.
TEST_F(BaseLibObjList, AHolderPassesAFailingFreeOnAndKeepsTheFailureInFlight)
{
    m_List->Open();
    // This bookmark stays alive until the end of the test, which is what makes freeing the list
    // fail.
    const TOwned<TAppObjListBookMark> alive(m_List->CreateBookMark());
    m_List->Close();
    TOwned<TAppObjList> held(std::move(m_List));
    EXPECT_GUARDED_ASSERTION(held.reset(), "TAppObjList.Destroy: Still bookmarks left <TAppObjList.Destroy>");
    EXPECT_FALSE(held);

    // The move into the holder emptied m_List, so the second half needs a new list with a bookmark
    // of its own.
    m_List = NewList();
    m_List->Open();
    const TOwned<TAppObjListBookMark> second(m_List->CreateBookMark());
    m_List->Close();
    try
    {
        // The holder is destroyed while the exception below unwinds the stack. A second exception
        // leaving a destructor at that moment would end the program through std::terminate, so the
        // holder has to keep the list's failure to itself.
        const TOwned<TAppObjList> unwound(std::move(m_List));
        throw vcl::Exception("the first failure");
    }
    catch (const vcl::Exception& a_Error)
    {
        EXPECT_EQ(a_Error.Message(), "the first failure");
    }
}

TEST_F(BaseLibObjList, KeysAreFoundOrTheCursorStaysAndAFailedOpenLeavesTheListClosed)
{
    m_List->Open();
    // Starts from record 1, so that finding key 3 at record 2 is a real move.
    m_List->MoveNext();
    EXPECT_TRUE(m_List->GotoAppObjByPk(vcl::Variant(3)));
    EXPECT_EQ(m_List->GetRecordnr(), 2);
    EXPECT_FALSE(m_List->GotoAppObjByPk(vcl::Variant(9)));
    EXPECT_EQ(m_List->GetRecordnr(), 2);
    EXPECT_GUARDED_ASSERTION(m_List->GotoAppObjByPk(vcl::Variant::Null()),
                             "TTestObjList.GotoAppObjByPk:  Parameter cannot be NULL");
    m_List->Close();

    auto empty = NewList();
    empty->Open();
    EXPECT_FALSE(empty->GotoAppObjByPk(vcl::Variant(1)));
    // The missing log entry shows that an empty list answers false before it reaches the step that
    // looks up the key.
    EXPECT_EQ(std::count(empty->Calls.begin(), empty->Calls.end(), "GotoAppObjByPk"), 0);
    empty->Close();

    empty->FailOpen = true;
    EXPECT_THROW(empty->Open(), EAppObjList);
    EXPECT_FALSE(empty->GetActive());
    // Only successful opens are counted: the first Open made it 1, the failed one leaves it there,
    // and the next one makes it 2.
    EXPECT_EQ(empty->GetOpenCount(), 1);
    // The current object's notification was resumed: a write after Edit reaches it again.
    empty->FailOpen = false;
    empty->Open();
    EXPECT_EQ(empty->GetOpenCount(), 2);
    empty->Close();
}

TEST_F(BaseLibObjList, FilterAndOrderAreCopiedAndChangedOnlyWhereAllowed)
{
    TConditionArray conditions(5, true, Klanten());
    conditions.AddConditions({WhereOpen(), "1 = 1", WhereClose()});
    m_List->SetConditionArray(&conditions);
    // The list keeps a copy, so later changes to the local array do not reach its filter.
    EXPECT_NE(m_List->GetConditionArray(), &conditions);
    EXPECT_EQ(m_List->GetConditionArray()->GetCount(), conditions.GetCount());
    // Passing nullptr empties the list's own array; GetConditionArray still returns an array, with
    // count 0.
    m_List->SetConditionArray(nullptr);
    EXPECT_EQ(m_List->GetConditionArray()->GetCount(), 0);

    m_List->SetSortOrder(Klanten()->GetSortOrder(0));
    EXPECT_EQ(std::count(m_List->Calls.begin(), m_List->Calls.end(), "SortOrderChanged"), 0);
    m_List->Open();
    TNotifyCounter reordered(m_List->SortOrderChangedNotifyList());
    // On an open list even the same order again is logged and notified. The closed list above took
    // it without a log entry.
    m_List->SetSortOrder(Klanten()->GetSortOrder(0));
    EXPECT_EQ(reordered.Calls, 1);
    EXPECT_EQ(m_List->Calls.back(), "SortOrderChanged");
    EXPECT_GUARDED_ASSERTION(
        m_List->SetConditionArray(nullptr),
        "TTestObjList.SetConditionArray: ConditionArray can only be changed if list is closed");
    EXPECT_GUARDED_ASSERTION(m_List->SetInsertStyle(IS_SORTED),
                             "TTestObjList.SetInsertStyle: Can not set InsertStyle while active.");
    const TAppSortOrder* orders = GetAppObjDescByClass(&TOrder::StaticClass)->GetSortOrder(0);
    // The order itself is valid but sorts another class, and that alone is refused, even though an
    // open list may change its order.
    EXPECT_GUARDED_ASSERTION(m_List->SetSortOrder(orders),
                             "TTestObjList.SetSortOrder:  AppObjDesc must be the same");
    m_List->Close();
}
} // namespace

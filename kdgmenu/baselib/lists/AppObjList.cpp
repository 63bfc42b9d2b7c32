/*
 * Runs the life of an object list from open to close and leaves the storage to the virtual Do
 * methods. Public calls check the active flag and the browse, insert or edit state, then call the
 * Do method and bring the current object and the listeners up to date. The current object is a
 * buffer that DoUpdateAppObj fills from the row under the cursor; its users may change it only
 * between Insert or Edit and Post or Cancel. A counter can hold back its refreshes, and another
 * counter ties bookmarks to the opening in which they were made.
 */
#include "AppObjList.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "ChangeStamp.h"
#include "DbClasses.h"
#include "Owned.h"
#include "SQLBuilder.h"

TAppObjListBookMark::TAppObjListBookMark(TAppObjList* a_List) : m_List(a_List), m_OpenStamp(0)
{
    VCL_ASSERT(a_List != nullptr, "Assertion failure");
    m_List->AddBookmark(this);
    m_OpenStamp = m_List->GetOpenCount();
}

TAppObjListBookMark::~TAppObjListBookMark()
{
    GuardedDestroy(
        [this]
        {
            // The list is null here when it was destroyed before the bookmark.
            if (m_List != nullptr)
            {
                m_List->RemoveBookmark(this);
            }
        });
}

TAppObjList::TAppObjList(const TAppSortOrder* a_SortOrder)
{
    DoCreate(a_SortOrder);
}

TAppObjList::TAppObjList(const TAppSortOrder* a_SortOrder, TAppDatabaseConnection* a_Connection)
    : TAppObjList(a_SortOrder)
{
    SetConnection(a_Connection);
}

void TAppObjList::DoCreate(const TAppSortOrder* a_SortOrder)
{
    VCL_ASSERT(a_SortOrder != nullptr, ClassName() + ".DoCreate: " + "Sortorder can't be nil");
    m_Active = false;
    // The description comes from the sort order and stays fixed: SetSortOrder refuses an order for
    // another one. The order itself is copied, so the caller keeps its own.
    m_AppObjDesc = a_SortOrder->GetObjDesc();
    m_InsertStyle = IS_AT_INSERT;
    m_SortOrder = std::make_unique<TAppSortOrder>(m_AppObjDesc, a_SortOrder->GetFlags(), "");
    m_SortOrder->Assign(*a_SortOrder);
    m_State = LS_BROWSE;
    m_CurrentAppObj = m_AppObjDesc->CreateAppObj();
    // Cleared before the handler is attached, because CurrentAppObjChanged refuses changes in
    // browse state.
    m_CurrentAppObj->Clear();
    m_CurrentAppObj->AddOnChangedHandler(vcl::TNotifyEvent::Of<&TAppObjList::CurrentAppObjChanged>(this));
    m_OriginalAppObj.reset();
    m_Distinct = false;
    UpdateMode = 1;
    UpdateCheck = 2;
    m_DisableUpdateCurrentAppObjCount = 0;
    // These lists always exist and are notified without a test. The ones for before a post and
    // after an insert or edit may be null, so Insert, Edit and Post test them first.
    for (auto* list : {&m_CurrentChanged, &m_AfterDelete, &m_AfterOpen, &m_AfterClose, &m_AfterPost,
                       &m_DestroyNotify, &m_SortOrderChanged})
    {
        *list = std::make_unique<TNotifyEventList>(this);
    }
}

TAppObjList::~TAppObjList()
{
    GuardedDestroy(
        [this]
        {
            // Comes first, while the current object and the notify lists still exist, because
            // listeners such as a concat list use them to detach.
            m_DestroyNotify->Notify();
            const int left = m_Bookmarks.GetCount();
            // Bookmarks left behind forget the list, so that freeing them later is harmless.
            for (int i = 0; i < left; ++i)
            {
                static_cast<TAppObjListBookMark*>(m_Bookmarks.Get(i))->m_List = nullptr;
            }
            // The assertion waits until all bookmarks have let go, so even when it fails none of
            // them points to the freed list.
            VCL_ASSERT(left == 0, ClassName() + ".Destroy: " + "Still bookmarks left");
        });
}

TNotifyEventList& TAppObjList::Lazy(std::unique_ptr<TNotifyEventList>& a_List)
{
    if (!a_List)
    {
        a_List = std::make_unique<TNotifyEventList>(this);
    }
    return *a_List;
}

TConditionArray* TAppObjList::GetConditionArray()
{
    if (!m_ConditionArray)
    {
        m_ConditionArray = std::make_unique<TConditionArray>(5, true, m_AppObjDesc);
    }
    return m_ConditionArray.get();
}

void TAppObjList::SetSortOrder(const TAppSortOrder* a_SortOrder)
{
    const std::string method = ClassName() + ".SetSortOrder: ";
    VCL_ASSERT(a_SortOrder != nullptr, method + "Sortorder can't be nil");
    VCL_ASSERT(m_AppObjDesc != nullptr, method + "AppObjDesc cannot be nil," + "\r\n" +
                                            "Note: check if constructor is properly called");
    VCL_ASSERT(a_SortOrder->GetObjDesc() == m_AppObjDesc, method + " AppObjDesc must be the same");
    m_SortOrder->Assign(*a_SortOrder);
    // A closed list only stores the order; nothing is sorted and nobody is notified.
    if (m_Active)
    {
        SortOrderChanged();
        m_SortOrderChanged->Notify();
    }
}

void TAppObjList::SetConditionArray(const TConditionArray* a_ConditionArray)
{
    VCL_ASSERT(!m_Active,
               ClassName() + ".SetConditionArray: " + "ConditionArray can only be changed if list is closed");
    // The list works on its own clone, so later changes to the caller's array have no effect here.
    // Null drops the conditions, after which GetConditionArray makes a new array on demand.
    m_ConditionArray = a_ConditionArray != nullptr ? a_ConditionArray->Clone() : nullptr;
    ConditionArrayChanged();
}

void TAppObjList::SetDistinct(bool a_Distinct)
{
    VCL_ASSERT(!m_Active, ClassName() + "SetDistinct" + "Distinct can only be changed if list is closed");
    m_Distinct = a_Distinct;
}

void TAppObjList::SetInsertStyle(uint8_t a_Style)
{
    VCL_ASSERT(!m_Active, ClassName() + ".SetInsertStyle: " + "Can not set InsertStyle while active.");
    m_InsertStyle = a_Style;
}

void TAppObjList::Open()
{
    // Set before the data is opened, because MoveFirst below and other checked calls made while
    // opening demand an active list.
    m_Active = true;
    BeginUpdateCurrentAppObj();
    try
    {
        m_CurrentAppObj->Clear();
        // A set OnOpen replaces DoOpen completely; the subclass then reads nothing by itself.
        if (OnOpen)
        {
            OnOpen();
        }
        else
        {
            DoOpen();
        }
        MoveFirst();
    }
    catch (...)
    {
        // A list whose data could not be opened stays closed.
        m_Active = false;
        EndUpdateCurrentAppObj();
        throw;
    }
    EndUpdateCurrentAppObj();
    // Raised only after a successful open. From here on, bookmarks from an earlier opening are no
    // longer valid.
    ++m_OpenCount;
    m_AfterOpen->Notify();
}

void TAppObjList::Close()
{
    // Runs while the list still counts as active, so the subclass can use calls that need an open
    // list.
    DoClose();
    BeginUpdateCurrentAppObj();
    m_CurrentAppObj->Clear();
    m_Active = false;
    EndUpdateCurrentAppObj();
    RenewChangeStamp();
    m_AfterClose->Notify();
}

void TAppObjList::CheckOpen(const char* a_Method) const
{
    VCL_ASSERT(m_Active, ClassName() + a_Method + "AppObjList not open (active)");
}

void TAppObjList::CheckMove(const char* a_Method) const
{
    CheckOpen(a_Method);
    // A move refreshes the current object and would overwrite values being entered. With
    // refreshing disabled only the cursor moves, so it is allowed in insert and edit state too.
    VCL_ASSERT(m_State == LS_BROWSE || m_DisableUpdateCurrentAppObjCount > 0,
               ClassName() + a_Method +
                   "Cannot move in edit mode, unless PushDisableUpdateCurrentAppObj is called");
}

void TAppObjList::CheckOpenInBrowse(const char* a_Method) const
{
    CheckOpen(a_Method);
    VCL_ASSERT(m_State == LS_BROWSE, ClassName() + a_Method + " Not in Browse-mode");
}

template <class Move> bool TAppObjList::Moved(const char* a_Method, Move&& a_Move)
{
    CheckMove(a_Method);
    const bool moved = a_Move();
    // Done for a failed move as well, since the cursor may have changed all the same; a concat
    // list, for example, can end in its second part without a match.
    UpdateCurrentAppObj();
    return moved;
}

bool TAppObjList::MoveFirst()
{
    return Moved(".MoveFirst: ", [this] { return DoMoveFirst(); });
}

bool TAppObjList::MoveNext()
{
    return Moved(".MoveNext: ", [this] { return DoMoveNext(); });
}

bool TAppObjList::MovePrev()
{
    return Moved(".MovePrev: ", [this] { return DoMovePrev(); });
}

bool TAppObjList::MoveLast()
{
    return Moved(".MoveLast: ", [this] { return DoMoveLast(); });
}

bool TAppObjList::MoveBy(int32_t a_Count)
{
    return Moved(".MoveBy: ", [&] { return DoMoveBy(a_Count); });
}

bool TAppObjList::GotoAppObj(const TAppObj* a_AppObj, bool a_InCache)
{
    return Moved(".GotoAppObj: ", [&] { return DoGotoAppObj(a_AppObj, a_InCache); });
}

bool TAppObjList::GotoAppObjByPk(const vcl::Variant& a_Pk)
{
    const std::string method = ClassName() + ".GotoAppObjByPk: ";
    VCL_ASSERT(!a_Pk.IsEmpty(), method + " Parameter cannot be unassigned");
    VCL_ASSERT(!a_Pk.IsNull(), method + " Parameter cannot be NULL");
    CheckMove(".GotoAppObjByPk: ");
    // Without a valid position there is nothing to return to after a miss, so the search is not
    // started.
    if (!IsValidPosition())
    {
        return false;
    }
    const TOwned<TAppObjListBookMark> bookmark(CreateBookMark());
    const bool found = DoGotoAppObjByPk(a_Pk);
    if (!found)
    {
        // Goes straight to the Do method, as the bookmark was made a moment ago for this same
        // opening. This method does not refresh the current object itself; that is up to
        // DoGotoAppObjByPk.
        DoGotoBookmark(bookmark.get());
    }
    return found;
}

TAppObjListBookMark* TAppObjList::CreateBookMark()
{
    CheckOpen(".CreateBookMark:");
    return DoCreateBookMark();
}

void TAppObjList::GotoBookmark(TAppObjListBookMark* a_Bookmark)
{
    CheckMove(".GotoBookmark: ");
    VCL_ASSERT(IsBookmarkValid(a_Bookmark),
               ClassName() + ".GotoBookmark: " + " Bookmark not valid (anymore)");
    DoGotoBookmark(a_Bookmark);
}

bool TAppObjList::IsBookmarkValid(const TAppObjListBookMark* a_Bookmark) const
{
    // The count is tested first, so a list without bookmarks never looks into the pointer. A
    // bookmark made in the second opening has stamp 2 and is refused once the list is opened a
    // third time.
    return m_Bookmarks.GetCount() > 0 && a_Bookmark != nullptr && a_Bookmark->GetList() == this &&
           a_Bookmark->GetOpenStamp() == m_OpenCount;
}

void TAppObjList::RemoveBookmark(TAppObjListBookMark* a_Bookmark)
{
    VCL_ASSERT(m_Bookmarks.GetCount() > 0, ClassName() + ".RemoveBookmark: " + "Bookmarks already freed");
    m_Bookmarks.Remove(a_Bookmark);
}

template <class Step> void TAppObjList::InState(uint8_t a_State, Step&& a_Step)
{
    // The state is set before the step, so DoInsert and DoEdit already see the new state.
    m_State = a_State;
    try
    {
        a_Step();
    }
    catch (...)
    {
        // A refused Insert or Edit leaves the list browsing, not stuck in the state.
        m_State = LS_BROWSE;
        throw;
    }
}

void TAppObjList::Insert()
{
    CheckOpenInBrowse(".Insert: ");
    InState(LS_INSERT, [this] { DoInsert(); });
    // Allowed only because the state is LS_INSERT by now; in browse state the change handler would
    // refuse it.
    m_CurrentAppObj->Clear();
    if (m_AfterInsert)
    {
        m_AfterInsert->Notify();
    }
}

void TAppObjList::Edit()
{
    CheckOpenInBrowse(".Edit: ");
    if (!m_OriginalAppObj)
    {
        m_OriginalAppObj = m_AppObjDesc->CreateAppObj();
    }
    // Post compares with this copy to see whether anything changed, so it must be taken before the
    // edit begins. The object is made once and reused by later edits.
    m_OriginalAppObj->Assign(m_CurrentAppObj.get());
    InState(LS_EDIT, [this] { DoEdit(); });
    if (m_AfterEdit)
    {
        m_AfterEdit->Notify();
    }
}

void TAppObjList::Post()
{
    const std::string method = ClassName() + ".Post: ";
    CheckOpen(".Post: ");
    VCL_ASSERT(m_State != LS_BROWSE, method + " Post-Error: List is in browse-mode");
    // With refreshing disabled, the update after DoPost would be skipped and the current object
    // would keep the posted values instead of the row's.
    VCL_ASSERT(m_DisableUpdateCurrentAppObjCount == 0, method + "UpdateCurrentAppObj still disabled");
    VCL_ASSERT(m_State != LS_EDIT || m_OriginalAppObj != nullptr, method + " Internal inconsistency");
    if (m_BeforePost)
    {
        m_BeforePost->Notify();
    }
    m_CurrentAppObj->Changing();
    // An insert always counts as changed, and the test order keeps m_OriginalAppObj, which may
    // still be null then, out of it. An edit that ends with the same values passes false.
    const bool changed = m_State == LS_INSERT || !m_OriginalAppObj->IsEqual(m_CurrentAppObj.get());
    // DoPost still sees the insert or edit state. If it throws, that state and the entered values
    // remain, so the user can correct them and post again.
    DoPost(changed);
    m_State = LS_BROWSE;
    UpdateCurrentAppObj();
    RenewChangeStamp();
    m_AfterPost->Notify();
}

void TAppObjList::Cancel()
{
    CheckOpen(".Cancel: ");
    VCL_ASSERT(m_State != LS_BROWSE, ClassName() + ".Cancel: " + " Post-Error: List is in browse-mode");
    // No refresh follows, so putting the current object back is left to DoCancel.
    DoCancel();
    m_State = LS_BROWSE;
    GetAfterCancelNotifyList().Notify();
}

void TAppObjList::Delete()
{
    CheckOpenInBrowse(".Delete:");
    DoDelete();
    UpdateCurrentAppObj();
    RenewChangeStamp();
    m_AfterDelete->Notify();
}

void TAppObjList::LoadAppObj(TAppObj* a_AppObj)
{
    CheckOpen(".LoadAppObj: ");
    VCL_ASSERT(a_AppObj != nullptr, ClassName() + ".LoadAppObj: " + " Parameter cannot be nil");
    // Fills the caller's object from the row under the cursor and leaves the current object alone,
    // so it also works during an insert or edit.
    DoUpdateAppObj(a_AppObj);
}

void TAppObjList::RefreshCurrent()
{
    DoRefreshCurrent();
    GetRefreshNotifyList().Notify();
}

void TAppObjList::DoRefreshCurrent()
{
    const std::unique_ptr<TAppObj> scratch = m_AppObjDesc->CreateAppObj();
    // Only the sort values are taken along, in a separate object because the current one changes
    // during the re-read. They are what the place is found again by; false asks for the re-read.
    scratch->AssignPropRefs(m_CurrentAppObj.get(), &m_SortOrder->GetSortPropRefs());
    GotoAppObj(scratch.get(), false);
}

void TAppObjList::UpdateCurrentAppObj()
{
    if (m_DisableUpdateCurrentAppObjCount != 0)
    {
        return;
    }
    BeginUpdateCurrentAppObj();
    try
    {
        DoUpdateAppObj(m_CurrentAppObj.get());
    }
    catch (...)
    {
        EndUpdateCurrentAppObj();
        throw;
    }
    EndUpdateCurrentAppObj();
    // Notified after the update has ended, so listeners see the complete object with the browse
    // guard working again.
    m_CurrentChanged->Notify();
}

void TAppObjList::PopDisableUpdateCurrentAppObj()
{
    VCL_ASSERT(m_DisableUpdateCurrentAppObjCount > 0,
               ClassName() + ".PopDisableUpdateCurrentAppObj: " + "Stack is empty");
    --m_DisableUpdateCurrentAppObjCount;
    // Only the last pop refreshes: after two pushes the first pop leaves 1 and does nothing. In
    // insert or edit state the refresh is left out, as it would wipe the values being entered.
    if (m_DisableUpdateCurrentAppObjCount == 0 && m_State == LS_BROWSE)
    {
        UpdateCurrentAppObj();
    }
}

void TAppObjList::BeginUpdateCurrentAppObj()
{
    m_CurrentAppObj->DisableChanged();
    m_UpdatingCurrentAppObj = true;
}

void TAppObjList::EndUpdateCurrentAppObj()
{
    // A nested pair, such as the MoveFirst inside Open, has already cleared the flag. It must be
    // true again here, because EnableChanged may fire a held-back change event that
    // CurrentAppObjChanged would refuse in browse state.
    m_UpdatingCurrentAppObj = true;
    m_CurrentAppObj->EnableChanged();
    m_UpdatingCurrentAppObj = false;
}

void TAppObjList::CurrentAppObjChanged(vcl::TObject*)
{
    // Makes users call Insert or Edit before they write to the current object; changes by the list
    // itself pass through the flag.
    VCL_ASSERT(m_State != LS_BROWSE || m_UpdatingCurrentAppObj,
               ClassName() + " Changes to CurrentAppObj are not possible in browse mode");
}

void TAppObjList::RenewChangeStamp()
{
    m_ChangeStamp = GetNextChangeStamp();
}

// Finds a row by key in a list that is ordered on other values: the database supplies the sort
// values for the key, and those lead to the place in the list.
bool TAppObjList::GotoAppObjByLoadedPk(const vcl::Variant& a_Pk)
{
    const std::unique_ptr<TAppObj> scratch = m_AppObjDesc->CreateAppObj();
    scratch->GetPKProp()->SetAsVariant(a_Pk);
    bool found = false;
    if (GetConnection()->LoadAppObj(scratch.get(), &m_SortOrder->GetSortPropRefs()))
    {
        GotoAppObj(scratch.get(), true);
        // The place was found by sort values, so another row may stand there. The key of the row
        // under the cursor decides: looking for key 9 and landing on key 7 answers false, and the
        // cursor stays on that row.
        DoUpdateAppObj(scratch.get());
        found = AppPropHasValue(scratch->GetPKProp()) && scratch->GetPKProp()->GetAsVariant() == a_Pk;
    }
    UpdateCurrentAppObj();
    return found;
}

bool TAppObjList::CanOrderColumn(const TPropRef& a_PropRef) const
{
    // Either of the two flags is enough to rule the column out.
    return (m_AppObjDesc->GetPropDescByPropRef(a_PropRef)->GetFlags() & (PF_VOLATILE | PF_NO_SORT)) == 0;
}

/*
 * Moves a cursor through a database result by passing steps, counts and bookmarks to a split
 * query, and refills the current object from the row under that cursor. A lookup first compares
 * the wanted object with the current row, then walks forward or backward from there, or lets the
 * split query locate it. Posts and deletes go to the connection first and then look up the row to
 * stand on, because the write may have moved or removed it. Multi-step walks push a disable count
 * so that the current object is not refreshed on the way, and must pop it on every exit,
 * exceptions included.
 */
#include "AppObjQueryList.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "AppSplitQuery.h"
#include "DbClasses.h"
#include "Owned.h"

#include "WexCascadingDeleteDialog.h"

#include <algorithm>

namespace
{
constexpr uint8_t CMP_PLACE = 8;
constexpr uint8_t CMP_EQUAL = 1;
} // namespace

// Takes ownership of a_SplitBookmark, which is freed together with this bookmark.
TAppObjQueryListBookMark::TAppObjQueryListBookMark(TAppObjList* a_List,
                                                   TAppSplitQueryBookmark* a_SplitBookmark,
                                                   int32_t a_Generation)
    : TAppObjListBookMark(a_List), m_SplitBookmark(a_SplitBookmark), m_QueryGeneration(a_Generation)
{
}

TAppObjQueryListBookMark::~TAppObjQueryListBookMark() = default;

TAppObjQueryList::TAppObjQueryList(const TAppSortOrder* a_SortOrder) : TAppObjList(a_SortOrder)
{
    Init();
}

TAppObjQueryList::TAppObjQueryList(const TAppSortOrder* a_SortOrder, TAppDatabaseConnection* a_Connection)
    : TAppObjList(a_SortOrder, a_Connection)
{
    Init();
}

// The split query starts without a connection; DoOpen supplies it. The sort order is checked here
// already, so an unsuitable one asserts at construction and not at the first open.
void TAppObjQueryList::Init()
{
    SetInsertStyle(IS_SORTED);
    m_SplitQuery = std::make_unique<TAppSplitQuery>(nullptr, GetSortOrder());
    NearSearchWindow = 100;
    CheckSortorder();
}

TAppObjQueryList::~TAppObjQueryList() = default;

void TAppObjQueryList::CheckSortorder() const
{
    const TAppOrderPropRefList& order = GetSortOrder()->GetSortPropRefs();
    for (int i = 0; i < order.GetCount(); ++i)
    {
        const bool required =
            (GetAppObjDesc()->GetPropDescByPropRef(order.GetPropRef(i))->GetFlags() & PF_REQUIRED) != 0;
        VCL_ASSERT(required,
                   ClassName() + ".CheckSortorder: " +
                       vcl::Format("De sortorder-props van sortorder '%s' moeten de flag PF_REQUIRED "
                                   "hebben bij TAppObjQueryList",
                                   GetSortOrder()->GetName().c_str()));
    }
}

void TAppObjQueryList::SetInsertStyle(uint8_t a_Style)
{
    VCL_ASSERT(a_Style == IS_SORTED, ClassName() + ".SetInsertStyle: " + "IS_AT_INSERT not supported yet.");
    TAppObjList::SetInsertStyle(a_Style);
}

bool TAppObjQueryList::IsValidPosition()
{
    return m_SplitQuery->AtRecord();
}

int32_t TAppObjQueryList::GetRecordnr()
{
    return m_SplitQuery->GetRecordnr();
}

int32_t TAppObjQueryList::GetCount()
{
    return m_SplitQuery->GetRecordCount();
}

// Judged by the cursor, not by a row count, so the answer is true whenever the split query stands
// on no record.
bool TAppObjQueryList::CheckEmpty()
{
    return !m_SplitQuery->AtRecord();
}

bool TAppObjQueryList::DoMoveFirst()
{
    return m_SplitQuery->MoveFirst();
}

bool TAppObjQueryList::DoMoveNext()
{
    return m_SplitQuery->MoveNext();
}

bool TAppObjQueryList::DoMovePrev()
{
    return m_SplitQuery->MovePrev();
}

bool TAppObjQueryList::DoMoveLast()
{
    return m_SplitQuery->MoveLast();
}

// Moves the full distance or not at all. With a_Count 3 and two rows left, two steps succeed, the
// third fails, the bookmark brings the cursor back and the answer is false. A count of 0 answers
// true without moving, which the searches need when they already stand on an outer row.
bool TAppObjQueryList::DoMoveBy(int32_t a_Count)
{
    PushDisableUpdateCurrentAppObj();
    bool moved = true;
    try
    {
        if (a_Count == 1 || a_Count == -1)
        {
            moved = a_Count == 1 ? MoveNext() : MovePrev();
        }
        else if (a_Count != 0)
        {
            const TOwned<TAppObjListBookMark> bookmark(CreateBookMark());
            for (int32_t step = 0; moved && step < std::abs(a_Count); ++step)
            {
                moved = a_Count > 0 ? MoveNext() : MovePrev();
            }
            if (!moved)
            {
                // Exactly a_Count rows or none.
                GotoBookmark(bookmark.get());
            }
        }
    }
    catch (...)
    {
        PopDisableUpdateCurrentAppObj();
        throw;
    }
    PopDisableUpdateCurrentAppObj();
    return moved;
}

TAppObjListBookMark* TAppObjQueryList::DoCreateBookMark()
{
    return new TAppObjQueryListBookMark(this, m_SplitQuery->CreateBookmark(), m_QueryGeneration);
}

void TAppObjQueryList::DoGotoBookmark(TAppObjListBookMark* a_Bookmark)
{
    auto* bookmark = static_cast<TAppObjQueryListBookMark*>(a_Bookmark);
    VCL_ASSERT(bookmark->GetSplitBookmark() != nullptr, "Assertion failure");
    m_SplitQuery->GotoBookmark(bookmark->GetSplitBookmark());
    UpdateCurrentAppObj();
}

// The equality test is needed because the cursor can end on another row; it stays there when the
// answer is false.
bool TAppObjQueryList::LocateAppObj(const TAppObj* a_AppObj)
{
    m_SplitQuery->Locate(a_AppObj);
    return m_SplitQuery->AtRecord() && m_SplitQuery->GetCurrentAppObj()->IsEqual(a_AppObj);
}

// Positive when the object sorts after the row. a_Row is overwritten with the row under the
// cursor, and the searches read it again after their loops.
int TAppObjQueryList::CompareWithRow(const TAppObj* a_AppObj, TAppObj* a_Row)
{
    m_SplitQuery->LoadCurrent(a_Row);
    return a_AppObj->CompareBySortOrder(*a_Row, *GetSortOrder(), CMP_PLACE);
}

// Without a_InCache the database is asked straight away. With it, a list that stands on no row
// answers false, since there is no row to compare with and walk from.
bool TAppObjQueryList::DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache)
{
    if (!a_InCache)
    {
        return LocateAppObj(a_AppObj);
    }
    if (!IsValidPosition())
    {
        return false;
    }
    const std::unique_ptr<TAppObj> row = GetAppObjDesc()->CreateAppObj();
    m_SplitQuery->LoadCurrent(row.get());
    if (row->IsEqual(a_AppObj))
    {
        return true;
    }
    PushDisableUpdateCurrentAppObj();
    bool result = false;
    try
    {
        result = CompareWithRow(a_AppObj, row.get()) >= 0 ? SearchForward(a_AppObj, row.get())
                                                          : SearchBackward(a_AppObj, row.get());
    }
    catch (...)
    {
        PopDisableUpdateCurrentAppObj();
        throw;
    }
    PopDisableUpdateCurrentAppObj();
    return result;
}

// Jumps ahead first and then walks back to the object. The jump is cut off at the last row: on row
// 40 of 90 with a window of 100 it is min(100, 49) = 49, ending on row 89.
bool TAppObjQueryList::SearchForward(const TAppObj* a_AppObj, TAppObj* a_Row)
{
    const int32_t ahead = std::min(NearSearchWindow, GetCount() - GetRecordnr() - 1);
    VCL_ASSERT(MoveBy(ahead), " Internal inconsistency");
    // The object sorts after even the far row, so walking back cannot reach it.
    if (CompareWithRow(a_AppObj, a_Row) > 0)
    {
        return LocateAppObj(a_AppObj);
    }
    int32_t steps = 0;
    bool stepped = true;
    // The first step back comes before any comparison, so an object on the far row is passed as
    // well; the MoveNext below then returns to it. The comparison stands first in the condition so
    // that a_Row holds the landing row however the loop ends.
    do
    {
        stepped = MovePrev();
        ++steps;
    } while (CompareWithRow(a_AppObj, a_Row) < 0 && steps < NearSearchWindow && stepped);
    const bool equal =
        a_Row->IsEqual(a_AppObj) || a_AppObj->CompareBySortOrder(*a_Row, *GetSortOrder(), CMP_EQUAL) == 0;
    // Walked one row too far back: the object's place is the row after.
    if (!equal && CompareWithRow(a_AppObj, a_Row) > 0)
    {
        MoveNext();
    }
    return steps < NearSearchWindow || equal;
}

// Mirror of SearchForward: jumps back, at most to row 0, then walks forward to the first row that
// does not sort before the object.
bool TAppObjQueryList::SearchBackward(const TAppObj* a_AppObj, TAppObj* a_Row)
{
    const int32_t back = std::min(NearSearchWindow, GetRecordnr());
    VCL_ASSERT(MoveBy(-back), " Internal inconsistency");
    if (CompareWithRow(a_AppObj, a_Row) < 0)
    {
        // After a jump shorter than the window the cursor is on row 0, so no earlier row exists
        // and the object's place is here. After a full jump there may be earlier rows, and the
        // database is asked.
        return back == NearSearchWindow ? LocateAppObj(a_AppObj) : true;
    }
    int32_t steps = 0;
    bool stepped = true;
    while (CompareWithRow(a_AppObj, a_Row) > 0 && steps < NearSearchWindow && stepped)
    {
        stepped = MoveNext();
        ++steps;
    }
    return steps < NearSearchWindow || a_AppObj->CompareBySortOrder(*a_Row, *GetSortOrder(), CMP_EQUAL) == 0;
}

// The neighbour is read before the delete, while there is still a row to step from: the next row,
// or the previous one when the last row is deleted.
void TAppObjQueryList::DeleteAndFollow(const std::function<bool(TAppObj*)>& a_Delete)
{
    ++m_QueryGeneration;
    const std::unique_ptr<TAppObj> neighbour = GetAppObjDesc()->CreateAppObj();
    bool hasNeighbour = false;
    PushDisableUpdateCurrentAppObj();
    try
    {
        const TOwned<TAppObjListBookMark> bookmark(CreateBookMark());
        hasNeighbour = MoveNext() || MovePrev();
        if (hasNeighbour)
        {
            m_SplitQuery->LoadCurrent(neighbour.get());
            GotoBookmark(bookmark.get());
        }
    }
    catch (...)
    {
        PopDisableUpdateCurrentAppObj();
        throw;
    }
    PopDisableUpdateCurrentAppObj();
    // Kept for a refused or failed delete, so that the lookup does not depend on what a_Delete did
    // to the current object.
    const std::unique_ptr<TAppObj> deleted = GetCurrentAppObj()->CreateCopy();
    if (!a_Delete(GetCurrentAppObj()))
    {
        DoGotoAppObj(deleted.get(), false);
        return;
    }
    if (hasNeighbour)
    {
        DoGotoAppObj(neighbour.get(), false);
    }
    else
    {
        m_SplitQuery->MoveFirst();
    }
}

void TAppObjQueryList::DoDelete()
{
    // A count of zero deleted rows is treated as not deleted, and the object is looked up again.
    DeleteAndFollow([this](TAppObj* a_AppObj) { return GetConnection()->DeleteAppObj(a_AppObj, false) > 0; });
}

void TAppObjQueryList::DoDeleteRecursively(bool a_Confirm)
{
    const auto dialog = vcl::MakeOwnedComponent<TWexCascadingDeleteDialog>(nullptr);
    DeleteAndFollow([this, a_Confirm, &dialog](TAppObj* a_AppObj)
                    { return GetConnection()->DeleteRecursively(a_AppObj, a_Confirm, dialog.get()); });
    // DeleteAndFollow moves the query's cursor without refreshing the current object, so that is
    // done here.
    UpdateCurrentAppObj();
    RenewChangeStamp();
}

// The state chooses between insert and update, so it must still be the editing state here. The
// lookup goes to the database because new sort values can place the row elsewhere.
void TAppObjQueryList::DoPost(bool)
{
    ++m_QueryGeneration;
    if (GetState() == LS_INSERT)
    {
        GetConnection()->InsertAppObj(GetCurrentAppObj());
    }
    else
    {
        GetConnection()->UpdateAppObj(GetCurrentAppObj(), UpdateMode, UpdateCheck);
    }
    DoGotoAppObj(GetCurrentAppObj(), false);
}

void TAppObjQueryList::DoClear()
{
    m_SplitQuery->Close();
}

// Closes any earlier result first, so the list can be reopened. Connection, sort order and
// conditions must be set before Open.
void TAppObjQueryList::DoOpen()
{
    VCL_ASSERT(GetConnection() != nullptr, ClassName() + "DoOpen" + " Connection is nil");
    DoClear();
    m_SplitQuery->Connection = GetConnection();
    m_SplitQuery->SortOrder = GetSortOrder();
    m_SplitQuery->ConditionArray = GetConditionArray();
    m_SplitQuery->Open();
    ++m_QueryGeneration;
}

void TAppObjQueryList::DoSaveAllChanges(uint8_t)
{
    VCL_ASSERT(false, ClassName() + " Functionality is not supported");
}

void TAppObjQueryList::DoCancelAllChanges()
{
    VCL_ASSERT(false, ClassName() + " Functionality is not supported");
}

// Without a record the object is cleared, so it does not keep the values of an earlier row.
void TAppObjQueryList::DoUpdateAppObj(TAppObj* a_AppObj)
{
    if (!m_SplitQuery->AtRecord())
    {
        a_AppObj->Clear();
        return;
    }
    a_AppObj->Assign(m_SplitQuery->GetCurrentAppObj());
}

void TAppObjQueryList::SortOrderChanged()
{
    CheckSortorder();
    m_SplitQuery->SortOrder = GetSortOrder();
    // False sends the lookup to the database, as the rows at hand are still in the old order.
    GotoAppObj(GetCurrentAppObj(), false);
}

// Finds out by really stepping and stepping back, with updates disabled so the current object
// stays as it is.
bool TAppObjQueryList::HasNext()
{
    if (!m_SplitQuery->AtRecord())
    {
        return false;
    }
    PushDisableUpdateCurrentAppObj();
    const bool moved = DoMoveNext();
    if (moved)
    {
        DoMovePrev();
    }
    PopDisableUpdateCurrentAppObj();
    return moved;
}

bool TAppObjQueryList::HasPrev()
{
    if (!m_SplitQuery->AtRecord())
    {
        return false;
    }
    PushDisableUpdateCurrentAppObj();
    const bool moved = DoMovePrev();
    if (moved)
    {
        DoMoveNext();
    }
    PopDisableUpdateCurrentAppObj();
    return moved;
}

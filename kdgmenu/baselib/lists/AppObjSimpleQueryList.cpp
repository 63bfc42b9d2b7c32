/*
 * Runs one SELECT for the list and walks its rows with the query's cursor, keeping a row number
 * beside it. A write runs the SELECT again, after which a halving search and a short walk find the
 * row to stand on. The current row is loaded into one shared buffer on demand, so code that moves
 * the query to another row must clear m_RowLoaded. In the at-insert style, an insert in progress
 * adds a row that exists in the numbering but not in the query. Each run raises a generation
 * number, which tells a bookmark whether its query position still holds or its object must be
 * searched for.
 */
#include "AppObjSimpleQueryList.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "DbClasses.h"
#include "SQLBuilder.h"

#include "WexCascadingDeleteDialog.h"

#include <cmath>

namespace
{
// Options of CompareBySortOrder: 8 for placing, 1 for the looser equality.
constexpr uint8_t CMP_PLACE = 8;
constexpr uint8_t CMP_EQUAL = 1;

// Pushes the disable count of a list for one scope.
class TDisableUpdate
{
public:
    explicit TDisableUpdate(TAppObjList& a_List) : m_List(a_List) { m_List.PushDisableUpdateCurrentAppObj(); }
    ~TDisableUpdate() { m_List.PopDisableUpdateCurrentAppObj(); }
    // A copy would pop the count a second time for a single push.
    TDisableUpdate(const TDisableUpdate&) = delete;
    TDisableUpdate& operator=(const TDisableUpdate&) = delete;

private:
    TAppObjList& m_List;
};
} // namespace

// Keeps both a query position, for a direct return while the same result is open, and a copy of
// the row, for finding it again after the SELECT has been rerun.
TAppObjSimpleQueryListBookMark::TAppObjSimpleQueryListBookMark(TAppObjSimpleQueryList* a_List)
    : TAppObjListBookMark(a_List), m_SimpleList(a_List)
{
    VCL_ASSERT(GetList() == a_List, "Assertion failure");
    StampPosition();
    m_AppObj = a_List->GetRowBuffer()->CreateCopy();
}

TAppObjSimpleQueryListBookMark::~TAppObjSimpleQueryListBookMark()
{
    GuardedDestroy([this] { FreeQueryBookmark(); });
}

// Ties the bookmark to the list's present row and generation. Used at construction and again after
// a lookup by object; the old query bookmark is freed first so that it is not lost.
void TAppObjSimpleQueryListBookMark::StampPosition()
{
    FreeQueryBookmark();
    m_Recordnr = m_SimpleList->m_Recordnr;
    m_QueryGeneration = m_SimpleList->m_QueryGeneration;
    m_QueryBookmark = m_SimpleList->m_Query->CreateBookmark();
}

// Can be called repeatedly, as the pointer is cleared. The query is not touched when GetList
// answers null.
void TAppObjSimpleQueryListBookMark::FreeQueryBookmark()
{
    if (m_QueryBookmark != nullptr && GetList() != nullptr)
    {
        m_SimpleList->m_Query->FreeBookmark(m_QueryBookmark);
    }
    m_QueryBookmark = nullptr;
}

TAppObjSimpleQueryList::TAppObjSimpleQueryList(const TAppSortOrder* a_SortOrder) : TAppObjList(a_SortOrder)
{
    Init();
}

TAppObjSimpleQueryList::TAppObjSimpleQueryList(const TAppSortOrder* a_SortOrder,
                                               TAppDatabaseConnection* a_Connection)
    : TAppObjList(a_SortOrder, a_Connection)
{
    Init();
}

void TAppObjSimpleQueryList::Init()
{
    m_Recordnr = NO_ROW;
    m_RowLoaded = false;
    m_RowBuffer = GetAppObjDesc()->CreateAppObj();
    m_InsertRowNr = NO_ROW;
    SetInsertStyle(IS_SORTED);
}

TAppObjSimpleQueryList::~TAppObjSimpleQueryList()
{
    GuardedDestroy(
        [this]
        {
            m_RowLoaded = false;
            if (m_Query)
            {
                // Must come before the reset: the bookmarks are released through the query, which
                // has to exist for that.
                CloseQuery();
                m_Query.reset();
            }
        });
}

bool TAppObjSimpleQueryList::IsValidPosition()
{
    return m_Query && m_Query->AtRecord();
}

// m_Recordnr counts query rows, so rows from the insert row onward are reported one higher. With
// the insert row at 2, the insert row itself is 2 and query row 2 is reported as 3.
int32_t TAppObjSimpleQueryList::GetRecordnr()
{
    const bool afterInsertRow = IsAtInsertStyle() && GetState() == LS_INSERT && m_InsertRowNr != NO_ROW &&
                                m_Recordnr >= m_InsertRowNr && !m_AtInsertRow;
    return afterInsertRow ? m_Recordnr + 1 : m_Recordnr;
}

int32_t TAppObjSimpleQueryList::GetCount()
{
    if (!m_Query || !m_Query->GetIsOpen())
    {
        return 0;
    }
    const bool insertRow = IsAtInsertStyle() && GetState() == LS_INSERT && m_InsertRowNr != NO_ROW;
    return m_Query->GetRecordCount() + (insertRow ? 1 : 0);
}

// Replaces the query by a new one built from the present sort order and conditions, and ends on
// the first row. Callers that want another row must remember it beforehand.
void TAppObjSimpleQueryList::OpenQuery()
{
    VCL_ASSERT(GetConnection() != nullptr, ClassName() + ".OpenQuery: " + " Connection is nil");
    if (m_Query)
    {
        CloseQuery();
        m_Query.reset();
    }
    m_Query = GetConnection()->CreateSelectQuery(false);
    const std::unique_ptr<TSQLBuilder> builder = GetConnection()->CreateSQLBuilder();
    builder->SetAppObjDesc(GetAppObjDesc());
    builder->Distinct = GetDistinct();
    builder->SortOrder = GetSortOrder();
    builder->SetConditionArray(*GetConditionArray());
    builder->BuildSQL(false);
    m_Query->SQLAddFromQueryBuilder(builder.get());
    m_Query->Open();
    DoMoveFirst();
    ++m_QueryGeneration;
    // Comes after DoMoveFirst, which still marks the insert row as current when its number is 0.
    ForgetInsertRow();
}

// The query bookmarks are freed while the query is still open. The bookmark objects live on with
// their row copies, which DoGotoBookmark uses after the next run.
void TAppObjSimpleQueryList::CloseQuery()
{
    VCL_ASSERT(m_Query != nullptr, "Assertion failure");
    for (int i = 0; i < GetBookmarkCount(); ++i)
    {
        static_cast<TAppObjSimpleQueryListBookMark*>(GetBookmark(i))->FreeQueryBookmark();
    }
    if (m_Query->GetIsOpen())
    {
        m_Query->Close();
    }
}

// Loads the row at most once per position and clears the buffer when there is no record. The next
// move changes what the returned object holds, so callers that need the values longer take a copy.
TAppObj* TAppObjSimpleQueryList::GetRowBuffer()
{
    if (!m_Query || !m_Query->AtRecord())
    {
        m_RowBuffer->Clear();
        m_RowLoaded = false;
    }
    else if (!m_RowLoaded)
    {
        m_Query->LoadAppObj(m_RowBuffer.get());
        m_RowLoaded = true;
    }
    return m_RowBuffer.get();
}

void TAppObjSimpleQueryList::CheckAtRecord() const
{
    VCL_ASSERT(m_Query != nullptr, "Assertion failure");
    VCL_ASSERT(m_Query->AtRecord(), " Cannot move relative while no current record");
}

void TAppObjSimpleQueryList::ForgetInsertRow()
{
    if (IsAtInsertStyle())
    {
        m_InsertRowNr = NO_ROW;
        m_AtInsertRow = false;
    }
}

bool TAppObjSimpleQueryList::DoMoveFirst()
{
    const bool moved = m_Query->MoveFirst();
    m_Recordnr = 0;
    m_RowLoaded = false;
    if (IsAtInsertStyle())
    {
        m_AtInsertRow = m_InsertRowNr == 0;
    }
    return moved;
}

bool TAppObjSimpleQueryList::DoMoveLast()
{
    const bool moved = m_Query->MoveLast();
    m_Recordnr = m_Query->GetRecordCount() - 1;
    if (IsAtInsertStyle())
    {
        // The insert row sits before the row that was current when the insert began, so the last
        // row is one of the query.
        m_AtInsertRow = false;
    }
    m_RowLoaded = false;
    return moved;
}

// The query cursor stands on the row after the insert row while the insert row is current. With
// the insert row at 2, a step from query row 1 moves the query to row 2 and sets the flag; the
// following step only drops the flag, and query row 2 becomes current.
bool TAppObjSimpleQueryList::DoMoveNext()
{
    CheckAtRecord();
    m_RowLoaded = false;
    if (IsAtInsertStyle() && m_InsertRowNr != NO_ROW)
    {
        if (m_AtInsertRow)
        {
            VCL_ASSERT(GetState() == LS_INSERT, " Internal inconsistency");
            m_AtInsertRow = false;
            return true;
        }
        if (m_Recordnr + 1 == m_InsertRowNr)
        {
            VCL_ASSERT(GetState() == LS_INSERT, " Internal inconsistency");
            m_AtInsertRow = true;
            m_Recordnr += m_Query->MoveNext() ? 1 : 0;
            return true;
        }
    }
    const bool moved = m_Query->MoveNext();
    m_Recordnr += moved ? 1 : 0;
    return moved;
}

// The reverse of DoMoveNext: from the query row at the insert number the flag alone is set, and
// from the insert row the query really steps back.
bool TAppObjSimpleQueryList::DoMovePrev()
{
    CheckAtRecord();
    m_RowLoaded = false;
    if (IsAtInsertStyle() && m_InsertRowNr != NO_ROW)
    {
        if (m_Recordnr == m_InsertRowNr && !m_AtInsertRow)
        {
            VCL_ASSERT(GetState() == LS_INSERT, " Internal inconsistency");
            m_AtInsertRow = true;
            return true;
        }
        m_AtInsertRow = false;
    }
    const bool moved = m_Query->MovePrev();
    m_Recordnr -= moved ? 1 : 0;
    return moved;
}

bool TAppObjSimpleQueryList::DoMoveBy(int32_t a_Count)
{
    CheckAtRecord();
    TDisableUpdate disable(*this);
    if (a_Count == 1)
    {
        return MoveNext();
    }
    if (a_Count == -1)
    {
        return MovePrev();
    }
    // Larger moves are checked against the range first, so an impossible one takes no step: from
    // row 5 of 10, a count of 7 gives 12 and answers false. The 64-bit sum cannot overflow. A
    // count of 0 on a row passes the check and answers true, as the halving search needs when it
    // is already on the middle row.
    const int64_t target = int64_t{GetRecordnr()} + a_Count;
    if (target < 0 || target >= GetCount())
    {
        return false;
    }
    bool moved = true;
    for (int32_t step = 0; moved && step < std::abs(a_Count); ++step)
    {
        moved = a_Count > 0 ? MoveNext() : MovePrev();
    }
    return moved;
}

// Positive when the object sorts after the current row, negative when it sorts before it.
int TAppObjSimpleQueryList::CompareWithRow(const TAppObj* a_AppObj)
{
    return a_AppObj->CompareBySortOrder(*GetRowBuffer(), *GetSortOrder(), CMP_PLACE);
}

bool TAppObjSimpleQueryList::RowMatches(const TAppObj* a_AppObj)
{
    return GetRowBuffer()->IsEqual(a_AppObj) ||
           a_AppObj->CompareBySortOrder(*GetRowBuffer(), *GetSortOrder(), CMP_EQUAL) == 0;
}

// Halves the range until it is small and leaves the exact place to LocateNear. Requires rows in
// the list's sort order; a_InCache false runs the SELECT again first.
bool TAppObjSimpleQueryList::GotoAppObjSorted(const TAppObj* a_AppObj, bool a_InCache)
{
    if (!a_InCache)
    {
        OpenQuery();
    }
    TDisableUpdate disable(*this);
    const int32_t count = GetCount();
    if (count > 3)
    {
        // For 1000 rows log2 is about 9.97, rounded to 10, so there are at most 9 halvings. This
        // limit ends the loop: low and high are set to mid itself, so a range of two neighbouring
        // rows would not shrink further.
        int depth = static_cast<int>(std::nearbyint(std::log2(static_cast<double>(count)))) - 1;
        int32_t low = 0;
        int32_t high = count - 1;
        while (depth > 0)
        {
            const int32_t mid = low + (high - low) / 2;
            VCL_ASSERT(MoveBy(mid - GetRecordnr()), "Assertion failure");
            const int order = CompareWithRow(a_AppObj);
            if (order == 0)
            {
                break;
            }
            (order > 0 ? low : high) = mid;
            --depth;
        }
    }
    return LocateNear(a_AppObj, true);
}

// Walks back while the object sorts before the row, then forward while it sorts after. Looking for
// 15 from row 30 in 10, 20, 30 goes back to 10, one forward to 20, and answers false with the
// cursor where 15 would belong. The current object is not refreshed during the walk.
bool TAppObjSimpleQueryList::LocateNear(const TAppObj* a_AppObj, bool a_InCache)
{
    VCL_ASSERT(m_Query != nullptr, "Assertion failure");
    if (!a_InCache)
    {
        OpenQuery();
    }
    if (!m_Query->AtRecord())
    {
        return false;
    }
    bool found = GetRowBuffer()->IsEqual(a_AppObj);
    if (CompareWithRow(a_AppObj) < 0)
    {
        TDisableUpdate disable(*this);
        bool stepped = true;
        bool movedAny = false;
        while (stepped && CompareWithRow(a_AppObj) < 0)
        {
            stepped = MovePrev();
            movedAny = movedAny || stepped;
        }
        // The walk back ended on a row before the object's place. A row that matches, even by the
        // looser comparison, is kept instead.
        if (stepped && movedAny && !RowMatches(a_AppObj))
        {
            MoveNext();
        }
        found = GetRowBuffer()->IsEqual(a_AppObj);
    }
    if (CompareWithRow(a_AppObj) > 0)
    {
        TDisableUpdate disable(*this);
        bool stepped = true;
        while (stepped && CompareWithRow(a_AppObj) > 0)
        {
            stepped = MoveNext();
        }
        found = GetRowBuffer()->IsEqual(a_AppObj);
    }
    return found;
}

bool TAppObjSimpleQueryList::DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache)
{
    return GotoAppObjSorted(a_AppObj, a_InCache);
}

bool TAppObjSimpleQueryList::DoGotoAppObjByPk(const vcl::Variant& a_Pk)
{
    return GotoAppObjByLoadedPk(a_Pk);
}

TAppObjListBookMark* TAppObjSimpleQueryList::DoCreateBookMark()
{
    const std::string method = ClassName() + ".DoCreateBookMark: ";
    VCL_ASSERT(m_Query != nullptr, "Assertion failure");
    VCL_ASSERT(m_Query->AtRecord(), method + " Invalid position in list");
    // The insert row does not exist in the query, so there is no position to mark.
    VCL_ASSERT(!(IsAtInsertStyle() && m_AtInsertRow),
               method + "Cannot create a bookmark at the inserted record position");
    return new TAppObjSimpleQueryListBookMark(this);
}

void TAppObjSimpleQueryList::DoGotoBookmark(TAppObjListBookMark* a_Bookmark)
{
    const std::string method = ClassName() + ".DoGotoBookmark: ";
    VCL_ASSERT(m_Query != nullptr, "Assertion failure");
    VCL_ASSERT(a_Bookmark != nullptr, method + " Parameter cannot be nil");
    auto* bookmark = static_cast<TAppObjSimpleQueryListBookMark*>(a_Bookmark);
    // Within one generation the query position is still valid and no search is needed.
    if (bookmark->GetQueryGeneration() == m_QueryGeneration)
    {
        VCL_ASSERT(bookmark->GetQueryBookmark() != nullptr, "Assertion failure");
        m_Query->GotoBookmark(bookmark->GetQueryBookmark());
        m_Recordnr = bookmark->GetRecordnr();
        m_RowLoaded = false;
        UpdateCurrentAppObj();
        return;
    }
    // The result was read again since: look the object up.
    const bool inCache =
        GetConnection()->GetDatabase()->GetTableChangeStamp(GetAppObjDesc()->GetObjClass()) == GetChangeStamp();
    // With an unchanged table stamp the rows at hand can be searched; otherwise the SELECT runs
    // again.
    GotoAppObjSorted(bookmark->GetAppObj(), inCache);
    // Compares the sort properties alone, so a row whose other values have changed still counts as
    // the bookmarked one.
    if (!GetRowBuffer()->IsEqualInPropRefs(bookmark->GetAppObj(), &GetSortOrder()->GetSortPropRefs()))
    {
        throw EInvalidBookmark(ClassName(), ".DoGotoBookmark: ", " Bookmark not valid (anymore)",
                               " Bookmark is niet (meer) geldig");
    }
    // Renews the position, so that the next return within this generation is direct.
    bookmark->StampPosition();
    UpdateCurrentAppObj();
}

void TAppObjSimpleQueryList::DoInsert()
{
    if (IsAtInsertStyle())
    {
        // The insert row takes the number of the current row, which moves one down in the
        // numbering. The query itself does not move.
        m_InsertRowNr = m_Recordnr;
        m_AtInsertRow = true;
    }
}

void TAppObjSimpleQueryList::DoCancel()
{
    // Must precede the update: DoUpdateAppObj keeps the current object's own values as long as the
    // insert row is current.
    ForgetInsertRow();
    // The current object drops the abandoned values and shows the row again.
    m_RowLoaded = false;
    UpdateCurrentAppObj();
}

// Prefers the next row, then the previous one, and answers null for a single row. It steps the
// query directly and returns, so m_Recordnr stays right, but the buffer has to be marked stale
// after each step.
std::unique_ptr<TAppObj> TAppObjSimpleQueryList::CopyNeighbour()
{
    std::unique_ptr<TAppObj> neighbour;
    if (m_Query->MoveNext())
    {
        m_RowLoaded = false;
        neighbour = GetRowBuffer()->CreateCopy();
        m_Query->MovePrev();
    }
    else if (m_Query->MovePrev())
    {
        m_RowLoaded = false;
        neighbour = GetRowBuffer()->CreateCopy();
        m_Query->MoveNext();
    }
    m_RowLoaded = false;
    return neighbour;
}

// The neighbour is copied before the delete, because the SELECT that follows starts again at the
// first row.
void TAppObjSimpleQueryList::DoDelete()
{
    CheckAtRecord();
    const std::unique_ptr<TAppObj> neighbour = CopyNeighbour();
    GetConnection()->DeleteAppObj(GetCurrentAppObj(), false);
    if (neighbour)
    {
        GotoAppObjSorted(neighbour.get(), false);
    }
    else
    {
        OpenQuery();
    }
}

void TAppObjSimpleQueryList::DoDeleteRecursively(bool a_Confirm)
{
    CheckAtRecord();
    // The delete works on a copy, which also serves to find the row again when the delete is not
    // carried out.
    const std::unique_ptr<TAppObj> copy = GetCurrentAppObj()->CreateCopy();
    const std::unique_ptr<TAppObj> neighbour = CopyNeighbour();
    const auto dialog = vcl::MakeOwnedComponent<TWexCascadingDeleteDialog>(nullptr);
    if (GetConnection()->DeleteRecursively(copy.get(), a_Confirm, dialog.get()))
    {
        if (neighbour)
        {
            GotoAppObjSorted(neighbour.get(), false);
        }
        else
        {
            OpenQuery();
        }
    }
    else
    {
        GotoAppObjSorted(copy.get(), false);
    }
    RenewChangeStamp();
    UpdateCurrentAppObj();
}

// Writes first, then reruns the SELECT and finds the object by a copy, as its sort values may have
// placed it elsewhere.
void TAppObjSimpleQueryList::DoPost(bool)
{
    TAppObj* current = GetCurrentAppObj();
    if (GetState() == LS_INSERT)
    {
        GetConnection()->InsertAppObj(current);
        // The state is still LS_INSERT here, so without this GetCount and GetRecordnr would go on
        // counting the insert row.
        ForgetInsertRow();
        const std::unique_ptr<TAppObj> copy = current->CreateCopy();
        GotoAppObjSorted(copy.get(), false);
        return;
    }
    GetConnection()->UpdateAppObj(current, UpdateMode, UpdateCheck);
    ForgetInsertRow();
    const std::unique_ptr<TAppObj> copy = current->CreateCopy();
    TDisableUpdate disable(*this);
    // Taken before OpenQuery, which goes back to row 0.
    const int32_t recordnr = GetRecordnr();
    OpenQuery();
    if (m_Query->AtRecord())
    {
        // Tries the old row number first, counted from row 0. If the result has become too short,
        // the cursor stays where it is and the comparison below decides.
        MoveBy(recordnr);
        if (CompareWithRow(copy.get()) != 0)
        {
            GotoAppObjSorted(copy.get(), true);
        }
        else
        {
            // The sort values agree, but several rows can share them, so this also covers equality
            // of the whole object.
            LocateNear(copy.get(), true);
        }
    }
}

void TAppObjSimpleQueryList::DoClear()
{
    VCL_ASSERT(false, ClassName() + ".DoClear: " + "waarvoor is deze proc. nodig?");
}

void TAppObjSimpleQueryList::DoOpen()
{
    OpenQuery();
    // DoGotoBookmark compares this stamp with the table's to decide whether the rows read can
    // still be searched.
    SetChangeStamp(GetConnection()->GetDatabase()->GetTableChangeStamp(GetAppObjDesc()->GetObjClass()));
}

// The query object remains, closed, which is why GetCount also tests GetIsOpen.
void TAppObjSimpleQueryList::DoClose()
{
    VCL_ASSERT(GetActive(), ClassName() + ".DoClose: " + "AppObjList not open (active)");
    CloseQuery();
    m_RowLoaded = false;
    m_Recordnr = NO_ROW;
}

void TAppObjSimpleQueryList::DoSaveAllChanges(uint8_t)
{
    VCL_ASSERT(false, ClassName() + " Functionality is not supported");
}

void TAppObjSimpleQueryList::DoCancelAllChanges()
{
    VCL_ASSERT(false, ClassName() + " Functionality is not supported");
}

bool TAppObjSimpleQueryList::CheckEmpty()
{
    return m_Query && !m_Query->AtRecord();
}

bool TAppObjSimpleQueryList::CanSortOnProp(const TPropRef& a_PropRef)
{
    return CanOrderColumn(a_PropRef);
}

// Steps the query and back without the list's own move methods. It ends on the same row, so the
// row number and the loaded buffer stay valid.
bool TAppObjSimpleQueryList::HasNext()
{
    VCL_ASSERT(m_Query != nullptr, "Assertion failure");
    if (!m_Query->AtRecord() || !m_Query->MoveNext())
    {
        return false;
    }
    m_Query->MovePrev();
    return true;
}

bool TAppObjSimpleQueryList::HasPrev()
{
    VCL_ASSERT(m_Query != nullptr, "Assertion failure");
    if (!m_Query->AtRecord() || !m_Query->MovePrev())
    {
        return false;
    }
    m_Query->MoveNext();
    return true;
}

void TAppObjSimpleQueryList::DoUpdateAppObj(TAppObj* a_AppObj)
{
    const std::string method = ClassName() + ".DoUpdateAppObj: ";
    VCL_ASSERT(a_AppObj != nullptr, method + " Parameter cannot be nil");
    // The values of the insert row exist in the current object alone, while the query stands on a
    // neighbouring row. Loading that row would overwrite what is being entered.
    if (IsAtInsertStyle() && m_AtInsertRow && m_InsertRowNr != NO_ROW)
    {
        VCL_ASSERT(GetState() == LS_INSERT, method);
        if (a_AppObj != GetCurrentAppObj())
        {
            a_AppObj->Assign(GetCurrentAppObj());
        }
        return;
    }
    // The buffer is empty when there is no record, so the object is then cleared.
    a_AppObj->Assign(GetRowBuffer());
}

void TAppObjSimpleQueryList::SortOrderChanged()
{
    // Copied before the SELECT runs again in the new order, to return to the same object
    // afterwards.
    const std::unique_ptr<TAppObj> copy = GetCurrentAppObj()->CreateCopy();
    GotoAppObjSorted(copy.get(), false);
    UpdateCurrentAppObj();
}

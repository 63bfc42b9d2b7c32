/*
 * Joins two lists into one sequence, with m_Part naming the part that holds the cursor. Moves
 * cross from one part to the other at the edges, and record numbers of the second part are shifted
 * by the size of the first. The current object here is a copy: SetPart, the change events of the
 * parts and the base class moves all refresh it through DoUpdateAppObj. Going the other way,
 * DoPost copies it back into the part before posting there.
 */
#include "AppObjConcatList.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjCachedMemList.h"

TAppObjConcatList::TAppObjConcatList(const TAppSortOrder* a_SortOrder, TAppObjCachedMemList* a_First,
                                     TAppObjList* a_Second)
    : TAppObjList(a_SortOrder)
{
    // The setters also choose the starting part: with both lists given SetFirst picks the first
    // and SetSecond leaves that alone, with only a second list the cursor starts there.
    SetFirst(a_First);
    SetSecond(a_Second);
}

TAppObjConcatList::~TAppObjConcatList()
{
    GuardedDestroy(
        [this]
        {
            // Only the handlers are taken off. SetFirst(nullptr) would also move the cursor and
            // refresh the current object of a list that is going away.
            ExchangePart(m_First, nullptr);
            ExchangePart(m_Second, nullptr);
        });
}

void TAppObjConcatList::NotSupported(const char* a_Method) const
{
    vcl::AssertionFailed(ClassName() + a_Method + " Functionality is not supported", __FILE__, __LINE__);
}

void TAppObjConcatList::ExchangePart(TAppObjList* a_Old, TAppObjList* a_New)
{
    // Checked before any handler moves, so a refused list leaves the old part fully registered.
    VCL_ASSERT(a_New == nullptr || a_New->GetAppObjDesc() == GetAppObjDesc(),
               "AppObjDescs of First and Second AppObjList must match.");
    if (a_Old != nullptr)
    {
        a_Old->GetCurrentAppObj()->RemoveOnChangedHandler(PartChangedHandler());
        a_Old->DestroyNotifyList().Remove(PartDestroyedHandler());
    }
    if (a_New != nullptr)
    {
        a_New->GetCurrentAppObj()->AddOnChangedHandler(PartChangedHandler());
        a_New->DestroyNotifyList().Add(PartDestroyedHandler());
    }
}

// Called from the part's base destructor, when its derived class is already gone. ExchangePart
// therefore touches nothing but the part's current object and notify list, which still exist at
// that moment.
void TAppObjConcatList::PartDestroyed(vcl::TObject* a_Sender)
{
    if (a_Sender == m_First)
    {
        SetFirst(nullptr);
    }
    if (a_Sender == m_Second)
    {
        SetSecond(nullptr);
    }
}

void TAppObjConcatList::SetFirst(TAppObjCachedMemList* a_List)
{
    if (a_List == m_First)
    {
        return;
    }
    ExchangePart(m_First, a_List);
    // Must be set before SetPart, whose refresh reads through the part pointers and may not reach
    // the list that is leaving.
    m_First = a_List;
    if (m_First != nullptr && m_Part == CP_NONE)
    {
        SetPart(CP_FIRST);
    }
    if (m_First == nullptr && m_Part == CP_FIRST)
    {
        SetPart(m_Second != nullptr ? CP_SECOND : CP_NONE);
    }
}

void TAppObjConcatList::SetSecond(TAppObjList* a_List)
{
    if (a_List == m_Second)
    {
        return;
    }
    ExchangePart(m_Second, a_List);
    m_Second = a_List;
    if (m_Second != nullptr && m_Part == CP_NONE)
    {
        SetPart(CP_SECOND);
    }
    if (m_Second == nullptr && m_Part == CP_SECOND)
    {
        SetPart(m_First != nullptr ? CP_FIRST : CP_NONE);
    }
}

void TAppObjConcatList::SetPart(uint8_t a_Part)
{
    // Staying in the same part causes no refresh here; the change handler on the part's current
    // object and the base class moves take care of that.
    if (a_Part != m_Part)
    {
        m_Part = a_Part;
        UpdateCurrentAppObj();
    }
}

void TAppObjConcatList::PartChanged(vcl::TObject*)
{
    // Runs for a change in either part. A change in the part without the cursor just copies the
    // active part's object once more.
    UpdateCurrentAppObj();
}

TAppObjList* TAppObjConcatList::PartList(uint8_t a_Part) const
{
    return a_Part == CP_FIRST ? static_cast<TAppObjList*>(m_First) : a_Part == CP_SECOND ? m_Second : nullptr;
}

bool TAppObjConcatList::IsValidPosition()
{
    return Active() != nullptr && Active()->IsValidPosition();
}

int32_t TAppObjConcatList::GetRecordnr()
{
    if (m_Part == CP_FIRST)
    {
        return m_First->GetRecordnr();
    }
    if (m_Part == CP_SECOND)
    {
        // With 3 objects in the first part, record number 1 of the second part becomes 4.
        return (m_First != nullptr ? m_First->GetCount() : 0) + m_Second->GetRecordnr();
    }
    return 0;
}

int32_t TAppObjConcatList::GetCount()
{
    return (m_First != nullptr ? m_First->GetCount() : 0) + (m_Second != nullptr ? m_Second->GetCount() : 0);
}

TAppDatabaseConnection* TAppObjConcatList::GetConnection() const
{
    // The list's own connection goes before those of the parts, and the second part's before the
    // first's. The answer is null when none of them has one.
    if (TAppObjList::GetConnection() != nullptr)
    {
        return TAppObjList::GetConnection();
    }
    if (m_Second != nullptr && m_Second->GetConnection() != nullptr)
    {
        return m_Second->GetConnection();
    }
    return m_First != nullptr ? m_First->GetConnection() : nullptr;
}

bool TAppObjConcatList::DoMoveFirst()
{
    for (uint8_t part : {CP_FIRST, CP_SECOND})
    {
        // Empty or absent parts are passed over, so with an empty first part the cursor lands at
        // once in the second. When both are empty the cursor stands in no part and the current
        // object is cleared.
        if (!IsEmptyPart(PartList(part)))
        {
            SetPart(part);
            return PartList(part)->MoveFirst();
        }
    }
    SetPart(CP_NONE);
    return false;
}

bool TAppObjConcatList::DoMoveLast()
{
    for (uint8_t part : {CP_SECOND, CP_FIRST})
    {
        if (!IsEmptyPart(PartList(part)))
        {
            SetPart(part);
            return PartList(part)->MoveLast();
        }
    }
    SetPart(CP_NONE);
    return false;
}

bool TAppObjConcatList::DoMoveNext()
{
    if (m_Part == CP_SECOND)
    {
        VCL_ASSERT(m_Second != nullptr, " Internal inconsistency");
        return m_Second->MoveNext();
    }
    VCL_ASSERT(m_First != nullptr, " Internal inconsistency");
    if (m_First->MoveNext())
    {
        return true;
    }
    // The part changes only after MoveFirst succeeded, so at the very end the cursor stays in the
    // first part. MoveFirst asserts an open list, so a second part that is present must be open.
    if (m_Second != nullptr && m_Second->MoveFirst())
    {
        SetPart(CP_SECOND);
        return true;
    }
    return false;
}

bool TAppObjConcatList::DoMovePrev()
{
    if (m_Part == CP_FIRST)
    {
        VCL_ASSERT(m_First != nullptr, " Internal inconsistency");
        return m_First->MovePrev();
    }
    VCL_ASSERT(m_Second != nullptr, " Internal inconsistency");
    if (m_Second->MovePrev())
    {
        return true;
    }
    // Stepping back over the border enters the first part at its last object, and again the part
    // changes only when that move succeeded.
    if (m_First != nullptr && m_First->MoveLast())
    {
        SetPart(CP_FIRST);
        return true;
    }
    return false;
}

bool TAppObjConcatList::DoMoveBy(int32_t a_Count)
{
    // Each single step would otherwise refresh the current object and notify the listeners. The
    // counter must be lowered on an exception too, or the list would stop refreshing and refuse
    // every later Post.
    PushDisableUpdateCurrentAppObj();
    bool moved = false;
    try
    {
        if (a_Count == 1 || a_Count == -1)
        {
            moved = a_Count == 1 ? MoveNext() : MovePrev();
        }
        else
        {
            // The range is checked beforehand, so a refused move leaves the cursor where it was.
            // From record number 3 of 5 objects, 2 further gives 5 and is refused, while 3 back
            // gives 0 and is allowed. The 64-bit sum cannot overflow.
            const int64_t target = int64_t{GetRecordnr()} + a_Count;
            moved = target >= 0 && target < GetCount();
            for (int32_t step = 0; moved && step < std::abs(a_Count); ++step)
            {
                a_Count > 0 ? MoveNext() : MovePrev();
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

void TAppObjConcatList::DoGotoBookmark(TAppObjListBookMark* a_Bookmark)
{
    const std::string method = ClassName() + ".DoGotoBookmark: ";
    VCL_ASSERT(a_Bookmark != nullptr, method + " Parameter cannot be nil");
    auto* bookmark = dynamic_cast<TAppObjConcatListBookMark*>(a_Bookmark);
    VCL_ASSERT(bookmark != nullptr, method + " Wrong class-type");
    VCL_ASSERT(bookmark->Part <= CP_SECOND, method + " Unhandled case-part");
    // Active() must be the bookmark's part before the inner bookmark is used. That part does its
    // own validity check and refuses the bookmark if it was opened again in the meantime.
    SetPart(bookmark->Part);
    if (bookmark->Part != CP_NONE)
    {
        VCL_ASSERT(Active() != nullptr && bookmark->PartBookmark != nullptr, method + " Internal inconsistency");
        Active()->GotoBookmark(bookmark->PartBookmark.get());
    }
}

TAppObjListBookMark* TAppObjConcatList::DoCreateBookMark()
{
    TAppObjListBookMark* partBookmark = Active() != nullptr ? Active()->CreateBookMark() : nullptr;
    // The new bookmark takes ownership of the part's bookmark.
    return new TAppObjConcatListBookMark(this, m_Part, partBookmark);
}

bool TAppObjConcatList::DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache)
{
    if (OnGotoAppObj)
    {
        // The handler writes m_Part directly, without SetPart. That works because GotoAppObj
        // refreshes the current object after this method returns.
        return OnGotoAppObj(this, a_AppObj, a_InCache, m_Part);
    }
    if (m_First == nullptr && m_Second == nullptr)
    {
        SetPart(CP_NONE);
        return false;
    }
    // A part without connection cannot read again.
    auto gotoIn = [&](TAppObjList* a_List)
    { return a_List->GotoAppObj(a_AppObj, a_InCache || a_List->GetConnection() == nullptr); };
    if (m_First != nullptr)
    {
        const bool found = gotoIn(m_First);
        if (found || m_Second == nullptr)
        {
            SetPart(CP_FIRST);
            return found;
        }
    }
    // Reached when the first part is absent or has no match. The second part then decides, and the
    // cursor stays in it even when the object is not found there either.
    const bool found = gotoIn(m_Second);
    SetPart(CP_SECOND);
    return found;
}

bool TAppObjConcatList::DoGotoAppObjByPk(const vcl::Variant& a_Pk)
{
    if (OnGotoAppObjByPk)
    {
        // The handler works on a copy, so a part it fills in without finding anything is ignored.
        // SetPart is needed on success because GotoAppObjByPk does no refresh of its own.
        uint8_t part = m_Part;
        const bool found = OnGotoAppObjByPk(this, a_Pk, part);
        if (found)
        {
            SetPart(part);
        }
        return found;
    }
    for (uint8_t part : {CP_FIRST, CP_SECOND})
    {
        // On a miss the part returns to its own old position, so trying the first part does not
        // disturb it.
        if (PartList(part) != nullptr && PartList(part)->GotoAppObjByPk(a_Pk))
        {
            SetPart(part);
            return true;
        }
    }
    return false;
}

void TAppObjConcatList::DoInsert()
{
    if (Active() != nullptr)
    {
        Active()->Insert();
    }
}

void TAppObjConcatList::DoDelete()
{
    if (Active() != nullptr)
    {
        Active()->Delete();
    }
}

void TAppObjConcatList::DoPost(bool)
{
    if (Active() != nullptr)
    {
        // The entered values are in this list's current object, while the part posts its own, so
        // they are copied first. The part must already be in insert or edit state, because its
        // current object refuses changes while browsing. It decides for itself whether something
        // changed.
        Active()->GetCurrentAppObj()->Assign(GetCurrentAppObj());
        Active()->Post();
    }
}

void TAppObjConcatList::DoOpen()
{
    SetPart(CP_NONE);
    // The first part is opened last, so it ends up holding the cursor when both are opened here.
    // The MoveFirst in Open then goes on to the second part if the first is empty. Parts that are
    // already open are left as they are.
    if (m_Second != nullptr && !m_Second->GetActive())
    {
        m_Second->Open();
        SetPart(CP_SECOND);
    }
    if (m_First != nullptr && !m_First->GetActive())
    {
        m_First->Open();
        SetPart(CP_FIRST);
    }
}

void TAppObjConcatList::DoClose()
{
    // Leaving the parts first means that their change events during closing find no active part. A
    // part that was open before this list opened is closed as well.
    SetPart(CP_NONE);
    for (TAppObjList* part : {static_cast<TAppObjList*>(m_First), m_Second})
    {
        if (part != nullptr && part->GetActive())
        {
            part->Close();
        }
    }
}

void TAppObjConcatList::DoDeleteRecursively(bool)
{
    NotSupported(".DoDeleteRecursively: ");
}

void TAppObjConcatList::DoSaveAllChanges(uint8_t)
{
    NotSupported(".DoSaveAllChanges: ");
}

void TAppObjConcatList::DoCancelAllChanges()
{
    NotSupported(".DoCancelAllChanges: ");
}

bool TAppObjConcatList::CheckEmpty()
{
    return IsEmptyPart(m_First) && IsEmptyPart(m_Second);
}

bool TAppObjConcatList::CanSortOnProp(const TPropRef& a_PropRef)
{
    return (m_First == nullptr || m_First->CanSortOnProp(a_PropRef)) &&
           (m_Second == nullptr || m_Second->CanSortOnProp(a_PropRef));
}

bool TAppObjConcatList::HasNext()
{
    // On the last object of the first part there is still a next one if the second part has
    // objects. With the cursor in no part the answer is false.
    return (m_Part == CP_FIRST && m_First->HasNext()) || (m_Part == CP_SECOND && m_Second->HasNext()) ||
           (m_Part == CP_FIRST && !IsEmptyPart(m_Second));
}

bool TAppObjConcatList::HasPrev()
{
    return (m_Part == CP_FIRST && m_First->HasPrev()) || (m_Part == CP_SECOND && m_Second->HasPrev()) ||
           (m_Part == CP_SECOND && !IsEmptyPart(m_First));
}

void TAppObjConcatList::DoUpdateAppObj(TAppObj* a_AppObj)
{
    if (Active() == nullptr)
    {
        a_AppObj->Clear();
        return;
    }
    a_AppObj->Assign(Active()->GetCurrentAppObj());
}

void TAppObjConcatList::SortOrderChanged()
{
    for (TAppObjList* part : {static_cast<TAppObjList*>(m_First), m_Second})
    {
        if (part != nullptr)
        {
            // Each part is sorted by itself and the parts are never mixed: 9 in the first and 1, 5
            // in the second still read as 9, 1, 5.
            part->SetSortOrder(GetSortOrder());
        }
    }
}

void TAppObjConcatList::ConditionArrayChanged()
{
    // Both parts are tested before either is changed, so one open part cannot leave them with
    // different conditions. Each part then keeps its own clone.
    const bool partOpen = (m_First != nullptr && m_First->GetActive()) || (m_Second != nullptr && m_Second->GetActive());
    VCL_ASSERT(!partOpen, ClassName() + ".ConditionArrayChanged: " + "Lists must be closed.");
    for (TAppObjList* part : {static_cast<TAppObjList*>(m_First), m_Second})
    {
        if (part != nullptr)
        {
            part->SetConditionArray(GetConditionArray());
        }
    }
}

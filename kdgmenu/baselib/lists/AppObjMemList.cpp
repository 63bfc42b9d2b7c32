/*
 * Keeps all objects of a list in memory, each in a row of m_Items with a state and a flag that
 * tells whether it is stored in the database. LoadRows fills the rows from a query. Edits and
 * inserts take place in the current object and reach the row on post or, with IS_AT_INSERT, on
 * moving away. The save methods then write rows according to their state, and deleted rows pass
 * through m_DeletedItems. The rows hold plain pointers, so an object must be freed through one of
 * the two lists only. A generation number, raised when rows change, tells bookmarks whether their
 * index can still be used.
 */
#include "AppObjMemList.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "DbClasses.h"
#include "Owned.h"
#include "SQLBuilder.h"

#include "WexCascadingDeleteDialog.h"

#include <algorithm>

// Keeps two ways back: the index, used while the generation is the same, and a copy of the current
// object to search by once it is not. The list must have a current row.
TAppObjMemListBookMark::TAppObjMemListBookMark(TAppObjMemListBase* a_List) : TAppObjListBookMark(a_List)
{
    VCL_ASSERT(a_List->IsValidPosition(), a_List->ClassName() + ".Create: " + " Invalid position in list");
    Index = a_List->GetRecordnr();
    Generation = a_List->GetGeneration();
    m_AppObj = a_List->GetCurrentAppObj()->CreateCopy();
}

TAppObjMemListBase::TAppObjMemListBase(const TAppSortOrder* a_SortOrder, TAppDatabaseConnection* a_Connection)
    : TAppObjList(a_SortOrder, a_Connection), m_Items(GetSortOrder(), 10)
{
}

// The rows hold plain pointers, so their objects must be freed here, before m_Items itself is
// destroyed.
TAppObjMemListBase::~TAppObjMemListBase()
{
    GuardedDestroy([this] { DoClear(); });
}

bool TAppObjMemListBase::CanSortOnProp(const TPropRef& a_PropRef)
{
    return (GetAppObjDesc()->GetPropDescByPropRef(a_PropRef)->GetFlags() & PF_NO_SORT) == 0;
}

// After sorting, the old index could name another row, so the current row is dropped. A caller
// that wants to keep its place has to look it up again, as DoPost and SortOrderChanged do.
void TAppObjMemListBase::Sort()
{
    m_Current = NO_ROW;
    m_Items.Sort();
}

void TAppObjMemListBase::SetStatusAllToUnChanged()
{
    for (int i = 0; i < m_Items.GetCount(); ++i)
    {
        m_Items.SetState(i, OS_UNCHANGED);
    }
}

// Frees the object together with its row, so it must not be used for a row whose object is also in
// m_DeletedItems.
void TAppObjMemListBase::Delete_AppObjArray(int32_t a_Index)
{
    VCL_ASSERT(a_Index >= 0 && a_Index < GetCount(),
               ClassName() + ".Delete_AppObjArray: " + " Array out of bounds");
    delete m_Items.GetAppObj(a_Index);
    m_Items.Delete(a_Index);
    AfterRowRemoved();
}

// Call this after the current row has been removed. The index stays the same and so names the row
// that followed; only when the last row went does it step back. With three rows and current row 2,
// removal leaves two rows, 2 equals the count, and row 1 becomes current.
void TAppObjMemListBase::AfterRowRemoved()
{
    if (GetCount() == 0)
    {
        m_Current = NO_ROW;
    }
    else if (m_Current == GetCount())
    {
        --m_Current;
    }
    NextGeneration();
}

void TAppObjMemListBase::StoreCurrentInRow(int32_t a_Index)
{
    VCL_ASSERT(a_Index >= 0 && a_Index < GetCount(), "Assertion failure");
    m_Items.GetAppObj(a_Index)->Assign(GetCurrentAppObj());
}

// Tells whether an object has enough content to be stored. Without NonEmptyPropRefs each object
// counts as filled; otherwise one filled property is enough. SaveMode0 deletes a stored row that
// was changed and is no longer filled.
bool TAppObjMemListBase::IsFilled(const TAppObj* a_AppObj) const
{
    if (NonEmptyPropRefs.GetCount() == 0)
    {
        return true;
    }
    for (int i = 0; i < NonEmptyPropRefs.GetCount(); ++i)
    {
        const TAppProp* prop = a_AppObj->GetPropByRef(NonEmptyPropRefs.GetPropRef(i));
        if (prop == nullptr)
        {
            continue;
        }
        const bool required = (prop->GetPropDesc()->GetFlags() & PF_REQUIRED) != 0;
        // For a required property being initialized is enough, while others must have a value.
        if (required ? prop->IsInitialized() : AppPropHasValue(prop))
        {
            return true;
        }
    }
    return false;
}

// An index out of range returns false and leaves the current row as it was, which the move methods
// use to detect the end of the list.
bool TAppObjMemListBase::MoveTo(int32_t a_Index)
{
    const bool inRange = a_Index >= 0 && a_Index < GetCount();
    // With IS_AT_INSERT the row being edited is already in the list, and leaving it would lose
    // what is in the current object. This has to happen before m_Current changes.
    if (GetState() != LS_BROWSE && m_Current == m_EditRow && m_Current != NO_ROW &&
        GetInsertStyle() == IS_AT_INSERT)
    {
        StoreCurrentInRow(m_Current);
    }
    if (inRange)
    {
        m_Current = a_Index;
    }
    return inRange;
}

bool TAppObjMemListBase::DoMoveNext()
{
    return DoMoveBy(1);
}

bool TAppObjMemListBase::DoMovePrev()
{
    return DoMoveBy(-1);
}

bool TAppObjMemListBase::DoMoveBy(int32_t a_Count)
{
    VCL_ASSERT(m_Current != NO_ROW, " Cannot move relative while no current record");
    // Adding in 64 bits keeps a large count from overflowing. The limits -1 and GetCount() are
    // both just out of range, so a step too far is refused instead of ending on the last row: from
    // row 8 of 10, moving by 5 gives 13, is cut to 10, and the list stays at row 8.
    return MoveTo(static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_Current} + a_Count, -1, GetCount())));
}

// Moves to the index that FindAppObj reports even without an exact match, which is what a search
// with a partial key depends on. An index out of range leaves the position alone.
bool TAppObjMemListBase::GotoSorted(const TAppObj* a_AppObj)
{
    int32_t index = NO_ROW;
    const bool found = m_Items.FindAppObj(a_AppObj, index);
    MoveTo(index);
    return found;
}

// The rows are not ordered by primary key, so they are tried one by one. Rows whose key has no
// value yet are passed over. The position changes only on success.
bool TAppObjMemListBase::DoGotoAppObjByPk(const vcl::Variant& a_Pk)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const TAppProp* key = m_Items.GetAppObj(i)->GetPKProp();
        if (AppPropHasValue(key) && key->GetAsVariant() == a_Pk)
        {
            MoveTo(i);
            UpdateCurrentAppObj();
            return true;
        }
    }
    return false;
}

// Expects a bookmark made by a memory list, as the cast is not checked.
void TAppObjMemListBase::DoGotoBookmark(TAppObjListBookMark* a_Bookmark)
{
    VCL_ASSERT(a_Bookmark != nullptr, ClassName() + ".DoGotoBookmark: " + "Bookmark cannot be nil");
    auto* bookmark = static_cast<TAppObjMemListBookMark*>(a_Bookmark);
    if (bookmark->Generation == m_Generation)
    {
        MoveTo(bookmark->Index);
        UpdateCurrentAppObj();
        return;
    }
    // Rows have changed since the bookmark was made, so its index may name another row. The saved
    // copy is looked up instead, without reloading, and the bookmark is then brought up to date
    // for quick use next time.
    if (!DoGotoAppObj(bookmark->GetAppObj(), true))
    {
        throw EInvalidBookmark(ClassName(), ".DoGotoBookmark: ", " Bookmark not valid (anymore)",
                               " Bookmark is niet (meer) geldig");
    }
    bookmark->Generation = m_Generation;
    bookmark->Index = m_Current;
    UpdateCurrentAppObj();
}

void TAppObjMemListBase::DoEdit()
{
    m_EditRow = m_Current;
    NextGeneration();
    if (m_Current == NO_ROW)
    {
        return;
    }
    const uint8_t state = m_Items.GetState(m_Current);
    // A row that is already changed keeps the old values of its first edit, so that
    // DoCancelAllChanges returns to the values from before all edits.
    if (state != OS_CHANGED)
    {
        m_Items.GetAppObj(m_Current)->StoreOldValues();
    }
    // An inserted row stays inserted, because saving must still insert it and not update it.
    if (state != OS_INSERTED)
    {
        m_Items.SetState(m_Current, OS_CHANGED);
    }
}

// With IS_AT_INSERT a new row is placed at the current position right away. Otherwise only the
// current object is emptied and DoPost adds the row, so until then m_EditRow is just the row the
// insert started from.
void TAppObjMemListBase::DoInsert()
{
    if (GetInsertStyle() == IS_AT_INSERT)
    {
        if (m_Current == NO_ROW)
        {
            m_Current = 0;
        }
        m_Items.Insert(m_Current, {GetAppObjDesc()->CreateAppObj().release(), OS_INSERTED, false});
        m_EditRow = m_Current;
        NextGeneration();
        UpdateCurrentAppObj();
        return;
    }
    m_EditRow = m_Current;
    NextGeneration();
    if (GetDisableUpdateCurrentAppObjCount() == 0)
    {
        BeginUpdateCurrentAppObj();
        GetCurrentAppObj()->Clear();
        EndUpdateCurrentAppObj();
        CurrentChangedNotifyList().Notify();
    }
}

void TAppObjMemListBase::CheckAtEditRow(const char* a_Method, const char* a_Text) const
{
    VCL_ASSERT(m_Current == m_EditRow, ClassName() + a_Method + a_Text);
}

// A cancelled edit puts the original values back in the row. A cancelled insert removes its row
// only with IS_AT_INSERT, since otherwise no row was added. The current object is then refilled
// from the row that is current.
void TAppObjMemListBase::DoCancel()
{
    CheckAtEditRow(".DoCancel: ", " Cancel-operation not at edit/insert-row");
    if (GetState() == LS_EDIT)
    {
        if (m_Current != NO_ROW)
        {
            m_Items.GetAppObj(m_Current)->Assign(GetOriginalAppObj());
            const uint8_t state = m_Items.GetState(m_Current);
            m_Items.SetState(m_Current, StateAfterCancel(state));
        }
    }
    else
    {
        VCL_ASSERT(GetState() == LS_INSERT, ClassName() + ".DoCancel: " + " Unhandled case-part");
        if (GetInsertStyle() == IS_AT_INSERT && m_Current != NO_ROW)
        {
            Delete_AppObjArray(m_Current);
        }
    }
    UpdateCurrentAppObj();
}

void TAppObjMemListBase::DoCancelAllChanges()
{
    for (int i = 0; i < m_DeletedItems.GetCount(); ++i)
    {
        if (m_DeletedItems.GetState(i) != OS_INSERTED)
        {
            // The row returns with its state, so one that was changed before it was deleted also
            // gets its old values back in the loop below.
            m_Items.Add(m_DeletedItems.GetItem(i));
        }
        else
        {
            delete m_DeletedItems.GetAppObj(i);
        }
    }
    // Drops the rows without freeing, since the objects now belong to m_Items or have been freed
    // above.
    m_DeletedItems.Clear();
    // Runs from the end, because deleting a row shifts the ones after it and a forward loop would
    // skip one.
    for (int i = m_Items.GetCount() - 1; i >= 0; --i)
    {
        if (m_Items.GetState(i) == OS_INSERTED)
        {
            delete m_Items.GetAppObj(i);
            m_Items.Delete(i);
        }
        else if (m_Items.GetState(i) == OS_CHANGED)
        {
            m_Items.GetAppObj(i)->RestoreOldValues();
        }
    }
    SetStatusAllToUnChanged();
    // Leaves the list without a current row.
    Sort();
    NextGeneration();
}

void TAppObjMemListBase::DoClear()
{
    m_Items.FreeAppObjs();
    m_DeletedItems.FreeAppObjs();
    m_Current = NO_ROW;
    NextGeneration();
}

void TAppObjMemListBase::DoUpdateAppObj(TAppObj* a_AppObj)
{
    if (m_Current == NO_ROW)
    {
        a_AppObj->Clear();
    }
    else if (a_AppObj != m_Items.GetAppObj(m_Current))
    {
        a_AppObj->Assign(m_Items.GetAppObj(m_Current));
    }
}

// The current object still holds its values after Sort has dropped the current row, so it serves
// to find that row again.
void TAppObjMemListBase::SortOrderChanged()
{
    Sort();
    GotoAppObj(GetCurrentAppObj(), true);
}

// Adds to the rows already present; DoOpen clears them first and raises the generation afterwards.
void TAppObjMemListBase::LoadRows()
{
    const std::unique_ptr<TSQLBuilder> builder = GetConnection()->CreateSQLBuilder();
    const TOwned<TAppQuery> query = GetConnection()->CreateSelectQuery(false);
    builder->Clear();
    builder->SetAppObjDesc(GetAppObjDesc());
    builder->Distinct = GetDistinct();
    builder->SetSelectPropRefs(&GetSortOrder()->GetDisplayPropRefs());
    builder->SortOrder = GetSortOrder();
    builder->SetConditionArray(*GetConditionArray());
    builder->BuildSQL(false);
    query->SQLAddFromQueryBuilder(builder.get());
    query->Open();
    for (bool at = query->MoveFirst(); at; at = query->MoveNext())
    {
        // The smart pointer frees the object if loading fails. Only a fully loaded object is
        // handed over to the list.
        std::unique_ptr<TAppObj> object = GetAppObjDesc()->CreateAppObj();
        query->LoadAppObj(object.get());
        m_Items.Add({object.release(), OS_UNCHANGED, true});
    }
    query->Close();
}

// False means the row was never stored: it is already removed and freed, and the caller only has
// to call AfterRowRemoved. True means the row is now in both m_Items and m_DeletedItems, and the
// caller must take it out of one of them without freeing the object twice.
bool TAppObjMemListBase::TakeRowForDelete(const char* a_Method)
{
    VCL_ASSERT(m_Current != NO_ROW, ClassName() + a_Method + " Invalid position in list");
    const TAppObjStateItem row = m_Items.GetItem(m_Current);
    if (row.State == OS_INSERTED)
    {
        VCL_ASSERT(!row.Stored, "Assertion failure");
        // The row leaves Items before its object is freed, so no one meets it.
        m_Items.Delete(m_Current);
        delete row.AppObj;
        return false;
    }
    m_DeletedItems.Add(row);
    return true;
}

// The caller becomes owner of the object, and must also see to m_Current and the generation, which
// are not adjusted here.
TAppObjStateItem TAppObjMemListBase::TakeRow(int32_t a_Index)
{
    const TAppObjStateItem row = m_Items.GetItem(a_Index);
    m_Items.Delete(a_Index);
    return row;
}

// The list takes over the object and frees it when cleared. It is added at the end as unchanged,
// so a save does not write it.
void TAppObjMemList::AddAppObj(TAppObj* a_AppObj, bool a_Stored)
{
    m_Items.Add({a_AppObj, OS_UNCHANGED, a_Stored});
}

void TAppObjMemList::SetCurrent(int32_t a_Index)
{
    VCL_ASSERT(a_Index >= 0 && a_Index < GetCount(), ClassName() + ".SetCurrent: index out of bound");
    m_Current = a_Index;
    UpdateCurrentAppObj();
}

void TAppObjMemList::DoOpen()
{
    VCL_ASSERT(GetConnection() != nullptr, ClassName() + "DoOpen" + " Connection is nil");
    DoClear();
    LoadRows();
    NextGeneration();
}

// Without a_InCache all rows are loaded again, which discards unsaved changes. In that case
// a_AppObj may not be an object of one of the rows, as those are freed first.
bool TAppObjMemList::DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache)
{
    if (!a_InCache)
    {
        DoOpen();
    }
    return GotoSorted(a_AppObj);
}

// Copies the current object to its row, saves, sorts and finds the row again. An edit without
// changes leaves the row's values as they are.
void TAppObjMemList::DoPost(bool a_Changed)
{
    CheckAtEditRow(".DoPost:", " Post-operation not at edit/insert-row");
    const bool inserting = GetState() == LS_INSERT;
    if (inserting)
    {
        VCL_ASSERT(a_Changed, "Assertion failure");
        if (GetInsertStyle() == IS_SORTED)
        {
            // In an empty list the new row becomes row 0. Its place does not matter yet, because
            // the rows are sorted after saving.
            m_Current = m_Current == NO_ROW ? 0 : m_Current;
            m_Items.Insert(m_Current, {GetAppObjDesc()->CreateAppObj().release(), OS_INSERTED, false});
            m_EditRow = m_Current;
        }
        m_Items.GetAppObj(m_Current)->Assign(GetCurrentAppObj());
    }
    else
    {
        VCL_ASSERT(GetState() == LS_EDIT, "Assertion failure");
        if (a_Changed)
        {
            m_Items.GetAppObj(m_Current)->Assign(GetCurrentAppObj());
        }
    }
    try
    {
        DoSaveAllChanges(0);
    }
    catch (...)
    {
        // A sorted insert that was refused leaves no row behind: the list stays in insert
        // state and a second Post adds the object once.
        if (inserting && GetInsertStyle() == IS_SORTED)
        {
            Delete_AppObjArray(m_Current);
            // Removing the row can shift m_Current, and a second Post or a Cancel first checks
            // that both are equal.
            m_EditRow = m_Current;
        }
        throw;
    }
    if (inserting)
    {
        // The insert worked on the row's object, so the key is copied from there to keep the
        // current object equal to its row.
        GetCurrentAppObj()->GetPKProp()->SetAsVariant(
            m_Items.GetAppObj(m_Current)->GetPKProp()->GetAsVariant());
    }
    Sort();
    PushDisableUpdateCurrentAppObj();
    // Sort has dropped the current row. The current object holds the values just posted and is
    // used to find it.
    GotoAppObj(GetCurrentAppObj(), true);
    PopDisableUpdateCurrentAppObj();
}

void TAppObjMemList::DoDelete()
{
    if (!TakeRowForDelete(".DoDelete:"))
    {
        AfterRowRemoved();
        return;
    }
    VCL_ASSERT(m_DeletedItems.GetCount() <= 1,
               ClassName() + ".DoDelete: " + " Functionality is not supported");
    try
    {
        DoSaveAllChanges(0);
    }
    catch (...)
    {
        // The object stays with its row.
        m_DeletedItems.Clear();
        throw;
    }
    // Saving has already freed the object through m_DeletedItems, so only the row is removed here.
    m_Items.Delete(m_Current);
    AfterRowRemoved();
}

void TAppObjMemList::DoDeleteRecursively(bool a_Confirm)
{
    if (!TakeRowForDelete(".DoDeleteRecursively: "))
    {
        AfterRowRemoved();
        return;
    }
    VCL_ASSERT(m_DeletedItems.GetCount() <= 1,
               ClassName() + ".DoDeleteRecursively: " + " Functionality is not supported");
    // This copy keeps the object reachable after both lists have let go of the row.
    const TAppObjStateItem row = m_DeletedItems.GetItem(0);
    bool deleted = false;
    try
    {
        const auto dialog = vcl::MakeOwnedComponent<TWexCascadingDeleteDialog>(nullptr);
        // A row that is not stored counts as deleted without asking the database.
        deleted = !row.Stored || GetConnection()->DeleteRecursively(row.AppObj, a_Confirm, dialog.get());
    }
    catch (...)
    {
        m_DeletedItems.Clear();
        throw;
    }
    // The object is not freed here, because the row in m_Items still uses it if the delete did not
    // go through.
    m_DeletedItems.Clear();
    if (!deleted)
    {
        // Refused or answered No: the row is still in the database and stays in the list.
        return;
    }
    m_Items.Delete(m_Current);
    delete row.AppObj;
    AfterRowRemoved();
    UpdateCurrentAppObj();
    RenewChangeStamp();
}

void TAppObjMemList::DoSaveAllChanges(uint8_t a_Mode)
{
    VCL_ASSERT(a_Mode <= 1, "Assertion failure");
    a_Mode == 0 ? SaveMode0() : SaveMode1();
}

// Writes deletions first and then each row by state and stored flag. A changed row is updated when
// stored and filled, deleted from the database when stored but emptied, and inserted when not
// stored but filled. An inserted row is inserted whether filled or not.
void TAppObjMemList::SaveMode0()
{
    TAppDatabaseConnection* connection = GetConnection();
    for (int i = 0; i < m_DeletedItems.GetCount(); ++i)
    {
        if (m_DeletedItems.GetStored(i))
        {
            connection->DeleteAppObj(m_DeletedItems.GetAppObj(i), false);
        }
    }
    for (int i = 0; i < m_Items.GetCount(); ++i)
    {
        TAppObj* object = m_Items.GetAppObj(i);
        const uint8_t state = m_Items.GetState(i);
        const bool stored = m_Items.GetStored(i);
        if (state == OS_CHANGED && stored)
        {
            VCL_ASSERT(object->GetPKProp()->IsInitialized(), "Assertion failure");
            if (IsFilled(object))
            {
                connection->UpdateAppObj(object, UpdateMode, UpdateCheck);
            }
            else
            {
                connection->DeleteAppObj(object, false);
                // The emptied row stays in the list. When it is edited and filled later, it is
                // changed but not stored, and is therefore inserted again.
                m_Items.SetStored(i, false);
            }
        }
        else if (state == OS_CHANGED || state == OS_INSERTED)
        {
            VCL_ASSERT(state != OS_INSERTED || !stored,
                       ClassName() + "SaveInsertUpdateAppObjs" + " Internal inconsistency");
            if (state == OS_INSERTED || IsFilled(object))
            {
                connection->InsertAppObj(object);
                m_Items.SetStored(i, true);
            }
        }
        // A written row is unchanged, so that a later failure does not write it twice.
        m_Items.SetState(i, OS_UNCHANGED);
    }
    NextGeneration();
    // Freed only after all writes succeeded, so that on a failure DoDelete can still leave the
    // object with its row.
    m_DeletedItems.FreeAppObjs();
    SetStatusAllToUnChanged();
}

// Goes by state alone, without looking at the stored flag or at IsFilled.
void TAppObjMemList::SaveMode1()
{
    TAppDatabaseConnection* connection = GetConnection();
    NextGeneration();
    while (m_DeletedItems.GetCount() > 0)
    {
        // A row leaves m_DeletedItems only after its delete succeeded, so a failure keeps this one
        // and those after it for a next save.
        connection->DeleteAppObj(m_DeletedItems.GetAppObj(0), false);
        delete m_DeletedItems.GetAppObj(0);
        m_DeletedItems.Delete(0);
    }
    for (int i = 0; i < m_Items.GetCount(); ++i)
    {
        if (m_Items.GetState(i) == OS_CHANGED)
        {
            connection->UpdateAppObj(m_Items.GetAppObj(i), UpdateMode, UpdateCheck);
        }
        else if (m_Items.GetState(i) == OS_INSERTED)
        {
            connection->InsertAppObj(m_Items.GetAppObj(i));
        }
        // Set per row, so that a save repeated after a failure skips the rows already written.
        m_Items.SetState(i, OS_UNCHANGED);
    }
}

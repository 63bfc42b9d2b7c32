/*
 * Holds objects in a sorted memory list and collects changes until one save pass writes them. Rows
 * are added by posting an insert, or by LoadAppObjs, which a go-to with re-reading runs after
 * clearing the list. A changed row is taken out, filled from the current object and put in again
 * at its sorted place, so the cursor index can differ after a post. Each row carries a state and a
 * stored flag, and DoSaveAllChanges uses the two to choose between insert, update, delete and
 * nothing.
 */
#include "AppObjCachedMemList.h"

#include "AppModel.h"
#include "AppObj.h"
#include "DbClasses.h"

// Calling an empty std::function throws, so an event without a target is skipped here.
void TAppObjCachedMemList::Fire(const TAppObjEvent& a_Event, TAppObj* a_AppObj)
{
    if (a_Event)
    {
        a_Event(this, a_AppObj);
    }
}

void TAppObjCachedMemList::DoOpen()
{
    DoClear();
    // No table has been read yet, so the list gets a stamp of its own; LoadAppObjs later replaces
    // it with the table's stamp.
    RenewChangeStamp();
}

void TAppObjCachedMemList::LoadAppObjs()
{
    VCL_ASSERT(GetConnection() != nullptr, ClassName() + "LoadAppObjs" + " Connection is nil");
    VCL_ASSERT(GetActive(), ClassName() + "LoadAppObjs" + "AppObjList not open (active)");
    DoLoadAppObjs();
    SetChangeStamp(GetConnection()->GetDatabase()->GetTableChangeStamp(GetAppObjDesc()->GetObjClass()));
}

void TAppObjCachedMemList::DoLoadAppObjs()
{
    // Taken before LoadRows changes the count. Rows read into an empty list keep the order in
    // which they arrive; only rows added to existing ones need the sort below.
    const bool wasEmpty = GetCount() == 0;
    LoadRows();
    if (!wasEmpty)
    {
        Sort();
    }
    MoveFirst();
    NextGeneration();
    GetRefreshNotifyList().Notify();
}

bool TAppObjCachedMemList::DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache)
{
    if (!a_InCache)
    {
        VCL_ASSERT(GetConnection() != nullptr,
                   ClassName() + ".DoGotoAppObj: " + " Field 'DatabaseConnection' cannot be nil");
        // The object may be a row of the list, which the re-read frees.
        const std::unique_ptr<TAppObj> copy = a_AppObj->CreateCopy();
        // DoOpen clears the list first, so the rows read next replace the old ones instead of
        // joining them.
        DoOpen();
        LoadAppObjs();
        return GotoSorted(copy.get());
    }
    return GotoSorted(a_AppObj);
}

void TAppObjCachedMemList::DoEdit()
{
    // Keeps the state from before the edit for StateAfterCancel. An inserted row is left out
    // because StateAfterCancel answers OS_INSERTED for it without looking at m_EditRowState.
    if (m_Current != NO_ROW && m_Items.GetState(m_Current) != OS_INSERTED)
    {
        m_EditRowState = m_Items.GetState(m_Current);
    }
    TAppObjMemListBase::DoEdit();
}

void TAppObjCachedMemList::StoreSorted(TAppObjStateItem a_Row)
{
    // The values must be in the row before InsertSorted runs, since they decide its place.
    a_Row.AppObj->Assign(GetCurrentAppObj());
    m_Current = m_Items.InsertSorted(a_Row);
    m_EditRow = m_Current;
}

void TAppObjCachedMemList::DoPost(bool a_Changed)
{
    CheckAtEditRow(".DoPost:", " Post-operation not at edit/insert-row");
    if (GetState() == LS_INSERT)
    {
        VCL_ASSERT(a_Changed, ClassName() + ".DoPost:" + "Parameter aChanged must be TRUE");
        const TAppObjStateItem row = GetInsertStyle() == IS_SORTED
                                         ? TAppObjStateItem{GetAppObjDesc()->CreateAppObj().release(), OS_INSERTED, false}
                                         : TakeRow(m_Current);
        StoreSorted(row);
        NextGeneration();
        return;
    }
    VCL_ASSERT(GetState() == LS_EDIT, ClassName() + ".DoPost:" + " Unhandled case-part");
    if (a_Changed)
    {
        // With ascending values 10, 20, 30, changing 10 to 25 takes out row 0 and puts it back
        // between 20 and 30, so m_Current becomes 1.
        StoreSorted(TakeRow(m_Current));
        NextGeneration();
    }
}

void TAppObjCachedMemList::DoDelete()
{
    if (TakeRowForDelete(".DoDelete:"))
    {
        m_Items.Delete(m_Current);
    }
    AfterRowRemoved();
}

void TAppObjCachedMemList::DoDeleteRecursively(bool)
{
    throw EAppObjList(ClassName(), "DoDeleteRecursively",
                      std::string(" Functionality is not supported") + "\r\n" +
                          "This can be implemented, let the Corvanta-team know",
                      " Deze functionaliteit wordt niet ondersteund.");
}

void TAppObjCachedMemList::DoUpdateAppObj(TAppObj* a_AppObj)
{
    // LoadAppObj also comes through here, so copying the row into a caller's object records the
    // state as well.
    m_CurrentRowState = m_Current == NO_ROW ? 0 : m_Items.GetState(m_Current);
    TAppObjMemListBase::DoUpdateAppObj(a_AppObj);
}

void TAppObjCachedMemList::DoSaveAllChanges(uint8_t a_Mode)
{
    VCL_ASSERT(a_Mode <= 1, ClassName() + ".DoSaveAllChanges: " + " Unhandled case-part");
    TAppDatabaseConnection* connection = GetConnection();
    VCL_ASSERT(connection != nullptr, ClassName() + "SaveIncremental" + " Connection is nil");
    VCL_ASSERT(connection->GetIsOpen(), ClassName() + "SaveIncremental" + " Connection must be open");
    NextGeneration();
    // Deletes go first, so their keys are free before the inserts below. An entry is dropped only
    // after its delete succeeded; when the database call throws, the object is still at the front
    // for the next save.
    while (m_DeletedItems.GetCount() > 0)
    {
        TAppObj* object = m_DeletedItems.GetAppObj(0);
        Fire(OnBeforeDelete, object);
        connection->DeleteAppObj(object, false);
        Fire(OnAfterDelete, object);
        delete object;
        m_DeletedItems.Delete(0);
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
                Fire(OnBeforeUpdate, object);
                connection->UpdateAppObj(object, UpdateMode, UpdateCheck);
                Fire(OnAfterUpdate, object);
            }
            else
            {
                // A stored row that is no longer filled is removed from the database but stays in
                // the list. With its stored flag off, a later change to it leads to an insert, not
                // an update.
                Fire(OnBeforeDelete, object);
                connection->DeleteAppObj(object, false);
                Fire(OnAfterDelete, object);
                m_Items.SetStored(i, false);
            }
        }
        else if (state == OS_CHANGED || state == OS_INSERTED)
        {
            VCL_ASSERT(state != OS_INSERTED || !stored,
                       ClassName() + "SaveInsertUpdateAppObjsInc" + " Internal inconsistency");
            // A row that was never stored and is not filled causes no write at all.
            if (IsFilled(object))
            {
                Fire(OnBeforeInsert, object);
                connection->InsertAppObj(object);
                Fire(OnAfterInsert, object);
                m_Items.SetStored(i, true);
            }
        }
        // Reached only when the row's write did not throw, so a failing row keeps its pending
        // state while the rows before it are already settled.
        m_Items.SetState(i, OS_UNCHANGED);
    }
}

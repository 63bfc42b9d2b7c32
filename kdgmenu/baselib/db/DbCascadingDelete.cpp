/*
 * Deletes an object together with the rows that refer to it, in one transaction. DeleteRecursively
 * opens the transaction, DoRecursiveDeleteAppObj looks through the model for foreign keys to the
 * object's class, and CascadeDeleteAppObj refuses, nullifies, changes or deletes the referring
 * rows of one key, going back into DoRecursiveDeleteAppObj for rows that may be referred to
 * themselves. The object's own row goes last, once nothing should point at it. The pending
 * question, the cancel flag and the list of confirmed relations are passed by reference through
 * the levels, and a cancel rolls everything back.
 */
#include "DbCascadingDelete.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjCache.h"
#include "CursorStack.h"
#include "DbClasses.h"
#include "DbDAOClasses.h"
#include "DbIntegrityMessages.h"
#include "Owned.h"
#include "PropContainer.h"
#include "SQLBuilder.h"
#include "WexMessages.h"

#include "vcl/Forms.h"

#include <cstring>

// Entries lie in untyped memory and are copied byte by byte, here and in Add, so
// TRecursiveDeleteInfo must stay trivially copyable. Add does not look for duplicates; its caller
// asks IndexOf first.
int TRecursiveDeleteInfoArray::IndexOf(const TAppObjDesc* a_Referenced, const TAppObjDesc* a_Referring,
                                       const TPropRef& a_ForeignKey) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        TRecursiveDeleteInfo info;
        std::memcpy(&info, GetPtr(i), sizeof(info));
        if (info.Referenced == a_Referenced && info.Referring == a_Referring &&
            PropRefIsEqual(info.ForeignKey, a_ForeignKey))
        {
            return i;
        }
    }
    return -1;
}

void TRecursiveDeleteInfoArray::Add(const TAppObjDesc* a_Referenced, const TAppObjDesc* a_Referring,
                                    const TPropRef& a_ForeignKey)
{
    const TRecursiveDeleteInfo info{a_Referenced, a_Referring, a_ForeignKey};
    AppendZeroed();
    std::memcpy(GetPtr(GetCount() - 1), &info, sizeof(info));
}

namespace
{
// The foreign-key description of a stored PropRef of a_ObjDesc that refers to a_Referenced.
const TGenericFKPropDesc* ForeignKeyTo(const TAppObjDesc* a_ObjDesc, const TPropRef& a_PropRef,
                                       const TAppObjDesc* a_Referenced)
{
    if (!a_ObjDesc->IsPropRefStored(a_PropRef))
    {
        return nullptr;
    }
    const auto* foreignKey =
        dynamic_cast<const TGenericFKPropDesc*>(a_ObjDesc->GetPropDescByPropRef(a_PropRef));
    return foreignKey != nullptr && GetAppObjDescByClass(foreignKey->GetContainedClass()) == a_Referenced
               ? foreignKey
               : nullptr;
}

// Calls a_Visit (PropRef) for every foreign key of a_ObjDesc that refers to a_Referenced.
template <class Visit>
void ForEachForeignKeyTo(const TAppObjDesc* a_ObjDesc, const TAppObjDesc* a_Referenced, Visit&& a_Visit)
{
    TPropRef propRef;
    for (bool more = a_ObjDesc->GetFirstPropRef(propRef); more; more = a_ObjDesc->GetNextPropRef(propRef))
    {
        // The walk cannot be stopped by a_Visit, so callers that are done early keep a flag and
        // let the remaining visits do nothing.
        if (ForeignKeyTo(a_ObjDesc, propRef, a_Referenced) != nullptr)
        {
            a_Visit(propRef);
        }
    }
}

// Walks every row of an open query, loading it into a_AppObj first; stops when a_Step
// answers false.
template <class Step> void ForEachRow(TAppQuery& a_Query, TAppObj* a_AppObj, Step&& a_Step)
{
    // Starts with MoveFirst, so it does not matter where earlier calls left the query. Each row
    // overwrites the same object, so a_Step must finish with it before returning.
    for (bool more = a_Query.MoveFirst(); more; more = a_Query.MoveNext())
    {
        a_Query.LoadAppObj(a_AppObj);
        if (!a_Step())
        {
            return;
        }
    }
}

class TScreenCursorScope
{
public:
    TScreenCursorScope() { PushScreenCursor(vcl::crHourGlass); }
    ~TScreenCursorScope() { PopScreenCursor(); }
    TScreenCursorScope(const TScreenCursorScope&) = delete;
    TScreenCursorScope& operator=(const TScreenCursorScope&) = delete;
};
} // namespace

// Answers true only after the commit. A refusal by the user, a forbidden reference and a caught
// std::exception all give false, so the caller cannot tell them apart by the result.
bool TAppDatabaseConnection::DeleteRecursively(TAppObj* a_AppObj, bool a_Confirm,
                                               TCustomCascadingDeleteDialog* a_Dialog)
{
    VCL_ASSERT(a_AppObj->GetObjDesc()->IsTable(),
               ClassName() +
                   ".DeleteRecursively: The object does not have a corresponding table in the database");
    bool ask = a_Confirm;
    bool cancelled = false;
    if (UseAppObjCache)
    {
        GetAppObjCache()->RemoveClass(a_AppObj->GetClass());
    }
    const TScreenCursorScope cursor;
    TRecursiveDeleteInfoArray info;
    bool begun = false;
    try
    {
        BeginTrans();
        begun = true;
        const bool deleted = DoRecursiveDeleteAppObj(a_AppObj, ask, a_Dialog, info, cancelled);
        // Changes made to referring objects go back with a refused or failed delete.
        if (cancelled || !deleted)
        {
            // Cleared before the rollback, so if that throws, the handler does not roll back a
            // second time. A failing BeginTrans leaves it false and a failing commit leaves it
            // true.
            begun = false;
            RollBackTrans();
            return false;
        }
        CommitTrans();
        return true;
    }
    catch (const std::exception&)
    {
        if (begun)
        {
            try
            {
                RollBackTrans();
            }
            catch (const std::exception&)
            {
                // The engine ends the transaction with the connection.
            }
        }
        return false;
    }
}

bool TAppDatabaseConnection::DoRecursiveDeleteAppObj(TAppObj* a_AppObj, bool& a_Ask,
                                                     TCustomCascadingDeleteDialog* a_Dialog,
                                                     TRecursiveDeleteInfoArray& a_Info, bool& a_Cancelled)
{
    return GuardMethod(
        ClassName(), ".DoRecursiveDeleteAppObj: ", "",
        [&]
        {
            VCL_ASSERT(a_AppObj->GetPKProp()->IsInitialized(),
                       ClassName() + ".DoRecursiveDeleteAppObj: PrimaryKey is not initialized.");
            const TAppObjDesc* referenced = a_AppObj->GetObjDesc();
            const TAppModel* model = referenced->GetModel();
            for (int i = 0; i < model->GetObjDescCount() && !a_Cancelled; ++i)
            {
                const TAppObjDesc* description = model->GetObjDescByIndex(i);
                if (!description->IsTable())
                {
                    continue;
                }
                // Serves as a pattern for building queries and messages about this table; the
                // referring rows are loaded into other objects.
                const std::unique_ptr<TAppObj> referrer = description->CreateAppObj();
                ForEachForeignKeyTo(description, referenced,
                                    [&](const TPropRef& a_ForeignKey)
                                    {
                                        if (!a_Cancelled)
                                        {
                                            CascadeDeleteAppObj(a_AppObj, referrer.get(), a_Dialog, a_Info,
                                                                a_Ask, a_Cancelled, a_ForeignKey);
                                        }
                                    });
            }
            if (a_Cancelled)
            {
                return false;
            }
            // Still true when no question was put on the way, for instance when nothing refers to
            // the object or the references were just nullified or changed. Nested calls pass false
            // and skip this.
            if (a_Ask)
            {
                std::string question;
                GetMessage_ConfirmDelete(a_AppObj, question);
                if (AskYesNoQuestion(question, mdbNone) != mrsYes)
                {
                    return false;
                }
            }
            return DeleteAppObj(a_AppObj, false) == 1;
        });
}

void TAppDatabaseConnection::CascadeDeleteAppObj(TAppObj* a_AppObj, TAppObj* a_Referrer,
                                                 TCustomCascadingDeleteDialog* a_Dialog,
                                                 TRecursiveDeleteInfoArray& a_Info, bool& a_Ask,
                                                 bool& a_Cancelled, const TPropRef& a_ForeignKey)
{
    VCL_ASSERT(a_AppObj->GetObjDesc()->IsTable(),
               ClassName() +
                   ".CascadeDeleteAppObj: The object does not have a corresponding table in the database");
    VCL_ASSERT(a_AppObj->GetPKProp()->IsInitialized(),
               ClassName() + ".CascadeDeleteAppObj: PrimaryKey not initialized");
    // Loses no earlier refusal, because the caller does not come here once the flag is set.
    a_Cancelled = false;
    const TOwned<TAppQuery> query = CreateReferrerQuery(a_AppObj, a_Referrer, a_ForeignKey);
    query->Open();
    if (!query->AtRecord())
    {
        return;
    }
    const TAppObjDesc* referring = a_Referrer->GetObjDesc();
    // The static cast relies on a_ForeignKey coming from ForEachForeignKeyTo, which has already
    // checked the type.
    const auto* foreignKey =
        static_cast<const TGenericFKPropDesc*>(referring->GetPropDescByPropRef(a_ForeignKey));
    vcl::Variant value;
    uint8_t flags = foreignKey->GetDeleteFlags();
    // A change needs a new key value, and only the dialog can supply it; value starts out empty
    // and is checked after the dialog.
    VCL_ASSERT((flags & pfkfChange) == 0 || a_Dialog != nullptr,
               "Cannot change because [aCascadingDeleteDialog] is nil");
    if ((flags & (pfkfCascadingDelete | pfkfNullify | pfkfChange)) == 0)
    {
        std::string warning;
        GetMessage_CannotDelete_ThereAreReferences(a_AppObj, a_Referrer, warning);
        ShowWarningMessage(warning, mdbNone);
        a_Cancelled = true;
        return;
    }

    enum class TChoice
    {
        Delete,
        Nullify,
        Change
    };
    // The dialog runs when Change is allowed, or when confirmation is wanted and a dialog was
    // given. After it Delete wins over Nullify, and Nullify over Change; without it Nullify wins
    // over Delete. With both the delete and nullify flags set, pfkfNoConfirm leads to Nullify
    // without a dialog, while a dialog that leaves both set leads to Delete.
    TChoice choice = TChoice::Delete;
    if ((flags & pfkfChange) != 0 || ((flags & pfkfNoConfirm) == 0 && a_Dialog != nullptr))
    {
        if (a_Dialog == nullptr || !a_Dialog->Execute(this, a_AppObj, value, flags, a_ForeignKey))
        {
            a_Cancelled = true;
            return;
        }
        choice = (flags & pfkfCascadingDelete) != 0 ? TChoice::Delete
                 : (flags & pfkfNullify) != 0       ? TChoice::Nullify
                                                    : TChoice::Change;
        VCL_ASSERT(choice != TChoice::Change || !value.IsEmpty(), "Assertion failure");
    }
    else
    {
        choice = (flags & pfkfNullify) != 0 ? TChoice::Nullify : TChoice::Delete;
    }

    // Check 0 also compares the old values of modified properties, so a row whose key was changed
    // elsewhere is not overwritten; 2 goes by the primary key alone. Nullify uses 2 on every back
    // end.
    if (choice != TChoice::Delete)
    {
        // The DAO back end compares no old values: its rows are found by their key alone.
        const uint8_t check =
            choice == TChoice::Change && dynamic_cast<TAppDAODatabaseConnection*>(this) == nullptr ? 0 : 2;
        const std::unique_ptr<TAppObj> referrer = referring->CreateAppObj();
        ForEachRow(*query, referrer.get(),
                   [&]
                   {
                       // Has to come before the new value is set, or the old foreign key would be
                       // lost to the comparison. Update mode 0 below then writes just the modified
                       // properties.
                       referrer->StoreOldValues();
                       TAppProp* key = GetProp(referrer.get(), a_ForeignKey, false);
                       if (choice == TChoice::Nullify)
                       {
                           key->SetNull();
                       }
                       else
                       {
                           key->SetAsVariant(value);
                       }
                       UpdateAppObj(referrer.get(), 0, check);
                       return true;
                   });
        return;
    }

    // A relation is asked about once per delete. If a customer has 20 orders with lines, the first
    // order adds the order-to-line relation to a_Info and asks; the other 19 find it there and go
    // on silently.
    bool askNow = a_Ask;
    if (!askNow && (flags & pfkfNoConfirm) == 0 &&
        a_Info.IndexOf(a_AppObj->GetObjDesc(), referring, a_ForeignKey) < 0)
    {
        a_Info.Add(a_AppObj->GetObjDesc(), referring, a_ForeignKey);
        askNow = true;
    }
    if (askNow)
    {
        std::string question;
        // With pfkfNoConfirm set, the question can only stem from a_Ask, so it concerns the object
        // itself and not its referring rows.
        if ((flags & pfkfNoConfirm) != 0)
        {
            GetMessage_ConfirmDelete(a_AppObj, question);
        }
        else
        {
            // A successful second move means at least two rows, which selects the wording. The
            // query has moved by then, but ForEachRow starts over.
            query->MoveFirst();
            const bool several = query->MoveNext();
            GetMessage_ConfirmContinueDelete(a_AppObj, a_Referrer, several, question);
        }
        a_Ask = false;
        if (AskYesNoQuestion(question, mdbNone) != mrsYes)
        {
            a_Cancelled = true;
            return;
        }
    }
    // Rows that may have referrers of their own are deleted one by one through the recursion, with
    // ask false because the question has been settled above. Otherwise a single delete by foreign
    // key value covers them all.
    if (IsReferencedByFK(a_Referrer))
    {
        // A failure with one referring object ends the whole delete.
        const std::unique_ptr<TAppObj> referrer = referring->CreateAppObj();
        ForEachRow(*query, referrer.get(),
                   [&]
                   {
                       bool ask = false;
                       DoRecursiveDeleteAppObj(referrer.get(), ask, a_Dialog, a_Info, a_Cancelled);
                       return !a_Cancelled;
                   });
        return;
    }
    const std::unique_ptr<TAppObj> pattern = referring->CreateAppObj();
    TAppProp* key = GetProp(pattern.get(), a_ForeignKey, false);
    key->SetAsVariant(a_AppObj->GetPKProp()->GetAsVariant());
    DeleteAppObjsByProps({key}, pattern.get());
}

// Descriptions without a table count here too, though the recursion skips them. The answer true
// then merely leads to the row-by-row way, which finds nothing further to cascade.
bool TAppDatabaseConnection::IsReferencedByFK(const TAppObj* a_AppObj) const
{
    const TAppObjDesc* referenced = a_AppObj->GetObjDesc();
    const TAppModel* model = referenced->GetModel();
    bool found = false;
    for (int i = 0; i < model->GetObjDescCount() && !found; ++i)
    {
        ForEachForeignKeyTo(model->GetObjDescByIndex(i), referenced, [&](const TPropRef&) { found = true; });
    }
    return found;
}

// Selects just the foreign key and the primary key, enough to update a row or to go on from it.
// The column comes from a_Referrer, the value compared from a_AppObj. The query is returned
// unopened.
std::unique_ptr<TAppQuery> TAppDatabaseConnection::CreateReferrerQuery(TAppObj* a_AppObj, TAppObj* a_Referrer,
                                                                       const TPropRef& a_ForeignKey)
{
    std::unique_ptr<TAppQuery> query = CreateSelectQuery(false);
    const std::unique_ptr<TSQLBuilder> builder = CreateSQLBuilder();
    builder->SetAppObjDesc(a_Referrer->GetObjDesc());
    TAppProp* key = GetProp(a_Referrer, a_ForeignKey, false);
    builder->AddFields({key, a_Referrer->GetPKProp()});
    builder->AddConditions(
        {WhereOpen(), key, WhereEqual(), a_AppObj->GetPKProp()->GetAsVariant(), WhereClose()});
    builder->BuildSQL(false);
    query->SQLAddFromQueryBuilder(builder.get());
    return query;
}

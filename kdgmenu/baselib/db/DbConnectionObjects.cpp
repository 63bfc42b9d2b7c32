// The object operations of a connection: insert, update, load and delete of one object
// by its primary key, with the object cache and the table change stamps kept current.
#include "AppModel.h"
#include "AppObj.h"
#include "AppObjCache.h"
#include "CorvantaMessages.h"
#include "DbClasses.h"
#include "DbExceptions.h"
#include "DbIntegrityMessages.h"
#include "PropRefList.h"
#include "WexMessages.h"

namespace
{
// Follows the class and method name in the message of CheckObjectOperation.
constexpr const char* NO_TABLE = "The object does not have a corresponding table in the database";

// The first stored property of a_PropRefs that must have a value and has none; or null.
TAppProp* FirstMissingValue(const TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs, bool a_ChangedOnly,
                            const std::string& a_NotAllocated)
{
    // Walks the list in order and stops at the first gap, so the user hears of one property at a
    // time. Null means nothing is missing.
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    for (int i = 0; i < a_PropRefs.GetCount(); ++i)
    {
        const TPropRef propRef = a_PropRefs.GetPropRef(i);
        TAppProp* prop = a_AppObj->GetPropByRef(propRef);
        // Tested before the stored check, so even a property that is not stored must be allocated.
        VCL_ASSERT(prop != nullptr, a_NotAllocated +
                                        description->GetPropDescByPropRef(propRef)->GetDisplayName() +
                                        " is not allocated.");
        // An update looks only at modified properties, an insert at all except auto-increment
        // ones, whose value the engine supplies. For an insert with an auto-increment Id and a
        // Name, both uninitialised, Id is passed over and Name is returned.
        const bool wanted = a_ChangedOnly ? prop->IsModified() : !prop->GetPropDesc()->HasFlag(PF_AUTOINC);
        if (description->IsPropRefStored(propRef) && wanted && !prop->IsInitialized())
        {
            return prop;
        }
    }
    return nullptr;
}
} // namespace

// Checks in the order null, key, table, since the later steps use the object. InsertAppObj does
// not require a key, because it may be generated by the insert itself. LoadAppObj lets a view
// count as well, as reading needs no table of its own; the writes insist on a table.
void TAppDatabaseConnection::CheckObjectOperation(const TAppObj* a_AppObj, const std::string& a_Method,
                                                  bool a_NeedsKey, bool a_ViewCounts) const
{
    // Only the delete message leaves out the class and method name.
    VCL_ASSERT(a_AppObj != nullptr, a_Method == ".DeleteAppObj: "
                                        ? " Parameter cannot be nil"
                                        : ClassName() + a_Method + " Parameter cannot be nil");
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    if (a_NeedsKey)
    {
        const TAppProp* key = a_AppObj->GetPKProp();
        VCL_ASSERT(key != nullptr && key->IsInitialized(),
                   ClassName() + a_Method + "PrimaryKey is not initialized.");
    }
    VCL_ASSERT(description->IsTable() || (a_ViewCounts && description->IsView()),
               ClassName() + a_Method + NO_TABLE);
}

// Changing raises when the object refuses. The reason is added and the same exception goes on, so
// callers can still catch it by its type.
void TAppDatabaseConnection::ValidateForWrite(TAppObj* a_AppObj, const std::string& a_Method,
                                              const char* a_Reason)
{
    try
    {
        a_AppObj->Changing();
    }
    catch (...)
    {
        AddExceptionContext(ClassName(), a_Method, a_Reason);
        throw;
    }
}

// Sorts failures by handler order. Database exceptions that already explain themselves and failed
// assertions pass through unchanged, so they must be caught before the general handler.
void TAppDatabaseConnection::GuardWrite(uint8_t a_Action, TAppObj* a_AppObj, const std::string& a_Method,
                                        const char* a_Context, const std::function<void()>& a_Write)
{
    try
    {
        a_Write();
    }
    catch (const EWexDbException&)
    {
        throw;
    }
    catch (const vcl::EAssertionFailed&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        // Raises a more specific exception when it finds the violated constraint. The two lines
        // below run only when it finds none, and then the engine's own error goes on with
        // a_Context added.
        CheckDBConstraints(a_Action, &error, a_AppObj);
        AddExceptionContext(ClassName(), a_Method, a_Context);
        throw;
    }
}

// Validates first, then looks for missing values, and only then writes, so an incomplete object is
// reported by property name before the engine sees it.
bool TAppDatabaseConnection::InsertAppObj(TAppObj* a_AppObj)
{
    const std::string method = ".InsertAppObj: ";
    VCL_ASSERT(GetIsOpen(), ClassName() + method + " Connection must be open");
    CheckObjectOperation(a_AppObj, method, false, false);
    ValidateForWrite(a_AppObj, method, "Cannot insert because appObj is not valid");
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    if (const TAppProp* missing =
            FirstMissingValue(a_AppObj, description->GetAllPropRefs(), false, ClassName() + method))
    {
        std::string text;
        GetMessage_FieldMustHaveValue(missing, text);
        // The message is passed twice, once with the tip for programmers and once plain.
        throw EHarlowe(ClassName(), method, text + "\r\n" + "Tip: is TAppObj.SetPropsToDefault called?",
                       text);
    }
    bool inserted = false;
    // GuardWrite returns nothing, so the lambda hands the result out through the captured
    // variable.
    GuardWrite(CDC_INSERT, a_AppObj, method, "Fout bij toevoegen.",
               [&] { inserted = DoInsertAppObj(a_AppObj); });
    if (UseAppObjCache)
    {
        GetAppObjCache()->Add(a_AppObj);
    }
    // The stamp moves only when a row was added. It moves at the write, not at the commit, and
    // RollBackTrans does not set it back.
    if (inserted)
    {
        m_Database->MarkTableChanged(a_AppObj->GetClass());
    }
    return inserted;
}

int32_t TAppDatabaseConnection::UpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t a_UpdateCheck)
{
    const std::string method = ".UpdateAppObj: ";
    VCL_ASSERT(GetIsOpen(), ClassName() + method + " Connection must be open");
    CheckObjectOperation(a_AppObj, method, true, false);
    ValidateForWrite(a_AppObj, method, "Cannot update because appObj is not valid");
    // Mode 0 writes the changed properties, so a changed one without a value is refused here. Mode
    // 1 writes initialised properties only and needs no such check.
    if (a_UpdateMode == 0)
    {
        if (const TAppProp* missing = FirstMissingValue(a_AppObj, a_AppObj->GetObjDesc()->GetAllPropRefs(),
                                                        true, ClassName() + method))
        {
            std::string text;
            GetMessage_FieldMustHaveValue(missing, text);
            throw EHarlowe(ClassName(), method, text, text);
        }
    }
    int32_t rows = 0;
    GuardWrite(CDC_UPDATE, a_AppObj, method, "Fout bij wijzigen.",
               [&] { rows = DoUpdateAppObj(a_AppObj, a_UpdateMode, a_UpdateCheck); });
    if (UseAppObjCache)
    {
        // Removed first, so the entry from before the update gives way to the new values.
        GetAppObjCache()->Remove(a_AppObj);
        GetAppObjCache()->Add(a_AppObj);
    }
    // No matching row is not an error: when the old values are also required and another user has
    // changed them, the result is 0 and the stamp stays.
    if (rows > 0)
    {
        m_Database->MarkTableChanged(a_AppObj->GetClass());
    }
    return rows;
}

bool TAppDatabaseConnection::LoadAppObj(TAppObj* a_AppObj, const TAppPropRefList* a_PropRefs)
{
    CheckObjectOperation(a_AppObj, ".LoadAppObj: ", true, true);
    // Only a full load may be answered from the cache. A caller that names properties gets them
    // from the database.
    if (a_PropRefs == nullptr && UseAppObjCache && GetAppObjCache()->Fetch(a_AppObj))
    {
        return true;
    }
    if (a_PropRefs != nullptr)
    {
        // The caller's list is passed on unfiltered, unlike the full load below, which leaves out
        // properties that are not stored.
        return DoLoadAppObj(a_AppObj, *a_PropRefs);
    }
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    const TAppPropRefList& all = description->GetAllPropRefs();
    TAppPropRefList stored(true);
    for (int i = 0; i < all.GetCount(); ++i)
    {
        // Properties without a column cannot be selected, so they are left out here.
        if (description->IsPropRefStored(all.GetPropRef(i)))
        {
            stored.Add(all.GetPropRef(i));
        }
    }
    return DoLoadAppObj(a_AppObj, stored);
}

// Removes one object by its primary key without applying delete rules to objects that refer to it;
// DeleteRecursively does that.
int32_t TAppDatabaseConnection::DeleteAppObj(TAppObj* a_AppObj, bool a_Confirm)
{
    const std::string method = ".DeleteAppObj: ";
    CheckObjectOperation(a_AppObj, method, true, false);
    if (a_Confirm)
    {
        std::string question;
        GetMessage_ConfirmDelete(a_AppObj, question);
        // Asked before anything is touched. The 0 returned here looks the same to the caller as a
        // delete that found no row.
        if (AskYesNoQuestion(question, mdbNone) != mrsYes)
        {
            return 0;
        }
    }
    int32_t rows = 0;
    GuardWrite(CDC_DELETE, a_AppObj, method, "Fout bij verwijderen.",
               [&] { rows = DoDeleteAppObj(a_AppObj); });
    // Taken out of the cache, so that a later full load does not bring the deleted object back.
    if (UseAppObjCache)
    {
        GetAppObjCache()->Remove(a_AppObj);
    }
    if (rows > 0)
    {
        m_Database->MarkTableChanged(a_AppObj->GetClass());
    }
    return rows;
}

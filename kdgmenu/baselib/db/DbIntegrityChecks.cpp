// The search for the reason of a refused write: values that exist already, keys that
// point nowhere, rows that still refer to a deleted object.
#include "App.h"
#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "DbClasses.h"
#include "DbExceptions.h"
#include "DbIntegrityMessages.h"
#include "PropContainer.h"
#include "SQLBuilder.h"

namespace
{
constexpr const char* METHOD = ".CheckDBConstraints: ";

// Each condition gets its own parentheses, and the AND goes in only when the array already holds
// something. Calls for A with 1 and then B with 2 give (A = 1) AND (B = 2).
void AddEqual(TConditionArray& a_Conditions, const TAppProp* a_Prop, const vcl::Variant& a_Value)
{
    if (a_Conditions.GetCount() > 0)
    {
        a_Conditions.AddSym(WhereAnd());
    }
    a_Conditions.AddConditions({WhereOpen(), a_Prop, WhereEqual(), a_Value, WhereClose()});
}

// On an update the object's own row does not count.
void ExcludeOwnRow(TConditionArray& a_Conditions, bool a_Update, const TAppObj* a_AppObj)
{
    if (a_Update)
    {
        // The AND is added here without looking at the count, so a caller must have put at least
        // one condition in the array first.
        a_Conditions.AddSym(WhereAnd());
        // The row is recognised by the primary key value that the object holds at this moment.
        a_Conditions.AddConditions({WhereOpen(), a_AppObj->GetPKProp(), WhereNotEqual(),
                                    a_AppObj->GetPKProp()->GetAsVariant(), WhereClose()});
    }
}

// Gives the descriptor back as a foreign key only when it is one and the class it contains
// resolves to exactly the descriptor a_Referenced; the match is by pointer. A null or ordinary
// property descriptor gives null, because the cast is tested before it is used.
const TGenericFKPropDesc* ForeignKeyTo(const TAppPropDesc* a_PropDesc, const TAppObjDesc* a_Referenced)
{
    const auto* foreignKey = dynamic_cast<const TGenericFKPropDesc*>(a_PropDesc);
    return foreignKey != nullptr &&
                   GetApp()->GetObjDescByType(foreignKey->GetContainedClass()) == a_Referenced
               ? foreignKey
               : nullptr;
}
} // namespace

// Every action other than CDC_DELETE is checked as a write, and only CDC_UPDATE leaves out the
// object's own row. The reason is found by querying again, not from the exception passed in. When
// no reason is found the method simply returns, so a caller cannot count on a throw.
void TAppDatabaseConnection::CheckDBConstraints(uint8_t a_Action, const std::exception*, TAppObj* a_AppObj)
{
    if (a_Action == CDC_DELETE)
    {
        CheckNoReferrers(a_AppObj);
    }
    else
    {
        CheckValuesOfWrite(a_Action == CDC_UPDATE, a_AppObj);
    }
}

// Walks through all types of the model and runs one search for each stored foreign key to the type
// of a_AppObj. A type with two such keys is searched twice. The first hit throws, so one referrer
// is reported even when there are more.
void TAppDatabaseConnection::CheckNoReferrers(TAppObj* a_AppObj)
{
    const TAppModel* model = a_AppObj->GetObjDesc()->GetModel();
    for (int d = 0; d < model->GetObjDescCount(); ++d)
    {
        const TAppObjDesc* description = model->GetObjDescByIndex(d);
        // This empty object serves twice: its properties name the columns to search, and the
        // search gets it as the object to find, after which it supplies the referrer for the
        // message.
        const std::unique_ptr<TAppObj> referrer = description->CreateAppObj();
        for (int n = 0; n < referrer->GetPropCount(); ++n)
        {
            if (!description->IsStoredPropNr(n) ||
                ForeignKeyTo(description->GetPropDesc(n), a_AppObj->GetObjDesc()) == nullptr)
            {
                continue;
            }
            TConditionArray conditions(5, true, description);
            AddEqual(conditions, referrer->GetPropByNr(n), a_AppObj->GetPKProp()->GetAsVariant());
            if (FindAppObjByConditionArray(conditions, referrer.get()))
            {
                std::string text;
                GetMessage_CannotDelete_ThereAreReferences(a_AppObj, referrer.get(), text);
                // No property is passed, because the obstacle lies in another object and not in a
                // value of a_AppObj.
                throw EWexDbIsForeign(ClassName(), nullptr, a_AppObj, text, METHOD);
            }
        }
    }
}

// Tests the single properties first, each for uniqueness and then for its reference, and the
// unique sort orders after that. The first violation throws, so later ones stay unreported until
// the next attempt.
void TAppDatabaseConnection::CheckValuesOfWrite(bool a_Update, TAppObj* a_AppObj)
{
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    for (int n = 0; n < a_AppObj->GetPropCount(); ++n)
    {
        TAppProp* prop = a_AppObj->GetPropByNr(n);
        // The null test has to come first, since the other two use the pointer. A property without
        // a value has nothing to compare.
        if (prop == nullptr || !prop->IsInitialized() || prop->GetPropDesc()->HasFlag(PF_AUTOINC))
        {
            continue;
        }
        if (prop->GetPropDesc()->HasFlag(PF_UNIQUE))
        {
            TConditionArray conditions(5, true, description);
            AddEqual(conditions, prop, prop->GetAsVariant());
            ExcludeOwnRow(conditions, a_Update, a_AppObj);
            // An update needs the condition array, which leaves out the own row; an insert has no
            // own row to leave out and searches by the property alone.
            if (a_Update ? FindAppObjByConditionArray(conditions, a_AppObj)
                         : FindAppObjByProps({prop}, a_AppObj))
            {
                std::string text;
                GetMessage_NotUniqueValue(prop, prop->GetAsString(), text);
                throw EWexDbNotUnique(ClassName(), prop, a_AppObj, text, METHOD);
            }
        }
        // A null foreign key refers to nothing, so it passes without a search.
        if (dynamic_cast<const TGenericFKPropDesc*>(prop->GetPropDesc()) != nullptr && !prop->IsNull())
        {
            // The static_cast checks nothing itself: it relies on a property with a foreign key
            // descriptor being a TGenericContainerProp.
            TAppObj* referenced = static_cast<TGenericContainerProp*>(prop)->GetContainedObj();
            if (!FindAppObjByPK(prop->GetAsVariant(), referenced))
            {
                std::string text;
                GetMessage_CannotSave_ReferenceToNotExistingObject(prop, referenced, text);
                throw EWexDbNoForeign(ClassName(), prop, a_AppObj, text, METHOD);
            }
        }
    }
    for (int i = 0; i < description->GetSortOrderCount(); ++i)
    {
        const TAppSortOrder* sortOrder = description->GetSortOrder(i);
        if (!sortOrder->HasFlag(SO_UNIQUE))
        {
            continue;
        }
        const TAppPropRefList& sorted = sortOrder->GetSortPropRefs();
        TConditionArray conditions(5, true, description);
        // All values go into one condition, so only a row that equals the object in every property
        // of the sort order counts as a duplicate. Properties that the loop above skipped take
        // part here too.
        for (int k = 0; k < sorted.GetCount(); ++k)
        {
            const TAppProp* prop = a_AppObj->GetPropByRef(sorted.GetPropRef(k));
            AddEqual(conditions, prop, prop->GetAsVariant());
        }
        ExcludeOwnRow(conditions, a_Update, a_AppObj);
        if (FindAppObjByConditionArray(conditions, a_AppObj))
        {
            std::string text;
            GetMessage_NotUniqueValues(a_AppObj, sorted, text);
            // The combination is at fault and not one property, so the property argument stays
            // null.
            throw EWexDbNotUnique(ClassName(), nullptr, a_AppObj, text, METHOD);
        }
    }
}

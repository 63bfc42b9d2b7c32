// The object operations of a connection that run as queries: finding, loading and
// deleting rows by property values.
#include "AppModel.h"
#include "AppObj.h"
#include "DbClasses.h"
#include "Owned.h"
#include "SQLBuilder.h"

#include <functional>

namespace
{
// One bracket group per property: "IS NULL" for a NULL value, else "=" the value.
void AddPropConditions(TSQLBuilder& a_Builder, const std::vector<TAppProp*>& a_Props)
{
    // Each property reaches the builder in a call of its own, as a complete group with its own
    // opening and closing bracket. An empty list adds nothing here, so the query then gets no
    // condition from this function.
    for (TAppProp* prop : a_Props)
    {
        // In SQL a comparison with NULL is not true for any row, not even for a row holding NULL,
        // so "= value" would miss the rows wanted. A NULL value therefore asks for IS NULL, while
        // a value such as 5 goes in as "= 5".
        if (prop->IsNull())
        {
            a_Builder.AddConditions({WhereOpen(), prop, WhereIsNull(), WhereClose()});
        }
        else
        {
            a_Builder.AddConditions({WhereOpen(), prop, WhereEqual(), prop->GetAsVariant(), WhereClose()});
        }
    }
}

// An open SELECT over a_ObjDesc with the conditions a_AddConditions puts into the builder.
std::unique_ptr<TAppQuery> OpenConditionQuery(TAppDatabaseConnection& a_Connection,
                                              const TAppObjDesc* a_ObjDesc,
                                              const std::function<void(TSQLBuilder&)>& a_AddConditions)
{
    // The order matters: the builder knows the object description before the conditions arrive,
    // has all conditions before BuildSQL, and is handed to the query after that. The builder is
    // freed on return; the query goes to the caller already open, and the caller owns it.
    const std::unique_ptr<TSQLBuilder> builder = a_Connection.CreateSQLBuilder();
    std::unique_ptr<TAppQuery> query = a_Connection.CreateSelectQuery(false);
    builder->SetAppObjDesc(a_ObjDesc);
    a_AddConditions(*builder);
    builder->BuildSQL(false);
    query->SQLAddFromQueryBuilder(builder.get());
    query->Open();
    return query;
}
} // namespace

// Deletes the rows that match all given properties and returns their number. The object supplies
// just the table and column names through its description; its own values play no part, so more
// rows than its own can go. It must not be null.
int32_t TAppDatabaseConnection::DeleteAppObjsByProps(const std::vector<TAppProp*>& a_Props, TAppObj* a_AppObj)
{
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    VCL_ASSERT(description->IsTable(), ClassName() + ".DeleteAppObjsByProps: The object does not have a "
                                                     "corresponding table in the database");
    // Without a condition the statement would empty the table.
    VCL_ASSERT(!a_Props.empty(), ClassName() + ".DeleteAppObjsByProps: no properties given");
    return GuardMethod(ClassName(), ".DeleteAppObjsByProps: ", "",
                       [&]
                       {
                           const TOwned<TAppQuery> query = CreateActionQuery();
                           const TSQLNameQuotes quotes = m_Database->GetSQLNameQuotes();
                           query->AddSQL("DELETE FROM " + SQLName(description->GetTableName(), quotes));
                           for (size_t i = 0; i < a_Props.size(); ++i)
                           {
                               TPropRef propRef;
                               a_Props[i]->GetPropRef(propRef);
                               std::string field;
                               description->GetPropRefSQLFieldName(propRef, field);
                               // The text stops at "=", so the parameter has to be added right
                               // after it, before the next piece of SQL. With columns A and B the
                               // pieces are, quotes left out, " WHERE A=" with P0Param and " AND
                               // B=" with P1Param; the index keeps the parameter names distinct.
                               query->AddSQL((i == 0 ? " WHERE " : " AND ") + SQLName(field, quotes) + "=");
                               query->AddParam(std::make_unique<TAppParam>("P" + std::to_string(i) + "Param",
                                                                           a_Props[i]->GetAsVariant()));
                           }
                           query->Execute();
                           const int32_t rows = query->GetRowsAffected();
                           // A delete that matched nothing changed nothing, so the table is then
                           // not marked as changed.
                           if (rows > 0)
                           {
                               m_Database->MarkTableChanged(description->GetObjClass());
                           }
                           return rows;
                       });
}

// Fills the object from the first record that matches and returns true; further matches are
// ignored. Without a match it returns false and this method loads nothing into the object. Views
// are accepted as well as tables, because it just reads.
bool TAppDatabaseConnection::LoadAppObjByProps(const std::vector<TAppProp*>& a_Props, TAppObj* a_AppObj)
{
    VCL_ASSERT(a_AppObj != nullptr, ClassName() + ".LoadAppObjByProps:  Parameter 'aObj' cannot be nil");
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    VCL_ASSERT(description->IsTable() || description->IsView(),
               ClassName() +
                   ".LoadAppObjByProps: The object does not have a corresponding table in the database");
    // All properties are checked before a query is made. The message counts from 0, so a fault in
    // the third property is reported as "AppProp 2".
    for (size_t i = 0; i < a_Props.size(); ++i)
    {
        const std::string name = vcl::Format("AppProp %d", static_cast<int>(i));
        VCL_ASSERT(a_Props[i] != nullptr, ClassName() + ".LoadAppObjByProps: " +
                                              vcl::Format(" Parameter '%s' cannot be nil", name.c_str()));
        VCL_ASSERT(a_Props[i]->IsInitialized(), ClassName() + ".LoadAppObjByProps: " +
                                                    vcl::Format(" %s is not initialized", name.c_str()));
    }
    const TOwned<TAppQuery> query = OpenConditionQuery(
        *this, description, [&](TSQLBuilder& a_Builder) { AddPropConditions(a_Builder, a_Props); });
    // The answer is kept in a local because the query is closed before the method returns.
    const bool found = query->AtRecord();
    if (found)
    {
        query->LoadAppObj(a_AppObj);
    }
    query->Close();
    return found;
}

// Tells whether a row with this key exists, without loading it. The object lends its description
// and its key property; the value compared is a_Value, not the key the object holds.
bool TAppDatabaseConnection::FindAppObjByPK(const vcl::Variant& a_Value, TAppObj* a_AppObj)
{
    VCL_ASSERT(a_AppObj != nullptr, ClassName() + ".FindAppObjByPK: Object is nil.");
    VCL_ASSERT(GetIsOpen(), ClassName() + ".FindAppObjByPK:  Connection must be open");
    const TOwned<TAppQuery> query =
        OpenConditionQuery(*this, a_AppObj->GetObjDesc(),
                           [&](TSQLBuilder& a_Builder) {
                               a_Builder.AddConditions(
                                   {WhereOpen(), a_AppObj->GetPKProp(), WhereEqual(), a_Value, WhereClose()});
                           });
    return query->AtRecord();
}

// The existence test that goes with LoadAppObjByProps: it builds the same conditions but leaves
// the object unfilled. Unlike that method, it requires an open connection by assertion.
bool TAppDatabaseConnection::FindAppObjByProps(const std::vector<TAppProp*>& a_Props, TAppObj* a_AppObj)
{
    VCL_ASSERT(a_AppObj != nullptr, ClassName() + ".FindAppObjByProps: Object is nil.");
    VCL_ASSERT(GetIsOpen(), ClassName() + ".FindAppObjByProps:  Connection must be open");
    for (const TAppProp* prop : a_Props)
    {
        VCL_ASSERT(prop->IsInitialized(), "Gegeven AppProp is niet geinitialiseerd");
    }
    const TOwned<TAppQuery> query =
        OpenConditionQuery(*this, a_AppObj->GetObjDesc(),
                           [&](TSQLBuilder& a_Builder) { AddPropConditions(a_Builder, a_Props); });
    return query->AtRecord();
}

// Hands the caller's conditions to the builder as they are, so the NULL handling of
// AddPropConditions does not apply here; the caller has to choose the NULL test itself.
bool TAppDatabaseConnection::FindAppObjByConditionArray(const TConditionArray& a_Conditions,
                                                        TAppObj* a_AppObj)
{
    VCL_ASSERT(a_AppObj != nullptr, ClassName() + ".FindAppObjByProps: Object is nil.");
    VCL_ASSERT(GetIsOpen(), ClassName() + ".FindAppObjByProps:  Connection must be open");
    const TOwned<TAppQuery> query =
        OpenConditionQuery(*this, a_AppObj->GetObjDesc(),
                           [&](TSQLBuilder& a_Builder) { a_Builder.SetConditionArray(a_Conditions); });
    return query->AtRecord();
}

/*
 * Loads, inserts, updates and deletes single application objects straight on the DAO table of
 * their class. An operation borrows a table recordset through TBorrowed, finds the row by primary
 * key where one must exist already, and copies values between properties and columns by SQL field
 * name. Loads that ask for more than native properties go through a SELECT instead. The InUse flag
 * in the connection's table info is the state the operations share: it decides whether a nested
 * operation on the same class gets a recordset of its own.
 */
#include "DbDAOClasses.h"

#include "AppModel.h"
#include "AppObj.h"
#include "FatalError.h"
#include "Owned.h"
#include "PropInteger.h"
#include "PropString.h"
#include "SQLBuilder.h"

namespace
{
constexpr int32_t UPDATE_REGULAR = 1;

// Turns the description's output parameter into a return value, so that the column name can be
// used inside an expression.
std::string FieldName(const TAppObjDesc* a_ObjDesc, const TPropRef& a_PropRef)
{
    std::string name;
    a_ObjDesc->GetPropRefSQLFieldName(a_PropRef, name);
    return name;
}

// Calls a_Visit (PropRef, property, description) for each stored PropRef in property order.
template <class Visit> void ForEachStoredProp(TAppObj* a_AppObj, Visit&& a_Visit)
{
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    TPropRef propRef;
    for (bool more = description->GetFirstPropRef(propRef); more; more = description->GetNextPropRef(propRef))
    {
        // Properties that are not stored have no column in the table, so no visitor ever gets to
        // see them.
        if (description->IsPropRefStored(propRef))
        {
            // Stays null when the object has not allocated the property. The visitors must test
            // for it: an insert refuses such an object, an update passes over the property.
            TAppProp* prop = nullptr;
            const TAppPropDesc* propDesc = nullptr;
            a_AppObj->GetPropByRefEx(propRef, false, prop, propDesc);
            a_Visit(propRef, prop, propDesc);
        }
    }
}

// Looks the column up by name in the recordset's current record or, after AddNew or Edit, in its
// edit buffer. The caller owns the returned wrapper and should drop it before the recordset goes.
std::unique_ptr<DAOField> FieldOf(DAORecordset& a_Recordset, const std::string& a_Name)
{
    return a_Recordset.GetFields()->GetItem(vcl::Variant(a_Name));
}
} // namespace

// The table recordset of an object's class for the length of one operation: the
// connection's own, or a fresh one when an operation further up holds it.
class TAppDAODatabaseConnection::TBorrowed
{
public:
    // The table info belongs to the connection and is found by the object's class, so two objects
    // of one class compete for the same recordset. The static cast relies on this connection
    // holding only DAO table infos.
    TBorrowed(TAppDAODatabaseConnection& a_Connection, const TAppObj* a_AppObj)
        : m_Info(static_cast<TAppDAOConTableInfo*>(a_Connection.GetConTableInfoByType(a_AppObj->GetClass())))
    {
        if (m_Info->InUse)
        {
            // A recordset has one current record and one current index, so a nested Seek on the
            // shared one would move the outer operation off its row. The fresh one has to be of
            // table type too, since Seek and Index work on nothing else.
            m_Fresh = a_Connection.m_Database->OpenRecordset(a_AppObj->GetObjDesc()->GetTableName(),
                                                             vcl::Variant(dao::dbOpenTable), DAOEmptyParam,
                                                             DAOEmptyParam);
        }
        else
        {
            m_Info->InUse = true;
        }
    }
    ~TBorrowed()
    {
        // Only the borrower that set the flag clears it. With an outer load and an inner one on
        // the same class, the inner holds m_Fresh and leaves InUse true; the outer then sets it to
        // false. As this is a destructor, the flag is released when an operation throws as well.
        if (!m_Fresh)
        {
            m_Info->InUse = false;
        }
    }
    // A copy would release the flag a second time, possibly while another operation holds the
    // recordset.
    TBorrowed(const TBorrowed&) = delete;
    TBorrowed& operator=(const TBorrowed&) = delete;

    DAORecordset& Recordset() const { return m_Fresh ? *m_Fresh : *m_Info->Recordset; }

private:
    TAppDAOConTableInfo* m_Info;
    std::unique_ptr<DAORecordset> m_Fresh;
};

// Makes the row with the object's key the current record and tells whether there is one. After
// false there is no valid current record, so callers must not read, edit or delete.
bool TAppDAODatabaseConnection::SeekByPrimaryKey(DAORecordset& a_Recordset, const TAppObj* a_AppObj)
{
    // Seek compares against the current index, so the index has to be set first.
    a_Recordset.SetIndex(GetPrimaryIndexName(a_AppObj->GetObjDesc()->GetTableName()));
    a_Recordset.Seek("=", a_AppObj->GetPKProp()->GetAsVariant());
    return !a_Recordset.GetNoMatch();
}

bool TAppDAODatabaseConnection::DoLoadAppObj(TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs)
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ": No database open.");
    VCL_ASSERT(a_AppObj->GetPKProp()->IsInitialized(),
               ClassName() + ".DoLoadAppObj: " + ": No primary key defined; load impossible.");
    // The table holds the native properties only; a single other one in the list sends the whole
    // load through the query. Both routes check for a null key themselves, which the assertion
    // above does not.
    if (!a_AppObj->GetObjDesc()->IsOnlyNativeProps(&a_PropRefs))
    {
        return LoadAppObjViaQuery(a_AppObj, &a_PropRefs);
    }
    return LoadAppObjViaTable(a_AppObj, &a_PropRefs);
}

// Reads the given properties, or all of the class when the list is null, from the row with the
// object's key. Returns false without touching the object when there is no such row.
bool TAppDAODatabaseConnection::LoadAppObjViaTable(TAppObj* a_AppObj, const TAppPropRefList* a_PropRefs)
{
    const std::string method = ClassName() + ".LoadAppObjViaTable: ";
    VCL_ASSERT(GetIsOpen(), method + "No database open.");
    const TAppProp* key = a_AppObj->GetPKProp();
    VCL_ASSERT(key->IsInitialized() && !key->IsNull(), method + ": No primary key defined; load impossible.");
    return GuardMethod(
        ClassName(), ".LoadAppObjViaTable: ", "Fout bij inlezen",
        [&]
        {
            const TBorrowed borrowed(*this, a_AppObj);
            DAORecordset& recordset = borrowed.Recordset();
            if (!SeekByPrimaryKey(recordset, a_AppObj))
            {
                return false;
            }
            const TAppObjDesc* description = a_AppObj->GetObjDesc();
            const TAppPropRefList& propRefs =
                a_PropRefs != nullptr ? *a_PropRefs : description->GetAllPropRefs();
            for (int i = 0; i < propRefs.GetCount(); ++i)
            {
                const TPropRef propRef = propRefs.GetPropRef(i);
                TAppProp* prop = nullptr;
                const TAppPropDesc* propDesc = nullptr;
                a_AppObj->GetPropByRefEx(propRef, false, prop, propDesc);
                // Unlike ForEachStoredProp, this loop doesn't skip: a listed property that is not
                // stored or not allocated stops the load.
                VCL_ASSERT(description->IsPropRefStored(propRef), method + " Internal inconsistency");
                VCL_ASSERT(prop != nullptr, method + "Cannot load object with unallocated native props");
                const std::string field = FieldName(description, propRef);
                // The inner handler adds which property and column failed, which the guard around
                // the whole method can't know. Properties handled before the failing one have
                // their new values by then.
                try
                {
                    const auto column = FieldOf(recordset, field);
                    prop->SetAsVariant(column->GetValue());
                }
                catch (const std::exception& error)
                {
                    throw EHarlowe(ClassName(), ".LoadAppObjViaTable: ",
                                   vcl::Format("Fout opgetreden bij attribuut '%s', kolomnaam "
                                               "'%s'\r\n%s",
                                               prop->GetName().c_str(), field.c_str(), error.what()),
                                   "");
                }
            }
            return true;
        });
}

// Loads through a generated SELECT with the condition key = value, for property lists the table
// alone can't serve. Returns false, with the object unchanged, when the query yields no record.
bool TAppDAODatabaseConnection::LoadAppObjViaQuery(TAppObj* a_AppObj, const TAppPropRefList* a_PropRefs)
{
    TAppProp* key = a_AppObj->GetPKProp();
    VCL_ASSERT(key->IsInitialized() && !key->IsNull(),
               ClassName() + ".LoadAppObjViaQuery: " + ": No primary key defined; load impossible.");
    vcl::Variant value;
    // The value is given the type of the key, so that an integer key is compared as a number and a
    // string key as text. Other kinds of key are refused.
    if (const auto* integer = dynamic_cast<const TIntegerProp*>(key))
    {
        value = vcl::Variant(integer->GetValue());
    }
    else if (dynamic_cast<const TStringProp*>(key) != nullptr)
    {
        value = vcl::Variant(key->GetAsString());
    }
    else
    {
        vcl::AssertionFailed(" Internal inconsistency", __FILE__, __LINE__);
    }
    const std::unique_ptr<TSQLBuilder> builder = CreateSQLBuilder();
    const TOwned<TAppQuery> query = DoCreateSelectQuery();
    builder->SetAppObjDesc(a_AppObj->GetObjDesc());
    builder->SetSelectPropRefs(a_PropRefs);
    builder->AddConditions({WhereOpen(), key, WhereEqual(), value, WhereClose()});
    // The description, properties and conditions must be in the builder before this, and the query
    // takes its text only afterwards.
    builder->BuildSQL(false);
    query->SQLAddFromQueryBuilder(builder.get());
    query->Open();
    const bool found = query->AtRecord();
    if (found)
    {
        query->LoadAppObj(a_AppObj);
    }
    return found;
}

// Adds the object as a new row and reads its key back into the object. Every stored property other
// than an autoincrement one must be allocated and initialized, which is stricter than an update.
bool TAppDAODatabaseConnection::DoInsertAppObj(TAppObj* a_AppObj)
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ": No database open.");
    VCL_ASSERT(!DAOOwner()->ReadOnly, "Cannot insert because the database is opened readonly.");
    return GuardMethod(
        ClassName(), "DoInsertAppObj", "Fout bij toevoegen",
        [&]
        {
            const TBorrowed borrowed(*this, a_AppObj);
            DAORecordset& recordset = borrowed.Recordset();
            const TAppObjDesc* description = a_AppObj->GetObjDesc();
            recordset.AddNew();
            ForEachStoredProp(
                a_AppObj,
                [&](const TPropRef& a_PropRef, TAppProp* a_Prop, const TAppPropDesc* a_PropDesc)
                {
                    // The engine assigns this value itself; it is picked up after the update if it
                    // is the key.
                    if (a_PropDesc->HasFlag(PF_AUTOINC))
                    {
                        return;
                    }
                    VCL_ASSERT(a_Prop != nullptr,
                               ClassName() +
                                   ".DoInsertAppObj: Cannot insert object with unallocated native props");
                    VCL_ASSERT(a_Prop->IsInitialized(), ClassName() +
                                                            ".DoInsertAppObj: Cannot insert object with "
                                                            "uninitialized native props");
                    const auto field = FieldOf(recordset, FieldName(description, a_PropRef));
                    field->SetValue(a_Prop->GetAsVariant());
                });
            recordset.Update(UPDATE_REGULAR, false);
            // Update does not leave the new row current after AddNew. Without this move the key
            // below would be read from another record.
            recordset.SetBookmark(recordset.GetLastModified());
            TPropRef key;
            a_AppObj->GetPKPropRef(key);
            const auto field = FieldOf(recordset, FieldName(description, key));
            a_AppObj->GetPKProp()->SetAsVariant(field->GetValue());
            return true;
        });
}

// Writes the object to its existing row and returns 1, or 0 when a checked column has changed
// meanwhile or there was nothing to write. A missing row raises an error instead. Mode 0 writes
// modified properties only, any other mode all initialized ones.
int32_t TAppDAODatabaseConnection::DoUpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode,
                                                  uint8_t a_UpdateCheck)
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ": No database open.");
    VCL_ASSERT(a_AppObj->GetPKProp()->IsInitialized(),
               ClassName() + ": No primary key defined; update impossible.");
    VCL_ASSERT(!DAOOwner()->ReadOnly, "Cannot update because the database is opened readonly.");
    return GuardMethod(
        ClassName(), "DoUpdateAppObj", "Fout bij wijzigen",
        [&]() -> int32_t
        {
            const TBorrowed borrowed(*this, a_AppObj);
            DAORecordset& recordset = borrowed.Recordset();
            const TAppObjDesc* description = a_AppObj->GetObjDesc();
            if (!SeekByPrimaryKey(recordset, a_AppObj))
            {
                RaiseFatalError("Record niet gevonden. Update niet gelukt.");
            }
            bool conflict = false;
            ForEachStoredProp(a_AppObj,
                              [&](const TPropRef& a_PropRef, TAppProp* a_Prop, const TAppPropDesc* a_PropDesc)
                              {
                                  // Check 0 compares modified properties only, 1 every property
                                  // that has an old value, and anything higher none. The visit
                                  // can't be broken off, so after a first conflict the remaining
                                  // properties just return here.
                                  if (conflict || a_UpdateCheck > 1 || a_Prop == nullptr ||
                                      a_PropDesc->HasFlag(PF_AUTOINC) || !a_Prop->HasOldValue() ||
                                      !a_Prop->IsInitialized() ||
                                      (a_UpdateCheck == 0 && !a_Prop->IsModified()))
                                  {
                                      return;
                                  }
                                  vcl::Variant old;
                                  a_Prop->GetOldValueAsVariant(old);
                                  const auto field = FieldOf(recordset, FieldName(description, a_PropRef));
                                  // With an old value of 5 and 7 in the column now, somebody else
                                  // has changed the row and nothing may be written.
                                  conflict = !(field->GetValue() == old);
                              });
            if (conflict)
            {
                return 0;
            }
            // Opened only after the conflict check, so that the return above leaves no edit
            // pending.
            recordset.Edit();
            int written = 0;
            ForEachStoredProp(a_AppObj,
                              [&](const TPropRef& a_PropRef, TAppProp* a_Prop, const TAppPropDesc* a_PropDesc)
                              {
                                  if (a_Prop == nullptr || a_PropDesc->HasFlag(PF_AUTOINC) ||
                                      !a_Prop->IsInitialized() ||
                                      (a_UpdateMode == 0 && !a_Prop->IsModified()))
                                  {
                                      return;
                                  }
                                  const auto field = FieldOf(recordset, FieldName(description, a_PropRef));
                                  field->SetValue(a_Prop->GetAsVariant());
                                  ++written;
                              });
            if (written == 0)
            {
                // Edit has been called already, so the edit must be ended even though no column
                // was set.
                recordset.CancelUpdate(UPDATE_REGULAR);
                return 0;
            }
            recordset.Update(UPDATE_REGULAR, false);
            return 1;
        });
}

// Removes the object's row and returns the number of rows deleted: 0 when the key isn't found,
// which is no error here, unlike in an update.
int32_t TAppDAODatabaseConnection::DoDeleteAppObj(TAppObj* a_AppObj)
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ": No database open.");
    VCL_ASSERT(!DAOOwner()->ReadOnly, "Cannot delete because the database is opened readonly.");
    VCL_ASSERT(!a_AppObj->GetPKProp()->IsNull(), "No primary key assigned; delete impossible.");
    const TBorrowed borrowed(*this, a_AppObj);
    DAORecordset& recordset = borrowed.Recordset();
    if (!SeekByPrimaryKey(recordset, a_AppObj))
    {
        return 0;
    }
    GuardMethod(ClassName(), "DoDeleteAppObj", "Fout bij Verwijderen.", [&] { recordset.Delete(); });
    return 1;
}

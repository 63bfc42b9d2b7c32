/*
 * Creates and drops the tables, views, indexes and relations of object descriptions in a DAO
 * database. StartCreate creates or opens the file and returns a context; the methods for single
 * descriptions take their database from it, and EndCreate or AbortCreate closes it. Tables must
 * exist before their indexes and relations are added, because those are attached to stored tables.
 * Dropping a table, view or index that is not there is accepted, so the drop steps also work on a
 * partly filled database.
 */
#include "DbDAOClasses.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "FatalError.h"
#include "PropContainer.h"

#include "dao/DaoIndex.h"
#include "win32/File.h"

#include <algorithm>

namespace
{
// Used just when StartCreate makes a new file; an existing file is opened without it.
const char* const NEW_FILE_LOCALE = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// The DAO field type of a property's variant type.
int16_t DAOFieldType(vcl::TVarType a_Type, int a_Size)
{
    switch (a_Type)
    {
    case vcl::varSmallint:
        return dao::dbInteger;
    case vcl::varInteger:
        return dao::dbLong;
    case vcl::varSingle:
        return dao::dbSingle;
    case vcl::varDouble:
        return dao::dbDouble;
    case vcl::varCurrency:
        return dao::dbCurrency;
    case vcl::varDate:
        return dao::dbDate;
    case vcl::varBoolean:
        return dao::dbBoolean;
    case vcl::varString:
        // A string property of size 0 has no maximum length and becomes a memo field; one of size
        // 50 becomes a text field of 50.
        return a_Size != 0 ? dao::dbText : dao::dbMemo;
    case vcl::varArray:
        return dao::dbLongBinary;
    default:
        RaiseFatalError("Unsupported Variant type in TAppDAODatabase.CreateTableFor");
    }
}

std::string FieldName(const TAppObjDesc* a_ObjDesc, const TPropRef& a_PropRef)
{
    std::string name;
    a_ObjDesc->GetPropRefSQLFieldName(a_PropRef, name);
    return name;
}

// Calls a_Visit (PropRef, description) for each stored PropRef in property order.
template <class Visit> void ForEachStoredPropRef(const TAppObjDesc* a_ObjDesc, Visit&& a_Visit)
{
    // The PropRef is both the position in the walk and the argument of a_Visit, which therefore
    // must not change it. CreateReferenceFor numbers its relations in this order.
    TPropRef propRef;
    for (bool more = a_ObjDesc->GetFirstPropRef(propRef); more; more = a_ObjDesc->GetNextPropRef(propRef))
    {
        if (a_ObjDesc->IsPropRefStored(propRef))
        {
            a_Visit(propRef, a_ObjDesc->GetPropDescByPropRef(propRef));
        }
    }
}

// Runs a_Drop; an EDAOError for a missing item is ignored.
template <class Drop> void IgnoringMissing(Drop&& a_Drop)
{
    try
    {
        a_Drop();
    }
    catch (const EDAOError&)
    {
        // The number comes from DAO's last error and not from the exception, so it has to be read
        // before another DAO call can replace it.
        if (TAppDAODatabase::GetLastDAOErrorNumber() != dao::ERR_ITEM_NOT_FOUND)
        {
            throw;
        }
    }
}

// Runs a_Drop; a missing item is ignored, any other EDAOError gets the context.
template <class Drop>
void DropIgnoringMissing(const std::string& a_ClassName, const char* a_Method, const char* a_Detail,
                         Drop&& a_Drop)
{
    // The inner call swallows the missing item, so only real failures arrive here and get the
    // context added.
    try
    {
        IgnoringMissing(a_Drop);
    }
    catch (const EDAOError&)
    {
        AddExceptionContext(a_ClassName, a_Method, a_Detail);
        throw;
    }
}

// Builds the index completely and appends it last, because DAO fixes an index's fields and
// properties once it belongs to a table.
void FillIndex(DAOTableDef& a_TableDef, const std::string& a_Name, const std::vector<std::string>& a_Fields,
               TDAOIndexOptions a_Options)
{
    const std::unique_ptr<DAOIndex> index = a_TableDef.CreateIndex(vcl::Variant(a_Name));
    for (const std::string& name : a_Fields)
    {
        const std::unique_ptr<DAOField> field =
            index->CreateField(vcl::Variant(name), DAOEmptyParam, DAOEmptyParam);
        // The order of appending is the order of the columns in the index, so a_Fields must list
        // the leading column first.
        index->GetFields()->Append(*field);
    }
    if ((a_Options & dioUnique) != 0)
    {
        index->SetUnique(true);
    }
    if ((a_Options & dioPrimary) != 0)
    {
        index->SetPrimary(true);
    }
    if ((a_Options & dioRequired) != 0)
    {
        index->SetRequired(true);
    }
    if ((a_Options & dioIgnoreNulls) != 0)
    {
        index->SetIgnoreNulls(true);
    }
    a_TableDef.GetIndexes()->Append(*index);
}
} // namespace

// The dynamic_cast also yields null for a null context, so one check covers a missing context, one
// of another database kind, and one whose database was never opened or has been given up.
DAODatabase& TAppDAODatabase::Prepared(TAppCreateContext* a_Context, const std::string& a_Failure) const
{
    auto* context = dynamic_cast<TAppDAOCreateContext*>(a_Context);
    VCL_ASSERT(context != nullptr && context->Database != nullptr, a_Failure);
    return *context->Database;
}

// Tries to create the file first and opens it only when DAO reports that it exists; any other
// failure of the creation is passed on.
std::unique_ptr<TAppCreateContext> TAppDAODatabase::StartCreate()
{
    auto context = std::make_unique<TAppDAOCreateContext>();
    try
    {
        context->Database = GetDAOEngine()->CreateDatabase(FileName, NEW_FILE_LOCALE, DAOEmptyParam);
        // Set only after a successful creation: AbortCreate deletes the file on the strength of
        // this mark, and a database that was already there must survive.
        context->CreatedFile = true;
    }
    catch (const EDAOError&)
    {
        if (GetLastDAOErrorNumber() != dao::ERR_DATABASE_EXISTS)
        {
            AddExceptionContext(ClassName(), "StartCreate", "Fout tijdens creeren database.");
            throw;
        }
        GuardMethod(ClassName(), "StartCreate",
                    vcl::Format("Fout tijdens openen database \"%s\"", FileName.c_str()),
                    [&]
                    {
                        // The True option opens the database exclusively, so no other session can
                        // be using the tables while they are changed.
                        context->Database = GetDAOEngine()->OpenDatabase(FileName, vcl::Variant(true),
                                                                         DAOEmptyParam, DAOEmptyParam);
                    });
    }
    return context;
}

// Builds the table definition in memory, with one field per stored property and the primary key
// index, and appends it at the end. A failure on the way therefore leaves no half-made table in
// the database.
void TAppDAODatabase::CreateTableFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
{
    DAODatabase& database = Prepared(a_Context, "Unprepared " + ClassName() + ".CreateTableFor.");
    const std::string& table = a_ObjDesc->GetTableName();
    // Declared outside the try block so that the error message can name the column being worked
    // on; it is empty if the failure comes before the first one.
    std::string column;
    try
    {
        const std::unique_ptr<DAOTableDef> tableDef =
            database.CreateTableDef(vcl::Variant(table), DAOEmptyParam, DAOEmptyParam, DAOEmptyParam);
        ForEachStoredPropRef(a_ObjDesc,
                             [&](const TPropRef& a_PropRef, const TAppPropDesc* a_PropDesc)
                             {
                                 column = FieldName(a_ObjDesc, a_PropRef);
                                 int size = 0;
                                 const vcl::TVarType varType = a_PropDesc->GetVarType(size);
                                 const int16_t type = DAOFieldType(varType, size);
                                 const std::unique_ptr<DAOField> field = tableDef->CreateField(
                                     vcl::Variant(column), vcl::Variant(int32_t{type}), vcl::Variant(size));
                                 // Only text and memo fields have the zero-length setting, so it
                                 // is left alone for other types.
                                 const bool text = type == dao::dbText || type == dao::dbMemo;
                                 if (a_PropDesc->HasFlag(PF_REQUIRED))
                                 {
                                     field->SetRequired(true);
                                 }
                                 if (text)
                                 {
                                     // Required text refuses the empty string as well as NULL;
                                     // optional text accepts both.
                                     field->SetAllowZeroLength(!a_PropDesc->HasFlag(PF_REQUIRED));
                                 }
                                 if (a_PropDesc->HasFlag(PF_AUTOINC))
                                 {
                                     // Field attributes have to be set before the field is
                                     // appended to the table definition.
                                     field->SetAttributes(dao::dbAutoIncrField);
                                 }
                                 tableDef->GetFields()->Append(*field);
                                 if (a_PropDesc->HasFlag(PF_PRIMARYKEY))
                                 {
                                     // Comes after the field was appended, since the index refers
                                     // to it by name. AddIndexSingle works on the definition in
                                     // hand; AddIndexMulti would look for a table that is not
                                     // stored yet.
                                     AddIndexSingle(*tableDef, dao::PRIMARY_KEY_INDEX, {column}, dioPrimary);
                                 }
                             });
        database.GetTableDefs()->Append(*tableDef);
    }
    catch (...)
    {
        AddExceptionContext(
            ClassName(), "CreateTableFor",
            vcl::Format("Fout tijdens aanmaken tabel %s, kolom %s.", table.c_str(), column.c_str()));
        throw;
    }
}

void TAppDAODatabase::DoCreateViewFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
{
    DAODatabase& database =
        Prepared(a_Context, ClassName() + ".DoCreateViewFor: " + " Parameter cannot be nil");
    std::string select;
    GetSelectOfCreateViewSQL(a_ObjDesc, select);
    // The view is a stored query under the description's table name, so SQL can select from it as
    // from a table.
    database.CreateQueryDef(vcl::Variant(a_ObjDesc->GetTableName()), vcl::Variant(select));
}

void TAppDAODatabase::DropTableFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
{
    DAODatabase& database = Prepared(a_Context, ClassName() + ".DropTableFor: " + " Parameter cannot be nil");
    // Relations that involve the table must be gone before this, as DAO refuses to delete a table
    // that takes part in one; DropReferenceFor removes them.
    DropIgnoringMissing(ClassName(), ".DropTableFor: ", "Fout tijdens verwijderen tabel.",
                        [&] { database.GetTableDefs()->Delete(a_ObjDesc->GetTableName()); });
}

void TAppDAODatabase::DoDropViewFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
{
    DAODatabase& database =
        Prepared(a_Context, ClassName() + ".DoDropViewFor: " + " Parameter cannot be nil");
    // Views are deleted from the query definitions, where DoCreateViewFor put them, and not from
    // the tables.
    DropIgnoringMissing(ClassName(), ".DoDropViewFor: ", "Fout tijdens verwijderen view.",
                        [&] { database.GetQueryDefs()->Delete(a_ObjDesc->GetTableName()); });
}

// Makes one index per sort order that allows it, then a unique index for each stored unique
// property apart from the primary key.
void TAppDAODatabase::CreateIndexFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
{
    DAODatabase& database = Prepared(a_Context, "Unprepared " + ClassName() + ".CreateIndexFor.");
    const std::string& table = a_ObjDesc->GetTableName();
    for (int i = 0; i < a_ObjDesc->GetSortOrderCount(); ++i)
    {
        const TAppSortOrder* sortOrder = a_ObjDesc->GetSortOrder(i);
        if (sortOrder->HasFlag(SO_NO_INDEX))
        {
            continue;
        }
        std::vector<std::string> names;
        const TAppOrderPropRefList& sortPropRefs = sortOrder->GetSortPropRefs();
        for (int j = 0; j < sortPropRefs.GetCount(); ++j)
        {
            TPropRef propRef = sortPropRefs.GetPropRef(j);
            // An order through a foreign key is indexed on the key column itself.
            while (a_ObjDesc->IsPropRefThroughFK(propRef))
            {
                // Dropping the last step moves up one level, and the loop goes on until the path
                // no longer crosses a foreign key. A name reached through a customer key thus ends
                // as the customer key itself.
                PropRefPop(propRef);
            }
            // A property that is not stored has no column, so it gets an empty name and is left
            // out of the index.
            const std::string name = a_ObjDesc->IsPropRefStored(propRef) ? FieldName(a_ObjDesc, propRef) : "";
            // Two order columns through the same foreign key end on the same key column, which may
            // appear only once in an index; the first place is kept.
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            {
                names.push_back(name);
            }
        }
        // The number is the position of the sort order: for table "Orders", the order at position
        // 2 gives "OrdersIdx2". Orders without an index leave a gap in the numbering.
        AddIndexMulti(database, table, names, sortOrder->HasFlag(SO_UNIQUE) ? dioUnique : 0,
                      table + "Idx" + std::to_string(i));
    }
    TPropRef key;
    a_ObjDesc->GetPKPropRef(key);
    ForEachStoredPropRef(a_ObjDesc,
                         [&](const TPropRef& a_PropRef, const TAppPropDesc* a_PropDesc)
                         {
                             // The key is passed over because CreateTableFor already gave it the
                             // primary index.
                             if (a_PropDesc->HasFlag(PF_UNIQUE) && !a_PropDesc->HasFlag(PF_VOLATILE) &&
                                 !PropRefIsEqual(a_PropRef, key))
                             {
                                 AddIndexMulti(database, table, {FieldName(a_ObjDesc, a_PropRef)}, dioUnique,
                                               table + "UIdx" + PropRefToString(a_PropRef));
                             }
                         });
}

void TAppDAODatabase::DropIndexFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
{
    DAODatabase& database = Prepared(a_Context, "Unprepared " + ClassName() + ".DropIndexFor.");
    DropIgnoringMissing(ClassName(), "DropIndexFor", "Fout tijdens verwijderen index.",
                        [&]
                        {
                            // If the table itself is missing, this lookup raises the error that
                            // DropIgnoringMissing accepts, and there is nothing to drop.
                            const std::unique_ptr<DAOTableDef> tableDef =
                                database.GetTableDefs()->GetItem(vcl::Variant(a_ObjDesc->GetTableName()));
                            DAOIndexes* indexes = tableDef->GetIndexes();
                            // Runs from the end because each deletion moves the later indexes down
                            // one place. With no indexes it starts at -1 and does nothing.
                            for (int16_t i = static_cast<int16_t>(indexes->GetCount() - 1); i >= 0; --i)
                            {
                                const std::unique_ptr<DAOIndex> index =
                                    indexes->GetItem(vcl::Variant(int32_t{i}));
                                // The primary key is part of the stored table and goes with it.
                                if (!index->GetPrimary())
                                {
                                    // Guarded one by one, so that an index already gone does not
                                    // end the loop before the remaining ones are deleted.
                                    IgnoringMissing([&] { indexes->Delete(index->GetName()); });
                                }
                            }
                        });
}

// Adds a relation for each stored foreign key, from this table's column to the primary key of the
// referenced table. That table must already exist, so all tables should be created before the
// first call.
void TAppDAODatabase::CreateReferenceFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
{
    DAODatabase& database = Prepared(a_Context, "Unprepared " + ClassName() + ".CreateReferenceFor.");
    const std::string& table = a_ObjDesc->GetTableName();
    int number = 0;
    ForEachStoredPropRef(
        a_ObjDesc,
        [&](const TPropRef& a_PropRef, const TAppPropDesc* a_PropDesc)
        {
            const auto* container = dynamic_cast<const TGenericContainerPropDesc*>(a_PropDesc);
            if (container == nullptr || !container->IsForeignKey())
            {
                return;
            }
            // A temporary object, made only to reach the description of the contained class;
            // referencedDesc is used while it is still alive.
            const std::unique_ptr<TAppObj> referenced = container->GetContainedClass()->Create();
            const TAppObjDesc* referencedDesc = referenced->GetObjDesc();
            TPropRef referencedKey;
            referencedDesc->GetPKPropRef(referencedKey);
            // Relations are numbered per table: the first two foreign keys of "Orders" give
            // "Orders0" and "Orders1".
            AddRelation(database, table + std::to_string(number++), referencedDesc->GetTableName(),
                        FieldName(referencedDesc, referencedKey), table, FieldName(a_ObjDesc, a_PropRef));
        });
}

void TAppDAODatabase::DropReferenceFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
{
    DAODatabase& database = Prepared(a_Context, "Unprepared " + ClassName() + ".DropReferenceFor.");
    DAORelations* relations = database.GetRelations();
    GuardMethod(relations->ClassName(), "DropReferenceFor", "Fout tijdens verwijderen relatie.",
                [&]
                {
                    const std::string& table = a_ObjDesc->GetTableName();
                    // Backwards, since deleting a relation shifts those after it.
                    for (int16_t i = static_cast<int16_t>(relations->GetCount() - 1); i >= 0; --i)
                    {
                        const std::unique_ptr<DAORelation> relation =
                            relations->GetItem(vcl::Variant(int32_t{i}));
                        // Matches the table on either side, so relations made for other tables
                        // that refer to this one are deleted too.
                        if (relation->GetTable() == table || relation->GetForeignTable() == table)
                        {
                            relations->Delete(relation->GetName());
                        }
                    }
                });
}

// Takes over the context and frees it on return, so it cannot be used for further steps. A context
// without a database is accepted and just freed.
void TAppDAODatabase::EndCreate(std::unique_ptr<TAppCreateContext> a_Context)
{
    auto* context = dynamic_cast<TAppDAOCreateContext*>(a_Context.get());
    if (context != nullptr && context->Database)
    {
        context->Database->Close();
    }
}

// Closes the database and deletes the file only if StartCreate made it. In a file that existed
// before, changes already carried out are not undone here.
void TAppDAODatabase::AbortCreate(std::unique_ptr<TAppCreateContext> a_Context)
{
    auto* context = dynamic_cast<TAppDAOCreateContext*>(a_Context.get());
    if (context == nullptr || !context->Database)
    {
        return;
    }
    const std::unique_ptr<DAODatabase> database = std::move(context->Database);
    // The file has to be closed first, because Windows does not delete it while the engine holds
    // it open.
    database->Close();
    if (context->CreatedFile)
    {
        DeleteFileA(FileName.c_str());
    }
}

// For a table definition that need not be stored yet; the index becomes part of it and is saved
// together with the table.
bool TAppDAODatabase::AddIndexSingle(DAOTableDef& a_TableDef, const std::string& a_Name,
                                     const std::vector<std::string>& a_Fields, TDAOIndexOptions a_Options)
{
    GuardMethod(a_TableDef.ClassName(), "AddIndexSingle", "",
                [&] { FillIndex(a_TableDef, a_Name, a_Fields, a_Options); });
    return true;
}

// Looks the table up by name, so it must already be stored in the database; the index is added to
// it at once.
bool TAppDAODatabase::AddIndexMulti(DAODatabase& a_Database, const std::string& a_Table,
                                    const std::vector<std::string>& a_Fields, TDAOIndexOptions a_Options,
                                    const std::string& a_Name)
{
    const std::unique_ptr<DAOTableDef> tableDef = a_Database.GetTableDefs()->GetItem(vcl::Variant(a_Table));
    GuardMethod(tableDef->ClassName(), "AddIndexMulti", "",
                [&] { FillIndex(*tableDef, a_Name, a_Fields, a_Options); });
    return true;
}

// Links one primary key field to one foreign key field. As no attributes are passed, DAO enforces
// the relation without cascading updates or deletes.
bool TAppDAODatabase::AddRelation(DAODatabase& a_Database, const std::string& a_Name,
                                  const std::string& a_PrimaryTable, const std::string& a_PrimaryField,
                                  const std::string& a_ForeignTable, const std::string& a_ForeignField)
{
    GuardMethod(ClassName(), "AddRelation",
                "Error creating relation " + a_Name + " for table " + a_ForeignTable + " on field " +
                    a_ForeignField + " to table " + a_PrimaryTable + ", field " + a_PrimaryField,
                [&]
                {
                    const std::unique_ptr<DAORelation> relation =
                        a_Database.CreateRelation(vcl::Variant(a_Name), vcl::Variant(a_PrimaryTable),
                                                  vcl::Variant(a_ForeignTable), DAOEmptyParam);
                    const std::unique_ptr<DAOField> field =
                        relation->CreateField(vcl::Variant(a_PrimaryField), DAOEmptyParam, DAOEmptyParam);
                    // The relation's field bears the name of the primary table's column, and
                    // ForeignName gives the matching column in the referring table; swapping them
                    // would turn the relation round.
                    field->SetForeignName(a_ForeignField);
                    relation->GetFields()->Append(*field);
                    a_Database.GetRelations()->Append(*relation);
                });
    return true;
}

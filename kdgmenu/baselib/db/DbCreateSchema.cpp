/*
 * Gives the schema building steps of a database a default that refuses with an exception, so a
 * database class that can be built from its model has to override the steps it supports.
 * StartCreate is meant to yield the context that the table, view, index and reference steps
 * receive, and EndCreate or AbortCreate takes that context over at the end. The one step with real
 * work is the SELECT text for an ancestor's view, which joins the tables of its subclasses with
 * UNION.
 */
#include "AppModel.h"
#include "DbClasses.h"
#include "SQLBuilder.h"

// Must throw on each call: StartCreate has a result type but no return statement and relies on
// control not coming back.
void TAppDatabase::RaiseCannotBuild(const char* a_Method) const
{
    throw EHarlowe(ClassName(), std::string(".") + a_Method + ": ",
                   "This database cannot be built from its model.", "");
}

std::unique_ptr<TAppCreateContext> TAppDatabase::StartCreate()
{
    RaiseCannotBuild("StartCreate");
}

void TAppDatabase::CreateTableFor(TAppCreateContext*, const TAppObjDesc*)
{
    RaiseCannotBuild("CreateTableFor");
}

void TAppDatabase::DoCreateViewFor(TAppCreateContext*, const TAppObjDesc*)
{
    RaiseCannotBuild("DoCreateViewFor");
}

void TAppDatabase::DropTableFor(TAppCreateContext*, const TAppObjDesc*)
{
    RaiseCannotBuild("DropTableFor");
}

void TAppDatabase::DoDropViewFor(TAppCreateContext*, const TAppObjDesc*)
{
    RaiseCannotBuild("DoDropViewFor");
}

void TAppDatabase::CreateIndexFor(TAppCreateContext*, const TAppObjDesc*)
{
    RaiseCannotBuild("CreateIndexFor");
}

void TAppDatabase::DropIndexFor(TAppCreateContext*, const TAppObjDesc*)
{
    RaiseCannotBuild("DropIndexFor");
}

void TAppDatabase::CreateReferenceFor(TAppCreateContext*, const TAppObjDesc*)
{
    RaiseCannotBuild("CreateReferenceFor");
}

void TAppDatabase::DropReferenceFor(TAppCreateContext*, const TAppObjDesc*)
{
    RaiseCannotBuild("DropReferenceFor");
}

// The context is taken by value, so it is destroyed even though the call throws.
void TAppDatabase::EndCreate(std::unique_ptr<TAppCreateContext>)
{
    RaiseCannotBuild("EndCreate");
}

void TAppDatabase::AbortCreate(std::unique_ptr<TAppCreateContext>)
{
    RaiseCannotBuild("AbortCreate");
}

void TAppDatabase::GetSelectOfCreateViewSQL(const TAppObjDesc* a_ObjDesc, std::string& a_Text) const
{
    VCL_ASSERT(a_ObjDesc != nullptr, "Assertion failure");
    const TSQLNameQuotes quotes = GetSQLNameQuotes();
    std::string fields;
    TPropRef propRef;
    // The column list is made once, from the ancestor, and reused for each subclass. UNION needs
    // the same number of columns in the same order, and each subclass table must have these
    // columns under these names.
    for (bool more = a_ObjDesc->GetFirstPropRef(propRef); more; more = a_ObjDesc->GetNextPropRef(propRef))
    {
        // Properties that are not stored are left out of the select list.
        if (a_ObjDesc->IsPropRefStored(propRef))
        {
            std::string name;
            a_ObjDesc->GetPropRefSQLFieldName(propRef, name);
            fields += (fields.empty() ? "" : ", ") + SQLName(name, quotes);
        }
    }
    VCL_ASSERT(!fields.empty(), ClassName() + ".GetFields: " + "Ancestor desc " +
                                    a_ObjDesc->GetObjClassName() + " must contain properties");
    const std::vector<TAppObjDesc*> subClasses = a_ObjDesc->GetSubClassAppObjDescs();
    VCL_ASSERT(!subClasses.empty(), ClassName() + ".GetSelectOfCreateViewSQL: " + "Ancestor desc " +
                                        a_ObjDesc->GetObjClassName() + " must contain descs");
    // Emptiness marks the first branch in the loop below, so text left by the caller would put a
    // UNION in front.
    a_Text.clear();
    for (const TAppObjDesc* subClass : subClasses)
    {
        VCL_ASSERT(subClass->GetObjClass()->InheritsFrom(a_ObjDesc->GetObjClass()),
                   ClassName() + ".GetSelectOfCreateViewSQL: Only inherited descs are allowed\r\nImplement "
                                 "the IDBView interface");
        // For subclasses TCat and TDog with table names Cat and Dog and a column Id, quotes left
        // out and spaces reduced, this gives: SELECT 'TCat' as Discriminator, Id FROM Cat UNION
        // SELECT 'TDog' as Discriminator, Id FROM Dog. UNION drops equal rows, but the differing
        // class name keeps rows of different subclasses apart.
        a_Text += (a_Text.empty() ? "" : std::string(" ") + " UNION" + " ") + " SELECT '" +
                  subClass->GetObjClassName() + "' as " + "Discriminator" + ", " + fields + " FROM   " +
                  SQLName(subClass->GetTableName(), quotes);
    }
}

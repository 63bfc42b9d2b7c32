/*
 * Creates a database's structure from its model and loads objects into it from text.
 * BuildModelDatabase runs the creation steps between StartCreate and either EndCreate or
 * AbortCreate. FillModelDatabase opens its own connection and turns each line into an object
 * through ObjectOfLine, which finds the class and its properties by name in the same model.
 * Unknown names raise EHarlowe, so a misspelt row stops the load.
 */
#include "ModelDatabase.h"

#include "AppModel.h"
#include "AppObj.h"
#include "DbDAOClasses.h"

#include <sstream>
#include <vector>

namespace
{
// a_Kind is a pointer to a member test such as IsTable, so one loop serves both tables and views;
// the result keeps the model's order.
std::vector<const TAppObjDesc*> Descriptions(const TAppModel* a_Model, bool (TAppObjDesc::*a_Kind)() const)
{
    std::vector<const TAppObjDesc*> found;
    for (int i = 0; i < a_Model->GetObjDescCount(); ++i)
    {
        const TAppObjDesc* description = a_Model->GetObjDescByIndex(i);
        if ((description->*a_Kind)())
        {
            found.push_back(description);
        }
    }
    return found;
}

const TAppObjDesc* DescriptionNamed(const TAppModel* a_Model, const std::string& a_ClassName)
{
    for (int i = 0; i < a_Model->GetObjDescCount(); ++i)
    {
        if (a_Model->GetObjDescByIndex(i)->GetObjClassName() == a_ClassName)
        {
            return a_Model->GetObjDescByIndex(i);
        }
    }
    throw EHarlowe("", "FillModelDatabase", "No object class \"" + a_ClassName + "\" in the model.", "");
}

TAppProp* PropNamed(TAppObj* a_AppObj, const std::string& a_Name)
{
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    for (int nr = 0; nr < description->GetPropCount(); ++nr)
    {
        TAppProp* prop = a_AppObj->GetPropByNr(nr);
        // The description and the object share the property number. A matching name whose property
        // is null is passed over and ends in the exception below.
        if (description->GetPropDesc(nr)->GetName() == a_Name && prop != nullptr)
        {
            return prop;
        }
    }
    throw EHarlowe("", "FillModelDatabase",
                   "No property \"" + a_Name + "\" in " + description->GetObjClassName() + ".", "");
}

// The object of one line of a rows file.
std::unique_ptr<TAppObj> ObjectOfLine(const TAppModel* a_Model, const std::string& a_Line)
{
    std::istringstream fields(a_Line);
    std::string className;
    std::getline(fields, className, '\t');
    std::unique_ptr<TAppObj> object = DescriptionNamed(a_Model, className)->CreateAppObj();
    // Defaults are set before the fields are read, so values given in the line replace them and
    // properties left out keep them.
    InitAppObjDefaults(object.get());
    // Two tabs in a row give an empty field, which is rejected below for lacking "="; a single tab
    // at the end of the line gives no further field.
    for (std::string field; std::getline(fields, field, '\t');)
    {
        const size_t equals = field.find('=');
        if (equals == std::string::npos)
        {
            throw EHarlowe("", "FillModelDatabase", "\"" + field + "\" is no property=value pair.", "");
        }
        // The split is at the first "=", so "Text=a=b" sets Text to "a=b", and "Text=" sets it
        // from an empty string.
        PropNamed(object.get(), field.substr(0, equals))->SetAsString(field.substr(equals + 1));
    }
    return object;
}
} // namespace

bool BuildModelDatabase(TAppDAODatabase& a_Database)
{
    const TAppModel* model = a_Database.GetModel();
    auto context = a_Database.StartCreate();
    // Read now because the context is moved away below, while the answer is still needed for the
    // return value.
    const bool created = static_cast<TAppDAOCreateContext*>(context.get())->CreatedFile;
    try
    {
        if (created)
        {
            const auto tables = Descriptions(model, &TAppObjDesc::IsTable);
            for (const TAppObjDesc* table : tables)
            {
                a_Database.CreateTableFor(context.get(), table);
            }
            // A second loop, so that every table exists before the first reference is made; a
            // reference may concern a table that comes later in the model.
            for (const TAppObjDesc* table : tables)
            {
                a_Database.CreateIndexFor(context.get(), table);
                a_Database.CreateReferenceFor(context.get(), table);
            }
            for (const TAppObjDesc* view : Descriptions(model, &TAppObjDesc::IsView))
            {
                a_Database.CreateViewFor(context.get(), view);
            }
        }
    }
    catch (...)
    {
        // Abandons the creation and passes the same exception on to the caller.
        a_Database.AbortCreate(std::move(context));
        throw;
    }
    a_Database.EndCreate(std::move(context));
    return created;
}

int FillModelDatabase(TAppDAODatabase& a_Database, const std::string& a_Rows)
{
    const std::unique_ptr<TAppDatabaseConnection> connection = a_Database.CreateConnection();
    connection->Open();
    std::istringstream lines(a_Rows);
    int inserted = 0;
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the rows file.
        ++number;
        if (!line.empty() && line.back() == '\r')
        {
            // getline removes only the line feed, so the carriage return of a CR LF file would
            // otherwise end up in the last value.
            line.pop_back();
        }
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        // Parsing and inserting both run inside the guard, so an error from either one carries the
        // line number.
        GuardMethod("", "FillModelDatabase: ", "line " + std::to_string(number),
                    [&]
                    {
                        const std::unique_ptr<TAppObj> object = ObjectOfLine(a_Database.GetModel(), line);
                        connection->InsertAppObj(object.get());
                    });
        ++inserted;
    }
    connection->Close();
    return inserted;
}

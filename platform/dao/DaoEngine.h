#pragma once
// The database engine: opens and creates database files and keeps the errors of the
// last failed call of every object obtained through it.

#include "dao/DaoErrors.h"
#include "sqlite/SqlDatabase.h"

#include <memory>
#include <string>

namespace dao
{
class Database;

class DBEngine
{
public:
    // Text columns and ORDER BY of every file opened here order texts by a_TextOrder.
    explicit DBEngine(sqlite::TextOrder a_TextOrder);

    const Errors& GetErrors() const { return *m_Errors; }

    // An existing file; ERR_FILE_NOT_FOUND when it is missing, ERR_NOT_A_DATABASE when it
    // is no database. The connect text carries no setting this engine reads.
    HRESULT OpenDatabase(const std::string& a_Name, bool a_Exclusive, bool a_ReadOnly,
                         const std::string& a_Connect, std::shared_ptr<Database>& a_Result);
    // A new file; ERR_DATABASE_EXISTS when one is there already, which is left untouched.
    HRESULT CreateDatabase(const std::string& a_Name, const std::string& a_Locale,
                           std::shared_ptr<Database>& a_Result);

private:
    ErrorsPtr m_Errors = std::make_shared<Errors>();
    sqlite::TextOrder m_TextOrder;
};
} // namespace dao

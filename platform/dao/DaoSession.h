#pragma once
// What a database shares with its query definitions and recordsets: the engine's errors,
// the open file and the count of rows the last command changed.

#include "dao/DaoErrors.h"
#include "sqlite/SqlDatabase.h"

#include <memory>

namespace dao
{
struct Session
{
    ErrorsPtr Errors;
    std::unique_ptr<sqlite::Database> File;
    int32_t RecordsAffected = 0;

    // Throws EngineError when the database was closed.
    sqlite::Database& OpenFile() const
    {
        if (!File)
        {
            throw EngineError(ERR_INVALID_ARGUMENT, "Database is closed.");
        }
        return *File;
    }
};

using SessionPtr = std::shared_ptr<Session>;
} // namespace dao

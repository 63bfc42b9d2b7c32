#pragma once
// The database class of the ADO engine family: it keeps and copies its settings and
// makes its table infos, but has no connection or query class, so creating a connection
// raises the platform's abstract-method error.

#include "DbClasses.h"

#include <cstdint>
#include <string>

class TAppADODbTableInfo : public TAppDbTableInfo
{
};

class TAppADODatabase : public TAppDatabase
{
public:
    explicit TAppADODatabase(TAppModel* a_Model);

    // Settings that no operation of the library reads.
    uint8_t Mode = 0;
    std::string Provider;
    std::string ConnectionString;

    // The other database must be an ADO database; copies the base settings and these.
    void Assign(const TAppDatabase& a_Other) override;
    // Not known for this engine: fails an assertion.
    bool IsIntegrityViolation(const std::exception& a_Exception) const override;

protected:
    std::unique_ptr<TAppDbTableInfo> CreateDbTableInfo() override;
    // Raises vcl::EAbstractError: the engine family has no connection class.
    std::unique_ptr<TAppDatabaseConnection> DoCreateConnection() override;
};

/*
 * Holds the ADO settings beside those of the base database class and supplies the table info
 * objects; asking it for a connection raises.
 */
#include "DbAdoClasses.h"

TAppADODatabase::TAppADODatabase(TAppModel* a_Model) : TAppDatabase(a_Model)
{
    Init();
}

void TAppADODatabase::Assign(const TAppDatabase& a_Other)
{
    const auto* other = dynamic_cast<const TAppADODatabase*>(&a_Other);
    // The type is checked before anything is copied, so a database of another engine does not
    // leave this one half assigned.
    VCL_ASSERT(other != nullptr, ClassName() + ".Assign: ");
    TAppDatabase::Assign(a_Other);
    Mode = other->Mode;
    Provider = other->Provider;
    ConnectionString = other->ConnectionString;
}

bool TAppADODatabase::IsIntegrityViolation(const std::exception&) const
{
    VCL_ASSERT(false, "Assertion failure");
    return false;
}

std::unique_ptr<TAppDbTableInfo> TAppADODatabase::CreateDbTableInfo()
{
    return std::make_unique<TAppADODbTableInfo>();
}

std::unique_ptr<TAppDatabaseConnection> TAppADODatabase::DoCreateConnection()
{
    throw vcl::EAbstractError("Abstract Error");
}

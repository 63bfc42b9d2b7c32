/*
 * Checks that the ADO database class hands its settings to a copy, refuses a source of another
 * class and raises an abstract error when asked for a connection.
 */
#include "DAOFixture.h"

#include "DbAdoClasses.h"

#include <gmock/gmock.h>

namespace
{
using BaseLibADO = BaseLibDAO;

TEST_F(BaseLibADO, TheDatabaseCopiesItsSettingsButCannotConnect)
{
    TAppADODatabase source(m_Model);
    source.Mode = 3;
    source.Provider = "SQLOLEDB";
    source.ConnectionString = "Data Source=server";
    source.UserName = "jan";
    source.Password = "geheim";
    TAppADODatabase copy(m_Model);
    copy.Assign(source);
    EXPECT_EQ(copy.Mode, 3);
    EXPECT_EQ(copy.Provider, "SQLOLEDB");
    EXPECT_EQ(copy.ConnectionString, "Data Source=server");
    EXPECT_EQ(copy.UserName, "jan");
    EXPECT_EQ(copy.Password, "") << "a password is never copied";

    // The fixture's own database is no TAppADODatabase, so Assign raises an error that names its
    // method.
    EXPECT_THAT(MessageOf([&] { copy.Assign(*m_Database); }), testing::HasSubstr("TAppADODatabase.Assign: "));
    EXPECT_THROW(copy.CreateConnection(), vcl::EAbstractError);
    EXPECT_THAT(MessageOf([&] { copy.IsIntegrityViolation(std::runtime_error("x")); }),
                testing::HasSubstr("Assertion failure"));
    // Table information comes from the model, so it is there without a connection.
    EXPECT_NE(copy.GetDbTableInfoByType(&klantmodel::TKlant::StaticClass), nullptr);
}
} // namespace

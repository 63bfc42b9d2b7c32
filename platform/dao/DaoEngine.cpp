/*
 * Opens or creates a database file and hands out a Database that shares this engine's error list.
 * Both calls run inside Guard, so a refusal thrown in the action comes back as a recorded number
 * and a failure result. The name is resolved to a host path first, and the file's presence is
 * checked before SQLite touches it.
 */
#include "dao/DaoEngine.h"

#include "dao/DaoDatabase.h"
#include "win32/FileNames.h"

#include <filesystem>

namespace dao
{
namespace
{
// Resolves the caller's file name to a path on the host. It throws, so it must be called inside
// Guard.
std::filesystem::path HostPath(const std::string& a_Name)
{
    const auto path = win32::ResolveFileName(a_Name.c_str());
    if (!path)
    {
        throw EngineError(ERR_FILE_NOT_FOUND, "Not a valid file name: '" + a_Name + "'.");
    }
    return *path;
}
} // namespace

DBEngine::DBEngine(sqlite::TextOrder a_TextOrder) : m_TextOrder(a_TextOrder)
{
}

HRESULT DBEngine::OpenDatabase(const std::string& a_Name, bool /*a_Exclusive*/, bool a_ReadOnly,
                               const std::string& /*a_Connect*/, std::shared_ptr<Database>& a_Result)
{
    return Guard(*m_Errors,
                 [&]
                 {
                     const std::filesystem::path path = HostPath(a_Name);
                     // A directory fails this test too and is reported as a missing file.
                     if (!std::filesystem::is_regular_file(path))
                     {
                         throw EngineError(ERR_FILE_NOT_FOUND, "The file '" + a_Name + "' does not exist.");
                     }
                     try
                     {
                         const auto mode =
                             a_ReadOnly ? sqlite::OpenMode::ReadOnly : sqlite::OpenMode::ReadWrite;
                         a_Result = std::make_shared<Database>(
                             m_Errors, std::make_unique<sqlite::Database>(path.string(), mode, m_TextOrder));
                     }
                     catch (const sqlite::Error& error)
                     {
                         // Rethrown as EngineError to put the file name into the description;
                         // Guard then records the number as it is. The Writing argument matters
                         // only for foreign key failures, so its value makes no difference to the
                         // open errors mapped here.
                         throw EngineError(EngineNumber(error.Code(), Writing::Adding),
                                           "The file '" + a_Name + "' does not open: " + error.what());
                     }
                 });
}

HRESULT DBEngine::CreateDatabase(const std::string& a_Name, const std::string& /*a_Locale*/,
                                 std::shared_ptr<Database>& a_Result)
{
    return Guard(*m_Errors,
                 [&]
                 {
                     const std::filesystem::path path = HostPath(a_Name);
                     if (std::filesystem::exists(path))
                     {
                         throw EngineError(ERR_DATABASE_EXISTS, "The file '" + a_Name + "' exists already.");
                     }
                     // An sqlite::Error from here goes straight to Guard, with SQLite's own text
                     // as the description. The result is assigned last, so a failure leaves the
                     // caller's pointer as it was.
                     a_Result = std::make_shared<Database>(
                         m_Errors, std::make_unique<sqlite::Database>(path.string(), sqlite::OpenMode::Create,
                                                                      m_TextOrder));
                 });
}
} // namespace dao

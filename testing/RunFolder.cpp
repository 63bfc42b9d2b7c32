#include "RunFolder.h"

#include <cstdlib>

namespace testing_support
{
std::filesystem::path RunFolderFile(const std::string& a_Name)
{
    namespace fs = std::filesystem;
    if (const char* runDir = std::getenv("KADRO_RUN_DIR"))
        return fs::path(runDir) / a_Name;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path().parent_path() / "run" / a_Name;
}
} // namespace testing_support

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

bool WriteDemoContentInto(const std::filesystem::path& a_Folder)
{
    const std::filesystem::path writer = RunFolderFile("democontent");
    if (writer.empty() || !std::filesystem::exists(writer))
        return false;
    const std::string command = "cd '" + a_Folder.string() + "' && '" + writer.string() + "' > /dev/null";
    return std::system(command.c_str()) == 0;
}
} // namespace testing_support

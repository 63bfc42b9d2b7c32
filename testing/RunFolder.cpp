/*
 * Finds files in the run folder and lets tests skip themselves, or make demo content, depending on
 * whether those files exist. Every lookup goes through RunFolderFile, so the environment variable
 * redirects all of them alike.
 */
#include "RunFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testing_support
{
namespace
{
void RecordSkip(const std::string& a_Message)
{
    // GTEST_SKIP returns from the function it stands in. Kept apart here, it lets the caller go on
    // to its throw.
    GTEST_SKIP() << a_Message;
}
} // namespace

std::filesystem::path RunFolderFile(const std::string& a_Name)
{
    namespace fs = std::filesystem;
    if (const char* runDir = std::getenv("KADRO_RUN_DIR"))
        return fs::path(runDir) / a_Name;
    std::error_code error;
    // The program's own path gives the folder: /build/tests/prog leads to /build/run/<a_Name>.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path().parent_path() / "run" / a_Name;
}

bool IsBuilt(const std::string& a_Name)
{
    const std::filesystem::path file = RunFolderFile(a_Name);
    std::error_code error;
    return !file.empty() && std::filesystem::exists(file, error);
}

void SkipTestUnlessBuilt(const std::string& a_Name)
{
    if (IsBuilt(a_Name))
        return;
    const std::string message = a_Name + " is not built";
    RecordSkip(message);
    // GoogleTest takes this exception as a result already reported: the test goes no further.
    throw ::testing::AssertionException(
        ::testing::TestPartResult(::testing::TestPartResult::kSkip, __FILE__, __LINE__, message.c_str()));
}

bool WriteDemoContentInto(const std::filesystem::path& a_Folder)
{
    if (!IsBuilt("democontent"))
        return false;
    // The && makes a failed cd fail the whole command, so the writer never runs in the wrong
    // folder.
    const std::string command = "cd '" + a_Folder.string() + "' && '" +
                                RunFolderFile("democontent").string() + "' --stand-in-movies > /dev/null";
    return std::system(command.c_str()) == 0;
}
} // namespace testing_support

#pragma once
// Files the build puts into the run folder (the driver, the sound module), found from
// a test program: KADRO_RUN_DIR when set, else the run folder beside the tests' folder.

#include <filesystem>
#include <string>

namespace testing_support
{
// Empty when the test program's own path cannot be read.
std::filesystem::path RunFolderFile(const std::string& a_Name);
// Runs the built demo content writer in a_Folder; false when it is not built or fails.
bool WriteDemoContentInto(const std::filesystem::path& a_Folder);
} // namespace testing_support

#pragma once
// Files the build puts into the run folder (the driver, the sound module), found from
// a test program: KADRO_RUN_DIR when set, else the run folder beside the tests' folder.

#include <filesystem>
#include <string>

namespace testing_support
{
// Empty when the test program's own path cannot be read.
std::filesystem::path RunFolderFile(const std::string& a_Name);
// Whether the build has put that file into the run folder.
bool IsBuilt(const std::string& a_Name);
// Skips the running test when that file is not built, and abandons the rest of it: called
// from a fixture's constructor, neither SetUp, the body nor TearDown runs; from SetUp or
// the body, only TearDown still runs. A test that needs a built program or module skips
// only so; once the file is there, its failures are the test's.
void SkipTestUnlessBuilt(const std::string& a_Name);
// Runs the built demo content writer in a_Folder, its movies the stand-ins that are not
// filmed; false when it is not built or fails.
bool WriteDemoContentInto(const std::filesystem::path& a_Folder);
} // namespace testing_support

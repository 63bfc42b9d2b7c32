#pragma once
// Profile writes gathered into one replacement per file. While a batch is open on a
// thread, that thread's profile writes edit the files' texts in memory and its settings
// file reads see those texts. The commit writes each changed file once, in the order of
// each file's last write, and stops at the first file that fails, so the file written
// last is the step's commit point. A batch opened inside an open one joins it; an
// outermost batch ended without its commit drops its changes, leaving the files as they
// were.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace win32
{
class ProfileBatch
{
public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // False when a file could not be written (its name in GetFailedFile, the last error
    // set); the files after it in the order are not written either. A joined batch
    // leaves the commit to the outermost one and reports true.
    bool Commit();
    const std::string& GetFailedFile() const { return m_FailedFile; }

private:
    bool m_Outermost;
    bool m_Open = true;
    std::string m_FailedFile;
};

// The text a write of the open batch holds for that host file, if any.
std::optional<std::string> FindBatchedProfile(const std::filesystem::path& a_Path);

// The same for a file named as the file calls name it.
std::optional<std::string> FindBatchedProfileNamed(const std::string& a_FileName);

// With a batch open, takes a_Text as the file's new text in the batch and reports true;
// without one, reports false and changes nothing.
bool BatchProfileText(const std::filesystem::path& a_Path, const std::string& a_FileName, std::string a_Text);

// With a batch open and no file (written or batched) of that name yet, starts it in the
// batch as a copy of the template's text; false when the template cannot be read.
// Without a batch, the template is copied when the file is missing.
bool StartProfileFrom(const std::string& a_FileName, const std::string& a_TemplateName);
} // namespace win32

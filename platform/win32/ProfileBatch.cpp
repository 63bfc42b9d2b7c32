/*
 * Keeps the edited texts of profile files in thread-local state until the outermost batch commits
 * them. BatchProfileText stores a text, the two find functions hand it back to readers, and Commit
 * writes the stored texts through ReplaceFileWith. Nested batches share the one state and are told
 * apart by the depth counted in their constructors.
 */
#include "win32/ProfileBatch.h"

#include "win32/FileNames.h"
#include "win32/FileReplace.h"
#include "win32/SettingsFile.h"

#include <algorithm>
#include <cstdint>
#include <sys/stat.h>

namespace win32
{
namespace
{
struct TBatchedFile
{
    std::filesystem::path Path;
    std::string FileName;
    std::string Text;
    uint64_t LastWrite = 0;
};

struct TBatchState
{
    int Depth = 0;
    // Never reset, since only the relative order of the numbers matters.
    uint64_t Writes = 0;
    std::vector<TBatchedFile> Files;
};

thread_local TBatchState MODULE_Batch;

// The pointer holds only until Files next grows or is cleared.
TBatchedFile* FindFile(const std::filesystem::path& a_Path)
{
    const auto found = std::find_if(MODULE_Batch.Files.begin(), MODULE_Batch.Files.end(),
                                    [&](const TBatchedFile& a_File) { return a_File.Path == a_Path; });
    return found == MODULE_Batch.Files.end() ? nullptr : &*found;
}

bool WriteText(const std::filesystem::path& a_Path, const std::string& a_Text)
{
    return ReplaceFileWith(a_Path, std::nullopt,
                           [&](int a_Descriptor)
                           { return WriteAll(a_Descriptor, a_Text.data(), a_Text.size()); });
}

// The flag lets each batch lower the depth once, although both Commit and the destructor come
// here.
void Close(bool& a_Open)
{
    if (!a_Open)
        return;
    a_Open = false;
    if (--MODULE_Batch.Depth == 0)
        MODULE_Batch.Files.clear();
}
} // namespace

ProfileBatch::ProfileBatch() : m_Outermost(MODULE_Batch.Depth++ == 0)
{
}

// A joined batch ended without a commit only lowers the depth; its edits stay with the outermost
// batch.
ProfileBatch::~ProfileBatch()
{
    Close(m_Open);
}

bool ProfileBatch::Commit()
{
    if (!m_Open || !m_Outermost)
    {
        Close(m_Open);
        return true;
    }
    // The files are moved out first because closing the last batch clears the shared list.
    std::vector<TBatchedFile> files = std::move(MODULE_Batch.Files);
    Close(m_Open);
    std::sort(files.begin(), files.end(),
              [](const TBatchedFile& a_Left, const TBatchedFile& a_Right)
              { return a_Left.LastWrite < a_Right.LastWrite; });
    for (const TBatchedFile& file : files)
    {
        if (!WriteText(file.Path, file.Text))
        {
            m_FailedFile = file.FileName;
            return false;
        }
    }
    return true;
}

std::optional<std::string> FindBatchedProfile(const std::filesystem::path& a_Path)
{
    if (MODULE_Batch.Files.empty())
        return std::nullopt;
    const TBatchedFile* file = FindFile(a_Path);
    return file ? std::optional<std::string>(file->Text) : std::nullopt;
}

std::optional<std::string> FindBatchedProfileNamed(const std::string& a_FileName)
{
    if (MODULE_Batch.Files.empty())
        return std::nullopt;
    const std::optional<std::filesystem::path> path = ResolveFileName(a_FileName.c_str());
    return path ? FindBatchedProfile(*path) : std::nullopt;
}

bool BatchProfileText(const std::filesystem::path& a_Path, const std::string& a_FileName, std::string a_Text)
{
    if (MODULE_Batch.Depth == 0)
        return false;
    TBatchedFile* file = FindFile(a_Path);
    if (!file)
        file = &MODULE_Batch.Files.emplace_back(TBatchedFile{a_Path, a_FileName, {}, 0});
    file->Text = std::move(a_Text);
    // A repeated write moves the file to the back of the order: writes to A, B, A leave A with 3
    // and B with 2, so B is written first.
    file->LastWrite = ++MODULE_Batch.Writes;
    return true;
}

bool StartProfileFrom(const std::string& a_FileName, const std::string& a_TemplateName)
{
    const std::optional<std::filesystem::path> path = ResolveFileName(a_FileName.c_str());
    if (!path)
        return false;
    struct stat status = {};
    // A file started in the batch may not be on disk yet, so the batch is asked before the host.
    if (FindBatchedProfile(*path) || ::stat(path->c_str(), &status) == 0)
        return true;
    const std::optional<std::string> text = ReadSettingsFile(a_TemplateName);
    if (!text)
        return false;
    // BatchProfileText takes its own copy of the text, so the text is still whole for the direct
    // write when no batch is open.
    return BatchProfileText(*path, a_FileName, *text) || WriteText(*path, *text);
}
} // namespace win32

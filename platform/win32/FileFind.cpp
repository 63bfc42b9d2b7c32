/*
 * Lists the entries of one folder that match a wildcard pattern. FindFirstFileA splits the pattern
 * into folder and name part, collects and sorts all matching names at once, and stores them in a
 * FileSearch behind a handle. NextMatch then steps through that list for both find calls, reading
 * each entry's status only when it is its turn. Entries created after the start are therefore not
 * seen, and vanished ones are skipped. The search lives until FindClose removes it.
 */
#include "win32/File.h"

#include "win32/FileAttributes.h"
#include "win32/FileErrno.h"
#include "win32/FileHandles.h"
#include "win32/FileNames.h"
#include "win32/PathMatch.h"
#include "win32/PathWildcard.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace
{
bool FillFindData(const std::filesystem::path& a_Folder, const std::string& a_Name, WIN32_FIND_DATAA& a_Data)
{
    struct stat status = {};
    // Fails for an entry that is gone or for a link whose target is missing; a_Data is then left
    // untouched.
    if (::stat((a_Folder / a_Name).c_str(), &status) != 0)
    {
        return false;
    }
    a_Data = WIN32_FIND_DATAA{};
    a_Data.dwFileAttributes = win32::AttributesFromStatus(status);
    a_Data.ftCreationTime = win32::FileTimeFromTimespec(status.st_ctim);
    a_Data.ftLastAccessTime = win32::FileTimeFromTimespec(status.st_atim);
    a_Data.ftLastWriteTime = win32::FileTimeFromTimespec(status.st_mtim);
    const uint64_t size = S_ISDIR(status.st_mode) ? 0 : static_cast<uint64_t>(status.st_size);
    // The size is split into two halves: 4294967301 bytes give high 1 and low 5.
    a_Data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    a_Data.nFileSizeLow = static_cast<DWORD>(size);
    // Copies the closing zero too. MatchingNames lets only names shorter than MAX_PATH through,
    // which keeps this copy bounded.
    std::memcpy(a_Data.cFileName, a_Name.c_str(), a_Name.size() + 1);
    return true;
}

// Fills a_Data from the next entry of the search that still exists.
bool NextMatch(win32::FileSearch& a_Search, WIN32_FIND_DATAA& a_Data)
{
    while (a_Search.Next < a_Search.Names.size())
    {
        // Next moves on before the result is known, so an entry that cannot be read is not tried
        // again.
        if (FillFindData(a_Search.Folder, a_Search.Names[a_Search.Next++], a_Data))
        {
            return true;
        }
    }
    return false;
}

std::vector<std::string> MatchingNames(const std::filesystem::path& a_Folder, std::string_view a_Pattern)
{
    std::vector<std::string> names;
    std::error_code error;
    // The iterator leaves out the "." and ".." entries. An error ends the loop, and the names
    // found so far are kept.
    for (std::filesystem::directory_iterator it(a_Folder, error), end; !error && it != end;
         it.increment(error))
    {
        std::string name = it->path().filename().string();
        if (name.size() < MAX_PATH && win32::MatchesWildcard(a_Pattern, name))
        {
            names.push_back(std::move(name));
        }
    }
    // The host gives no fixed order; sorting by bytes makes it repeatable, with capitals before
    // small letters.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

HANDLE FindFirstFileA(LPCSTR a_Pattern, WIN32_FIND_DATAA* a_Data)
{
    if (!a_Pattern || !a_Data)
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    const std::string_view pattern(a_Pattern);
    const size_t lastSeparator = pattern.find_last_of("\\/");
    const std::string_view folderName =
        lastSeparator == std::string_view::npos ? "." : pattern.substr(0, lastSeparator + 1);
    const std::string_view namePattern = pattern.substr(lastSeparator + 1);
    // Checks the whole pattern, as only the folder part goes through ResolveFileName below.
    if (!win32::SplitWindowsName(pattern))
    {
        return win32::Fail(ERROR_INVALID_NAME, INVALID_HANDLE_VALUE);
    }
    // A pattern ending in a separator has an empty name part and finds nothing.
    if (namePattern.empty() || namePattern == "." || namePattern == "..")
    {
        return win32::Fail(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    }
    const auto folder = win32::ResolveFileName(std::string(folderName).c_str());
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error))
    {
        return win32::Fail(folder ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME, INVALID_HANDLE_VALUE);
    }
    auto search = std::make_unique<win32::FileSearch>();
    search->Folder = *folder;
    search->Names = MatchingNames(*folder, namePattern);
    // Without a match the search is dropped here and no handle is made. Otherwise the first entry
    // is already in a_Data and Next points past it.
    if (!NextMatch(*search, *a_Data))
    {
        return win32::Fail(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    }
    SetLastError(ERROR_SUCCESS);
    return win32::FileSearches().Add(std::move(search));
}

BOOL FindNextFileA(HANDLE a_Search, WIN32_FIND_DATAA* a_Data)
{
    win32::FileSearch* search = win32::FileSearches().Find(a_Search);
    if (!search || !a_Data)
    {
        return win32::Fail(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE, FALSE);
    }
    return NextMatch(*search, *a_Data) ? TRUE : win32::Fail(ERROR_NO_MORE_FILES, FALSE);
}

BOOL FindClose(HANDLE a_Search)
{
    // Removing the table entry also destroys the search and its names.
    return win32::FileSearches().Remove(a_Search) ? TRUE : win32::Fail(ERROR_INVALID_HANDLE, FALSE);
}

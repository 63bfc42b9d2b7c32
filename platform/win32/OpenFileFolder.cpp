/*
 * Reads the filter text, lists a folder's entries and works out folder names for the open-file
 * dialog. FolderOf brings a folder into the form the others expect, a full name without a trailing
 * separator except for the root; ListFolder compares with the root's exact text to decide on "..",
 * and ParentOf cuts at the last separator.
 */
#include "win32/OpenFileFolder.h"

#include "win32/File.h"
#include "win32/PathWildcard.h"

#include <algorithm>

namespace
{
constexpr const char* ROOT = "\\";

bool IsDirectory(DWORD a_Attributes)
{
    return a_Attributes != INVALID_FILE_ATTRIBUTES && (a_Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool MatchesAny(const std::string& a_Patterns, const std::string& a_Name)
{
    size_t start = 0;
    while (start <= a_Patterns.size())
    {
        // The last pattern has no ";" after it, so npos is cut to the text's length. "*.bsp;*.map"
        // gives the ranges 0 to 5 and 6 to 11; start then becomes 12 and the loop ends.
        const size_t end = std::min(a_Patterns.find(';', start), a_Patterns.size());
        const std::string pattern = a_Patterns.substr(start, end - start);
        // Empty patterns, as from ";;" or a trailing ";", match nothing.
        if (!pattern.empty() && win32::MatchesWildcard(pattern, a_Name))
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace

namespace win32::openfile
{
std::vector<FileFilter> ReadFilters(const char* a_Filter)
{
    std::vector<FileFilter> filters;
    while (a_Filter != nullptr && *a_Filter != '\0')
    {
        FileFilter filter;
        filter.Description = a_Filter;
        // The 1 steps over the ending zero to the pair's second text.
        a_Filter += filter.Description.size() + 1;
        filter.Patterns = *a_Filter != '\0' ? a_Filter : "*.*";
        // With the pattern missing, the pointer stays on the empty text, which ends the loop.
        if (*a_Filter != '\0')
            a_Filter += filter.Patterns.size() + 1;
        filters.push_back(std::move(filter));
    }
    if (filters.empty())
        filters.push_back(FileFilter{"*.*", "*.*"});
    return filters;
}

std::string FolderOf(const char* a_Folder)
{
    char fullName[MAX_PATH] = {};
    const char* name = a_Folder != nullptr && *a_Folder != '\0' ? a_Folder : ".";
    const DWORD length = GetFullPathNameA(name, MAX_PATH, fullName, nullptr);
    if (length == 0 || length >= MAX_PATH || !IsDirectory(GetFileAttributesA(fullName)))
        return ROOT;
    std::string folder = fullName;
    // Stops at one character so that the root keeps its separator.
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

std::string ParentOf(const std::string& a_Folder)
{
    const size_t separator = a_Folder.find_last_of("\\/");
    // A separator at 0 means a folder directly under the root, such as "\Levels".
    if (separator == std::string::npos || separator == 0)
        return ROOT;
    return a_Folder.substr(0, separator);
}

std::string Join(const std::string& a_Folder, const std::string& a_Name)
{
    if (!a_Folder.empty() && (a_Folder.back() == '\\' || a_Folder.back() == '/'))
        return a_Folder + a_Name;
    return a_Folder + "\\" + a_Name;
}

std::vector<FolderEntry> ListFolder(const std::string& a_Folder, const std::string& a_Patterns)
{
    std::vector<FolderEntry> folders;
    std::vector<FolderEntry> files;
    if (a_Folder != ROOT)
        folders.push_back(FolderEntry{"..", true});
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(Join(a_Folder, "*").c_str(), &found);
    // A folder that cannot be searched still offers ".." unless it is the root, so the user can
    // get out.
    if (search != INVALID_HANDLE_VALUE)
    {
        do
        {
            const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // Folders skip the patterns, or a filter such as "*.bsp" would hide the way to deeper
            // files.
            if (isFolder)
                folders.push_back(FolderEntry{found.cFileName, true});
            else if (MatchesAny(a_Patterns, found.cFileName))
                files.push_back(FolderEntry{found.cFileName, false});
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}
} // namespace win32::openfile

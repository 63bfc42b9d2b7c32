#pragma once
// What the open-file dialog lists: the folders and matching files of one folder of the
// game folder, and the walk between folders. Folders are full names rooted at the game
// folder ("\", "\Levels").

#include <string>
#include <vector>

namespace win32::openfile
{
struct FolderEntry
{
    std::string Name;
    bool IsFolder = false;
};

// One description and its patterns ("*.bsp", or several joined by ";").
struct FileFilter
{
    std::string Description;
    std::string Patterns;
};

// The pairs of a filter text (zero-terminated texts ended by an empty one); a missing
// pattern gives "*.*".
std::vector<FileFilter> ReadFilters(const char* a_Filter);

// The full name of a folder as the request gives it; the root for a missing or bad one.
std::string FolderOf(const char* a_Folder);
// The parent of a folder; the root is its own parent.
std::string ParentOf(const std::string& a_Folder);
// A name inside a folder.
std::string Join(const std::string& a_Folder, const std::string& a_Name);

// "..", unless a_Folder is the root, then its folders, then its files that match one
// of the patterns, each group in name order.
std::vector<FolderEntry> ListFolder(const std::string& a_Folder, const std::string& a_Patterns);
} // namespace win32::openfile

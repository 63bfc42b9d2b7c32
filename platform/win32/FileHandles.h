#pragma once
// The open files and name searches behind the file calls' handles.

#include "win32/FileHandleTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace win32
{
// An open host file; closed when the object goes.
struct OpenFile
{
    OpenFile(int a_Descriptor, bool a_Readable, bool a_Writable);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Descriptor;
    bool Readable;
    bool Writable;
};

// A name search: the matching entries of one folder, in name order.
struct FileSearch
{
    std::filesystem::path Folder;
    std::vector<std::string> Names;
    size_t Next = 0;
};

FileHandleTable<OpenFile>& OpenFiles();
// The open file of a handle; null with ERROR_INVALID_HANDLE for any other handle.
OpenFile* FindOpenFile(HANDLE a_File);
FileHandleTable<FileSearch>& FileSearches();
} // namespace win32

/*
 * Packs a folder by building the whole archive in memory and writing it to disk afterwards. Pack
 * opens a memory file, PackIntoMemory lays a packed system over it, and PackFolder walks the
 * source tree, calling itself for folders and CopyFile for files. The target on disk is opened
 * only once packing has succeeded, so a source that cannot be packed leaves an existing archive
 * untouched.
 */
#include "Vfpack.h"

#include "Engine/kyVFile.h"
#include "Engine/kyVFileDriver.h"

#include <algorithm>
#include <vector>

namespace vfpack
{
namespace
{
struct Entry
{
    std::string Name;
    bool IsFolder;
};

// The entries of a plain folder in name order.
std::vector<Entry> EntriesOf(kyVFile* a_Folder)
{
    std::vector<Entry> entries;
    const kyVFileDriver* driver = kyVFile_GetDriver(a_Folder);
    void* search = driver->BeginSearch(kyVFile_GetDriverHandle(a_Folder), "*");
    kyVFileInfo info;
    while (search && driver->NextMatch(search))
        if (driver->MatchInfo(search, &info))
            entries.push_back({info.Name, (info.Attributes & KYFS_ATTR_FOLDER) != 0});
    if (search)
        driver->EndSearch(search);
    // Names compare byte by byte, so capitals come before small letters: "Zoo" sorts ahead of
    // "apple".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Name < b.Name; });
    return entries;
}

bool CopyFile(kyVFile* a_Source, kyVFile* a_Target)
{
    int length = 0;
    if (!kyVFile_GetLength(a_Source, &length))
        return false;
    std::vector<char> buffer(65536);
    // Copies pieces of at most 65536 bytes: a file of 150000 takes 65536, 65536 and 18928. An
    // empty file skips the loop and counts as copied.
    for (int left = length; left > 0;)
    {
        const int count = std::min(left, static_cast<int>(buffer.size()));
        if (!kyVFile_Read(a_Source, buffer.data(), count) || !kyVFile_Write(a_Target, buffer.data(), count))
            return false;
        left -= count;
    }
    return true;
}

// Adds the entries of a_Source to a_Target in reverse name order: the newest is listed first.
bool PackFolder(kyVFile* a_Source, kyVFile* a_Target, const std::string& a_Path, std::string& a_Error)
{
    std::vector<Entry> entries = EntriesOf(a_Source);
    std::reverse(entries.begin(), entries.end());
    for (const Entry& entry : entries)
    {
        const std::string path = a_Path + entry.Name;
        const unsigned sourceFlags = entry.IsFolder ? KYFS_READONLY | KYFS_FOLDER : KYFS_READONLY;
        const unsigned targetFlags = entry.IsFolder ? KYFS_CREATE | KYFS_FOLDER : KYFS_CREATE;
        kyVFile* source = kyVFile_Open(a_Source, entry.Name.c_str(), sourceFlags);
        kyVFile* target = kyVFile_Open(a_Target, entry.Name.c_str(), targetFlags);
        bool packed = source && target;
        if (packed)
            packed =
                entry.IsFolder ? PackFolder(source, target, path + "\\", a_Error) : CopyFile(source, target);
        // Both are closed before the result is looked at, so the early return below leaves neither
        // open.
        kyVFile_Close(target);
        kyVFile_Close(source);
        if (!packed)
        {
            // The innermost failure sets the message and the folders around it keep it: a failure
            // in Motions\Run names that path, not Motions.
            if (a_Error.empty())
                a_Error = "cannot pack " + path;
            return false;
        }
    }
    return true;
}

// The archive's bytes, made in memory.
bool PackIntoMemory(const std::string& a_Folder, kyVFile* a_Memory, std::string& a_Error)
{
    kyVFile* folder =
        kyVFile_OpenSystem(nullptr, KYFS_PLAIN, a_Folder.c_str(), nullptr, KYFS_READONLY | KYFS_FOLDER);
    if (!folder)
    {
        a_Error = "cannot open the folder " + a_Folder;
        return false;
    }
    kyVFile* archive = kyVFile_OpenSystem(a_Memory, KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER);
    const bool packed = archive && PackFolder(folder, archive, "", a_Error);
    kyVFile_Close(archive);
    kyVFile_Close(folder);
    return packed;
}
} // namespace

bool Pack(const std::string& a_Folder, const std::string& a_Archive, std::string& a_Error)
{
    kyVFileMemoryBlock growing = {nullptr, 0};
    kyVFile* memory = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &growing, KYFS_CREATE);
    kyVFileMemoryBlock bytes = {};
    // Each step runs only if the one before it succeeded; the last asks the memory file's driver
    // for the address and length of the finished archive.
    bool packed = memory && PackIntoMemory(a_Folder, memory, a_Error) &&
                  kyVFile_GetDriver(memory)->QueryContext(memory, kyVFile_GetDriverHandle(memory), &bytes,
                                                          sizeof(bytes));
    if (packed)
    {
        kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_PLAIN, a_Archive.c_str(), nullptr, KYFS_CREATE);
        packed = file && kyVFile_Write(file, bytes.Data, bytes.Length);
        kyVFile_Close(file);
        if (!packed)
            a_Error = "cannot write " + a_Archive;
    }
    // The memory file stays open until the write is over, because its driver supplied the bytes
    // being written.
    kyVFile_Close(memory);
    return packed;
}
} // namespace vfpack

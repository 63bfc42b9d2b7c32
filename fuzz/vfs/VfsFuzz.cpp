// Opens the input as a packed file system, walks its tree, reads every file by bytes and by
// lines, then rewrites the directory through an update and checks the result opens again.
#include "Engine/kyVFile.h"
#include "Engine/kyVFileDriver.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr int MAX_FILES = 64;

void ReadFile(kyVFile* a_File)
{
    char chunk[256];
    for (int i = 0; i < 64 && kyVFile_Read(a_File, chunk, sizeof(chunk)); ++i)
    {
    }
    kyVFile_Seek(a_File, 0, KYFS_FROM_START);
    for (int i = 0; i < 256 && kyVFile_ReadLine(a_File, chunk, sizeof(chunk)); ++i)
    {
    }
    kyVFile_Seek(a_File, -4, KYFS_FROM_END);
    kyVFile_Read(a_File, chunk, 4);
}

// Visits every entry below a_Folder; a_Budget bounds the files opened.
void Walk(kyVFile* a_Folder, int a_Depth, int& a_Budget)
{
    const kyVFileDriver* driver = kyVFile_GetDriver(a_Folder);
    void* search = driver->BeginSearch(kyVFile_GetDriverHandle(a_Folder), "*.*");
    if (!search)
        return;
    kyVFileInfo info;
    while (a_Budget > 0 && driver->NextMatch(search) && driver->MatchInfo(search, &info))
    {
        --a_Budget;
        const bool folder = (info.Attributes & KYFS_ATTR_FOLDER) != 0;
        kyVFile* entry =
            kyVFile_Open(a_Folder, info.Name, folder ? KYFS_READONLY | KYFS_FOLDER : KYFS_READONLY);
        if (!entry)
            continue;
        if (folder && a_Depth < 8)
            Walk(entry, a_Depth + 1, a_Budget);
        else if (!folder)
            ReadFile(entry);
        kyVFile_Close(entry);
    }
    driver->EndSearch(search);
}

bool ReadArchive(kyVFile* a_Base)
{
    kyVFile* system = kyVFile_OpenSystem(a_Base, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER);
    if (!system)
        return false;
    int budget = MAX_FILES;
    Walk(system, 0, budget);
    kyVFile_Close(system);
    return true;
}

// An update adds a file and rewrites the directory: what opened before must open after.
void Rewrite(kyVFile* a_Base)
{
    kyVFile_Seek(a_Base, 0, KYFS_FROM_START);
    kyVFile* system = kyVFile_OpenSystem(a_Base, KYFS_PACKED, nullptr, nullptr, KYFS_UPDATE | KYFS_FOLDER);
    if (!system)
        std::abort();
    if (kyVFile* added = kyVFile_Open(system, "Added by update", KYFS_CREATE))
    {
        kyVFile_Write(added, "new\n", 4);
        kyVFile_Close(added);
    }
    kyVFile_Close(system);
    kyVFile_Seek(a_Base, 0, KYFS_FROM_START);
    if (!ReadArchive(a_Base))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > (1u << 20))
        return 0;
    kyVFileMemoryBlock block = {nullptr, 0};
    kyVFile* base = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_CREATE);
    kyVFile_Write(base, a_Data, static_cast<int>(a_Size));
    kyVFile_Seek(base, 0, KYFS_FROM_START);
    if (ReadArchive(base))
        Rewrite(base);
    kyVFile_Close(base);
    return 0;
}

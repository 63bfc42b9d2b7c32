/*
 * Runs name searches over a folder of the operating system with FindFirstFileA and FindNextFileA.
 * Beginning a search already fetches the first match, so that one is held back for the first step,
 * and later steps overwrite the same record. Match info is read from this record, so it describes
 * the latest match and belongs after a successful step. Each search is allocated here and must be
 * ended to release it.
 */
#include "Engine/kyRam.h"
#include "Engine/kyVFileHandle.h"
#include "Engine/kyVFilePlain.h"

#include <cstring>

namespace
{
constexpr char SEARCH_TAG[] = "DF02";

// A name search; a search that found nothing has no operating-system handle.
struct PlainSearch
{
    char Tag[4];
    HANDLE Find;
    WIN32_FIND_DATAA Data;
    bool FirstPending; // Data holds the first match, not yet handed out
};

PlainSearch* AsSearch(void* a_Search)
{
    // A null result makes the public functions return false or do nothing.
    return kyVFileHandle_HasTag(a_Search, SEARCH_TAG) ? static_cast<PlainSearch*>(a_Search) : nullptr;
}

bool NextEntry(PlainSearch* a_Search)
{
    if (a_Search->FirstPending)
    {
        a_Search->FirstPending = false;
        return true;
    }
    // The handle test comes first, so a search that found nothing does not reach FindNextFileA.
    return a_Search->Find != INVALID_HANDLE_VALUE && FindNextFileA(a_Search->Find, &a_Search->Data);
}
} // namespace

uint32_t kyVFilePlain_ConvertAttributes(DWORD a_Attributes)
{
    return ((a_Attributes & FILE_ATTRIBUTE_READONLY) ? KYFS_ATTR_READONLY : 0) |
           ((a_Attributes & FILE_ATTRIBUTE_DIRECTORY) ? KYFS_ATTR_FOLDER : 0);
}

bool kyVFilePlain_FillInfo(kyVFileInfo* a_Info, const FILETIME& a_LastWrite, DWORD a_Attributes,
                           DWORD a_Length, const char* a_Name)
{
    const size_t nameLength = std::strlen(a_Name);
    // The terminating zero needs room too; a name that is too long leaves a_Info untouched.
    if (nameLength >= KYFS_MAX_INFO_NAME)
        return false;
    a_Info->Stamp = {a_LastWrite.dwLowDateTime, a_LastWrite.dwHighDateTime};
    a_Info->Attributes = kyVFilePlain_ConvertAttributes(a_Attributes);
    a_Info->Length = a_Length;
    a_Info->ExtraData = nullptr;
    a_Info->ExtraLength = 0;
    std::memcpy(a_Info->Name, a_Name, nameLength + 1);
    return true;
}

void* kyVFilePlain_BeginSearch(void* a_SystemHandle, const char* a_Pattern)
{
    char path[MAX_PATH];
    if (!a_SystemHandle || !kyVFilePlain_JoinPath(a_SystemHandle, a_Pattern, path))
        return nullptr;
    auto* search = static_cast<PlainSearch*>(kyRam_AllocateClear(sizeof(PlainSearch)));
    if (!search)
        return nullptr;
    kyVFileHandle_SetTag(search->Tag, SEARCH_TAG);
    // Finding nothing still returns a search, whose first step then gives false; null means no
    // folder, an unusable path or no memory.
    search->Find = FindFirstFileA(path, &search->Data);
    search->FirstPending = search->Find != INVALID_HANDLE_VALUE;
    return search;
}

bool kyVFilePlain_NextMatch(void* a_Search)
{
    PlainSearch* search = AsSearch(a_Search);
    if (!search)
        return false;
    // Passes over "." and "..", and with them any other name that begins with a dot.
    while (NextEntry(search))
        if (search->Data.cFileName[0] != '.')
            return true;
    return false;
}

bool kyVFilePlain_MatchInfo(void* a_Search, kyVFileInfo* a_Info)
{
    const PlainSearch* search = AsSearch(a_Search);
    if (!search)
        return false;
    const WIN32_FIND_DATAA& data = search->Data;
    return kyVFilePlain_FillInfo(a_Info, data.ftLastWriteTime, data.dwFileAttributes, data.nFileSizeLow,
                                 data.cFileName);
}

void kyVFilePlain_EndSearch(void* a_Search)
{
    PlainSearch* search = AsSearch(a_Search);
    if (!search)
        return;
    if (search->Find != INVALID_HANDLE_VALUE)
        FindClose(search->Find);
    kyRam_Free(search);
}

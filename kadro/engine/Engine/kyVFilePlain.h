#pragma once
// Internals of the plain file system (folders and files of the operating system), shared
// by its file operations and its name search.

#include "Engine/kyVFileDriver.h"

#include "win32/File.h"

// A plain file or folder (tag "DF01").
struct kyVFilePlainHandle
{
    char Tag[4];
    HANDLE File;   // INVALID_HANDLE_VALUE for a folder
    char* Path;    // the full path, allocated
    int NameStart; // where the last name of Path begins
    bool IsFolder;
    char* NewFilePath; // a created file is written here and renamed to Path when released
    bool WriteFailed;  // a created file with a failed write does not replace the old one
};

// The plain handle behind a_Handle, or null when it is none.
kyVFilePlainHandle* kyVFilePlain_AsHandle(void* a_Handle);

// The path of a_Name in the folder a_SystemHandle (null: a_Name alone, an empty name being
// the current folder), when the folder is one and the path fits in MAX_PATH bytes.
bool kyVFilePlain_JoinPath(void* a_SystemHandle, const char* a_Name, char (&a_Path)[MAX_PATH]);

// KYFS_ATTR_ bits of the operating system's attributes.
uint32_t kyVFilePlain_ConvertAttributes(DWORD a_Attributes);
bool kyVFilePlain_FillInfo(kyVFileInfo* a_Info, const FILETIME& a_LastWrite, DWORD a_Attributes,
                           DWORD a_Length, const char* a_Name);

void* kyVFilePlain_BeginSearch(void* a_SystemHandle, const char* a_Pattern);
bool kyVFilePlain_NextMatch(void* a_Search);
bool kyVFilePlain_MatchInfo(void* a_Search, kyVFileInfo* a_Info);
void kyVFilePlain_EndSearch(void* a_Search);

/*
 * Dispatches file work through function pointers, so that one caller can serve several file-system
 * types. OpenRoot gives a system handle, which the search and entry operations take as
 * a_SystemHandle; OpenEntry gives handles for the byte operations, and Release ends either kind.
 * In the memory file system the root handle is itself the open file.
 */
#pragma once
// The table of operations of one file-system type. Every operation reports failure as
// false or null. Driver handles begin with a four-character tag naming their kind.

#include "Engine/kyVFile.h"

struct kyVFileDriver
{
    void* (*BeginSearch)(void* a_SystemHandle, const char* a_Pattern);
    bool (*NextMatch)(void* a_Search);
    bool (*MatchInfo)(void* a_Search, kyVFileInfo* a_Info);
    void (*EndSearch)(void* a_Search);
    void* (*OpenRoot)(kyVFile* a_BaseFile, const char* a_Name, void* a_Context, unsigned a_Flags);
    bool (*QueryContext)(kyVFile* a_File, void* a_Handle, void* a_Context, int a_ContextSize);
    void* (*OpenEntry)(kyVFile* a_System, void* a_SystemHandle, const char* a_Name, void* a_Context,
                       unsigned a_Flags);
    bool (*RemoveEntry)(kyVFile* a_System, void* a_SystemHandle, const char* a_Name);
    bool (*MoveEntry)(kyVFile* a_System, void* a_SystemHandle, const char* a_OldName, const char* a_NewName);
    bool (*HasEntry)(kyVFile* a_System, void* a_SystemHandle, const char* a_Name);
    bool (*Spare)(void* a_First, void* a_Second);
    bool (*Release)(void* a_Handle);
    bool (*ReadText)(void* a_Handle, char* a_Buffer, int a_Size);
    // The memory and packed drivers read all a_Count bytes or fail with the position unmoved.
    bool (*ReadBytes)(void* a_Handle, void* a_Buffer, int a_Count);
    bool (*WriteBytes)(void* a_Handle, const void* a_Buffer, int a_Count);
    bool (*SetPosition)(void* a_Handle, int a_Offset, int a_Origin);
    // False also stands for a handle that is no open file, so false alone does not prove that
    // bytes are left.
    bool (*AtEnd)(void* a_Handle);
    bool (*GetPosition)(void* a_Handle, int* a_Position);
    bool (*GetLength)(void* a_Handle, int* a_Length);
    bool (*GetInfo)(void* a_Handle, kyVFileInfo* a_Info);
    bool (*FixEnd)(void* a_Handle);
    bool (*SetReadOnly)(void* a_Handle, uint32_t a_Attributes);
    bool (*SetStamp)(void* a_Handle, const kyVFileStamp* a_Stamp);
    bool (*SetExtra)(void* a_Handle, const kyVFileMemoryBlock* a_Block);
};

// The built-in tables.
const kyVFileDriver* kyVFilePlain_GetDriver();
const kyVFileDriver* kyVFileMemory_GetDriver();
const kyVFileDriver* kyVFilePacked_GetDriver();

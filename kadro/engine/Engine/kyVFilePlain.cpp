/*
 * Implements the file driver on ordinary disk files and folders through Win32 calls. Opening joins
 * a folder handle's path with a name and returns a tagged handle, which the other operations check
 * before they use it. A created file is written under a temporary name beside its target, and
 * releasing the handle moves it into place only if every write succeeded. A failed write is
 * therefore remembered in the handle until release.
 */
#include "Engine/kyVFilePlain.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "Engine/kyVFileHandle.h"
#include "Engine/kyVFileLine.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr char TAG[] = "DF01";
// A new "x.dat" is written as "x.dat.new~" until it is released.
constexpr char NEW_FILE_SUFFIX[] = ".new~";

// Byte operations go through here so that a folder handle, which has no open Win32 file, is
// refused.
kyVFilePlainHandle* AsFile(void* a_Handle)
{
    kyVFilePlainHandle* handle = kyVFilePlain_AsHandle(a_Handle);
    return handle && !handle->IsFolder ? handle : nullptr;
}

kyVFilePlainHandle* AsFolder(void* a_Handle)
{
    kyVFilePlainHandle* handle = kyVFilePlain_AsHandle(a_Handle);
    return handle && handle->IsFolder ? handle : nullptr;
}

char* CopyText(const char* a_Text)
{
    const size_t size = std::strlen(a_Text) + 1;
    auto* copy = static_cast<char*>(kyRam_Allocate(size));
    if (copy)
        std::memcpy(copy, a_Text, size);
    return copy;
}

// "maps\town.dat" gives 5. A path without a separator gives 0, and one that ends in a separator
// gives the index of its terminator, an empty name.
int LastNameStart(const char* a_Path)
{
    int start = 0;
    for (int i = 0; a_Path[i]; ++i)
        if (a_Path[i] == '\\' || a_Path[i] == '/')
            start = i + 1;
    return start;
}

bool Exists(const char* a_Path)
{
    return GetFileAttributesA(a_Path) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolderPath(const char* a_Path)
{
    const DWORD attributes = GetFileAttributesA(a_Path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The path the file's bytes are in now: a created file lies under its new-file name until
// it is released.
const char* DiskPath(const kyVFilePlainHandle* a_File)
{
    return a_File->NewFilePath ? a_File->NewFilePath : a_File->Path;
}

void FreeHandle(kyVFilePlainHandle* a_Handle)
{
    kyRam_Free(a_Handle->Path);
    kyRam_Free(a_Handle->NewFilePath);
    kyRam_Free(a_Handle);
}

bool OpenFolder(const char* a_Path, unsigned a_Flags)
{
    // Creating fails if a file or folder of that name exists, and CreateDirectoryA makes only the
    // last level of the path. No Win32 handle is kept for a folder.
    if (a_Flags & KYFS_CREATE)
        return !Exists(a_Path) && CreateDirectoryA(a_Path, nullptr);
    return IsFolderPath(a_Path);
}

// A created file replaces an existing one only when it is complete: it is written under a
// new name beside it and renamed when released.
bool OpenFile(kyVFilePlainHandle* a_Handle, unsigned a_Flags)
{
    // Creating leaves the old file untouched until release, while updating changes it in place.
    // Plain reading shares write access, so it can go on beside an update; the two writing modes
    // let others read only.
    if (a_Flags & KYFS_CREATE)
    {
        char newPath[MAX_PATH];
        // The suffix counts 6 bytes with its terminator, so a path of 254 characters just fits the
        // 260-byte buffer.
        if (std::strlen(a_Handle->Path) + sizeof(NEW_FILE_SUFFIX) > sizeof(newPath))
            return false;
        std::strcpy(newPath, a_Handle->Path);
        std::strcat(newPath, NEW_FILE_SUFFIX);
        a_Handle->NewFilePath = CopyText(newPath);
        // A folder at the target could not be replaced on release, so it is refused before
        // anything is written.
        if (!a_Handle->NewFilePath || IsFolderPath(a_Handle->Path))
            return false;
        // CREATE_ALWAYS empties a temporary file left behind by an earlier run.
        a_Handle->File = CreateFileA(newPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    else if (a_Flags & KYFS_UPDATE)
        a_Handle->File = CreateFileA(a_Handle->Path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    else
        a_Handle->File = CreateFileA(a_Handle->Path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return a_Handle->File != INVALID_HANDLE_VALUE;
}

void* OpenEntry(kyVFile* /*a_System*/, void* a_SystemHandle, const char* a_Name, void* /*a_Context*/,
                unsigned a_Flags)
{
    char path[MAX_PATH];
    // A bad folder handle or an over-long path ends here, before anything is allocated.
    if (!kyVFilePlain_JoinPath(a_SystemHandle, a_Name, path))
        return nullptr;
    auto* handle = static_cast<kyVFilePlainHandle*>(kyRam_AllocateClear(sizeof(kyVFilePlainHandle)));
    if (!handle)
        return nullptr;
    kyVFileHandle_SetTag(handle->Tag, TAG);
    // Cleared memory would leave 0, which the checks against INVALID_HANDLE_VALUE would take for
    // an open file. Folders keep this value for their whole life.
    handle->File = INVALID_HANDLE_VALUE;
    handle->Path = CopyText(path);
    handle->NameStart = LastNameStart(path);
    handle->IsFolder = (a_Flags & KYFS_FOLDER) != 0;
    // The path is tested first because OpenFile measures it with strlen.
    const bool opened =
        handle->Path && (handle->IsFolder ? OpenFolder(path, a_Flags) : OpenFile(handle, a_Flags));
    if (!opened)
    {
        if (handle->File != INVALID_HANDLE_VALUE)
            CloseHandle(handle->File);
        FreeHandle(handle);
        return nullptr;
    }
    return handle;
}

// The null system handle makes the name a complete path instead of one below a folder.
void* OpenRoot(kyVFile* /*a_BaseFile*/, const char* a_Name, void* a_Context, unsigned a_Flags)
{
    return OpenEntry(nullptr, nullptr, a_Name, a_Context, a_Flags);
}

bool RemoveEntry(kyVFile* /*a_System*/, void* a_SystemHandle, const char* a_Name)
{
    char path[MAX_PATH];
    // Unlike HasEntry, removing and moving demand a folder handle, so they never act on a bare
    // path. DeleteFileA does not remove folders.
    return a_SystemHandle && kyVFilePlain_JoinPath(a_SystemHandle, a_Name, path) && DeleteFileA(path);
}

bool MoveEntry(kyVFile* /*a_System*/, void* a_SystemHandle, const char* a_OldName, const char* a_NewName)
{
    char oldPath[MAX_PATH], newPath[MAX_PATH];
    // MoveFileA does not replace an existing file, so a new name that is already taken makes the
    // move fail.
    return a_SystemHandle && kyVFilePlain_JoinPath(a_SystemHandle, a_OldName, oldPath) &&
           kyVFilePlain_JoinPath(a_SystemHandle, a_NewName, newPath) && MoveFileA(oldPath, newPath);
}

bool HasEntry(kyVFile* /*a_System*/, void* a_SystemHandle, const char* a_Name)
{
    char path[MAX_PATH];
    return kyVFilePlain_JoinPath(a_SystemHandle, a_Name, path) && Exists(path);
}

// Puts a created file in the place of the file it replaces.
bool MoveNewFileIntoPlace(const kyVFilePlainHandle* a_File)
{
    return MoveFileExA(a_File->NewFilePath, a_File->Path, MOVEFILE_REPLACE_EXISTING);
}

bool Release(void* a_Handle)
{
    kyVFilePlainHandle* handle = kyVFilePlain_AsHandle(a_Handle);
    if (!handle)
        return false;
    bool released = true;
    // The file must be closed before the move: it was opened without delete sharing, so Windows
    // would refuse to rename it. A failed close counts as a failed write.
    if (handle->File != INVALID_HANDLE_VALUE)
        released = CloseHandle(handle->File);
    // Applies only to created files. If the close, a write or the move failed, the temporary file
    // is deleted, the old target stays as it was and the caller gets false.
    if (handle->NewFilePath && !(released && !handle->WriteFailed && MoveNewFileIntoPlace(handle)))
    {
        kyErrorLog_Add(-1, "", "Engine\\VFilePlain", __LINE__, "Cannot replace ", handle->Path);
        DeleteFileA(handle->NewFilePath);
        released = false;
    }
    // The handle is freed even when false is returned for a failed close or move, so it must not
    // be released again.
    FreeHandle(handle);
    return released;
}

DWORD CurrentPosition(HANDLE a_File)
{
    // Moving by 0 from the current position reports it without changing it.
    return SetFilePointer(a_File, 0, nullptr, FILE_CURRENT);
}

bool ReadText(void* a_Handle, char* a_Buffer, int a_Size)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    if (!file || a_Size <= 0)
        return false;
    // Reads as much as the buffer takes, lets the splitter find the line, then seeks back to just
    // behind it. Starting at 100 with 12 bytes consumed, the next read begins at 112 however much
    // was read ahead.
    const DWORD start = CurrentPosition(file->File);
    DWORD read = 0;
    if (start == INVALID_SET_FILE_POINTER ||
        !ReadFile(file->File, a_Buffer, static_cast<DWORD>(a_Size - 1), &read, nullptr))
        return false;
    // Taken after the read, so it tells the splitter whether the file holds more than what is in
    // the buffer.
    const bool atEnd = CurrentPosition(file->File) == GetFileSize(file->File, nullptr);
    int consumed = 0;
    if (!kyVFileLine_Split(a_Buffer, static_cast<int>(read), atEnd, &consumed))
        return false;
    return SetFilePointer(file->File, static_cast<LONG>(start + consumed), nullptr, FILE_BEGIN) !=
           INVALID_SET_FILE_POINTER;
}

// True only when every byte arrived; a short read leaves the position where it was.
bool ReadBytes(void* a_Handle, void* a_Buffer, int a_Count)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    if (!file || a_Count < 0)
        return false;
    DWORD read = 0;
    if (ReadFile(file->File, a_Buffer, static_cast<DWORD>(a_Count), &read, nullptr) &&
        read == static_cast<DWORD>(a_Count))
        return true;
    // If 3 of 10 bytes arrived, this steps back by 3. The buffer still holds those bytes.
    SetFilePointer(file->File, -static_cast<LONG>(read), nullptr, FILE_CURRENT);
    return false;
}

bool WriteBytes(void* a_Handle, const void* a_Buffer, int a_Count)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    if (!file || a_Count < 0)
        return false;
    DWORD written = 0;
    const bool complete = WriteFile(file->File, a_Buffer, static_cast<DWORD>(a_Count), &written, nullptr) &&
                          written == static_cast<DWORD>(a_Count);
    // Stays set once a write has failed or come up short: a later success cannot repair the gap,
    // so Release must still discard a created file.
    file->WriteFailed = file->WriteFailed || !complete;
    return complete;
}

bool GetPosition(void* a_Handle, int* a_Position)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    // A bad handle yields the same value as a failed call, so one test covers both.
    const DWORD position = file ? CurrentPosition(file->File) : INVALID_SET_FILE_POINTER;
    if (position == INVALID_SET_FILE_POINTER)
        return false;
    *a_Position = static_cast<int>(position);
    return true;
}

bool GetLength(void* a_Handle, int* a_Length)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    const DWORD length = file ? GetFileSize(file->File, nullptr) : INVALID_FILE_SIZE;
    if (length == INVALID_FILE_SIZE)
        return false;
    *a_Length = static_cast<int>(length);
    return true;
}

bool SetPosition(void* a_Handle, int a_Offset, int a_Origin)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    int position = 0, length = 0;
    int64_t target = 0;
    // The target is computed in 64 bits and checked before the cast to LONG. The && order leaves
    // the position alone unless every check has passed.
    return file && GetPosition(file, &position) && GetLength(file, &length) &&
           kyVFileHandle_SeekTarget(position, length, a_Offset, a_Origin, &target) && target <= INT32_MAX &&
           SetFilePointer(file->File, static_cast<LONG>(target), nullptr, FILE_BEGIN) !=
               INVALID_SET_FILE_POINTER;
}

bool AtEnd(void* a_Handle)
{
    int position = 0, length = 0;
    // Also false for a folder or a bad handle, so false does not prove that bytes remain.
    return GetPosition(a_Handle, &position) && GetLength(a_Handle, &length) && position == length;
}

bool GetInfo(void* a_Handle, kyVFileInfo* a_Info)
{
    kyVFilePlainHandle* handle = kyVFilePlain_AsHandle(a_Handle);
    if (!handle)
        return false;
    // A folder reports only its attribute; stamp, length and name stay zero.
    if (handle->IsFolder)
    {
        std::memset(a_Info, 0, sizeof(*a_Info));
        a_Info->Attributes = KYFS_ATTR_FOLDER;
        return true;
    }
    FILETIME lastWrite = {};
    // A file being created does not exist under its final path yet, so its attributes are read
    // from the temporary one.
    const DWORD attributes = GetFileAttributesA(DiskPath(handle));
    const DWORD length = GetFileSize(handle->File, nullptr);
    // The name comes from Path, so the caller sees the final name and not the one ending in
    // ".new~".
    return GetFileTime(handle->File, nullptr, nullptr, &lastWrite) && attributes != INVALID_FILE_ATTRIBUTES &&
           length != INVALID_FILE_SIZE &&
           kyVFilePlain_FillInfo(a_Info, lastWrite, attributes, length, handle->Path + handle->NameStart);
}

// Marks the end of the file at its end; reports false, as it changes nothing.
bool FixEnd(void* a_Handle)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    // Leaves the position at the end of the file.
    if (file && SetFilePointer(file->File, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER)
        SetEndOfFile(file->File);
    return false;
}

bool SetReadOnly(void* a_Handle, uint32_t a_Attributes)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    // Sets the whole attribute set and not one bit: without the read-only flag,
    // FILE_ATTRIBUTE_NORMAL also clears attributes such as hidden. On a created file they go to
    // the temporary one and survive the rename.
    return file &&
           SetFileAttributesA(DiskPath(file), (a_Attributes & KYFS_ATTR_READONLY) ? FILE_ATTRIBUTE_READONLY
                                                                                  : FILE_ATTRIBUTE_NORMAL);
}

bool SetStamp(void* a_Handle, const kyVFileStamp* a_Stamp)
{
    kyVFilePlainHandle* file = AsFile(a_Handle);
    // Read before the handle is checked, so a_Stamp must not be null even for a bad handle.
    const FILETIME time = {a_Stamp->Low, a_Stamp->High};
    return file && SetFileTime(file->File, &time, &time, &time);
}

// Filled by position, so the order must follow the fields of kyVFileDriver. Release, AtEnd and
// FixEnd share one signature, as do GetPosition and GetLength, so the compiler would not notice a
// swap. Operations this driver does not offer are filled with Refuse.
constexpr kyVFileDriver MODULE_Driver = {
    kyVFilePlain_BeginSearch,
    kyVFilePlain_NextMatch,
    kyVFilePlain_MatchInfo,
    kyVFilePlain_EndSearch,
    OpenRoot,
    kyVFileHandle_Refuse<kyVFile*, void*, void*, int>,
    OpenEntry,
    RemoveEntry,
    MoveEntry,
    HasEntry,
    kyVFileHandle_Refuse<void*, void*>,
    Release,
    ReadText,
    ReadBytes,
    WriteBytes,
    SetPosition,
    AtEnd,
    GetPosition,
    GetLength,
    GetInfo,
    FixEnd,
    SetReadOnly,
    SetStamp,
    kyVFileHandle_Refuse<void*, const kyVFileMemoryBlock*>,
};
} // namespace

kyVFilePlainHandle* kyVFilePlain_AsHandle(void* a_Handle)
{
    return kyVFileHandle_HasTag(a_Handle, TAG) ? static_cast<kyVFilePlainHandle*>(a_Handle) : nullptr;
}

bool kyVFilePlain_JoinPath(void* a_SystemHandle, const char* a_Name, char (&a_Path)[MAX_PATH])
{
    if (!a_Name)
        return false;
    const size_t nameLength = std::strlen(a_Name);
    // Without a folder the name is the whole path, and an empty name becomes the current folder.
    if (!a_SystemHandle)
    {
        const char* path = nameLength ? a_Name : ".\\";
        if (std::strlen(path) >= MAX_PATH)
            return false;
        std::strcpy(a_Path, path);
        return true;
    }
    const kyVFilePlainHandle* folder = AsFolder(a_SystemHandle);
    if (!folder)
        return false;
    const size_t folderLength = std::strlen(folder->Path);
    // Counts the separator and the terminator: a folder path of 200 characters leaves room for a
    // name of 58, as 200 + 1 + 58 + 1 = 260.
    if (folderLength + 1 + nameLength + 1 > MAX_PATH)
        return false;
    std::memcpy(a_Path, folder->Path, folderLength);
    a_Path[folderLength] = '\\';
    // The extra byte copies the name's terminator, which ends the joined path.
    std::memcpy(a_Path + folderLength + 1, a_Name, nameLength + 1);
    return true;
}

const kyVFileDriver* kyVFilePlain_GetDriver()
{
    return &MODULE_Driver;
}

#pragma once
// Win32-shaped file calls over the game folder. Names are Windows-style and are
// resolved by the game-folder resolver (GameFolder.h): "\" and "/" separate,
// components match case-insensitively, drive letters and ".." escapes are refused
// with the call's failure result and ERROR_INVALID_NAME. Share modes are accepted
// and have no meaning here. Failures set the last error (FileError.h).

#include "win32/FileError.h"
#include "win32/Types.h"

#include <cstddef>

struct SECURITY_ATTRIBUTES; // accepted and ignored
struct OVERLAPPED;          // overlapped I/O is not offered: must be null

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

// Only READONLY and DIRECTORY have a meaning on the host: read-only is a file
// without write permission bits. NORMAL is reported for a plain writable file.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

// A time stamp: 100-nanosecond intervals since 1601-01-01 UTC, low word first.
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
};

// Open files. A handle is INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileA(LPCSTR a_Name, DWORD a_Access, DWORD a_Share, SECURITY_ATTRIBUTES* a_Security,
                   DWORD a_Disposition, DWORD a_FlagsAndAttributes, HANDLE a_Template);
BOOL ReadFile(HANDLE a_File, LPVOID a_Buffer, DWORD a_Count, DWORD* a_Read, OVERLAPPED* a_Overlapped);
BOOL WriteFile(HANDLE a_File, LPCVOID a_Buffer, DWORD a_Count, DWORD* a_Written, OVERLAPPED* a_Overlapped);
DWORD SetFilePointer(HANDLE a_File, LONG a_Distance, LONG* a_DistanceHigh, DWORD a_Method);
DWORD GetFileSize(HANDLE a_File, DWORD* a_SizeHigh);
BOOL SetEndOfFile(HANDLE a_File);
BOOL FlushFileBuffers(HANDLE a_File);
BOOL GetFileTime(HANDLE a_File, FILETIME* a_Creation, FILETIME* a_LastAccess, FILETIME* a_LastWrite);
BOOL SetFileTime(HANDLE a_File, const FILETIME* a_Creation, const FILETIME* a_LastAccess,
                 const FILETIME* a_LastWrite);
BOOL CloseHandle(HANDLE a_Object);

// Names in the game folder.
BOOL DeleteFileA(LPCSTR a_Name);
BOOL MoveFileA(LPCSTR a_OldName, LPCSTR a_NewName);
// With MOVEFILE_REPLACE_EXISTING an existing file is replaced in one step.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
BOOL MoveFileExA(LPCSTR a_OldName, LPCSTR a_NewName, DWORD a_Flags);
BOOL CopyFileA(LPCSTR a_Source, LPCSTR a_Target, BOOL a_FailIfExists);
BOOL CreateDirectoryA(LPCSTR a_Name, SECURITY_ATTRIBUTES* a_Security);
BOOL RemoveDirectoryA(LPCSTR a_Name);
DWORD GetFileAttributesA(LPCSTR a_Name);
BOOL SetFileAttributesA(LPCSTR a_Name, DWORD a_Attributes);

// Name search: "*" and "?" in the last component, matched without regard to case
// ("*.*" matches every name). Entries are listed in name order; "." and ".." are
// not listed.
HANDLE FindFirstFileA(LPCSTR a_Pattern, WIN32_FIND_DATAA* a_Data);
BOOL FindNextFileA(HANDLE a_Search, WIN32_FIND_DATAA* a_Data);
BOOL FindClose(HANDLE a_Search);

// The current folder is always the game folder's root, "\". Full names are
// Windows-style and rooted there ("\Settings\GAME.INI"). Both return the length
// written without the zero, or the size needed with the zero when the buffer is too
// small, or 0 on failure.
DWORD GetCurrentDirectoryA(DWORD a_Size, LPSTR a_Buffer);
DWORD GetFullPathNameA(LPCSTR a_Name, DWORD a_Size, LPSTR a_Buffer, LPSTR* a_FilePart);

namespace win32
{
// For tests: closes every open file and name search, and counts them.
void CloseAllFileHandles();
size_t OpenFileHandleCount();
} // namespace win32

#pragma once
// The current user's registry: keys of named values (32-bit numbers and strings) kept
// in a key-value file in the per-user settings folder. Keys and value names match
// without regard to case. The store is read on first use and written (a new file, then
// a rename) when a key that was changed is closed. Other hives do not exist.

#include "win32/FileError.h"
#include "win32/Types.h"

#include <filesystem>

struct HKEY__;
using HKEY = HKEY__*;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001U)))

constexpr DWORD ERROR_MORE_DATA = 234;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens a_SubKey below a_Key ("\" separates; empty opens a_Key itself), making the
// missing keys on the way. ERROR_SUCCESS, or ERROR_FILE_NOT_FOUND for an unknown key.
LONG RegCreateKeyExA(HKEY a_Key, LPCSTR a_SubKey, DWORD a_Reserved, LPSTR a_Class, DWORD a_Options,
                     DWORD a_Desired, void* a_Security, HKEY* a_Result, DWORD* a_Disposition);
// As above without making keys: ERROR_FILE_NOT_FOUND when the key does not exist.
LONG RegOpenKeyExA(HKEY a_Key, LPCSTR a_SubKey, DWORD a_Options, DWORD a_Desired, HKEY* a_Result);
// Writes the store when the key changed it; ERROR_INVALID_HANDLE for an unknown key.
LONG RegCloseKey(HKEY a_Key);
// The value's type and, when a_Data is given, its bytes (a string with its ending
// zero); ERROR_MORE_DATA when *a_Size is too small, ERROR_FILE_NOT_FOUND without the
// value. *a_Size becomes the size of the value.
LONG RegQueryValueExA(HKEY a_Key, LPCSTR a_Name, DWORD* a_Reserved, DWORD* a_Type, BYTE* a_Data,
                      DWORD* a_Size);
// REG_DWORD takes 4 bytes, REG_SZ the text up to its zero; another type is
// ERROR_INVALID_PARAMETER.
LONG RegSetValueExA(HKEY a_Key, LPCSTR a_Name, DWORD a_Reserved, DWORD a_Type, const BYTE* a_Data,
                    DWORD a_Size);
// Removes the value; ERROR_FILE_NOT_FOUND without it.
LONG RegDeleteValueA(HKEY a_Key, LPCSTR a_Name);

namespace win32
{
// The per-user settings folder: $XDG_CONFIG_HOME/kadro, else $HOME/.config/kadro, until
// a program or test sets another.
void SetUserSettingsFolder(const std::filesystem::path& a_Folder);
std::filesystem::path GetUserSettingsFolder();
} // namespace win32

namespace win32::registry
{
// The store's file in the per-user settings folder.
std::filesystem::path StoreFile();
// Forgets the loaded store, the open keys and a folder set before.
void Reset();
} // namespace win32::registry

#pragma once
// File attributes and time stamps from host file status.

#include "win32/File.h"

#include <sys/stat.h>

namespace win32
{
// Read-only is an entry whose owner may not write it.
bool IsReadOnly(const struct stat& a_Status);
DWORD AttributesFromStatus(const struct stat& a_Status);

// FILETIME counts 100 ns from 1601; times before 1601 become 0.
FILETIME FileTimeFromTimespec(const timespec& a_Time);
timespec TimespecFromFileTime(const FILETIME& a_Time);
} // namespace win32

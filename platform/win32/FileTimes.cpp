/*
 * Reads and sets an open file's times by finding the host descriptor behind its handle and
 * converting between timespec and FILETIME. Both calls give up when the handle is unknown, and
 * pass a host failure on through win32::Fail with errno translated.
 */
#include "win32/File.h"

#include "win32/FileAttributes.h"
#include "win32/FileErrno.h"
#include "win32/FileHandles.h"

#include <cerrno>
#include <sys/stat.h>

BOOL GetFileTime(HANDLE a_File, FILETIME* a_Creation, FILETIME* a_LastAccess, FILETIME* a_LastWrite)
{
    win32::OpenFile* file = win32::FindOpenFile(a_File);
    struct stat status = {};
    if (!file)
    {
        return FALSE;
    }
    if (::fstat(file->Descriptor, &status) != 0)
    {
        return win32::Fail(win32::ErrorFromErrno(errno), FALSE);
    }
    // The host keeps no creation time: the last status change stands in for it.
    if (a_Creation)
    {
        *a_Creation = win32::FileTimeFromTimespec(status.st_ctim);
    }
    if (a_LastAccess)
    {
        *a_LastAccess = win32::FileTimeFromTimespec(status.st_atim);
    }
    if (a_LastWrite)
    {
        *a_LastWrite = win32::FileTimeFromTimespec(status.st_mtim);
    }
    return TRUE;
}

BOOL SetFileTime(HANDLE a_File, const FILETIME* /*a_Creation*/, const FILETIME* a_LastAccess,
                 const FILETIME* a_LastWrite)
{
    win32::OpenFile* file = win32::FindOpenFile(a_File);
    if (!file)
    {
        return FALSE;
    }
    // futimens expects the access time first and the write time second. A null pointer becomes
    // UTIME_OMIT, which leaves that time as it is, so a caller can change one without reading the
    // other.
    timespec times[2];
    times[0] = a_LastAccess ? win32::TimespecFromFileTime(*a_LastAccess) : timespec{0, UTIME_OMIT};
    times[1] = a_LastWrite ? win32::TimespecFromFileTime(*a_LastWrite) : timespec{0, UTIME_OMIT};
    return ::futimens(file->Descriptor, times) == 0 ? TRUE : win32::Fail(win32::ErrorFromErrno(errno), FALSE);
}

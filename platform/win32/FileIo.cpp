/*
 * Reads, writes, positions, sizes, flushes and closes the files behind open handles. Each call but
 * CloseHandle looks its handle up with FindOpenFile, which sets the last error for an unknown one,
 * and the calls that transfer or change data then check the handle's own Readable or Writable flag
 * before using the descriptor. The file position is kept by the host descriptor, so reads, writes,
 * SetFilePointer and SetEndOfFile all share it.
 */
#include "win32/File.h"

#include "win32/FileErrno.h"
#include "win32/FileHandles.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
BOOL FailWithHostError(int a_Errno)
{
    return win32::Fail(win32::ErrorFromErrno(a_Errno), FALSE);
}
} // namespace

BOOL ReadFile(HANDLE a_File, LPVOID a_Buffer, DWORD a_Count, DWORD* a_Read, OVERLAPPED* a_Overlapped)
{
    // Cleared before any check, so a refused call reports 0 bytes.
    if (a_Read)
    {
        *a_Read = 0;
    }
    win32::OpenFile* file = win32::FindOpenFile(a_File);
    if (!file)
    {
        return FALSE;
    }
    // Overlapped calls are not supported; a null buffer is accepted only with a count of 0.
    if (a_Overlapped || (!a_Buffer && a_Count > 0))
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    if (!file->Readable)
    {
        return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
    }
    DWORD total = 0;
    // The host may return less than asked, so reading goes on until the count or the end of the
    // file is reached. With 10 bytes left and a count of 16, the call returns TRUE with 10 in
    // a_Read.
    while (total < a_Count)
    {
        const ssize_t got = ::read(file->Descriptor, static_cast<char*>(a_Buffer) + total, a_Count - total);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            return FailWithHostError(errno);
        }
        if (got == 0)
        {
            break;
        }
        total += static_cast<DWORD>(got);
        // Updated after each part, so a later failure still tells how much arrived.
        if (a_Read)
        {
            *a_Read = total;
        }
    }
    return TRUE;
}

BOOL WriteFile(HANDLE a_File, LPCVOID a_Buffer, DWORD a_Count, DWORD* a_Written, OVERLAPPED* a_Overlapped)
{
    if (a_Written)
    {
        *a_Written = 0;
    }
    win32::OpenFile* file = win32::FindOpenFile(a_File);
    if (!file)
    {
        return FALSE;
    }
    if (a_Overlapped || (!a_Buffer && a_Count > 0))
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    if (!file->Writable)
    {
        return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
    }
    DWORD total = 0;
    while (total < a_Count)
    {
        const ssize_t put =
            ::write(file->Descriptor, static_cast<const char*>(a_Buffer) + total, a_Count - total);
        if (put < 0 && errno == EINTR)
        {
            continue;
        }
        if (put <= 0)
        {
            // A write that takes nothing sets no errno; it is reported as a full disk instead of
            // being repeated forever.
            return FailWithHostError(put < 0 ? errno : ENOSPC);
        }
        total += static_cast<DWORD>(put);
        if (a_Written)
        {
            *a_Written = total;
        }
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE a_File, LONG a_Distance, LONG* a_DistanceHigh, DWORD a_Method)
{
    win32::OpenFile* file = win32::FindOpenFile(a_File);
    if (!file)
    {
        return INVALID_SET_FILE_POINTER;
    }
    // With a high part the two halves form one signed 64-bit distance: high -1 and low -10 give
    // -10. The casts to unsigned keep the sign of the low half from spilling into the high one.
    // Without a high part, a_Distance alone is sign-extended.
    const int64_t distance =
        a_DistanceHigh
            ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*a_DistanceHigh)) << 32) |
                                   static_cast<uint32_t>(a_Distance))
            : a_Distance;
    off_t base = 0;
    if (a_Method == FILE_CURRENT)
    {
        // A move by 0 reads the position without changing it.
        base = ::lseek(file->Descriptor, 0, SEEK_CUR);
    }
    else if (a_Method == FILE_END)
    {
        struct stat status = {};
        base = ::fstat(file->Descriptor, &status) == 0 ? status.st_size : -1;
    }
    else if (a_Method != FILE_BEGIN)
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    // Either host call leaves -1 in base on failure, with errno still set.
    if (base < 0)
    {
        return win32::Fail(win32::ErrorFromErrno(errno), INVALID_SET_FILE_POINTER);
    }
    // Tested before the addition: from position 10, a distance of -10 gives 0 and -11 is refused.
    // A sum beyond the 64-bit range gets the same error.
    if ((distance < 0 && base < -distance) || (distance > 0 && base > INT64_MAX - distance))
    {
        return win32::Fail(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
    }
    const int64_t target = base + distance;
    // Without a high part the caller could not receive a larger position, so anything above
    // 2147483647 is refused before the file is moved.
    if (!a_DistanceHigh && target > INT32_MAX)
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    if (::lseek(file->Descriptor, target, SEEK_SET) < 0)
    {
        return win32::Fail(win32::ErrorFromErrno(errno), INVALID_SET_FILE_POINTER);
    }
    if (a_DistanceHigh)
    {
        *a_DistanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
    }
    // A valid low half can equal INVALID_SET_FILE_POINTER; the cleared last error tells such a
    // result from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(target);
}

DWORD GetFileSize(HANDLE a_File, DWORD* a_SizeHigh)
{
    win32::OpenFile* file = win32::FindOpenFile(a_File);
    struct stat status = {};
    if (!file)
    {
        return INVALID_FILE_SIZE;
    }
    if (::fstat(file->Descriptor, &status) != 0)
    {
        return win32::Fail(win32::ErrorFromErrno(errno), INVALID_FILE_SIZE);
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    if (a_SizeHigh)
    {
        *a_SizeHigh = static_cast<DWORD>(size >> 32);
    }
    // As in SetFilePointer, a low half may look like INVALID_FILE_SIZE, and the last error settles
    // it.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

BOOL SetEndOfFile(HANDLE a_File)
{
    win32::OpenFile* file = win32::FindOpenFile(a_File);
    if (!file)
    {
        return FALSE;
    }
    if (!file->Writable)
    {
        return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
    }
    // The current position becomes the file's length: the file is cut there, or extended with
    // zeros if the position lies past its end.
    const off_t position = ::lseek(file->Descriptor, 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->Descriptor, position) != 0)
    {
        return FailWithHostError(errno);
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE a_File)
{
    win32::OpenFile* file = win32::FindOpenFile(a_File);
    if (!file)
    {
        return FALSE;
    }
    if (!file->Writable)
    {
        return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
    }
    return ::fsync(file->Descriptor) == 0 ? TRUE : FailWithHostError(errno);
}

BOOL CloseHandle(HANDLE a_Object)
{
    // Removing the OpenFile runs its destructor, which closes the descriptor. Search handles are
    // in another table and are refused here.
    return win32::OpenFiles().Remove(a_Object) ? TRUE : win32::Fail(ERROR_INVALID_HANDLE, FALSE);
}

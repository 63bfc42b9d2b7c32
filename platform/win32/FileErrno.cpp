/*
 * Translates host error numbers into Win32 codes, either from the number alone or with the path to
 * tell a missing file from a missing folder.
 */
#include "win32/FileErrno.h"

#include <cerrno>
#include <system_error>

namespace win32
{
DWORD ErrorFromErrno(int a_Errno)
{
    switch (a_Errno)
    {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG:
        return ERROR_INVALID_NAME;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:
        // EACCES, EPERM and every other number not listed end up here.
        return ERROR_ACCESS_DENIED;
    }
}

void SetLastErrorFromErrno(int a_Errno, const std::filesystem::path& a_Path)
{
    std::error_code error;
    // For save/a.dat, ENOENT gives ERROR_FILE_NOT_FOUND if save is a folder and
    // ERROR_PATH_NOT_FOUND if not. The overload with an error code does not throw when the parent
    // cannot be examined; it returns false.
    if (a_Errno == ENOENT && !std::filesystem::is_directory(a_Path.parent_path(), error))
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return;
    }
    SetLastError(ErrorFromErrno(a_Errno));
}
} // namespace win32

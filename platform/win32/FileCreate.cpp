/*
 * Opens or creates a host file in the manner of CreateFileA and puts the descriptor behind a new
 * handle. The disposition becomes open flags, an existing entry is tested for refusal, and the
 * file is then opened. The access the caller asked for is stored in the OpenFile beside the
 * descriptor, because the descriptor itself may allow more. Failures set the last error and return
 * INVALID_HANDLE_VALUE.
 */
#include "win32/File.h"

#include "win32/FileAttributes.h"
#include "win32/FileErrno.h"
#include "win32/FileHandles.h"
#include "win32/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace
{
struct Disposition
{
    // Added to the access mode in open; 0 opens an existing file and fails on a missing one.
    int OpenFlags;
    // Counts as writing even when the caller asked for no write access.
    bool Truncates;
};

std::optional<Disposition> DispositionFlags(DWORD a_Disposition)
{
    switch (a_Disposition)
    {
    case CREATE_NEW:
        return Disposition{O_CREAT | O_EXCL, false};
    case CREATE_ALWAYS:
        return Disposition{O_CREAT | O_TRUNC, true};
    case OPEN_EXISTING:
        return Disposition{0, false};
    case OPEN_ALWAYS:
        return Disposition{O_CREAT, false};
    case TRUNCATE_EXISTING:
        return Disposition{O_TRUNC, true};
    default:
        return std::nullopt;
    }
}

// Read-only files and folders are refused for writing here, as the host would
// not refuse them to a privileged user.
DWORD RefusalOfExisting(const std::filesystem::path& a_Path, bool a_Writes, DWORD a_Disposition)
{
    // An entry that cannot be examined is not refused here, so open decides and its errno is
    // reported.
    struct stat status = {};
    if (::stat(a_Path.c_str(), &status) != 0)
    {
        return ERROR_SUCCESS;
    }
    // Tested before the folder case, so CREATE_NEW on an existing folder also gives
    // ERROR_FILE_EXISTS.
    if (a_Disposition == CREATE_NEW)
    {
        return ERROR_FILE_EXISTS;
    }
    if (S_ISDIR(status.st_mode))
    {
        return ERROR_ACCESS_DENIED;
    }
    if (a_Writes && win32::IsReadOnly(status))
    {
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
}
} // namespace

HANDLE CreateFileA(LPCSTR a_Name, DWORD a_Access, DWORD /*a_Share*/, SECURITY_ATTRIBUTES* /*a_Security*/,
                   DWORD a_Disposition, DWORD a_FlagsAndAttributes, HANDLE /*a_Template*/)
{
    const auto path = win32::ResolveFileName(a_Name);
    if (!path)
    {
        return INVALID_HANDLE_VALUE;
    }
    const std::optional<Disposition> disposition = DispositionFlags(a_Disposition);
    const bool readable = (a_Access & GENERIC_READ) != 0;
    const bool writable = (a_Access & GENERIC_WRITE) != 0;
    // Truncating an existing file needs GENERIC_WRITE, while CREATE_ALWAYS goes on without it.
    if (!disposition || (a_Disposition == TRUNCATE_EXISTING && !writable))
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    // The host descriptor may do more than the handle allows: the handle's flags
    // decide what the calls accept.
    const bool changesFile = writable || disposition->Truncates;
    const DWORD refusal = RefusalOfExisting(*path, changesFile, a_Disposition);
    if (refusal != ERROR_SUCCESS)
    {
        return win32::Fail(refusal, INVALID_HANDLE_VALUE);
    }
    // Asked before open, which may create the file and would make it look as if it had been there.
    const bool existed = ::access(path->c_str(), F_OK) == 0;
    // O_TRUNC needs a writable descriptor, so CREATE_ALWAYS with GENERIC_READ alone still opens
    // O_RDWR; the handle stays unwritable.
    const int access = changesFile ? O_RDWR : O_RDONLY;
    // Used only when open creates the file. Mode 0444 does not limit this descriptor, so a new
    // read-only file can still be filled through it.
    const mode_t mode = (a_FlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    const int descriptor = ::open(path->c_str(), access | disposition->OpenFlags | O_CLOEXEC, mode);
    if (descriptor < 0)
    {
        return win32::FailWithErrno(errno, *path, INVALID_HANDLE_VALUE);
    }
    const HANDLE handle =
        win32::OpenFiles().Add(std::make_unique<win32::OpenFile>(descriptor, readable, writable));
    // These two succeed either way, so the last error is how the caller learns that the file was
    // already there.
    const bool reportsExisting = a_Disposition == CREATE_ALWAYS || a_Disposition == OPEN_ALWAYS;
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

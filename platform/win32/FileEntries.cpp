/*
 * Deletes, moves and copies files and makes and removes folders, with the Win32 rules checked
 * before the host call. Each call resolves its names first, then examines the entry, since the
 * host would for example let a read-only file be unlinked or replaced. A copy goes through
 * ReplaceFileWith, which fills a new file beside the target and renames it into place, so a failed
 * copy leaves an old target as it was. Failures return FALSE with the last error set.
 */
#include "win32/File.h"

#include "win32/FileAttributes.h"
#include "win32/FileErrno.h"
#include "win32/FileNames.h"
#include "win32/FileReplace.h"
#include "win32/PathMatch.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Runs inside ReplaceFileWith, which sets no error of its own when its callback returns false, so
// each failure here must have set the last error.
bool CopyContent(int a_Source, int a_Target)
{
    std::array<char, 64 * 1024> buffer;
    for (;;)
    {
        const ssize_t got = ::read(a_Source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            // A read of 0 is the end of the source and means success; a negative one is a host
            // error.
            return got == 0 || win32::Fail(win32::ErrorFromErrno(errno), false);
        }
        if (!win32::WriteAll(a_Target, buffer.data(), static_cast<size_t>(got)))
        {
            return false;
        }
    }
}

// Must follow the content, as later writes would change the modification time again.
bool CopyTimes(const struct stat& a_Source, int a_Target)
{
    const timespec times[2] = {a_Source.st_atim, a_Source.st_mtim};
    return ::futimens(a_Target, times) == 0 || win32::Fail(win32::ErrorFromErrno(errno), false);
}

// The order decides the code: a folder as source is refused first, then an existing target under
// a_FailIfExists, then a copy onto itself, and last a folder or read-only target.
DWORD CopyRefusal(const struct stat& a_Source, const std::filesystem::path& a_Target, BOOL a_FailIfExists)
{
    struct stat target = {};
    if (S_ISDIR(a_Source.st_mode))
    {
        return ERROR_ACCESS_DENIED;
    }
    if (::stat(a_Target.c_str(), &target) != 0)
    {
        return ERROR_SUCCESS;
    }
    if (a_FailIfExists)
    {
        return ERROR_FILE_EXISTS;
    }
    // Device and inode together identify a file, so a copy onto itself is found even when the two
    // names differ, as with hard links.
    if (target.st_dev == a_Source.st_dev && target.st_ino == a_Source.st_ino)
    {
        return ERROR_SHARING_VIOLATION;
    }
    return S_ISDIR(target.st_mode) || win32::IsReadOnly(target) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}
} // namespace

BOOL DeleteFileA(LPCSTR a_Name)
{
    const auto path = win32::ResolveFileName(a_Name);
    if (!path)
    {
        return FALSE;
    }
    struct stat status = {};
    // lstat looks at a link itself, which is also what unlink removes.
    if (::lstat(path->c_str(), &status) != 0)
    {
        return win32::FailWithErrno(errno, *path, FALSE);
    }
    if (S_ISDIR(status.st_mode) || win32::IsReadOnly(status))
    {
        return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
    }
    return ::unlink(path->c_str()) == 0 ? TRUE : win32::FailWithErrno(errno, *path, FALSE);
}

BOOL MoveFileA(LPCSTR a_OldName, LPCSTR a_NewName)
{
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
    return MoveFileExA(a_OldName, a_NewName, 0);
}

BOOL MoveFileExA(LPCSTR a_OldName, LPCSTR a_NewName, DWORD a_Flags)
{
    const auto source = win32::ResolveFileName(a_OldName);
    // An empty target stands for a refusal of either name; ResolveFileName has set the last error.
    auto target = source ? win32::ResolveFileName(a_NewName) : std::nullopt;
    if (!target)
    {
        return FALSE;
    }
    struct stat status = {};
    if (::lstat(source->c_str(), &status) != 0)
    {
        return win32::FailWithErrno(errno, *source, FALSE);
    }
    if (*target == *source)
    {
        // The same entry under another letter case: the entry takes the new case.
        const auto components = win32::SplitWindowsName(a_NewName);
        // No components means the name of the root folder, which has no last part to rename.
        if (components->empty())
        {
            return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
        }
        // The last part comes from the caller's spelling, not from the resolved path: moving
        // save.dat to SAVE.DAT renames the entry to SAVE.DAT in the same folder.
        target = source->parent_path() / components->back();
    }
    else if (::lstat(target->c_str(), &status) == 0)
    {
        // rename would replace an existing file without asking, so the flag has to be tested here.
        if (!(a_Flags & MOVEFILE_REPLACE_EXISTING))
        {
            return win32::Fail(ERROR_ALREADY_EXISTS, FALSE);
        }
        if (S_ISDIR(status.st_mode) || win32::IsReadOnly(status))
        {
            return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
        }
    }
    return ::rename(source->c_str(), target->c_str()) == 0 ? TRUE
                                                           : win32::FailWithErrno(errno, *target, FALSE);
}

BOOL CopyFileA(LPCSTR a_Source, LPCSTR a_Target, BOOL a_FailIfExists)
{
    const auto source = win32::ResolveFileName(a_Source);
    const auto target = source ? win32::ResolveFileName(a_Target) : std::nullopt;
    if (!target)
    {
        return FALSE;
    }
    const int input = ::open(source->c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
    {
        return win32::FailWithErrno(errno, *source, FALSE);
    }
    struct stat sourceStatus = {};
    // Taken from the open descriptor, so the status belongs to the very file that is read. A
    // folder also opens with O_RDONLY and is refused in CopyRefusal.
    const DWORD refusal = ::fstat(input, &sourceStatus) == 0
                              ? CopyRefusal(sourceStatus, *target, a_FailIfExists)
                              : win32::ErrorFromErrno(errno);
    // Only the permission bits are passed on, so a copy of a read-only file is read-only too. The
    // refusal is tested first, so a refused copy creates no new file.
    const bool copied =
        refusal == ERROR_SUCCESS &&
        win32::ReplaceFileWith(*target, sourceStatus.st_mode & 07777,
                               [&](int a_Output)
                               { return CopyContent(input, a_Output) && CopyTimes(sourceStatus, a_Output); });
    ::close(input);
    if (refusal != ERROR_SUCCESS)
    {
        return win32::Fail(refusal, FALSE);
    }
    // A failed copy has its last error from ReplaceFileWith or from the callback.
    return copied ? TRUE : FALSE;
}

BOOL CreateDirectoryA(LPCSTR a_Name, SECURITY_ATTRIBUTES* /*a_Security*/)
{
    const auto path = win32::ResolveFileName(a_Name);
    if (!path)
    {
        return FALSE;
    }
    if (::mkdir(path->c_str(), 0777) == 0)
    {
        return TRUE;
    }
    // The shared mapping would turn EEXIST into ERROR_FILE_EXISTS; a folder call reports
    // ERROR_ALREADY_EXISTS instead.
    return errno == EEXIST ? win32::Fail(ERROR_ALREADY_EXISTS, FALSE)
                           : win32::FailWithErrno(errno, *path, FALSE);
}

BOOL RemoveDirectoryA(LPCSTR a_Name)
{
    // A null name skips this test and is refused by ResolveFileName below.
    const auto components = a_Name ? win32::SplitWindowsName(a_Name) : std::nullopt;
    if (components && components->empty())
    {
        return win32::Fail(ERROR_ACCESS_DENIED, FALSE); // the game folder itself
    }
    const auto path = win32::ResolveFileName(a_Name);
    if (!path)
    {
        return FALSE;
    }
    struct stat status = {};
    if (::lstat(path->c_str(), &status) != 0)
    {
        return win32::FailWithErrno(errno, *path, FALSE);
    }
    // With lstat a link to a folder does not count as a folder and gives ERROR_DIRECTORY.
    if (!S_ISDIR(status.st_mode))
    {
        return win32::Fail(ERROR_DIRECTORY, FALSE);
    }
    // rmdir removes empty folders only; ENOTEMPTY becomes ERROR_DIR_NOT_EMPTY.
    return ::rmdir(path->c_str()) == 0 ? TRUE : win32::FailWithErrno(errno, *path, FALSE);
}

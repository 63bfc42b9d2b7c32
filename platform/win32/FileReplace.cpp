#include "win32/FileReplace.h"

#include "win32/FileErrno.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32
{
namespace
{
constexpr int MODULE_NewNameAttempts = 100;
std::atomic<bool> MODULE_Flushed{true};

std::filesystem::path NewName(const std::filesystem::path& a_Path, int a_Attempt)
{
    std::filesystem::path name = a_Path;
    name += ".new" + std::to_string(a_Attempt);
    return name;
}

// Opens the regular file of that name for writing and takes it: locked for as long as
// the descriptor lives, and still the file of that name once locked. A file another
// writer holds is refused with EBUSY.
int Take(const std::filesystem::path& a_Name, int a_CreateFlags)
{
    const int descriptor = ::open(a_Name.c_str(), a_CreateFlags | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
    {
        return -1;
    }
    struct stat opened = {};
    struct stat named = {};
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &opened) == 0 &&
        ::stat(a_Name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino && S_ISREG(opened.st_mode))
    {
        return descriptor;
    }
    ::close(descriptor);
    errno = EBUSY;
    return -1;
}

// Creates or takes over an empty new file beside a_Path; its name goes into a_NewPath.
// A leftover of a writer that ended before its rename is taken over (a_Leftovers set);
// one that a live writer holds, or that cannot be written, is passed by.
int CreateBeside(const std::filesystem::path& a_Path, std::filesystem::path& a_NewPath, bool& a_Leftovers)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < MODULE_NewNameAttempts; ++attempt)
    {
        a_NewPath = NewName(a_Path, attempt);
        int descriptor = Take(a_NewPath, O_CREAT | O_EXCL);
        if (descriptor < 0 && errno == EEXIST)
        {
            a_Leftovers = true;
            descriptor = Take(a_NewPath, 0);
        }
        if (descriptor >= 0)
        {
            if (::ftruncate(descriptor, 0) == 0)
            {
                return descriptor;
            }
            error = errno;
            ::close(descriptor);
            break;
        }
        error = errno;
        if (error != EBUSY && error != EEXIST && error != EACCES && error != EISDIR && error != ELOOP &&
            error != ENOENT)
        {
            break;
        }
    }
    errno = error;
    return -1;
}

// Removes the leftovers beside a_Path that no live writer holds.
void RemoveLeftovers(const std::filesystem::path& a_Path)
{
    for (int attempt = 0; attempt < MODULE_NewNameAttempts; ++attempt)
    {
        const std::filesystem::path name = NewName(a_Path, attempt);
        const int descriptor = Take(name, 0);
        if (descriptor >= 0)
        {
            ::unlink(name.c_str());
            ::close(descriptor);
        }
    }
}

std::optional<mode_t> PermissionsOf(const std::filesystem::path& a_Path)
{
    struct stat status = {};
    if (::stat(a_Path.c_str(), &status) != 0)
    {
        return std::nullopt;
    }
    return status.st_mode & 07777;
}
} // namespace

void SetReplacementsFlushed(bool a_Flushed)
{
    MODULE_Flushed = a_Flushed;
}

bool WriteAll(int a_Descriptor, const void* a_Data, size_t a_Count)
{
    const auto* bytes = static_cast<const char*>(a_Data);
    while (a_Count > 0)
    {
        const ssize_t put = ::write(a_Descriptor, bytes, a_Count);
        if (put < 0 && errno == EINTR)
        {
            continue;
        }
        if (put <= 0)
        {
            SetLastError(ErrorFromErrno(put < 0 ? errno : ENOSPC));
            return false;
        }
        bytes += put;
        a_Count -= static_cast<size_t>(put);
    }
    return true;
}

bool ReplaceFileWith(const std::filesystem::path& a_Path, std::optional<mode_t> a_Permissions,
                     const std::function<bool(int a_Descriptor)>& a_Write)
{
    std::filesystem::path newPath;
    bool leftovers = false;
    const int descriptor = CreateBeside(a_Path, newPath, leftovers);
    if (descriptor < 0)
    {
        return FailWithErrno(errno, a_Path, false);
    }
    const std::optional<mode_t> permissions = a_Permissions ? a_Permissions : PermissionsOf(a_Path);
    bool written = a_Write(descriptor);
    if (written && ((permissions && ::fchmod(descriptor, *permissions) != 0) ||
                    (MODULE_Flushed && ::fsync(descriptor) != 0)))
    {
        written = Fail(ErrorFromErrno(errno), false);
    }
    // Renamed while still held, so that no other writer takes the new file over first.
    if (written && ::rename(newPath.c_str(), a_Path.c_str()) != 0)
    {
        written = Fail(ErrorFromErrno(errno), false);
    }
    if (!written)
    {
        ::unlink(newPath.c_str());
    }
    ::close(descriptor);
    if (written && leftovers)
    {
        RemoveLeftovers(a_Path);
    }
    return written;
}
} // namespace win32

#include "win32/FileReplace.h"

#include "win32/FileErrno.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace win32
{
namespace
{
constexpr int MODULE_NewNameAttempts = 100;

// Creates a new file beside a_Path; its name goes into a_NewPath.
int CreateBeside(const std::filesystem::path& a_Path, std::filesystem::path& a_NewPath)
{
    for (int attempt = 0; attempt < MODULE_NewNameAttempts; ++attempt)
    {
        a_NewPath = a_Path;
        a_NewPath += ".new" + std::to_string(attempt);
        const int descriptor = ::open(a_NewPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
        {
            return descriptor;
        }
    }
    errno = EEXIST;
    return -1;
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
    const int descriptor = CreateBeside(a_Path, newPath);
    if (descriptor < 0)
    {
        return FailWithErrno(errno, a_Path, false);
    }
    const std::optional<mode_t> permissions = a_Permissions ? a_Permissions : PermissionsOf(a_Path);
    bool written = a_Write(descriptor);
    if (written && ((permissions && ::fchmod(descriptor, *permissions) != 0) || ::fsync(descriptor) != 0))
    {
        written = Fail(ErrorFromErrno(errno), false);
    }
    if (::close(descriptor) != 0 && written)
    {
        written = Fail(ErrorFromErrno(errno), false);
    }
    if (written && ::rename(newPath.c_str(), a_Path.c_str()) != 0)
    {
        written = Fail(ErrorFromErrno(errno), false);
    }
    if (!written)
    {
        ::unlink(newPath.c_str());
    }
    return written;
}
} // namespace win32

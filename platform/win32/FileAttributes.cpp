/*
 * Translates between the host's file status and Windows attributes and time stamps, and offers the
 * attribute calls on top of that. Both calls resolve the name first, then stat the path; reading
 * maps the mode bits to attributes, while setting turns the read-only flag into a change of write
 * permissions. A failed stat or chmod goes through FailWithErrno, which gets errno, the path and
 * the value to return.
 */
#include "win32/FileAttributes.h"

#include "win32/FileErrno.h"
#include "win32/FileNames.h"

#include <cerrno>

namespace win32
{
namespace
{
constexpr int64_t MODULE_TicksPerSecond = 10'000'000;
constexpr int64_t MODULE_UnixEpochSeconds = 11'644'473'600; // 1601-01-01 to 1970-01-01
constexpr mode_t MODULE_WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
} // namespace

bool IsReadOnly(const struct stat& a_Status)
{
    // The owner's bit alone decides: a file that only its group may write still counts as
    // read-only.
    return (a_Status.st_mode & S_IWUSR) == 0;
}

DWORD AttributesFromStatus(const struct stat& a_Status)
{
    DWORD attributes = 0;
    if (S_ISDIR(a_Status.st_mode))
    {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    if (IsReadOnly(a_Status))
    {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    // NORMAL stands only by itself, so it is used when no other attribute was set.
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

FILETIME FileTimeFromTimespec(const timespec& a_Time)
{
    const int64_t seconds = static_cast<int64_t>(a_Time.tv_sec) + MODULE_UnixEpochSeconds;
    // Times before 1601 become 0, as the unsigned result cannot hold them. Unix time 0 with 250
    // nanoseconds gives 116444736000000002 ticks, the odd 50 being dropped.
    const int64_t ticks = seconds < 0 ? 0 : seconds * MODULE_TicksPerSecond + a_Time.tv_nsec / 100;
    const auto value = static_cast<uint64_t>(ticks);
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

timespec TimespecFromFileTime(const FILETIME& a_Time)
{
    const uint64_t ticks = (static_cast<uint64_t>(a_Time.dwHighDateTime) << 32) | a_Time.dwLowDateTime;
    timespec time{};
    time.tv_sec =
        static_cast<time_t>(static_cast<int64_t>(ticks / MODULE_TicksPerSecond) - MODULE_UnixEpochSeconds);
    // The remainder comes from the unsigned tick count, so the nanoseconds stay between 0 and
    // 999999900 even for dates before 1970, where the seconds are negative.
    time.tv_nsec = static_cast<long>(ticks % MODULE_TicksPerSecond) * 100;
    return time;
}
} // namespace win32

DWORD GetFileAttributesA(LPCSTR a_Name)
{
    const auto path = win32::ResolveFileName(a_Name);
    if (!path)
    {
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat status = {};
    if (::stat(path->c_str(), &status) != 0)
    {
        return win32::FailWithErrno(errno, *path, INVALID_FILE_ATTRIBUTES);
    }
    return win32::AttributesFromStatus(status);
}

BOOL SetFileAttributesA(LPCSTR a_Name, DWORD a_Attributes)
{
    const auto path = win32::ResolveFileName(a_Name);
    if (!path)
    {
        return FALSE;
    }
    struct stat status = {};
    if (::stat(path->c_str(), &status) != 0)
    {
        return win32::FailWithErrno(errno, *path, FALSE);
    }
    // Directories report success with their permissions untouched, whatever attributes were asked
    // for.
    if (S_ISDIR(status.st_mode))
    {
        return TRUE;
    }
    const mode_t permissions = status.st_mode & 07777;
    // Setting read-only takes write permission from everyone, but clearing it gives it back to the
    // owner alone: 0666 becomes 0444, then 0644. Other attribute bits have no effect.
    const mode_t wanted = (a_Attributes & FILE_ATTRIBUTE_READONLY) ? permissions & ~win32::MODULE_WriteBits
                                                                   : permissions | S_IWUSR;
    if (wanted != permissions && ::chmod(path->c_str(), wanted) != 0)
    {
        return win32::FailWithErrno(errno, *path, FALSE);
    }
    return TRUE;
}

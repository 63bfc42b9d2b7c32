/*
 * Answers from the file system whether a name is a file and when it was last written, the time
 * being read through a handle that is closed before the result is judged.
 */
#include "vcl/FileInfo.h"

#include "win32/File.h"

namespace vcl
{
bool FileExists(const std::string& a_FileName)
{
    const DWORD attributes = GetFileAttributesA(a_FileName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

int64_t FileAge(const std::string& a_FileName)
{
    if (!FileExists(a_FileName))
        return -1;
    const HANDLE file =
        CreateFileA(a_FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // An existing file that cannot be opened, such as one already open for writing, answers -1
    // too.
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    FILETIME written{};
    const BOOL known = GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    if (!known)
        return -1;
    return static_cast<int64_t>((static_cast<uint64_t>(written.dwHighDateTime) << 32) |
                                written.dwLowDateTime);
}
} // namespace vcl

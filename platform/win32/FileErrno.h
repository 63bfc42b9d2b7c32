#pragma once
// Failing a file call: setting the last error from an error code or a host error
// number and handing back the call's failure result.

#include "win32/FileError.h"

#include <filesystem>

namespace win32
{
DWORD ErrorFromErrno(int a_Errno);

// A missing entry is ERROR_PATH_NOT_FOUND when its folder is missing too.
void SetLastErrorFromErrno(int a_Errno, const std::filesystem::path& a_Path);

template <typename T> T Fail(DWORD a_Error, T a_Result)
{
    SetLastError(a_Error);
    return a_Result;
}

template <typename T> T FailWithErrno(int a_Errno, const std::filesystem::path& a_Path, T a_Result)
{
    SetLastErrorFromErrno(a_Errno, a_Path);
    return a_Result;
}
} // namespace win32

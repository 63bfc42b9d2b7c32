#pragma once
// Questions about files of the game folder that pictures and loaders ask before they
// read: whether a file is there, and its age, which changes whenever it is written.

#include <cstdint>
#include <string>

namespace vcl
{
// True for an existing file; false for a folder or a name that is not there.
bool FileExists(const std::string& a_FileName);
// The last write time in 100-nanosecond steps; -1 when the file is not there.
int64_t FileAge(const std::string& a_FileName);
} // namespace vcl

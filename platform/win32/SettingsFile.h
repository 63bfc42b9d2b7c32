#pragma once
// The whole text of a small file that a program keeps its settings or a cache in, read
// through the file calls. Such files stay far below the limit; a larger one is damaged
// and is not read at all.

#include "win32/Types.h"

#include <cstddef>
#include <optional>
#include <string>

// The last error of a read refused for the file's size.
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;

namespace win32
{
constexpr size_t MAXIMUM_SETTINGS_FILE_SIZE = size_t{4} << 20;

// None when the file cannot be opened or read, or when it holds more than a_Limit bytes
// (last error ERROR_FILE_TOO_LARGE).
std::optional<std::string> ReadSettingsFile(const std::string& a_FileName,
                                            size_t a_Limit = MAXIMUM_SETTINGS_FILE_SIZE);
} // namespace win32

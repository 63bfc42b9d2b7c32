#pragma once
// The host path of a file call's name argument.

#include "win32/Types.h"

#include <filesystem>
#include <optional>

namespace win32
{
// The resolved game-folder path; no result for a null or refused name, with the
// last error set to ERROR_INVALID_NAME.
std::optional<std::filesystem::path> ResolveFileName(LPCSTR a_Name);
} // namespace win32

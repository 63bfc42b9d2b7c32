#pragma once
// Replacing a file safely: the new content is written to a new file beside the
// old one ("<file>.new0" and on), flushed to disk, and renamed over it, so a failure
// at any point leaves the old file as it was. A writer holds its new file locked until
// the rename; new files that no writer holds are leftovers of killed writers, taken
// over and removed by the next write.

#include <filesystem>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace win32
{
// a_Write fills the new file through its descriptor and tells whether it
// succeeded. The new file gets a_Permissions when given, else the old file's, else
// the host's default. False with the last error set when anything fails; the new
// file is removed then.
bool ReplaceFileWith(const std::filesystem::path& a_Path, std::optional<mode_t> a_Permissions,
                     const std::function<bool(int a_Descriptor)>& a_Write);

// Whether a replacement is flushed to disk before its rename; on unless switched off.
// Scratch folders that need not outlast a power cut, as a fuzz run's, switch it off.
void SetReplacementsFlushed(bool a_Flushed);

// Writes every byte; false with the last error set when the host refuses.
bool WriteAll(int a_Descriptor, const void* a_Data, size_t a_Count);
} // namespace win32

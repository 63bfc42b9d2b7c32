#pragma once
// Splitting Windows-style names into components and matching them, one by one,
// against the entries of host folders without regard to letter case.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32
{
using NameComponents = std::vector<std::string>;

// The components of a name: "\" and "/" separate, empty and "." components are
// dropped, ".." removes the component before it. No result for an empty name, a
// name with ":" or a zero byte, a name starting with two separators, or a ".." with
// nothing left to remove.
std::optional<NameComponents> SplitWindowsName(std::string_view a_Name);

// The entry of a_Folder named a_Name: exactly, else the first entry in name order
// that matches without regard to case; no result when there is none.
std::optional<std::string> FindEntryNoCase(const std::filesystem::path& a_Folder, std::string_view a_Name);

// a_Base joined with every component, each replaced by its matching entry when
// there is one, else kept as written.
std::filesystem::path MatchComponents(const std::filesystem::path& a_Base,
                                      const NameComponents& a_Components);
} // namespace win32

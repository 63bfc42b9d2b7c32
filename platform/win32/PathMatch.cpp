/*
 * Turns a Windows-style name into host path components and finds the entry each one stands for.
 * SplitWindowsName works on the text alone, so a name that climbs above its start is refused
 * before any folder is read. MatchComponents then walks down from the base, calling
 * FindEntryNoCase in the folder reached so far.
 */
#include "win32/PathMatch.h"

#include "crt/Compare.h"

#include <algorithm>
#include <system_error>

namespace win32
{
namespace
{
bool IsSeparator(char a_Char)
{
    return a_Char == '\\' || a_Char == '/';
}
} // namespace

std::optional<NameComponents> SplitWindowsName(std::string_view a_Name)
{
    if (a_Name.empty() || a_Name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos)
    {
        return std::nullopt;
    }
    if (a_Name.size() >= 2 && IsSeparator(a_Name[0]) && IsSeparator(a_Name[1]))
    {
        return std::nullopt;
    }
    NameComponents components;
    size_t start = 0;
    // The bound is inclusive because start may equal the size after a trailing separator: "a\"
    // gives "a", then an empty component that is dropped.
    while (start <= a_Name.size())
    {
        size_t end = start;
        while (end < a_Name.size() && !IsSeparator(a_Name[end]))
        {
            ++end;
        }
        const std::string_view component = a_Name.substr(start, end - start);
        if (component == "..")
        {
            if (components.empty())
            {
                return std::nullopt;
            }
            components.pop_back();
        }
        else if (!component.empty() && component != ".")
        {
            components.emplace_back(component);
        }
        start = end + 1;
    }
    return components;
}

std::optional<std::string> FindEntryNoCase(const std::filesystem::path& a_Folder, std::string_view a_Name)
{
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(a_Folder / a_Name, error)))
    {
        return std::string(a_Name);
    }
    std::optional<std::string> found;
    for (std::filesystem::directory_iterator it(a_Folder, error), end; !error && it != end;
         it.increment(error))
    {
        std::string entry = it->path().filename().string();
        // Folder iteration has no fixed order, so the smallest matching name is kept to make the
        // result repeatable.
        if (crt::EqualNoCase(entry, a_Name) && (!found || entry < *found))
        {
            found = std::move(entry);
        }
    }
    return found;
}

std::filesystem::path MatchComponents(const std::filesystem::path& a_Base, const NameComponents& a_Components)
{
    std::filesystem::path path = a_Base;
    for (const std::string& component : a_Components)
    {
        // Once a component has no match, the path names no existing folder, so the later ones stay
        // as written too.
        path /= FindEntryNoCase(path, component).value_or(component);
    }
    return path;
}
} // namespace win32

// Path and text helpers.
#include "WexUtils.h"

#include "WexAssert.h"
#include "WexText.h"

#include "crt/Path.h"
#include "win32/File.h"

#include <algorithm>
#include <cctype>
#include <utility>

std::string WexJoinPath(const std::string& a_Folder, const std::string& a_Name)
{
    // Only a backslash counts as an ending separator, and an empty folder still gets one: "" and
    // "a.txt" give "\a.txt".
    if (!a_Folder.empty() && a_Folder.back() == '\\')
        return a_Folder + a_Name;
    return a_Folder + '\\' + a_Name;
}

std::string WexMakePath(const std::string& a_Drive, const std::string& a_Folder, const std::string& a_Name,
                        const std::string& a_Extension)
{
    return crt::makepath(a_Drive, a_Folder, a_Name, a_Extension);
}

void WexSplitPath(const std::string& a_Path, std::string* a_Drive, std::string* a_Folder, std::string* a_Name,
                  std::string* a_Extension)
{
    WEXASSERT(a_Path.length() < WEX_MAX_PATH);
    const crt::PathParts parts = crt::splitpath(a_Path);
    if (a_Drive)
        *a_Drive = parts.Drive;
    if (a_Folder)
        *a_Folder = parts.Folder;
    if (a_Name)
        *a_Name = parts.Name;
    if (a_Extension)
        *a_Extension = parts.Extension;
}

bool WexFileExists(const std::string& a_Path)
{
    // Directories have attributes too, so they count as existing; any failure of the query counts
    // as missing.
    return GetFileAttributesA(a_Path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WexFindFile(std::string& a_Path, const std::string& a_Suffix)
{
    if (WexFileExists(a_Path))
        return true;
    // Built apart from a_Path, so that the caller's path is unchanged when neither file exists.
    std::string withSuffix = a_Path + a_Suffix;
    if (!WexFileExists(withSuffix))
        return false;
    a_Path = std::move(withSuffix);
    return true;
}

std::string WexReadWord(const std::string& a_Text, size_t& a_Position)
{
    // For "ab  cd" and position 2, start is 4 and end is 6: the word is "cd", and the next call
    // returns an empty one.
    const size_t start = a_Text.find_first_not_of(' ', a_Position);
    if (start == std::string::npos)
    {
        // Moves on to the end, but never pulls back a position already past it.
        a_Position = std::max(a_Position, a_Text.size());
        return std::string();
    }
    // find gives npos, the largest size_t, when no space follows; min turns that into the text's
    // length.
    const size_t end = std::min(a_Text.find(' ', start), a_Text.size());
    a_Position = end;
    return a_Text.substr(start, end - start);
}

bool WexIsBlank(const std::string& a_Text)
{
    return EmptyOrSpacesOnly(a_Text);
}

bool WexContainsLetter(const char* a_Text)
{
    if (!a_Text)
        return false;
    // The cast is needed because isalpha is undefined for negative values, which a plain char may
    // hold.
    for (const char* c = a_Text; *c; ++c)
        if (std::isalpha(static_cast<unsigned char>(*c)))
            return true;
    return false;
}

/*
 * Takes the extension that crt::splitpath finds and lower-cases it byte by byte, so callers can
 * compare with plain equality.
 */
#include "WexFileExtension.h"

#include "crt/Path.h"

#include <algorithm>
#include <cctype>

std::string LowerFileExtension(const std::string& a_FileName)
{
    std::string extension = crt::splitpath(a_FileName).Extension;
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

/*
 * Turns a name into its full path through a bounded buffer.
 */
#include "WexFullPath.h"

#include "WexAssert.h"

#include "crt/Path.h"

#include <cstdio>
#include <cstring>

std::string WexGetFullPath(const std::string& a_FileName)
{
    char buf[WEX_FULL_PATH_BUFFER] = {};
    std::snprintf(buf, sizeof(buf), "%s", crt::fullpath(a_FileName).value_or(a_FileName).c_str());
    // A cut path has exactly 511 characters, so that length fails.
    WEXASSERT(strlen( buf ) < sizeof( buf ) - 1);
    return buf;
}

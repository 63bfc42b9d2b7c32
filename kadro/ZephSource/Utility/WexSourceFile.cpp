#include "WexSourceFile.h"

#include <cstring>

const char* WexSourceFileName(const char* a_File)
{
    // KADRO_SOURCE_ROOT: the source root with its trailing slash, given by the build.
    constexpr const char* ROOT = KADRO_SOURCE_ROOT;
    const size_t rootLength = std::strlen(ROOT);
    if (std::strncmp(a_File, ROOT, rootLength) == 0)
        return a_File + rootLength;
    const char* name = a_File;
    while (std::strncmp(name, "../", 3) == 0 || std::strncmp(name, "./", 2) == 0)
        name += name[1] == '/' ? 2 : 3;
    return name;
}

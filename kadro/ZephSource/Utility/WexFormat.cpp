/*
 * Formats into a fixed stack buffer and returns a string copy; the variadic form only wraps the
 * va_list one.
 */
#include "WexFormat.h"

#include <cstdio>

std::string WexFormat(const char* a_Format, ...)
{
    va_list args;
    va_start(args, a_Format);
    std::string result = WexFormatV(a_Format, args);
    va_end(args);
    return result;
}

std::string WexFormatV(const char* a_Format, va_list a_Args)
{
    char buffer[WEX_FORMAT_BUFFER_SIZE] = {};
    std::vsnprintf(buffer, sizeof(buffer), a_Format, a_Args);
    return buffer;
}

std::string WexMakeString(const char* a_Text)
{
    return a_Text ? std::string(a_Text) : std::string();
}

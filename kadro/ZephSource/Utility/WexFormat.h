#pragma once
// Bounded printf-style formatting. The format is always program text; outside text
// goes in as an argument ("%s"), never as the format.

#include <cstdarg>
#include <string>

constexpr int WEX_FORMAT_BUFFER_SIZE = 300;

// At most WEX_FORMAT_BUFFER_SIZE - 1 characters; longer output is cut.
std::string WexFormat(const char* a_Format, ...) __attribute__((format(printf, 1, 2)));
std::string WexFormatV(const char* a_Format, va_list a_Args) __attribute__((format(printf, 1, 0)));

// Null gives the empty string.
std::string WexMakeString(const char* a_Text);

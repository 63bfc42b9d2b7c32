/*
 * Supplies the checked text conversions and the formatting behind the error messages. Format
 * builds the text, and both StrToInt and AssertionFailed use it for the exceptions they throw.
 */
#include "vcl/SysUtils.h"

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

namespace vcl
{
namespace
{
std::string UnitOf(std::string_view a_File)
{
    const size_t folder = a_File.find_last_of("/\\");
    if (folder != std::string_view::npos)
    {
        a_File.remove_prefix(folder + 1);
    }
    // Searched after the folder is removed, so a dot in a folder name cannot cut the text:
    // "lib.d/Timer.cpp" gives "Timer".
    const size_t extension = a_File.rfind('.');
    if (extension != std::string_view::npos)
    {
        a_File.remove_suffix(a_File.size() - extension);
    }
    return std::string(a_File);
}
} // namespace

void AssertionFailed(const std::string& a_Text, const char* a_File, int a_Line)
{
    throw EAssertionFailed(Format("%s (%s, line %d)", a_Text.c_str(), UnitOf(a_File).c_str(), a_Line));
}

int32_t StrToInt(const std::string& a_Text)
{
    size_t position = 0;
    const bool negative = !a_Text.empty() && a_Text[0] == '-';
    if (!a_Text.empty() && (a_Text[0] == '-' || a_Text[0] == '+'))
    {
        ++position;
    }
    int64_t value = 0;
    const size_t firstDigit = position;
    for (; position < a_Text.size() && a_Text[position] >= '0' && a_Text[position] <= '9'; ++position)
    {
        value = value * 10 + (a_Text[position] - '0');
        // The limit is 2147483648, one above the largest int32_t, because "-2147483648" is valid.
        // Leaving early keeps value from overflowing on long input, and since position has not
        // passed the last digit the check below rejects the text.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
        {
            break;
        }
    }
    const int64_t signedValue = negative ? -value : value;
    // Rejects text without digits, such as "" or "-", and text with anything after them, such as
    // "12 ".
    if (position == firstDigit || position != a_Text.size() ||
        signedValue < std::numeric_limits<int32_t>::min() ||
        signedValue > std::numeric_limits<int32_t>::max())
    {
        throw EConvertError(Format("'%s' is not a valid integer value", a_Text.c_str()));
    }
    return static_cast<int32_t>(signedValue);
}

std::string Format(const char* a_Format, ...)
{
    va_list arguments;
    va_start(arguments, a_Format);
    va_list measure;
    // Measuring uses up an argument list, so it works on a copy and leaves the original for the
    // second pass.
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, a_Format, measure);
    va_end(measure);
    std::string text;
    if (length > 0)
    {
        // The measured length leaves out the terminating zero, hence one extra byte. An empty
        // result or a formatting error returns an empty string.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), a_Format, arguments);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(arguments);
    return text;
}
} // namespace vcl

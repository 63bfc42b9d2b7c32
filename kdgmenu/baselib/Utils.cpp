/*
 * Provides independent helpers for pointers, text, file attributes and rounding, with no shared
 * state.
 */
#include "Utils.h"

#include "vcl/SysUtils.h"
#include "win32/File.h"

#include <cmath>
#include <limits>

int32_t AddressDifference(const void* a_From, const void* a_To)
{
    // Widening to 64 bits before subtracting lets the range test see the true distance.
    const auto from = static_cast<int64_t>(reinterpret_cast<uintptr_t>(a_From));
    const auto to = static_cast<int64_t>(reinterpret_cast<uintptr_t>(a_To));
    const int64_t difference = to - from;
    if (difference < std::numeric_limits<int32_t>::min() || difference > std::numeric_limits<int32_t>::max())
    {
        throw vcl::EIntOverflow("Integer overflow");
    }
    return static_cast<int32_t>(difference);
}

std::string DoubleCharacters(const std::string& a_Text, const std::string& a_Set)
{
    std::string result;
    result.reserve(a_Text.size());
    for (const char c : a_Text)
    {
        result += c;
        // With "'" in a_Set, "a'b" becomes "a''b"; an empty a_Set gives a plain copy.
        if (a_Set.find(c) != std::string::npos)
        {
            result += c;
        }
    }
    return result;
}

bool ClearReadOnly(const std::string& a_FileName)
{
    const DWORD attributes = GetFileAttributesA(a_FileName.c_str());
    // This test must come first: the failure value has all bits set and would pass for a read-only
    // file below.
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
    {
        // Only the read-only bit is masked out, so the other attributes are written back as they
        // were read.
        return SetFileAttributesA(a_FileName.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != FALSE;
    }
    return true;
}

double RoundToDecimals(int a_Decimals, double a_Value)
{
    const long double factor = std::pow(10.0L, a_Decimals);
    const long double magnitude = std::fabs(static_cast<long double>(a_Value));
    const long double whole = std::floor(magnitude);
    // Only the fraction is scaled, so a large whole part is not multiplied. For -1.25 with 1
    // decimal, 0.25 * 10 + 0.5 is 3, which gives 1.3, and the sign is put back last.
    const long double result = whole + std::floor((magnitude - whole) * factor + 0.5L) / factor;
    return static_cast<double>(a_Value < 0 ? -result : result);
}

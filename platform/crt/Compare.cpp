/*
 * Compares texts by folding A-Z to lower case and leaving other bytes as they are. The pointer
 * versions stop at the terminating zero, and stricmp is strnicmp with the largest possible count;
 * EqualNoCase goes by length instead.
 */
#include "crt/Compare.h"

namespace crt
{
namespace
{
int LowerAscii(char a_Char)
{
    // Unsigned, so bytes from 0x80 up sort after ASCII.
    const auto value = static_cast<unsigned char>(a_Char);
    return (value >= 'A' && value <= 'Z') ? value + ('a' - 'A') : value;
}
} // namespace

int strnicmp(const char* a_Left, const char* a_Right, size_t a_Count)
{
    for (size_t i = 0; i < a_Count; ++i)
    {
        const int left = LowerAscii(a_Left[i]);
        const int right = LowerAscii(a_Right[i]);
        // Both values are equal when left is 0 here or the texts differ, so the difference is
        // right in either case.
        if (left != right || left == 0)
        {
            return left - right;
        }
    }
    return 0;
}

int stricmp(const char* a_Left, const char* a_Right)
{
    return strnicmp(a_Left, a_Right, static_cast<size_t>(-1));
}

bool EqualNoCase(std::string_view a_Left, std::string_view a_Right)
{
    if (a_Left.size() != a_Right.size())
    {
        return false;
    }
    for (size_t i = 0; i < a_Left.size(); ++i)
    {
        if (LowerAscii(a_Left[i]) != LowerAscii(a_Right[i]))
        {
            return false;
        }
    }
    return true;
}
} // namespace crt

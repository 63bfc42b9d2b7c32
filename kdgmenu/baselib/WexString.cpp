/*
 * Searches, replaces and recases 8-bit text with ASCII rules. The searches all end in InStr, which
 * turns the zero-based result of std::string::find into a position counted from 1, so that 0 can
 * mean no match. ReplaceAll feeds each position back into InStr, and the two list searches keep
 * the lowest position over their items. The caller's text is not changed; the routines work on
 * copies.
 */
#include "WexString.h"

#include "WexObj.h"

#include <algorithm>

namespace
{
char AsciiUpper(char a_Char)
{
    return a_Char >= 'a' && a_Char <= 'z' ? static_cast<char>(a_Char - 'a' + 'A') : a_Char;
}

char AsciiLower(char a_Char)
{
    return a_Char >= 'A' && a_Char <= 'Z' ? static_cast<char>(a_Char - 'A' + 'a') : a_Char;
}

bool IsAsciiLetter(char a_Char)
{
    return (a_Char >= 'a' && a_Char <= 'z') || (a_Char >= 'A' && a_Char <= 'Z');
}

bool IsDigit(char a_Char)
{
    return a_Char >= '0' && a_Char <= '9';
}

// The smallest non-zero position of any item, 0 when none occurs.
template <class Items> int FirstOf(const Items& a_Items, const std::string& a_Text, int a_StartPos)
{
    int first = 0;
    for (const std::string& item : a_Items)
    {
        const int position = InStr(item, a_Text, a_StartPos);
        // An absent item gives 0, which must not win as the smallest; 0 in first means that no
        // item has matched yet. Positions 0, 7 and 3 give 3.
        if (position != 0 && (first == 0 || position < first))
        {
            first = position;
        }
    }
    return first;
}
} // namespace

std::string UpperFirstChar(std::string a_Text)
{
    if (!a_Text.empty())
    {
        a_Text[0] = AsciiUpper(a_Text[0]);
    }
    return a_Text;
}

std::string FirstUpperRestLower(std::string a_Text)
{
    // Lower-casing comes first, since it would undo the raised first letter: "hELLO" becomes
    // "hello", then "Hello".
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(), AsciiLower);
    return UpperFirstChar(std::move(a_Text));
}

std::string StripEscapeChar(char a_Char, const std::string& a_Text)
{
    // A single a_Char goes; a doubled one keeps its first and the scan goes on at its
    // second, so "a&&&x" gives "a&&x". A last a_Char goes too.
    std::string result = a_Text;
    size_t at = 0;
    while (at + 1 < result.size())
    {
        if (result[at] == a_Char && result[at + 1] != a_Char)
            result.erase(at, 1);
        else
            ++at;
    }
    if (!result.empty() && result.back() == a_Char)
        result.pop_back();
    return result;
}

int InStr(const std::string& a_Sub, const std::string& a_Text, int a_StartPos)
{
    return GuardMethod("", "InStr", "",
                       [&]
                       {
                           VCL_ASSERT(a_StartPos > 0, "aStartPos must be > 0");
                           const size_t start = static_cast<size_t>(a_StartPos) - 1;
                           // An empty a_Sub counts as not found, which also ends ReplaceAll at
                           // once for an empty a_Old. A start behind the end gives 0 too.
                           if (a_Sub.empty() || start >= a_Text.size())
                           {
                               return 0;
                           }
                           const size_t found = a_Text.find(a_Sub, start);
                           // InStr("b", "abcb", 3) starts at offset 2, finds offset 3 and returns
                           // 4.
                           return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
                       });
}

int InStrFirstOf(const vcl::TStringList& a_List, const std::string& a_Text, int a_StartPos)
{
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(a_List.Count()));
    for (int i = 0; i < a_List.Count(); ++i)
    {
        items.push_back(a_List.Strings(i));
    }
    return FirstOf(items, a_Text, a_StartPos);
}

int InStrFirstOfArray(const std::vector<std::string>& a_Items, const std::string& a_Text, int a_StartPos)
{
    return FirstOf(a_Items, a_Text, a_StartPos);
}

std::string ReplaceAll(const std::string& a_Text, const std::string& a_Old, const std::string& a_New)
{
    std::string result = a_Text;
    int position = 1;
    while ((position = InStr(a_Old, result, position)) != 0)
    {
        result.replace(static_cast<size_t>(position) - 1, a_Old.size(), a_New);
        // Stepping over the inserted text keeps the loop finite when a_New contains a_Old: "aaa"
        // with "a" replaced by "aa" ends as "aaaaaa". A match that only arises across a join is
        // left alone, so removing "ab" from "aabb" gives "ab".
        position += static_cast<int>(a_New.size());
    }
    return result;
}

std::string RemoveAll(const std::string& a_Text, const std::string& a_Old)
{
    return ReplaceAll(a_Text, a_Old, "");
}

std::string MakeIdentifier(const std::string& a_Text)
{
    std::string result;
    // "2nd item-no" becomes "_2nd_itemno"; an empty text stays empty.
    if (!a_Text.empty() && IsDigit(a_Text[0]))
    {
        result += '_';
    }
    for (const char c : a_Text)
    {
        if (c == ' ')
        {
            result += '_';
        }
        else if (IsAsciiLetter(c) || IsDigit(c) || c == '_')
        {
            result += c;
        }
    }
    return result;
}

std::string ShortenToRect(const std::string& a_Text, const RECT& a_Rect, const vcl::TCanvas& a_Canvas)
{
    return a_Canvas.EndEllipsis(a_Text, a_Rect);
}

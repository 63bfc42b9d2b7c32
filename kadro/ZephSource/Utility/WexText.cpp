/*
 * Tests characters for white space with std::isspace and builds the trimming and the blank test on
 * that.
 */
#include "WexText.h"

#include <algorithm>
#include <cctype>

bool WexIsSpace(char a_Char)
{
    return std::isspace(static_cast<unsigned char>(a_Char)) != 0;
}

void WexTrimRight(std::string& a_Text)
{
    while (!a_Text.empty() && WexIsSpace(a_Text.back()))
        a_Text.pop_back();
}

bool EmptyOrSpacesOnly(const std::string& a_Text)
{
    return std::all_of(a_Text.begin(), a_Text.end(), WexIsSpace);
}

#include "MenuStrings.h"

#include "MenuUtils.h"

#include "vcl/IniFiles.h"

#include <array>

namespace
{
std::array<std::string, MENU_STRING_COUNT> MODULE_MenuStrings;
std::array<std::string, ORDINAL_COUNT> MODULE_OrdinalWords;
std::array<std::string, ORDINAL_COUNT> MODULE_OrdinalNumbers;
const std::string MODULE_Empty;

template <size_t N>
void ReadTable(vcl::TIniFile& a_File, const char* a_Section, std::array<std::string, N>& a_Table)
{
    for (size_t n = 1; n <= N; ++n)
        a_Table[n - 1] = a_File.ReadString(a_Section, std::to_string(n), "");
}

template <size_t N> const std::string& Entry(const std::array<std::string, N>& a_Table, int a_Number)
{
    return a_Number >= 1 && a_Number <= static_cast<int>(N) ? a_Table[a_Number - 1] : MODULE_Empty;
}
} // namespace

void LoadMenuStrings()
{
    vcl::TIniFile file(AppPath() + MENU_INI_NAME);
    ReadTable(file, "MenuStrings", MODULE_MenuStrings);
    ReadTable(file, "OrdinalWords", MODULE_OrdinalWords);
    ReadTable(file, "OrdinalNumbers", MODULE_OrdinalNumbers);
}

void ClearMenuStrings()
{
    MODULE_MenuStrings.fill({});
    MODULE_OrdinalWords.fill({});
    MODULE_OrdinalNumbers.fill({});
}

const std::string& MenuString(int a_Number)
{
    return Entry(MODULE_MenuStrings, a_Number);
}

const std::string& OrdinalWord(int a_Number)
{
    return Entry(MODULE_OrdinalWords, a_Number);
}

const std::string& OrdinalNumber(int a_Number)
{
    return Entry(MODULE_OrdinalNumbers, a_Number);
}

std::string FormatMenuString(int a_Number, std::initializer_list<std::string> a_Arguments)
{
    const std::string& text = MenuString(a_Number);
    const std::string* argument = a_Arguments.begin();
    std::string result;
    for (size_t n = 0; n < text.size(); ++n)
    {
        const char next = n + 1 < text.size() ? text[n + 1] : '\0';
        if (text[n] == '%' && next == 's')
        {
            if (argument != a_Arguments.end())
                result += *argument++;
            ++n;
        }
        else if (text[n] == '%' && next == '%')
        {
            result += '%';
            ++n;
        }
        else
            result += text[n];
    }
    return result;
}

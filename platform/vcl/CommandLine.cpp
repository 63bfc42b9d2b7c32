/*
 * Keeps the program's words in one module-wide list that either setter replaces whole; until one
 * has run, the count is 0 and ParamStr gives empty strings.
 */
#include "vcl/CommandLine.h"

namespace vcl
{
namespace
{
std::vector<std::string> MODULE_Words;
} // namespace

void SetCommandLine(int a_Count, const char* const* a_Words)
{
    MODULE_Words.assign(a_Words, a_Words + (a_Count > 0 ? a_Count : 0));
}

void SetCommandLine(const std::vector<std::string>& a_Words)
{
    MODULE_Words = a_Words;
}

int ParamCount()
{
    // The program file is not counted: three words give 2.
    return MODULE_Words.empty() ? 0 : static_cast<int>(MODULE_Words.size()) - 1;
}

std::string ParamStr(int a_Index)
{
    return a_Index >= 0 && a_Index < static_cast<int>(MODULE_Words.size()) ? MODULE_Words[a_Index]
                                                                           : std::string();
}
} // namespace vcl

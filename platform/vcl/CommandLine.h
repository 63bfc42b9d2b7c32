#pragma once
// The program's command-line parameters: parameter 0 is the program file, 1 to
// ParamCount() the words after it.

#include <string>
#include <vector>

namespace vcl
{
// Set once by the program's entry (and by tests).
void SetCommandLine(int a_Count, const char* const* a_Words);
void SetCommandLine(const std::vector<std::string>& a_Words);
int ParamCount();
// Empty outside 0 to ParamCount().
std::string ParamStr(int a_Index);
} // namespace vcl

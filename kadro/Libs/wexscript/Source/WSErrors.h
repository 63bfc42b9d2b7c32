#pragma once
// Raising runtime errors, collecting link errors and bounded formatting.

#include "Wex-Script"

#include <cstdarg>
#include <string>

// Formats with printf rules into at most 499 characters (longer output is cut).
std::string CWSFormatList(const char* a_Format, va_list a_Args);
std::string CWSFormat(const char* a_Format, ...) __attribute__((format(printf, 1, 2)));

// Logs "RuntimeError <text> <arg1> <arg2>" (no line break) and throws.
[[noreturn]] void CWSRaiseRuntimeError(int a_Code, const std::string& a_Text, const std::string& a_Arg1,
                                       const std::string& a_Arg2);

// Runtime error 3013 "Damaged objectfile: <what>": a file or code that no compiler makes.
[[noreturn]] void CWSRaiseDamaged(const char* a_Format, ...) __attribute__((format(printf, 1, 2)));

void CWSAddLinkError(int a_Code, const std::string& a_Text, const std::string& a_ClassName,
                     const std::string& a_ItemName);
void CWSAddGlobalLinkError(int a_Code, const std::string& a_Text, const std::string& a_ItemName);
void CWSClearLinkErrors();

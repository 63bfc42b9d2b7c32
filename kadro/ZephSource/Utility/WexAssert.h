#pragma once
// Assertions: every failed check calls the one installed handler with the text of
// the condition, the source file, the line and a message. Both handlers of the
// library throw or end the program, so nothing continues past a failed assertion.

#include <string>

using WexAssertFunction = void (*)(const char* a_Expression, const char* a_File, int a_Line,
                                   const std::string& a_Message);

WexAssertFunction WexGetAssertFunction();
void WexSetAssertFunction(WexAssertFunction a_Func);

// The initial handler: logs the failure and throws CWexException.
void WexDefaultAssertFunction(const char* a_Expression, const char* a_File, int a_Line,
                              const std::string& a_Message);

// Puts the initial handler back (tests).
void WexResetAssertFunction();

// The message is only evaluated when the condition fails.
#define WEXASSERT_MSG(a_Condition, a_Message)                                                                \
    do                                                                                                       \
    {                                                                                                        \
        if (!(a_Condition))                                                                                  \
            WexGetAssertFunction()(#a_Condition, __FILE__, __LINE__, (a_Message));                           \
    } while (false)

#define WEXASSERT(a_Condition)                                                                               \
    do                                                                                                       \
    {                                                                                                        \
        if (!(a_Condition))                                                                                  \
            WexGetAssertFunction()(#a_Condition, __FILE__, __LINE__, std::string());                         \
    } while (false)

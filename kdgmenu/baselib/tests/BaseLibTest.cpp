/*
 * Strips the place that a failed assertion puts behind its text, so tests can compare the text
 * alone.
 */
#include "BaseLibTest.h"

#include <algorithm>
#include <cctype>

namespace
{
bool IsAssertionTail(const std::string& a_Tail)
{
    const size_t line = a_Tail.find(", line ");
    if (line == std::string::npos || line == 0 || !a_Tail.ends_with(')'))
    {
        return false;
    }
    const std::string digits = a_Tail.substr(line + 7, a_Tail.size() - line - 8);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                          [](unsigned char a_Char) { return std::isdigit(a_Char); });
}
} // namespace

std::string AssertionText(const std::string& a_Message)
{
    const size_t tail = a_Message.rfind(" (");
    if (tail == std::string::npos || !IsAssertionTail(a_Message.substr(tail + 2)))
    {
        return a_Message;
    }
    return a_Message.substr(0, tail);
}

#pragma once
// The one exception class of the game program: a failed assertion throws it, the
// application shell and the entry point catch it.

#include <exception>
#include <string>
#include <utility>

class CWexException : public std::exception
{
public:
    explicit CWexException(std::string a_Message) : m_Message(std::move(a_Message)) {}

    // Catchers read this text; what() is left as the standard class has it.
    const std::string& GetText() const { return m_Message; }

private:
    std::string m_Message;
};

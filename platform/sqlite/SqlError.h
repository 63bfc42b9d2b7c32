#pragma once
// A failed SQLite call: the extended result code and the engine's message.

#include <stdexcept>
#include <string>

namespace sqlite
{
class Error : public std::runtime_error
{
public:
    Error(int a_Code, const std::string& a_Message) : std::runtime_error(a_Message), m_Code(a_Code) {}

    // The extended result code (SQLITE_CONSTRAINT_UNIQUE, SQLITE_NOTADB, ...).
    int Code() const { return m_Code; }
    // The primary result code, the low byte of the extended one.
    int PrimaryCode() const { return m_Code & 0xFF; }

private:
    int m_Code;
};
} // namespace sqlite

#pragma once
// Tokens of the script assembler's listing format: names (letters, digits, "_", "@"
// and "." for qualified names), numbers, texts in double quotes with \n \t \r \\ \"
// escapes, and symbols. "#" starts a comment.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A fault in the listing, with its line number.
class CWSAsmError : public std::runtime_error
{
public:
    CWSAsmError(int a_Line, const std::string& a_Message)
        : std::runtime_error("line " + std::to_string(a_Line) + ": " + a_Message), m_Line(a_Line)
    {
    }
    int GetLine() const { return m_Line; }

private:
    int m_Line;
};

enum class CWSTokenKind
{
    Name,
    Number,
    Text,
    Symbol,
};

struct CWSToken
{
    CWSTokenKind m_Kind;
    std::string m_Text; // a text token holds the unescaped text
};

std::vector<CWSToken> CWSTokenizeLine(std::string_view a_Line, int a_LineNumber);

// Walks the tokens of one line.
class CWSTokenCursor
{
public:
    CWSTokenCursor(const std::vector<CWSToken>& a_Tokens, int a_Line) : m_Tokens(a_Tokens), m_Line(a_Line) {}

    bool AtEnd() const { return m_Position >= m_Tokens.size(); }
    // The next token; failing at the end of the line.
    const CWSToken& Peek() const;
    const CWSToken& Next();
    // Takes the next token when it is this symbol, or this name in any letter case.
    bool Accept(std::string_view a_Word);
    void Expect(std::string_view a_Word);
    std::string ExpectName();
    int32_t ExpectInt();
    void ExpectEnd() const;
    [[noreturn]] void Fail(const std::string& a_Message) const;
    int GetLine() const { return m_Line; }

private:
    const std::vector<CWSToken>& m_Tokens;
    size_t m_Position = 0;
    int m_Line;
};

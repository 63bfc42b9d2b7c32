/*
 * Splits a listing line into typed tokens and walks them for a parser. CWSTokenizeLine copies each
 * token's text out of the line, while CWSTokenCursor keeps only a reference to the token vector,
 * which must outlive it, and a position that moves forward. Accept probes without failing and the
 * Expect methods demand a match. Faults are thrown as CWSAsmError with the line number the caller
 * passed in.
 */
#include "WSAsmTokens.h"

#include "crt/Compare.h"

#include <cctype>
#include <cstdint>

namespace
{
bool IsNameChar(char a_Char)
{
    // The cast, here and in IsDigit, is needed because the ctype functions are undefined for a
    // negative char, which a byte above 127 can be.
    return std::isalnum(static_cast<unsigned char>(a_Char)) || a_Char == '_' || a_Char == '@' ||
           a_Char == '.';
}

bool IsDigit(char a_Char)
{
    return std::isdigit(static_cast<unsigned char>(a_Char)) != 0;
}

// A "-" starts a number only where no value stands before it.
bool MayStartNegative(const std::vector<CWSToken>& a_Tokens)
{
    if (a_Tokens.empty())
        return true;
    const CWSToken& last = a_Tokens.back();
    return last.m_Kind == CWSTokenKind::Symbol && last.m_Text != ")" && last.m_Text != "]";
}

char Unescape(char a_Char, int a_LineNumber)
{
    switch (a_Char)
    {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case '\\':
    case '"':
        return a_Char;
    default:
        throw CWSAsmError(a_LineNumber, std::string("unknown escape \\") + a_Char);
    }
}
} // namespace

std::vector<CWSToken> CWSTokenizeLine(std::string_view a_Line, int a_LineNumber)
{
    static const std::string_view twoCharSymbols[] = {"::", ">=", "<=", "<>", "=="};
    std::vector<CWSToken> tokens;
    size_t i = 0;
    while (i < a_Line.size())
    {
        const char c = a_Line[i];
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        if (c == '"')
        {
            std::string text;
            // An escape is consumed together with its backslash, so an escaped quote does not end
            // the loop.
            for (++i; i < a_Line.size() && a_Line[i] != '"'; ++i)
                text += a_Line[i] == '\\' && i + 1 < a_Line.size() ? Unescape(a_Line[++i], a_LineNumber)
                                                                   : a_Line[i];
            if (i >= a_Line.size())
                throw CWSAsmError(a_LineNumber, "text without its closing quote");
            ++i;
            tokens.push_back({CWSTokenKind::Text, text});
            continue;
        }
        // In "BINOP a = b -3" the minus after b stays the operator, while in "MOV a, -3" the comma
        // lets it join the number.
        const bool negative =
            c == '-' && i + 1 < a_Line.size() && IsDigit(a_Line[i + 1]) && MayStartNegative(tokens);
        if (IsDigit(c) || negative)
        {
            const size_t start = i++;
            // A sign belongs to the number only right after e or E, so 1e-5 is one token and 1-5
            // is three. Letters are taken too: 12abc is one Number token, which ExpectInt rejects.
            while (i < a_Line.size() &&
                   (IsNameChar(a_Line[i]) || ((a_Line[i] == '-' || a_Line[i] == '+') &&
                                              (a_Line[i - 1] == 'e' || a_Line[i - 1] == 'E'))))
                ++i;
            tokens.push_back({CWSTokenKind::Number, std::string(a_Line.substr(start, i - start))});
            continue;
        }
        if (IsNameChar(c))
        {
            const size_t start = i;
            while (i < a_Line.size() && IsNameChar(a_Line[i]))
                ++i;
            tokens.push_back({CWSTokenKind::Name, std::string(a_Line.substr(start, i - start))});
            continue;
        }
        size_t length = 1;
        // At the last character substr yields just one, so no pair matches and the length stays 1.
        for (std::string_view symbol : twoCharSymbols)
            if (a_Line.substr(i, 2) == symbol)
                length = 2;
        tokens.push_back({CWSTokenKind::Symbol, std::string(a_Line.substr(i, length))});
        i += length;
    }
    return tokens;
}

const CWSToken& CWSTokenCursor::Peek() const
{
    if (AtEnd())
        Fail("unexpected end of line");
    return m_Tokens[m_Position];
}

const CWSToken& CWSTokenCursor::Next()
{
    const CWSToken& token = Peek();
    ++m_Position;
    return token;
}

bool CWSTokenCursor::Accept(std::string_view a_Word)
{
    if (AtEnd())
        return false;
    const CWSToken& token = m_Tokens[m_Position];
    // Numbers and quoted texts never match, so "end" in quotes cannot pass for the keyword.
    const bool matches = token.m_Kind == CWSTokenKind::Symbol ? token.m_Text == a_Word
                         : token.m_Kind == CWSTokenKind::Name ? crt::EqualNoCase(token.m_Text, a_Word)
                                                              : false;
    if (matches)
        ++m_Position;
    return matches;
}

void CWSTokenCursor::Expect(std::string_view a_Word)
{
    if (!Accept(a_Word))
        Fail("expected " + std::string(a_Word));
}

std::string CWSTokenCursor::ExpectName()
{
    const CWSToken& token = Next();
    if (token.m_Kind != CWSTokenKind::Name)
        Fail("expected a name instead of " + token.m_Text);
    return token.m_Text;
}

int32_t CWSTokenCursor::ExpectInt()
{
    const CWSToken& token = Next();
    size_t used = 0;
    long long value = 0;
    try
    {
        value = std::stoll(token.m_Text, &used, 10);
    }
    catch (const std::exception&)
    {
        // stoll throws on overflow or missing digits. A Number token is never empty, so 0 makes
        // the length check below fail, just as 1.5 does, where stoll stops after one character.
        used = 0;
    }
    if (token.m_Kind != CWSTokenKind::Number || used != token.m_Text.size() || value < INT32_MIN ||
        value > INT32_MAX)
        Fail("expected an int instead of " + token.m_Text);
    return static_cast<int32_t>(value);
}

void CWSTokenCursor::ExpectEnd() const
{
    if (!AtEnd())
        Fail("unexpected " + m_Tokens[m_Position].m_Text);
}

void CWSTokenCursor::Fail(const std::string& a_Message) const
{
    throw CWSAsmError(m_Line, a_Message);
}

/*
 * Cuts a command text into tokens, one per call, and turns tokens into plain values.
 * WexParseNextToken looks at the character at the caller's position and picks the reader for that
 * kind of token; the reader moves the position behind what it took. Numbers alone need memory
 * between characters, which SWexNumberState carries. WexStringToFloat applies the same character
 * test, so tokenizer and conversion agree on the form of a number.
 */
#include "WexSillyParser.h"

#include "WexAssert.h"
#include "WexFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace
{
bool IsLetter(char a_Char)
{
    // The cast matters: passing a negative char to the ctype functions is undefined behaviour.
    return std::isalpha(static_cast<unsigned char>(a_Char)) != 0;
}

bool IsDigit(char a_Char)
{
    return std::isdigit(static_cast<unsigned char>(a_Char)) != 0;
}

bool IsQuote(char a_Char)
{
    return a_Char == '"' || a_Char == '\'';
}

bool IsPunctuation(char a_Char)
{
    // strchr also finds the terminating zero of its list, so '\0' has to be excluded first.
    return a_Char != '\0' && std::strchr("(),.;=", a_Char) != nullptr;
}
} // namespace

bool WexParseNextToken(const std::string& a_Text, std::string& a_Token, std::string& a_Error, size_t& a_Pos)
{
    a_Token.clear();
    while (a_Pos < a_Text.size())
    {
        const char c = a_Text[a_Pos];
        if (c == ' ')
        {
            WexSkipSpaces(a_Text, a_Pos);
            continue;
        }
        if (IsQuote(c))
        {
            ++a_Pos;
            std::string inside;
            if (!WexReadQuoted(a_Text, c, a_Pos, inside, a_Error))
                return false;
            // The quotes go back on so that IsString can later tell the text "12" from the number
            // 12.
            a_Token = c + inside + c;
            return true;
        }
        if (IsPunctuation(c))
        {
            a_Token = c;
            ++a_Pos;
            return true;
        }
        // Signs and digits are taken greedily: "1-2" gives "1" and then "-2", and "1.2.3" gives
        // "1.2", "." and "3".
        if (IsDigit(c) || c == '-' || c == '+')
        {
            WexReadNumber(a_Text, a_Pos, a_Token);
            return true;
        }
        // Digits were handled above, so "2ab" splits into "2" and "ab".
        if (IsLetter(c) || c == '_')
        {
            WexReadIdentifier(a_Text, a_Pos, a_Token);
            return true;
        }
        // The position stays on the offending character, so calling again reports the same error.
        a_Error = WexFormat("ERROR: Syntax error near '%c'", c);
        return false;
    }
    return true;
}

void WexSkipSpaces(const std::string& a_Text, size_t& a_Pos)
{
    while (a_Pos < a_Text.size() && a_Text[a_Pos] == ' ')
        ++a_Pos;
}

void WexReadIdentifier(const std::string& a_Text, size_t& a_Pos, std::string& a_Token)
{
    a_Token.clear();
    while (a_Pos < a_Text.size() && WexIsIdentifierChar(a_Text[a_Pos]))
        a_Token += a_Text[a_Pos++];
}

void WexReadNumber(const std::string& a_Text, size_t& a_Pos, std::string& a_Token)
{
    a_Token.clear();
    SWexNumberState state;
    while (a_Pos < a_Text.size() && WexIsNumberChar(a_Text[a_Pos], state))
        a_Token += a_Text[a_Pos++];
}

bool WexReadQuoted(const std::string& a_Text, char a_Quote, size_t& a_Pos, std::string& a_Token,
                   std::string& a_Error)
{
    const size_t close = a_Text.find(a_Quote, a_Pos);
    if (close == std::string::npos)
    {
        // With the position at the end, a further call returns true with an empty token.
        a_Pos = a_Text.size();
        a_Error = WexFormat("ERROR: Expected: %c", a_Quote);
        return false;
    }
    a_Token = a_Text.substr(a_Pos, close - a_Pos);
    a_Pos = close + 1;
    return true;
}

bool WexIsIdentifierChar(char a_Char)
{
    return IsLetter(a_Char) || IsDigit(a_Char) || a_Char == '_';
}

bool WexIsNumberChar(char a_Char, SWexNumberState& a_State)
{
    // Several signs in a row pass here, since a sign changes no state.
    if (a_Char == '+' || a_Char == '-')
        return !a_State.m_DigitSeen && !a_State.m_PointSeen;
    if (a_Char == '.')
    {
        if (!a_State.m_DigitSeen || a_State.m_PointSeen)
            return false;
        a_State.m_PointSeen = true;
        return true;
    }
    if (IsDigit(a_Char))
    {
        a_State.m_DigitSeen = true;
        return true;
    }
    return false;
}

bool WexIsIdentifier(const std::string& a_Text)
{
    return !a_Text.empty() && std::all_of(a_Text.begin(), a_Text.end(), WexIsIdentifierChar);
}

bool IsString(const std::string& a_String)
{
    return a_String.size() >= 2 && IsQuote(a_String.front()) && IsQuote(a_String.back());
}

std::string WexUnquoteString(const std::string& a_String)
{
    // A shorter text would make size() - 2 wrap around; the bare pair of quotes gives the empty
    // text.
    WEXASSERT(IsString( a_String ));
    return a_String.substr(1, a_String.size() - 2);
}

std::string WexTokenValue(const std::string& a_Token)
{
    return IsString(a_Token) ? WexUnquoteString(a_Token) : a_Token;
}

bool WexStringToFloat(const std::string& a_Text, float* a_Value)
{
    SWexNumberState state;
    float value = 0.0f;
    // The character test refuses forms that sscanf would take or cut short, such as "1e5" or
    // "12ab"; sscanf in turn refuses "--5" or a lone sign, which pass the character test.
    const bool ok =
        !a_Text.empty() &&
        std::all_of(a_Text.begin(), a_Text.end(), [&state](char c) { return WexIsNumberChar(c, state); }) &&
        std::sscanf(a_Text.c_str(), "%f", &value) == 1;
    if (a_Value)
        *a_Value = ok ? value : 0.0f;
    return ok;
}

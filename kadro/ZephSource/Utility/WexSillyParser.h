#pragma once
// A tokenizer for one-line command texts. The caller keeps the position between calls.
//
// Tokens: a quoted string (single or double quotes, kept with its quotes, no escapes);
// one of ( ) , . ; = ; a number (digits, a sign before any digit or point, one point
// after a digit); an identifier (letters, digits and underscores, not starting with a
// digit). Only the space separates tokens; any other character is a syntax error.

#include <cstddef>
#include <string>

struct SWexNumberState
{
    bool m_DigitSeen = false;
    bool m_PointSeen = false;
};

// True with the token, or with an empty token at the end of the text; false with an
// error text ("ERROR: ...").
bool WexParseNextToken(const std::string& a_Text, std::string& a_Token, std::string& a_Error, size_t& a_Pos);

void WexSkipSpaces(const std::string& a_Text, size_t& a_Pos);
// The identifier characters from the position, possibly none.
void WexReadIdentifier(const std::string& a_Text, size_t& a_Pos, std::string& a_Token);
// The number characters from the position, possibly none.
void WexReadNumber(const std::string& a_Text, size_t& a_Pos, std::string& a_Token);
// From just behind the opening quote up to the closing one, which is passed; false
// when the text ends first.
bool WexReadQuoted(const std::string& a_Text, char a_Quote, size_t& a_Pos, std::string& a_Token,
                   std::string& a_Error);

bool WexIsIdentifierChar(char a_Char);
// Accepts the character as part of a number in the given state, and updates it.
bool WexIsNumberChar(char a_Char, SWexNumberState& a_State);
// Not empty, and identifier characters only.
bool WexIsIdentifier(const std::string& a_Text);

// At least two characters, the first and the last a single or a double quote.
bool IsString(const std::string& a_String);
std::string WexUnquoteString(const std::string& a_String);
// A quoted token without its quotes; any other token as it is.
std::string WexTokenValue(const std::string& a_Token);

// True and the value when the whole text is a number; else false and 0 (when a_Value
// is given).
bool WexStringToFloat(const std::string& a_Text, float* a_Value);

/*
 * Rewrites query text in one pass from left to right. The declarations are taken off first, since
 * the scan of the body needs the complete parameter list to decide what each bracketed name
 * becomes. The body is a view into the caller's text, which outlives the call, while names, types
 * and the resulting SQL are copies. Malformed text leaves by an EngineError, so no half-translated
 * query is returned.
 */
#include "dao/JetSql.h"

#include "dao/DaoErrors.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace dao
{
namespace
{
// The trailing space is part of the keyword, so a longer word such as PARAMETERSX does not match.
constexpr std::string_view PARAMETERS_KEYWORD = "PARAMETERS ";

std::string Trimmed(std::string_view a_Text)
{
    // Text of blanks alone has no first character to keep and gives an empty string; otherwise a
    // last one exists too.
    const size_t first = a_Text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const size_t last = a_Text.find_last_not_of(" \t\r\n");
    return std::string(a_Text.substr(first, last - first + 1));
}

std::string Upper(std::string a_Text)
{
    // The characters pass as unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold.
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(),
                   [](unsigned char a_Char) { return static_cast<char>(std::toupper(a_Char)); });
    return a_Text;
}

bool StartsWithKeyword(std::string_view a_Text)
{
    return a_Text.size() >= PARAMETERS_KEYWORD.size() &&
           Upper(std::string(a_Text.substr(0, PARAMETERS_KEYWORD.size()))) == PARAMETERS_KEYWORD;
}

std::string Unbracketed(const std::string& a_Name)
{
    // The length test comes first because front() and back() are undefined on an empty string.
    return a_Name.size() >= 2 && a_Name.front() == '[' && a_Name.back() == ']'
               ? a_Name.substr(1, a_Name.size() - 2)
               : a_Name;
}

JetParameter ParseDeclaration(std::string_view a_Declaration)
{
    const std::string text = Trimmed(a_Declaration);
    // The type is the last word, so the name before it may contain blanks: "[my b] text" gives the
    // name "my b" and the type "TEXT". The text is trimmed beforehand, otherwise a trailing blank
    // would be taken for the separator.
    const size_t space = text.find_last_of(" \t");
    if (space == std::string::npos)
    {
        throw EngineError(ERR_SQL, "Parameter without a type: " + text);
    }
    return {Unbracketed(Trimmed(std::string_view(text).substr(0, space))), Upper(text.substr(space + 1))};
}

// Splits off the declaration; answers the body after its ";".
std::string_view TakeDeclarations(std::string_view a_Text, std::vector<JetParameter>& a_Parameters)
{
    const size_t start = a_Text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || !StartsWithKeyword(a_Text.substr(start)))
    {
        return a_Text;
    }
    // The first ";" after the keyword ends the declarations.
    const size_t end = a_Text.find(';', start);
    if (end == std::string_view::npos)
    {
        throw EngineError(ERR_SQL, "PARAMETERS declaration without its \";\"");
    }
    std::string_view list =
        a_Text.substr(start + PARAMETERS_KEYWORD.size(), end - start - PARAMETERS_KEYWORD.size());
    while (!list.empty())
    {
        const size_t comma = list.find(',');
        // For the last declaration comma is npos, and substr(0, npos) takes all that remains; the
        // next line then empties the list and ends the loop.
        a_Parameters.push_back(ParseDeclaration(list.substr(0, comma)));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return a_Text.substr(end + 1);
}

std::string BracketReplacement(const std::string& a_Name, const std::vector<JetParameter>& a_Parameters)
{
    // Names are compared exactly, including case. The position in the declaration gives the
    // number, counted from 1: with a and b declared, [b] is found at offset 1 and becomes "?2". A
    // name used twice gets the same number, so one bound value serves both places.
    const auto found =
        std::find_if(a_Parameters.begin(), a_Parameters.end(),
                     [&](const JetParameter& a_Parameter) { return a_Parameter.Name == a_Name; });
    return found == a_Parameters.end() ? QuoteIdentifier(a_Name)
                                       : "?" + std::to_string(found - a_Parameters.begin() + 1);
}
} // namespace

std::string QuoteIdentifier(const std::string& a_Name)
{
    std::string quoted = "\"";
    for (const char c : a_Name)
    {
        // A double quote inside the name is doubled so that it does not end the identifier: t"x
        // becomes "t""x".
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

JetQuery TranslateJetSql(const std::string& a_Text)
{
    JetQuery query;
    const std::string_view body = TakeDeclarations(a_Text, query.Parameters);
    // Holds the quote character that opened the current literal, or 0 outside one.
    char quote = 0;
    for (size_t i = 0; i < body.size(); ++i)
    {
        const char c = body[i];
        if (quote != 0 || c == '\'' || c == '"')
        {
            // Just the character that opened the literal closes it, so a " inside '...' is plain
            // text. A doubled quote closes and at once reopens: in 'it''s [a]' the state is back
            // to quoted before the "s", and [a] is copied unchanged.
            quote = quote == 0 ? c : (c == quote ? 0 : quote);
            query.Sql += c;
        }
        else if (c == '[')
        {
            const size_t close = body.find(']', i);
            if (close == std::string_view::npos)
            {
                throw EngineError(ERR_SQL, "Unclosed \"[\" in the query text");
            }
            query.Sql += BracketReplacement(std::string(body.substr(i + 1, close - i - 1)), query.Parameters);
            // Continues on the "]", which the loop's ++i then steps over.
            i = close;
        }
        else
        {
            query.Sql += c;
        }
    }
    query.Sql = Trimmed(query.Sql);
    return query;
}
} // namespace dao

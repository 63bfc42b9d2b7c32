#include "DbQuery.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <string_view>

namespace
{
bool IsLineBlank(char a_Char)
{
    return a_Char == ' ' || a_Char == '\r' || a_Char == '\n';
}

// The earliest of "UPDATE ", "INSERT " and "DELETE " from a_From; npos when none, or
// when the earliest does not start the text or follow a blank or line end.
size_t NextWriteKeyword(const std::string& a_Sql, size_t a_From)
{
    size_t earliest = std::string::npos;
    for (const std::string_view keyword : {"UPDATE ", "INSERT ", "DELETE "})
    {
        earliest = std::min(earliest, a_Sql.find(keyword, a_From));
    }
    if (earliest != std::string::npos && earliest > 0 && !IsLineBlank(a_Sql[earliest - 1]))
    {
        return std::string::npos;
    }
    return earliest;
}

// Without the control characters and blanks at either end.
std::string Trimmed(std::string_view a_Text)
{
    const auto isSpace = [](char a_Char) { return static_cast<unsigned char>(a_Char) <= ' '; };
    while (!a_Text.empty() && isSpace(a_Text.front()))
    {
        a_Text.remove_prefix(1);
    }
    while (!a_Text.empty() && isSpace(a_Text.back()))
    {
        a_Text.remove_suffix(1);
    }
    return std::string(a_Text);
}

size_t SkipBlanks(const std::string& a_Sql, size_t a_Pos)
{
    while (a_Pos < a_Sql.size() && a_Sql[a_Pos] == ' ')
    {
        ++a_Pos;
    }
    return a_Pos;
}
// The table name that starts at a_Pos: a quoted one without its quotes (SQLName), a plain
// one up to the next blank or line end.
std::string TableNameAt(const std::string& a_Sql, size_t a_Pos)
{
    const char open = a_Pos < a_Sql.size() ? a_Sql[a_Pos] : '\0';
    if (open == '[' || open == '"')
    {
        const size_t close = a_Sql.find(open == '[' ? ']' : '"', a_Pos + 1);
        if (close != std::string::npos)
        {
            return a_Sql.substr(a_Pos + 1, close - a_Pos - 1);
        }
    }
    size_t end = a_Pos;
    while (end < a_Sql.size() && !IsLineBlank(a_Sql[end]))
    {
        ++end;
    }
    return Trimmed(std::string_view(a_Sql).substr(a_Pos, end - a_Pos));
}
} // namespace

std::vector<std::string> CreateTableNameList(const std::string& a_UpperSQL)
{
    std::vector<std::string> names;
    size_t pos = NextWriteKeyword(a_UpperSQL, 0);
    while (pos != std::string::npos)
    {
        pos = SkipBlanks(a_UpperSQL, a_UpperSQL.find(' ', pos));
        const std::string_view next = std::string_view(a_UpperSQL).substr(pos, 4);
        if (next == "INTO" || next == "FROM")
        {
            pos = SkipBlanks(a_UpperSQL, pos + 4);
        }
        const std::string name = TableNameAt(a_UpperSQL, pos);
        VCL_ASSERT(!name.empty(), "CreateTableNameList:  Internal inconsistency");
        names.push_back(name);
        pos = NextWriteKeyword(a_UpperSQL, pos);
    }
    return names;
}

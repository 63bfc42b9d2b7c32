/*
 * Runs SQL text with named parameters on a connected database and keeps the result in memory. Open
 * and ExecSQL look up the database by name, prepare the joined SQL lines and bind the values
 * stored by SetParam; Open then copies all rows, and the cursor methods only move an index over
 * that copy. The SQL must be in place before SetParam, which checks names against it. SQLite
 * errors are turned into EDBEngineError.
 */
#include "bde/BdeQuery.h"

#include "bde/BdeDatabase.h"
#include "bde/BdeErrors.h"
#include "crt/Compare.h"
#include "sqlite/SqlStatement.h"
#include "sqlite/SqlVariant.h"

#include <algorithm>
#include <cctype>

namespace bde
{
namespace
{
bool IsNameChar(char a_Char)
{
    return std::isalnum(static_cast<unsigned char>(a_Char)) != 0 || a_Char == '_';
}

// The statement that answers the last inserted key, in any letter case and spacing.
bool IsIdentityQuery(const std::string& a_Text)
{
    // Leaving out white space also removes the line breaks that Text adds, so "select @@Identity"
    // still matches.
    std::string compact;
    for (const char c : a_Text)
    {
        if (std::isspace(static_cast<unsigned char>(c)) == 0)
        {
            compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return compact == "SELECT@@IDENTITY";
}
} // namespace

std::string TQuery::Text() const
{
    std::string text;
    for (const std::string& line : SQL)
    {
        // The line break keeps the last word of a line apart from the first of the next.
        text += line + "\n";
    }
    return text;
}

bool TQuery::TNoCaseLess::operator()(const std::string& a_Left, const std::string& a_Right) const
{
    return crt::stricmp(a_Left.c_str(), a_Right.c_str()) < 0;
}

std::vector<std::string> TQuery::ParamNames() const
{
    std::vector<std::string> names;
    const std::string text = Text();
    // Holds the open quote character, or 0 outside quotes; a colon inside 'a:b' thus starts no
    // parameter. A doubled quote closes and reopens the text, which comes to the same.
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (quote != 0)
        {
            quote = c == quote ? 0 : quote;
        }
        else if (c == '\'' || c == '"')
        {
            quote = c;
        }
        else if (c == ':' && i + 1 < text.size() && IsNameChar(text[i + 1]))
        {
            size_t end = i + 1;
            while (end < text.size() && IsNameChar(text[end]))
            {
                ++end;
            }
            const std::string name = text.substr(i + 1, end - i - 1);
            // A name used several times is listed once.
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& a_Known) { return crt::EqualNoCase(a_Known, name); }))
            {
                names.push_back(name);
            }
            // The loop's own increment then lands on the first character after the name: for
            // ":Id," the name ends at 3, i becomes 2 and goes on at the comma.
            i = end - 1;
        }
    }
    return names;
}

void TQuery::SetParam(const std::string& a_Name, const vcl::Variant& a_Value)
{
    const std::vector<std::string> names = ParamNames();
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::string& a_Known) { return crt::EqualNoCase(a_Known, a_Name); }))
    {
        throw EDBEngineError(DBIERR_NOVALUE, "Parameter '" + a_Name + "' not found.");
    }
    m_Params[a_Name] = a_Value;
}

vcl::Variant TQuery::GetParam(const std::string& a_Name) const
{
    // A parameter that was never set gives an empty Variant, the same state that Bind refuses.
    const auto found = m_Params.find(a_Name);
    return found != m_Params.end() ? found->second : vcl::Variant();
}

void TQuery::Clear()
{
    SQL.clear();
    // Rows of an open result are left alone; Close drops them.
    m_Params.clear();
}

TDatabase& TQuery::Database() const
{
    return FindDatabase(DatabaseName);
}

void TQuery::Bind(sqlite::Statement& a_Statement) const
{
    // Walks the names in the SQL and not the stored values, so values left from earlier SQL are
    // ignored. It also gives ParameterIndex the spelling used in the statement, with the colon
    // that SQLite counts as part of the name.
    for (const std::string& name : ParamNames())
    {
        const auto found = m_Params.find(name);
        if (found == m_Params.end() || found->second.IsEmpty())
        {
            throw EDBEngineError(DBIERR_NOVALUE, "Parameter '" + name + "' has no value.");
        }
        a_Statement.Bind(a_Statement.ParameterIndex(":" + name), sqlite::FromVariant(found->second));
    }
}

void TQuery::Open()
{
    // Drops the old result first, so a failure further on leaves the query closed and empty.
    Close();
    sqlite::Database& database = Database().Handle();
    const std::string text = Text();
    if (IsIdentityQuery(text))
    {
        // Answered from the connection without running SQL, as one row with one field; the key is
        // cut to 32 bits.
        m_FieldNames = {"Identity"};
        m_Rows.push_back({vcl::Variant(static_cast<int32_t>(database.LastInsertRowId()))});
    }
    else
    {
        try
        {
            const auto statement = database.Prepare(text);
            Bind(*statement);
            // Names are read before the first step, so a result without rows has its fields too.
            for (int i = 0; i < statement->ColumnCount(); ++i)
            {
                m_FieldNames.push_back(statement->ColumnName(i));
            }
            while (statement->Step())
            {
                std::vector<vcl::Variant> row;
                for (int i = 0; i < statement->ColumnCount(); ++i)
                {
                    row.push_back(sqlite::ToVariant(statement->Column(i)));
                }
                m_Rows.push_back(std::move(row));
            }
        }
        catch (const sqlite::Error& error)
        {
            // An error may come after some rows were read; they and the field names are dropped
            // before the error goes on.
            Close();
            RaiseEngineError(error);
        }
    }
    m_Active = true;
    First();
}

void TQuery::Close()
{
    m_Active = false;
    m_FieldNames.clear();
    m_Rows.clear();
    m_Row = 0;
    m_Bof = true;
    m_Eof = true;
}

void TQuery::ExecSQL()
{
    sqlite::Database& database = Database().Handle();
    try
    {
        const auto statement = database.Prepare(Text());
        Bind(*statement);
        // Steps to the end and ignores rows, so the statement has finished before the changes are
        // counted.
        while (statement->Step())
        {
        }
        m_RowsAffected = database.Changes();
    }
    catch (const sqlite::Error& error)
    {
        RaiseEngineError(error);
    }
}

const std::string& TQuery::FieldName(int a_Index) const
{
    return m_FieldNames.at(static_cast<size_t>(a_Index));
}

vcl::Variant TQuery::FieldValue(int a_Index) const
{
    if (m_Rows.empty())
    {
        return vcl::Variant::Null();
    }
    // The cursor methods keep m_Row within the rows; a wrong field index throws through at.
    return m_Rows[static_cast<size_t>(m_Row)].at(static_cast<size_t>(a_Index));
}

void TQuery::First()
{
    m_Row = 0;
    m_Bof = true;
    // An empty result is at its beginning and its end at once.
    m_Eof = m_Rows.empty();
}

void TQuery::Last()
{
    // The lower bound keeps the index at 0 when there are no rows.
    m_Row = std::max<int32_t>(RecordCount() - 1, 0);
    m_Eof = true;
    m_Bof = m_Rows.empty();
}

int32_t TQuery::MoveBy(int32_t a_Distance)
{
    if (m_Rows.empty())
    {
        return 0;
    }
    // The sum is made in 64 bits, so a huge distance can't overflow before it is clamped.
    const int64_t target = std::clamp<int64_t>(int64_t{m_Row} + a_Distance, 0, RecordCount() - 1);
    const int32_t moved = static_cast<int32_t>(target - m_Row);
    m_Row = static_cast<int32_t>(target);
    // A flag is set only when the move was cut short. With five rows and m_Row 3, MoveBy(1)
    // reaches row 4 with Eof still false, and the next MoveBy(1) moves 0 and sets it; a loop until
    // Eof therefore still sees the last row. MoveBy(0) clears both flags.
    m_Bof = a_Distance < 0 && moved != a_Distance;
    m_Eof = a_Distance > 0 && moved != a_Distance;
    return moved;
}

TBookmark TQuery::GetBookmark() const
{
    // Remembers the position and not the row's content, so after reopening it means whatever row
    // stands there.
    return new TBookmarkData{m_Row};
}

void TQuery::GotoBookmark(TBookmark a_Bookmark)
{
    // A bookmark from a longer result is pulled back to the last row: 7 becomes 2 when there are
    // three rows.
    m_Row = std::clamp<int32_t>(a_Bookmark->Row, 0, std::max<int32_t>(RecordCount() - 1, 0));
    m_Bof = false;
    m_Eof = m_Rows.empty();
}
} // namespace bde

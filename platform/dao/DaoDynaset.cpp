/*
 * Copies a query's whole result into memory, so the walking inherited from Recordset needs no
 * statement afterwards. The base class asks for values and bookmarks by row number, and a bookmark
 * is simply the bytes of that number. Each landing on a row can raise the reported record count,
 * which therefore never falls while the set is open.
 */
#include "dao/DaoDynaset.h"

#include "sqlite/SqlStatement.h"

#include <algorithm>
#include <cstring>

namespace dao
{
namespace
{
std::vector<std::string> ColumnNames(const sqlite::Statement& a_Statement)
{
    std::vector<std::string> names;
    for (int column = 0; column < a_Statement.ColumnCount(); ++column)
    {
        names.push_back(a_Statement.ColumnName(column));
    }
    return names;
}
} // namespace

Dynaset::Dynaset(SessionPtr a_Session, sqlite::Statement& a_Statement)
    : Recordset(std::move(a_Session), ColumnNames(a_Statement))
{
    while (a_Statement.Step())
    {
        std::vector<sqlite::Value>& row = m_Rows.emplace_back();
        for (int column = 0; column < a_Statement.ColumnCount(); ++column)
        {
            row.push_back(a_Statement.Column(column));
        }
    }
    // Must follow the reading, since it clamps to RowCount: a filled set starts with a count of 1,
    // an empty one stays at 0.
    StandAt(0);
}

sqlite::Value Dynaset::RowValue(int32_t a_Position, int16_t a_Column) const
{
    return m_Rows[static_cast<size_t>(a_Position)][static_cast<size_t>(a_Column)];
}

sqlite::Blob Dynaset::RowBookmark(int32_t a_Position) const
{
    sqlite::Blob bookmark(sizeof a_Position);
    std::memcpy(bookmark.data(), &a_Position, sizeof a_Position);
    return bookmark;
}

int32_t Dynaset::PositionOf(const sqlite::Blob& a_Bookmark) const
{
    int32_t position = -1;
    if (a_Bookmark.size() == sizeof position)
    {
        std::memcpy(&position, a_Bookmark.data(), sizeof position);
    }
    // A negative number passes through unchanged; SetBookmark treats it like -1.
    return position < RowCount() ? position : -1;
}

void Dynaset::Reached(int32_t a_Position)
{
    m_Reached = std::max(m_Reached, a_Position + 1);
}

HRESULT Dynaset::Close()
{
    m_Rows.clear();
    m_Reached = 0;
    return Recordset::Close();
}
} // namespace dao

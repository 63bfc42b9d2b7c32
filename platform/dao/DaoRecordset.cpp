#include "dao/DaoRecordset.h"

#include "sqlite/SqlStatement.h"

#include <algorithm>
#include <cstring>

namespace dao
{
std::shared_ptr<Recordset> Recordset::Dynaset(SessionPtr a_Session, sqlite::Statement& a_Statement)
{
    std::vector<std::vector<sqlite::Value>> rows;
    std::vector<std::string> names;
    while (a_Statement.Step())
    {
        std::vector<sqlite::Value>& row = rows.emplace_back();
        for (int column = 0; column < a_Statement.ColumnCount(); ++column)
        {
            row.push_back(a_Statement.Column(column));
        }
    }
    for (int column = 0; column < a_Statement.ColumnCount(); ++column)
    {
        names.push_back(a_Statement.ColumnName(column));
    }
    return std::make_shared<Recordset>(std::move(a_Session), std::move(names), std::move(rows));
}

Recordset::Recordset(SessionPtr a_Session, std::vector<std::string> a_Names,
                     std::vector<std::vector<sqlite::Value>> a_Rows)
    : m_Session(std::move(a_Session)), m_Names(std::move(a_Names)), m_Rows(std::move(a_Rows)),
      m_Reached(m_Rows.empty() ? 0 : 1)
{
}

HRESULT Recordset::Fail(int32_t a_Number, const std::string& a_Description) const
{
    return m_Session->Errors->Record(a_Number, a_Description);
}

HRESULT Recordset::MoveTo(int32_t a_Position, bool a_MustLand)
{
    if (a_MustLand && (a_Position < 0 || a_Position >= RowCount()))
    {
        return Fail(ERR_NO_CURRENT_RECORD, "No current record.");
    }
    m_Position = std::clamp(a_Position, -1, RowCount());
    if (m_Position >= 0 && m_Position < RowCount())
    {
        m_Reached = std::max(m_Reached, m_Position + 1);
    }
    return S_OK;
}

HRESULT Recordset::MoveFirst()
{
    return MoveTo(0, true);
}

HRESULT Recordset::MoveLast(int32_t /*a_Options*/)
{
    return MoveTo(RowCount() - 1, true);
}

HRESULT Recordset::MoveNext()
{
    return GetEOF() ? Fail(ERR_NO_CURRENT_RECORD, "No current record.") : MoveTo(m_Position + 1, false);
}

HRESULT Recordset::MovePrevious()
{
    return GetBOF() ? Fail(ERR_NO_CURRENT_RECORD, "No current record.") : MoveTo(m_Position - 1, false);
}

HRESULT Recordset::Move(int32_t a_Rows)
{
    if (GetBOF() || GetEOF())
    {
        return Fail(ERR_NO_CURRENT_RECORD, "No current record.");
    }
    return MoveTo(static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_Position} + a_Rows, -1, RowCount())),
                  false);
}

HRESULT Recordset::GetBookmark(sqlite::Blob& a_Bookmark) const
{
    if (GetBOF() || GetEOF())
    {
        return Fail(ERR_NO_CURRENT_RECORD, "No current record.");
    }
    a_Bookmark.resize(sizeof m_Position);
    std::memcpy(a_Bookmark.data(), &m_Position, sizeof m_Position);
    return S_OK;
}

HRESULT Recordset::SetBookmark(const sqlite::Blob& a_Bookmark)
{
    int32_t position = -1;
    if (a_Bookmark.size() == sizeof position)
    {
        std::memcpy(&position, a_Bookmark.data(), sizeof position);
    }
    if (position < 0 || position >= RowCount())
    {
        return Fail(ERR_INVALID_BOOKMARK, "Not a valid bookmark.");
    }
    return MoveTo(position, true);
}

HRESULT Recordset::GetFieldIndex(const std::string& a_Name, int16_t& a_Index) const
{
    const auto found = std::find(m_Names.begin(), m_Names.end(), a_Name);
    if (found == m_Names.end())
    {
        return Fail(ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    }
    a_Index = static_cast<int16_t>(found - m_Names.begin());
    return S_OK;
}

HRESULT Recordset::GetFieldName(int16_t a_Index, std::string& a_Name) const
{
    if (a_Index < 0 || a_Index >= GetFieldCount())
    {
        return Fail(ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    }
    a_Name = m_Names[static_cast<size_t>(a_Index)];
    return S_OK;
}

HRESULT Recordset::GetValue(int16_t a_Index, sqlite::Value& a_Value) const
{
    if (a_Index < 0 || a_Index >= GetFieldCount())
    {
        return Fail(ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    }
    if (GetBOF() || GetEOF())
    {
        return Fail(ERR_NO_CURRENT_RECORD, "No current record.");
    }
    a_Value = m_Rows[static_cast<size_t>(m_Position)][static_cast<size_t>(a_Index)];
    return S_OK;
}

HRESULT Recordset::Close()
{
    m_Rows.clear();
    m_Position = 0;
    m_Reached = 0;
    return S_OK;
}
} // namespace dao

/*
 * Walks a current position over rows that a derived class supplies and reads fields at that
 * position. The moves end in MoveTo, which checks or clamps the target and passes it to StandAt,
 * and StandAt reports a landing through Reached. Position -1 is BOF and RowCount is EOF. Refusals
 * go into the session's shared error list through Fail.
 */
#include "dao/DaoRecordset.h"

#include <algorithm>

namespace dao
{
Recordset::Recordset(SessionPtr a_Session, std::vector<std::string> a_Names)
    : m_Session(std::move(a_Session)), m_Names(std::move(a_Names))
{
}

HRESULT Recordset::Fail(int32_t a_Number, const std::string& a_Description) const
{
    return m_Session->Errors->Record(a_Number, a_Description);
}

HRESULT Recordset::NoCurrentRecord() const
{
    return m_OnDeleted ? Fail(ERR_RECORD_DELETED, "The current row was deleted.")
                       : Fail(ERR_NO_CURRENT_RECORD, NO_CURRENT_ROW);
}

HRESULT Recordset::NotSupported() const
{
    return Fail(ERR_NOT_SUPPORTED, "This kind of recordset does not do that.");
}

// Clamps instead of failing. The deleted flag must be set before OnRow reads it, so standing on a
// deleted row does not count as reaching it.
void Recordset::StandAt(int32_t a_Position, bool a_OnDeleted)
{
    m_Position = std::clamp(a_Position, -1, RowCount());
    m_OnDeleted = a_OnDeleted;
    if (OnRow())
    {
        Reached(m_Position);
    }
}

HRESULT Recordset::MoveTo(int64_t a_Position, bool a_MustLand)
{
    // A refused move leaves the position where it was.
    if (a_MustLand && (a_Position < 0 || a_Position >= RowCount()))
    {
        return Fail(ERR_NO_CURRENT_RECORD, NO_CURRENT_ROW);
    }
    // The 64-bit target is clamped before it is narrowed, so a large step cannot overflow. With 5
    // rows, Move(10) from 3 gives 13 and stops at 5, EOF; Move(-10) gives -7 and stops at -1, BOF.
    StandAt(static_cast<int32_t>(std::clamp<int64_t>(a_Position, -1, RowCount())));
    return S_OK;
}

HRESULT Recordset::MoveFirst()
{
    return MoveTo(0, true);
}

HRESULT Recordset::MoveLast(int32_t /*a_Options*/)
{
    // With no rows the target is -1, which MoveTo refuses.
    return MoveTo(RowCount() - 1, true);
}

HRESULT Recordset::MoveNext()
{
    return Move(1);
}

HRESULT Recordset::MovePrevious()
{
    return Move(-1);
}

HRESULT Recordset::Move(int32_t a_Rows)
{
    // An empty set is at BOF and EOF at once, so every step fails here.
    if ((a_Rows > 0 && GetEOF()) || (a_Rows < 0 && GetBOF()) || (a_Rows == 0 && !OnRow()))
    {
        return Fail(ERR_NO_CURRENT_RECORD, NO_CURRENT_ROW);
    }
    // A deleted row's place is taken by the row after it.
    const int64_t from = m_OnDeleted && a_Rows > 0 ? int64_t{m_Position} - 1 : m_Position;
    // If row 3 was deleted, Move(1) starts from 2 and lands on 3, the row that followed it;
    // Move(-1) starts from 3 and lands on 2.
    return MoveTo(from + a_Rows, false);
}

HRESULT Recordset::GetBookmark(sqlite::Blob& a_Bookmark) const
{
    if (!OnRow())
    {
        return NoCurrentRecord();
    }
    a_Bookmark = RowBookmark(m_Position);
    return S_OK;
}

HRESULT Recordset::SetBookmark(const sqlite::Blob& a_Bookmark)
{
    const int32_t position = PositionOf(a_Bookmark);
    if (position < 0)
    {
        return Fail(ERR_INVALID_BOOKMARK, "The bookmark names no row of this recordset.");
    }
    return MoveTo(position, true);
}

HRESULT Recordset::GetFieldIndex(const std::string& a_Name, int16_t& a_Index) const
{
    // With two columns of the same name, the first one wins.
    const auto found = std::find(m_Names.begin(), m_Names.end(), a_Name);
    if (found == m_Names.end())
    {
        return Fail(ERR_ITEM_NOT_FOUND, NoSuchItem(a_Name));
    }
    a_Index = static_cast<int16_t>(found - m_Names.begin());
    return S_OK;
}

HRESULT Recordset::GetFieldName(int16_t a_Index, std::string& a_Name) const
{
    if (a_Index < 0 || a_Index >= GetFieldCount())
    {
        return Fail(ERR_ITEM_NOT_FOUND, NoSuchItem(std::to_string(a_Index)));
    }
    a_Name = m_Names[static_cast<size_t>(a_Index)];
    return S_OK;
}

HRESULT Recordset::GetValue(int16_t a_Index, sqlite::Value& a_Value) const
{
    // The index is checked before the row, so a bad index gives ERR_ITEM_NOT_FOUND even at EOF.
    if (a_Index < 0 || a_Index >= GetFieldCount())
    {
        return Fail(ERR_ITEM_NOT_FOUND, NoSuchItem(std::to_string(a_Index)));
    }
    if (!OnRow())
    {
        return NoCurrentRecord();
    }
    // Guard is needed because RowValue may throw sqlite::Error.
    return Guard(*m_Session->Errors, [&] { a_Value = RowValue(m_Position, a_Index); });
}

// This and the defaults down to GetLastModified ignore their arguments and leave the position
// alone; a kind that supports an operation overrides it.
HRESULT Recordset::SetIndex(const std::string& /*a_Name*/)
{
    return NotSupported();
}

HRESULT Recordset::Seek(const std::string& /*a_Comparison*/, const std::vector<sqlite::Value>& /*a_Keys*/)
{
    return NotSupported();
}

HRESULT Recordset::AddNew()
{
    return NotSupported();
}

HRESULT Recordset::Edit()
{
    return NotSupported();
}

HRESULT Recordset::SetValue(int16_t /*a_Index*/, const sqlite::Value& /*a_Value*/)
{
    return NotSupported();
}

HRESULT Recordset::Update(int32_t /*a_UpdateType*/, bool /*a_Force*/)
{
    return NotSupported();
}

HRESULT Recordset::CancelUpdate(int32_t /*a_UpdateType*/)
{
    return NotSupported();
}

HRESULT Recordset::Delete()
{
    return NotSupported();
}

HRESULT Recordset::GetLastModified(sqlite::Blob& /*a_Bookmark*/) const
{
    return NotSupported();
}

HRESULT Recordset::Close()
{
    // Only the position state is reset. A derived class drops its own rows, as Dynaset does, and
    // with none left both BOF and EOF hold.
    m_Position = 0;
    m_OnDeleted = false;
    return S_OK;
}
} // namespace dao

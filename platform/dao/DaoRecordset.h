#pragma once
// A recordset: rows walked with a current record, byte-array bookmarks and fields by
// index or name. Only table recordsets write; the other kinds answer ERR_NOT_SUPPORTED.

#include "dao/DaoSession.h"
#include "sqlite/SqlValue.h"

#include <memory>
#include <string>
#include <vector>

namespace dao
{
class Recordset
{
public:
    virtual ~Recordset() = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool GetBOF() const { return m_Position < 0 || RowCount() == 0; }
    bool GetEOF() const { return m_Position >= RowCount(); }
    // Whether the last Seek found no row.
    bool GetNoMatch() const { return m_NoMatch; }
    virtual int32_t GetRecordCount() const = 0;
    // The current row's place from 0 in the recordset's order; -1 when no row is current.
    int32_t GetAbsolutePosition() const { return OnRow() ? m_Position : -1; }

    // ERR_NO_CURRENT_RECORD when there is no row to stand on.
    HRESULT MoveFirst();
    HRESULT MoveLast(int32_t a_Options);
    HRESULT MoveNext();
    HRESULT MovePrevious();
    // From the current row; stops at BOF or EOF.
    HRESULT Move(int32_t a_Rows);

    HRESULT GetBookmark(sqlite::Blob& a_Bookmark) const;
    // ERR_INVALID_BOOKMARK for bytes that name no row of this recordset.
    HRESULT SetBookmark(const sqlite::Blob& a_Bookmark);

    int16_t GetFieldCount() const { return static_cast<int16_t>(m_Names.size()); }
    // ERR_ITEM_NOT_FOUND for a name that is no column.
    HRESULT GetFieldIndex(const std::string& a_Name, int16_t& a_Index) const;
    HRESULT GetFieldName(int16_t a_Index, std::string& a_Name) const;
    virtual HRESULT GetValue(int16_t a_Index, sqlite::Value& a_Value) const;

    virtual HRESULT SetIndex(const std::string& a_Name);
    // a_Comparison is "=", ">=", ">", "<=" or "<"; keys for the first index columns.
    virtual HRESULT Seek(const std::string& a_Comparison, const std::vector<sqlite::Value>& a_Keys);
    virtual HRESULT AddNew();
    virtual HRESULT Edit();
    virtual HRESULT SetValue(int16_t a_Index, const sqlite::Value& a_Value);
    virtual HRESULT Update(int32_t a_UpdateType, bool a_Force);
    virtual HRESULT CancelUpdate(int32_t a_UpdateType);
    virtual HRESULT Delete();
    virtual HRESULT GetLastModified(sqlite::Blob& a_Bookmark) const;
    virtual HRESULT Close();

protected:
    Recordset(SessionPtr a_Session, std::vector<std::string> a_Names);

    virtual int32_t RowCount() const = 0;
    // Throws sqlite::Error when the row cannot be read.
    virtual sqlite::Value RowValue(int32_t a_Position, int16_t a_Column) const = 0;
    virtual sqlite::Blob RowBookmark(int32_t a_Position) const = 0;
    // -1 when the bytes name no row.
    virtual int32_t PositionOf(const sqlite::Blob& a_Bookmark) const = 0;
    // Called when a move lands on a row.
    virtual void Reached(int32_t /*a_Position*/) {}

    HRESULT Fail(int32_t a_Number, const std::string& a_Description) const;
    HRESULT NoCurrentRecord() const;
    HRESULT NotSupported() const;
    // True when a row is current (not BOF, EOF or a deleted row).
    bool OnRow() const { return !GetBOF() && !GetEOF() && !m_OnDeleted; }
    int32_t Position() const { return m_Position; }
    const std::vector<std::string>& Names() const { return m_Names; }
    Errors& GetErrors() const { return *m_Session->Errors; }
    const SessionPtr& GetSession() const { return m_Session; }
    // Any position from -1 (BOF) to the row count (EOF).
    void StandAt(int32_t a_Position, bool a_OnDeleted = false);
    void SetNoMatch(bool a_NoMatch) { m_NoMatch = a_NoMatch; }

private:
    HRESULT MoveTo(int64_t a_Position, bool a_MustLand);

    SessionPtr m_Session;
    std::vector<std::string> m_Names;
    int32_t m_Position = 0;
    bool m_OnDeleted = false;
    bool m_NoMatch = false;
};
} // namespace dao

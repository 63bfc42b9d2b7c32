#pragma once
// A dynaset: the rows of a query, read when it opens, walked with a current record,
// byte-array bookmarks and the count of the rows reached so far.

#include "dao/DaoSession.h"
#include "sqlite/SqlValue.h"

#include <memory>
#include <string>
#include <vector>

namespace sqlite
{
class Statement;
}

namespace dao
{
class Recordset
{
public:
    // Steps the statement to its end.
    static std::shared_ptr<Recordset> Dynaset(SessionPtr a_Session, sqlite::Statement& a_Statement);

    bool GetBOF() const { return m_Position < 0 || m_Rows.empty(); }
    bool GetEOF() const { return m_Position >= RowCount(); }
    // The rows reached so far; after MoveLast all of them.
    int32_t GetRecordCount() const { return m_Reached; }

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
    HRESULT GetValue(int16_t a_Index, sqlite::Value& a_Value) const;
    HRESULT Close();

    Recordset(SessionPtr a_Session, std::vector<std::string> a_Names,
              std::vector<std::vector<sqlite::Value>> a_Rows);

private:
    int32_t RowCount() const { return static_cast<int32_t>(m_Rows.size()); }
    HRESULT MoveTo(int32_t a_Position, bool a_MustLand);
    HRESULT Fail(int32_t a_Number, const std::string& a_Description) const;

    SessionPtr m_Session;
    std::vector<std::string> m_Names;
    std::vector<std::vector<sqlite::Value>> m_Rows;
    int32_t m_Position = 0;
    int32_t m_Reached = 0;
};
} // namespace dao

#pragma once
// A table recordset: every row of one table in the order of its current index, read when
// it becomes current, positioned by Seek and written through AddNew, Edit, Update and Delete.
// A bookmark is the row's rowid.

#include "dao/DaoRecordset.h"

#include <optional>
#include <unordered_map>

namespace dao
{
class TableRecordset : public Recordset
{
public:
    // Throws EngineError (ERR_NO_SUCH_TABLE) when there is no such table.
    TableRecordset(SessionPtr a_Session, const std::string& a_Table);

    int32_t GetRecordCount() const override { return RowCount(); }
    // While adding or editing, the values being written.
    HRESULT GetValue(int16_t a_Index, sqlite::Value& a_Value) const override;

    HRESULT SetIndex(const std::string& a_Name) override;
    HRESULT Seek(const std::string& a_Comparison, const std::vector<sqlite::Value>& a_Keys) override;
    HRESULT AddNew() override;
    HRESULT Edit() override;
    HRESULT SetValue(int16_t a_Index, const sqlite::Value& a_Value) override;
    HRESULT Update(int32_t a_UpdateType, bool a_Force) override;
    HRESULT CancelUpdate(int32_t a_UpdateType) override;
    HRESULT Delete() override;
    HRESULT GetLastModified(sqlite::Blob& a_Bookmark) const override;
    HRESULT Close() override;

protected:
    int32_t RowCount() const override { return static_cast<int32_t>(m_RowIds.size()); }
    sqlite::Value RowValue(int32_t a_Position, int16_t a_Column) const override;
    sqlite::Blob RowBookmark(int32_t a_Position) const override;
    int32_t PositionOf(const sqlite::Blob& a_Bookmark) const override;

private:
    struct Pending
    {
        std::optional<int64_t> RowId; // none while adding
        std::vector<sqlite::Value> Values;
        std::vector<bool> Changed;
    };

    // Reads the rowids in index order; stands on a_Current when it is still there.
    void Reload(std::optional<int64_t> a_Current);
    int32_t PositionOfRowId(int64_t a_RowId) const;
    void IndexPositions();
    std::vector<sqlite::Value> ReadRow(int64_t a_RowId) const;
    int64_t Write(const Pending& a_Pending);
    std::string OrderBy(bool a_Descending) const;

    std::string m_Table;
    std::vector<std::string> m_IndexColumns;
    std::vector<int64_t> m_RowIds;
    std::unordered_map<int64_t, int32_t> m_Positions; // of each rowid in m_RowIds
    std::optional<Pending> m_Pending;
    std::optional<int64_t> m_LastModified;
    mutable std::optional<std::pair<int64_t, std::vector<sqlite::Value>>> m_ReadRow;
};
} // namespace dao

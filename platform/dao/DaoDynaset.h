#pragma once
// A dynaset: the rows of a query, read when it opens; its record count is the number of
// rows reached so far, all of them after MoveLast.

#include "dao/DaoRecordset.h"

namespace sqlite
{
class Statement;
}

namespace dao
{
class Dynaset : public Recordset
{
public:
    // Steps the statement to its end.
    Dynaset(SessionPtr a_Session, sqlite::Statement& a_Statement);

    int32_t GetRecordCount() const override { return m_Reached; }
    HRESULT Close() override;

protected:
    int32_t RowCount() const override { return static_cast<int32_t>(m_Rows.size()); }
    sqlite::Value RowValue(int32_t a_Position, int16_t a_Column) const override;
    sqlite::Blob RowBookmark(int32_t a_Position) const override;
    int32_t PositionOf(const sqlite::Blob& a_Bookmark) const override;
    void Reached(int32_t a_Position) override;

private:
    std::vector<std::vector<sqlite::Value>> m_Rows;
    int32_t m_Reached = 0;
};
} // namespace dao

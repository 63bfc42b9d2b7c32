#pragma once
// A query of the BDE layer: SQL lines with ":name" parameters, run on the connected
// TDatabase of its database name. A SELECT reads its rows when it opens and is walked
// with First, Next, Prior, Last and MoveBy; "SELECT @@Identity" answers the key of the
// last row inserted through that database. Values are bound, never formatted into SQL.

#include "vcl/Variant.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sqlite
{
class Statement;
}

namespace bde
{
class TDatabase;

// A remembered row of an open query; freed through FreeBookmark.
struct TBookmarkData
{
    int32_t Row = 0;
};
using TBookmark = TBookmarkData*;

class TQuery
{
public:
    std::string DatabaseName;
    std::vector<std::string> SQL;

    // The ":name" parameters of the SQL lines, in order of first appearance.
    std::vector<std::string> ParamNames() const;
    // Raises EDBEngineError when the SQL has no parameter a_Name.
    void SetParam(const std::string& a_Name, const vcl::Variant& a_Value);
    int ParamCount() const { return static_cast<int>(ParamNames().size()); }
    vcl::Variant GetParam(const std::string& a_Name) const;
    // Empties the SQL lines and the parameters.
    void Clear();

    // Runs the SELECT and stands on its first row; every parameter must have a value.
    void Open();
    void Close();
    bool GetActive() const { return m_Active; }
    // Runs an action statement; RowsAffected gives the rows it changed.
    void ExecSQL();
    int GetRowsAffected() const { return m_RowsAffected; }
    // Every row is read on Open already.
    void FetchAll() {}

    int FieldCount() const { return static_cast<int>(m_FieldNames.size()); }
    const std::string& FieldName(int a_Index) const;
    // The value in the current row; Null when there is no current row.
    vcl::Variant FieldValue(int a_Index) const;

    bool GetBof() const { return m_Bof; }
    bool GetEof() const { return m_Eof; }
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves at most to the first or last row; the rows actually moved.
    int32_t MoveBy(int32_t a_Distance);
    int32_t RecordCount() const { return static_cast<int32_t>(m_Rows.size()); }

    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark a_Bookmark);
    void FreeBookmark(TBookmark a_Bookmark) const { delete a_Bookmark; }

private:
    std::string Text() const;
    TDatabase& Database() const;
    // Binds every parameter of a_Statement by name.
    void Bind(sqlite::Statement& a_Statement) const;

    // Parameter names match without regard to case.
    struct TNoCaseLess
    {
        bool operator()(const std::string& a_Left, const std::string& a_Right) const;
    };
    std::map<std::string, vcl::Variant, TNoCaseLess> m_Params;
    std::vector<std::string> m_FieldNames;
    std::vector<std::vector<vcl::Variant>> m_Rows;
    int32_t m_Row = 0;
    bool m_Bof = true;
    bool m_Eof = true;
    bool m_Active = false;
    int m_RowsAffected = 0;
};
} // namespace bde

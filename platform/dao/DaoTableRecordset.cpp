/*
 * Presents a table as an ordered list of rows that can be moved through, searched and edited. Only
 * the row ids are held, in m_RowIds, with m_Positions as the way back from id to position; values
 * are fetched by ReadRow when needed. An edit goes through AddNew or Edit, then SetValue, then
 * Update or CancelUpdate, and m_Pending holds it in between. Any change to m_RowIds must be
 * followed by IndexPositions, and any write by clearing m_ReadRow, or later reads give old
 * positions or values.
 */
#include "dao/DaoTableRecordset.h"

#include "dao/DaoTableSchema.h"
#include "dao/JetSql.h"
#include "sqlite/SqlStatement.h"

#include <algorithm>
#include <cstring>

namespace dao
{
namespace
{
// The operator becomes part of the SQL text, since it cannot be bound as a parameter, so Seek
// accepts only these.
constexpr const char* COMPARISONS[] = {"=", ">=", ">", "<=", "<"};

std::string Joined(const std::vector<std::string>& a_Parts, const std::string& a_Separator)
{
    std::string joined;
    for (const std::string& part : a_Parts)
    {
        joined += (joined.empty() ? "" : a_Separator) + part;
    }
    return joined;
}

std::vector<std::string> Quoted(const std::vector<std::string>& a_Names)
{
    std::vector<std::string> quoted;
    std::transform(a_Names.begin(), a_Names.end(), std::back_inserter(quoted), QuoteIdentifier);
    return quoted;
}
} // namespace

TableRecordset::TableRecordset(SessionPtr a_Session, const std::string& a_Table)
    : Recordset(a_Session, TableColumns(a_Session->OpenFile(), a_Table)), m_Table(a_Table)
{
    Reload(std::nullopt);
}

// The closing rowid gives rows with equal index values a fixed order. DESC applies to one term
// only, so it is repeated: for columns A and B the result is ORDER BY "A" DESC, "B" DESC, rowid
// DESC. Without an index the order is by rowid alone.
std::string TableRecordset::OrderBy(bool a_Descending) const
{
    std::vector<std::string> terms = Quoted(m_IndexColumns);
    terms.push_back("rowid");
    return " ORDER BY " + Joined(terms, a_Descending ? " DESC, " : ", ") + (a_Descending ? " DESC" : "");
}

// Reads the ids again in the current order and returns to the row with id a_Current, wherever it
// now stands. Without an id it goes to position 0; an id that is gone gives -1.
void TableRecordset::Reload(std::optional<int64_t> a_Current)
{
    const auto statement =
        GetSession()->OpenFile().Prepare("SELECT rowid FROM " + QuoteIdentifier(m_Table) + OrderBy(false));
    m_RowIds.clear();
    while (statement->Step())
    {
        m_RowIds.push_back(std::get<int64_t>(statement->Column(0)));
    }
    IndexPositions();
    m_ReadRow.reset();
    StandAt(a_Current ? PositionOfRowId(*a_Current) : 0);
}

void TableRecordset::IndexPositions()
{
    m_Positions.clear();
    for (size_t i = 0; i < m_RowIds.size(); ++i)
    {
        m_Positions.emplace(m_RowIds[i], static_cast<int32_t>(i));
    }
}

// Gives -1 for an id that is not in the list.
int32_t TableRecordset::PositionOfRowId(int64_t a_RowId) const
{
    const auto found = m_Positions.find(a_RowId);
    return found == m_Positions.end() ? -1 : found->second;
}

// Keeps the last row read, so going through the columns of one row takes a single query.
std::vector<sqlite::Value> TableRecordset::ReadRow(int64_t a_RowId) const
{
    if (!m_ReadRow || m_ReadRow->first != a_RowId)
    {
        const auto statement =
            GetSession()->OpenFile().Prepare("SELECT " + Joined(Quoted(Names()), ", ") + " FROM " +
                                             QuoteIdentifier(m_Table) + " WHERE rowid = ?1");
        statement->Bind(1, a_RowId);
        std::vector<sqlite::Value> values;
        if (statement->Step())
        {
            for (int column = 0; column < statement->ColumnCount(); ++column)
            {
                values.push_back(statement->Column(column));
            }
        }
        // A row that has vanished from the file yields no values; filling up to the column count
        // keeps every column index valid.
        values.resize(Names().size());
        m_ReadRow.emplace(a_RowId, std::move(values));
    }
    return m_ReadRow->second;
}

// Does not check its arguments: both must lie within the row list and the column list.
sqlite::Value TableRecordset::RowValue(int32_t a_Position, int16_t a_Column) const
{
    return ReadRow(m_RowIds[static_cast<size_t>(a_Position)])[static_cast<size_t>(a_Column)];
}

// The bookmark holds the bytes of the row id and not the position, so it still finds its row after
// a new sort order or a deletion.
sqlite::Blob TableRecordset::RowBookmark(int32_t a_Position) const
{
    const int64_t rowId = m_RowIds[static_cast<size_t>(a_Position)];
    sqlite::Blob bookmark(sizeof rowId);
    std::memcpy(bookmark.data(), &rowId, sizeof rowId);
    return bookmark;
}

int32_t TableRecordset::PositionOf(const sqlite::Blob& a_Bookmark) const
{
    int64_t rowId = 0;
    // A bookmark of another length cannot hold a row id and would make the copy below read the
    // wrong number of bytes.
    if (a_Bookmark.size() != sizeof rowId)
    {
        return -1;
    }
    std::memcpy(&rowId, a_Bookmark.data(), sizeof rowId);
    return PositionOfRowId(rowId);
}

HRESULT TableRecordset::GetValue(int16_t a_Index, sqlite::Value& a_Value) const
{
    // While a row is being added or edited, its unsaved values are what the caller sees. An index
    // out of range is left to the base class.
    if (m_Pending && a_Index >= 0 && a_Index < GetFieldCount())
    {
        a_Value = m_Pending->Values[static_cast<size_t>(a_Index)];
        return S_OK;
    }
    return Recordset::GetValue(a_Index, a_Value);
}

HRESULT TableRecordset::SetIndex(const std::string& a_Name)
{
    return Guard(GetErrors(),
                 [&]
                 {
                     // If the lookup throws, the assignment does not happen and the earlier order
                     // stays in use.
                     m_IndexColumns = IndexColumns(GetSession()->OpenFile(), m_Table, a_Name);
                     Reload(std::nullopt);
                 });
}

// Finds the first matching row in index order. Keys may cover only the leading index columns: two
// keys on an index over A, B and C with >= give WHERE ("A", "B") >= (?1, ?2) ORDER BY "A", "B",
// "C", rowid LIMIT 1. Without a match the position stays where it was and only the no-match mark
// is set.
HRESULT TableRecordset::Seek(const std::string& a_Comparison, const std::vector<sqlite::Value>& a_Keys)
{
    return Guard(
        GetErrors(),
        [&]
        {
            if (m_IndexColumns.empty())
            {
                throw EngineError(ERR_NO_INDEX, "Seek needs an index; set one first.");
            }
            if (std::find(std::begin(COMPARISONS), std::end(COMPARISONS), a_Comparison) ==
                    std::end(COMPARISONS) ||
                a_Keys.empty() || a_Keys.size() > m_IndexColumns.size())
            {
                throw EngineError(ERR_INVALID_ARGUMENT,
                                  "Seek takes =, >=, >, <= or < and at most one key per index column.");
            }
            // Takes as many leading columns as there are keys; the check above makes sure that the
            // index has that many.
            const std::vector<std::string> columns(
                m_IndexColumns.begin(), m_IndexColumns.begin() + static_cast<ptrdiff_t>(a_Keys.size()));
            std::vector<std::string> places;
            for (size_t i = 1; i <= a_Keys.size(); ++i)
            {
                places.push_back("?" + std::to_string(i));
            }
            // For < and <= the nearest row is the last one below the key, so the order is turned
            // round and LIMIT 1 picks it.
            const bool descending = a_Comparison[0] == '<';
            const auto statement = GetSession()->OpenFile().Prepare(
                "SELECT rowid FROM " + QuoteIdentifier(m_Table) + " WHERE (" + Joined(Quoted(columns), ", ") +
                ") " + a_Comparison + " (" + Joined(places, ", ") + ")" + OrderBy(descending) + " LIMIT 1");
            for (size_t i = 0; i < a_Keys.size(); ++i)
            {
                statement->Bind(static_cast<int>(i + 1), a_Keys[i]);
            }
            const bool found = statement->Step();
            SetNoMatch(!found);
            if (found)
            {
                StandAt(PositionOfRowId(std::get<int64_t>(statement->Column(0))));
            }
        });
}

// The empty row id tells Write to insert. The current row does not change, and an edit still
// pending is replaced without being saved.
HRESULT TableRecordset::AddNew()
{
    m_Pending = Pending{std::nullopt, std::vector<sqlite::Value>(Names().size()),
                        std::vector<bool>(Names().size(), false)};
    return S_OK;
}

HRESULT TableRecordset::Edit()
{
    if (!OnRow())
    {
        return NoCurrentRecord();
    }
    const int64_t rowId = m_RowIds[static_cast<size_t>(Position())];
    return Guard(GetErrors(),
                 [&] {
                     // Starts from a copy of the row with no column marked as changed, so an
                     // Update straight after it writes nothing.
                     m_Pending = Pending{rowId, ReadRow(rowId), std::vector<bool>(Names().size(), false)};
                 });
}

HRESULT TableRecordset::SetValue(int16_t a_Index, const sqlite::Value& a_Value)
{
    if (a_Index < 0 || a_Index >= GetFieldCount())
    {
        return Fail(ERR_ITEM_NOT_FOUND, NoSuchItem(std::to_string(a_Index)));
    }
    if (!m_Pending)
    {
        return Fail(ERR_NOT_EDITING, NOT_ADDING_OR_EDITING);
    }
    m_Pending->Values[static_cast<size_t>(a_Index)] = a_Value;
    m_Pending->Changed[static_cast<size_t>(a_Index)] = true;
    return S_OK;
}

// Writes only the columns that were set and returns the id of the row. On an insert the others get
// the table's defaults; on an edit they keep what the file holds.
int64_t TableRecordset::Write(const Pending& a_Pending)
{
    std::vector<std::string> columns;
    std::vector<sqlite::Value> values;
    for (size_t i = 0; i < Names().size(); ++i)
    {
        if (a_Pending.Changed[i])
        {
            columns.push_back(QuoteIdentifier(Names()[i]));
            values.push_back(a_Pending.Values[i]);
        }
    }
    sqlite::Database& file = GetSession()->OpenFile();
    const std::string table = QuoteIdentifier(m_Table);
    if (!a_Pending.RowId)
    {
        const std::vector<std::string> places(columns.size(), "?");
        // SQL has no INSERT with an empty column list, so a new row without any value set needs
        // DEFAULT VALUES.
        file.Execute(columns.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                     : "INSERT INTO " + table + " (" + Joined(columns, ", ") + ") VALUES (" +
                                           Joined(places, ", ") + ")",
                     values);
        return file.LastInsertRowId();
    }
    if (!columns.empty())
    {
        // The id goes last because its placeholder stands last, in the WHERE clause.
        values.push_back(*a_Pending.RowId);
        // The separator supplies every " = ?" but the last: columns A and B become "A" = ?, "B" =
        // ?.
        file.Execute("UPDATE " + table + " SET " + Joined(columns, " = ?, ") + " = ? WHERE rowid = ?",
                     values);
    }
    return *a_Pending.RowId;
}

HRESULT TableRecordset::Update(int32_t /*a_UpdateType*/, bool /*a_Force*/)
{
    if (!m_Pending)
    {
        return Fail(ERR_NOT_EDITING, NOT_ADDING_OR_EDITING);
    }
    // Taken before the write, since Reload changes the positions. After AddNew the earlier row
    // therefore stays current, and the new one is reached through GetLastModified.
    const std::optional<int64_t> current =
        OnRow() ? std::optional<int64_t>(m_RowIds[static_cast<size_t>(Position())]) : std::nullopt;
    return Guard(GetErrors(),
                 [&]
                 {
                     m_LastModified = Write(*m_Pending);
                     // Runs only if Write succeeded; after a refused write the values remain, to
                     // be corrected or cancelled.
                     m_Pending.reset();
                     Reload(current);
                 });
}

HRESULT TableRecordset::CancelUpdate(int32_t /*a_UpdateType*/)
{
    if (!m_Pending)
    {
        return Fail(ERR_NOT_EDITING, NOT_ADDING_OR_EDITING);
    }
    m_Pending.reset();
    return S_OK;
}

// Takes the row out of the list without reading the table again. The file comes first, so a
// refused DELETE leaves the list unchanged.
HRESULT TableRecordset::Delete()
{
    if (!OnRow())
    {
        return NoCurrentRecord();
    }
    const int32_t position = Position();
    return Guard(
        GetErrors(),
        [&]
        {
            GetSession()->OpenFile().Execute("DELETE FROM " + QuoteIdentifier(m_Table) + " WHERE rowid = ?",
                                             {m_RowIds[static_cast<size_t>(position)]});
            m_RowIds.erase(m_RowIds.begin() + position);
            IndexPositions();
            m_ReadRow.reset();
            // The same position now belongs to the following row: deleting position 1 of ids 3, 5,
            // 9 leaves 3, 9, and position 1 is 9. After deleting the last row it lies one past the
            // end.
            StandAt(position, true);
        },
        Writing::Removing);
}

// Fails before the first successful Update, and also when the row written last is no longer in the
// list.
HRESULT TableRecordset::GetLastModified(sqlite::Blob& a_Bookmark) const
{
    const int32_t position = m_LastModified ? PositionOfRowId(*m_LastModified) : -1;
    if (position < 0)
    {
        return Fail(ERR_NO_CURRENT_RECORD, NO_CURRENT_ROW);
    }
    a_Bookmark = RowBookmark(position);
    return S_OK;
}

HRESULT TableRecordset::Close()
{
    m_RowIds.clear();
    m_Positions.clear();
    m_Pending.reset();
    m_LastModified.reset();
    m_ReadRow.reset();
    return Recordset::Close();
}
} // namespace dao

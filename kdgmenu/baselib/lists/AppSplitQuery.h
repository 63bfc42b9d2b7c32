#pragma once
// The cursor behind the query-based object list: one ordered, filtered result that can
// be positioned at any object without reading the rows before it. Around the object it
// splits the result into two SELECTs: query 2 holds the object's row and every row
// after it, query 1 (reversed) the rows before it. Without a split, query 2 holds the
// whole result. The record number counts from the start of the whole result. The split
// query owns its queries and current object; connection, sort order and condition array
// belong to the owning list.

#include "Owned.h"
#include "UList.h"
#include "WexObj.h"

#include <cstdint>
#include <limits>
#include <memory>

class TAppDatabaseConnection;
class TAppObj;
class TAppObjDesc;
class TAppQuery;
class TAppQueryBookMark;
class TAppSortOrder;
class TAppSplitQuery;
class TConditionArray;
class TSQLBuilder;
class TAppProp;
class TWhereSym;

// A remembered position: the active query's bookmark while the queries live, else the
// copy of the row, located again.
class TAppSplitQueryBookmark : public TWexObject
{
    friend class TAppSplitQuery;

public:
    explicit TAppSplitQueryBookmark(TAppSplitQuery* a_SplitQuery);
    ~TAppSplitQueryBookmark() override;

    // Frees the query bookmark; the copy stays.
    void Invalidate();
    void StorePosition();

private:
    TAppSplitQuery* m_SplitQuery;
    uint8_t m_ActiveIndex = 2;
    TAppQueryBookMark* m_QueryBookmark = nullptr;
    int32_t m_Generation = 0;
    std::unique_ptr<TAppObj> m_AppObj;
    int32_t m_Recordnr = 0;
};

class TAppSplitQuery : public TWexObject
{
    friend class TAppSplitQueryBookmark;

public:
    static constexpr int32_t NO_ROW = std::numeric_limits<int32_t>::min();

    TAppSplitQuery(TAppDatabaseConnection* a_Connection, const TAppSortOrder* a_SortOrder);
    // Every bookmark must be freed.
    ~TAppSplitQuery() override;

    TAppDatabaseConnection* Connection;
    bool Distinct = false;
    const TAppSortOrder* SortOrder;
    const TConditionArray* ConditionArray = nullptr;

    // The queries are built on the first move.
    virtual void Open() {}
    virtual void Close() { CloseQueries(); }

    // A new single query from the first (last) row of the sort order.
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrev();
    // Splits the result at a_AppObj: the cursor stands on it or on the first row after
    // it; past the end, on the last row.
    void Locate(const TAppObj* a_AppObj);
    TAppSplitQueryBookmark* CreateBookmark() { return new TAppSplitQueryBookmark(this); }
    void GotoBookmark(TAppSplitQueryBookmark* a_Bookmark);

    bool AtRecord() const;
    int32_t GetRecordCount() const;
    int32_t GetRecordnr() const;
    bool IsSplit() const { return m_Split; }
    // The row under the cursor, loaded on the first call after a move.
    TAppObj* GetCurrentAppObj();
    // Clears a_AppObj without an active query.
    void LoadCurrent(TAppObj* a_AppObj) const;
    // 0: query 1 (only with a split), 1: query 2.
    TAppQuery* GetQuery(uint8_t a_Index) const;
    void SwitchToQuery1();
    void SwitchToQuery2() { m_ActiveQuery = 1; }
    int32_t GetGeneration() const { return m_Generation; }
    // The SELECTs opened since creation.
    int32_t GetSelectCount() const { return m_SelectCount; }

private:
    void CloseQueries();
    void FreeQueries();
    // One query over the whole result, forward or reversed.
    bool OpenWhole(bool a_Reverse);
    void OpenAt(const TAppObj* a_AppObj);
    std::unique_ptr<TAppQuery> NewQuery(bool a_Separate) const;
    void BuildSplitSQL(TAppQuery& a_Query, const TAppObj& a_AppObj, bool a_First) const;
    void AddLevelCondition(TSQLBuilder& a_Builder, const TAppObj& a_AppObj, int a_Level, int a_Last,
                           bool a_First) const;
    void AddWhereLineCondition(TSQLBuilder& a_Builder, TWhereSym* a_Operator, const TAppProp* a_Prop) const;
    void OpenBoth();
    TAppQuery* Active() const { return GetQuery(m_ActiveQuery); }
    TAppQuery& Query1() const;
    TAppQuery& Query2() const;

    std::unique_ptr<TAppObj> m_CurrentAppObj;
    bool m_Loaded = false;
    const TAppObjDesc* m_AppObjDesc;
    TObjectList m_Bookmarks{TOwnership::NotOwned};
    TOwned<TAppQuery> m_Query1;
    TOwned<TAppQuery> m_Query2;
    int32_t m_Generation = 0;
    int32_t m_Recordnr = NO_ROW;
    uint8_t m_ActiveQuery = 2;
    bool m_Split = false;
    int32_t m_SelectCount = 0;
};

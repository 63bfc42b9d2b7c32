#pragma once
// An object list over one SELECT of its connection, read row by row from the first row
// without holding the rows: only the row under the cursor is loaded, on demand. Inserted,
// edited and deleted objects are written straight to the database, after which the
// list reads its result again and stands on the written object. With IS_AT_INSERT an
// object being inserted shows as a virtual row at the position where Insert was called.
// The list owns its query, its row buffer and the query bookmarks of its bookmarks.

#include "AppObjList.h"
#include "Owned.h"

#include <cstdint>
#include <limits>
#include <memory>

class TAppObj;
class TAppQuery;
class TAppQueryBookMark;
class TAppObjSimpleQueryList;

// A position of the simple list: the query's bookmark while the same result is open,
// else a copy of the row, which is looked up again.
class TAppObjSimpleQueryListBookMark : public TAppObjListBookMark
{
public:
    explicit TAppObjSimpleQueryListBookMark(TAppObjSimpleQueryList* a_List);
    ~TAppObjSimpleQueryListBookMark() override;

    TAppQueryBookMark* GetQueryBookmark() const { return m_QueryBookmark; }
    const TAppObj* GetAppObj() const { return m_AppObj.get(); }
    int32_t GetRecordnr() const { return m_Recordnr; }
    int32_t GetQueryGeneration() const { return m_QueryGeneration; }
    // Remembers the list's present row number, result and query position.
    void StampPosition();
    void FreeQueryBookmark();

private:
    TAppObjSimpleQueryList* m_SimpleList;
    TAppQueryBookMark* m_QueryBookmark = nullptr;
    std::unique_ptr<TAppObj> m_AppObj;
    int32_t m_Recordnr = 0;
    int32_t m_QueryGeneration = 0;
};

class TAppObjSimpleQueryList : public TAppObjList
{
    friend class TAppObjSimpleQueryListBookMark;

public:
    static constexpr int32_t NO_ROW = std::numeric_limits<int32_t>::min();

    explicit TAppObjSimpleQueryList(const TAppSortOrder* a_SortOrder);
    TAppObjSimpleQueryList(const TAppSortOrder* a_SortOrder, TAppDatabaseConnection* a_Connection);
    ~TAppObjSimpleQueryList() override;

    bool IsValidPosition() override;
    int32_t GetRecordnr() override;
    int32_t GetCount() override;
    void DoDeleteRecursively(bool a_Confirm) override;
    void DoSaveAllChanges(uint8_t a_Mode) override;
    void DoCancelAllChanges() override;
    bool CheckEmpty() override;
    bool CanSortOnProp(const TPropRef& a_PropRef) override;
    bool HasNext() override;
    bool HasPrev() override;

    // Runs the list's SELECT again (a new query) and stands on its first row.
    void OpenQuery();
    // Closes the query; bookmarks keep their object copies only.
    void CloseQuery();
    // The row under the cursor, loaded once per position; cleared when there is none.
    TAppObj* GetRowBuffer();
    // Stands on a_AppObj, or on the first row sorting after it: bisection over record
    // numbers, then LocateNear. a_InCache false reads the result again first.
    bool GotoAppObjSorted(const TAppObj* a_AppObj, bool a_InCache);
    // Walks from the present row to a_AppObj or its sorted place; true when found.
    bool LocateNear(const TAppObj* a_AppObj, bool a_InCache);
    TAppQuery* GetQuery() const { return m_Query.get(); }
    int32_t GetQueryGeneration() const { return m_QueryGeneration; }

protected:
    bool DoMoveFirst() override;
    bool DoMoveNext() override;
    bool DoMovePrev() override;
    bool DoMoveLast() override;
    bool DoMoveBy(int32_t a_Count) override;
    void DoGotoBookmark(TAppObjListBookMark* a_Bookmark) override;
    bool DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache) override;
    bool DoGotoAppObjByPk(const vcl::Variant& a_Pk) override;
    TAppObjListBookMark* DoCreateBookMark() override;
    void DoEdit() override {}
    void DoInsert() override;
    void DoDelete() override;
    void DoCancel() override;
    void DoPost(bool a_Changed) override;
    void DoClear() override;
    void DoOpen() override;
    void DoClose() override;
    void DoUpdateAppObj(TAppObj* a_AppObj) override;
    void SortOrderChanged() override;

private:
    void Init();
    // Asserts a query that stands on a record.
    void CheckAtRecord() const;
    bool IsAtInsertStyle() const { return GetInsertStyle() == IS_AT_INSERT; }
    void ForgetInsertRow();
    // CompareBySortOrder of a_AppObj against the row under the cursor, options 8.
    int CompareWithRow(const TAppObj* a_AppObj);
    // The row under the cursor equals a_AppObj, or compares equal under options 1.
    bool RowMatches(const TAppObj* a_AppObj);
    // The next (else previous) row's object, the cursor back where it was; null when
    // the row is the only one.
    std::unique_ptr<TAppObj> CopyNeighbour();

    std::unique_ptr<TAppObj> m_RowBuffer;
    bool m_RowLoaded = false;
    bool m_AtInsertRow = false;
    TOwned<TAppQuery> m_Query;
    int32_t m_InsertRowNr = NO_ROW;
    int32_t m_Recordnr = NO_ROW;
    int32_t m_QueryGeneration = 0;
};

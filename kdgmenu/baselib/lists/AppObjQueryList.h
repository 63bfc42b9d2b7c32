#pragma once
// An object list that reads its objects straight from the database through a split
// query, without holding them: it walks up to NearSearchWindow rows around the cursor
// and asks the database to re-read the result around an object farther away. Inserted,
// edited and deleted objects are written at once through the list's connection. Every
// order-by property must be PF_REQUIRED. The list owns its split query.

#include "AppObjList.h"
#include "Owned.h"

#include <cstdint>
#include <functional>
#include <memory>

class TAppSplitQuery;
class TAppSplitQueryBookmark;

class TAppObjQueryListBookMark : public TAppObjListBookMark
{
public:
    TAppObjQueryListBookMark(TAppObjList* a_List, TAppSplitQueryBookmark* a_SplitBookmark,
                             int32_t a_Generation);
    ~TAppObjQueryListBookMark() override;

    TAppSplitQueryBookmark* GetSplitBookmark() const { return m_SplitBookmark.get(); }
    int32_t GetQueryGeneration() const { return m_QueryGeneration; }

private:
    TOwned<TAppSplitQueryBookmark> m_SplitBookmark;
    int32_t m_QueryGeneration;
};

class TAppObjQueryList : public TAppObjList
{
public:
    explicit TAppObjQueryList(const TAppSortOrder* a_SortOrder);
    TAppObjQueryList(const TAppSortOrder* a_SortOrder, TAppDatabaseConnection* a_Connection);
    ~TAppObjQueryList() override;

    // Most rows walked around the cursor before the database is asked instead.
    int32_t NearSearchWindow = 100;

    bool IsValidPosition() override;
    int32_t GetRecordnr() override;
    int32_t GetCount() override;
    // Only IS_SORTED.
    void SetInsertStyle(uint8_t a_Style) override;
    void DoDeleteRecursively(bool a_Confirm) override;
    void DoSaveAllChanges(uint8_t a_Mode) override;
    void DoCancelAllChanges() override;
    bool CheckEmpty() override;
    bool CanSortOnProp(const TPropRef& a_PropRef) override { return CanOrderColumn(a_PropRef); }
    bool HasNext() override;
    bool HasPrev() override;

    // Asserts that every order-by property is PF_REQUIRED.
    void CheckSortorder() const;
    // Reads the result again positioned at a_AppObj; true when the cursor stands on it.
    bool LocateAppObj(const TAppObj* a_AppObj);
    const TAppSplitQuery& GetSplitQuery() const { return *m_SplitQuery; }
    int32_t GetQueryGeneration() const { return m_QueryGeneration; }

protected:
    bool DoMoveFirst() override;
    bool DoMoveNext() override;
    bool DoMovePrev() override;
    bool DoMoveLast() override;
    bool DoMoveBy(int32_t a_Count) override;
    void DoGotoBookmark(TAppObjListBookMark* a_Bookmark) override;
    bool DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache) override;
    bool DoGotoAppObjByPk(const vcl::Variant& a_Pk) override { return GotoAppObjByLoadedPk(a_Pk); }
    TAppObjListBookMark* DoCreateBookMark() override;
    void DoEdit() override {}
    void DoInsert() override {}
    void DoDelete() override;
    void DoCancel() override { UpdateCurrentAppObj(); }
    void DoPost(bool a_Changed) override;
    void DoClear() override;
    void DoOpen() override;
    void DoClose() override { DoClear(); }
    void DoUpdateAppObj(TAppObj* a_AppObj) override;
    void SortOrderChanged() override;

private:
    void Init();
    // Object vs the row under the cursor (options 8), loading the row into a_Row.
    int CompareWithRow(const TAppObj* a_AppObj, TAppObj* a_Row);
    bool SearchForward(const TAppObj* a_AppObj, TAppObj* a_Row);
    bool SearchBackward(const TAppObj* a_AppObj, TAppObj* a_Row);
    // Deletes through a_Delete and stands on the neighbour, or on the object again when
    // a_Delete answers false.
    void DeleteAndFollow(const std::function<bool(TAppObj*)>& a_Delete);

    TOwned<TAppSplitQuery> m_SplitQuery;
    int32_t m_QueryGeneration = 0;
};

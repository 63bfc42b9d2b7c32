#pragma once
// Object lists that hold their objects in memory, each with its edit state, in an array
// kept in the sort order. TAppObjMemListBase holds the rows and the cursor shared by the
// two kinds; TAppObjMemList reads its whole result when it opens and writes every post
// and delete to the database at once. The lists own every object of their rows and of
// their deleted rows.

#include "AppObjList.h"
#include "AppObjStateArray.h"
#include "PropRefList.h"

#include <cstdint>
#include <limits>
#include <memory>

class TAppObjMemListBase;

// A position of a memory list: the row index while the rows are unchanged, else the
// copy of the object, found again by its sort key.
class TAppObjMemListBookMark : public TAppObjListBookMark
{
public:
    explicit TAppObjMemListBookMark(TAppObjMemListBase* a_List);

    int32_t Index = 0;
    int32_t Generation = 0;
    const TAppObj* GetAppObj() const { return m_AppObj.get(); }

private:
    std::unique_ptr<TAppObj> m_AppObj;
};

class TAppObjMemListBase : public TAppObjList
{
public:
    static constexpr int32_t NO_ROW = std::numeric_limits<int32_t>::min();

    TAppObjMemListBase(const TAppSortOrder* a_SortOrder, TAppDatabaseConnection* a_Connection);
    ~TAppObjMemListBase() override;

    // Properties that make an object worth writing; empty writes every object.
    TAppPropRefList NonEmptyPropRefs{true};

    bool IsValidPosition() override { return m_Current != NO_ROW; }
    int32_t GetRecordnr() override { return m_Current; }
    int32_t GetCount() override { return m_Items.GetCount(); }
    bool CheckEmpty() override { return m_Items.GetCount() == 0; }
    bool CanSortOnProp(const TPropRef& a_PropRef) override;
    bool HasNext() override { return GetCount() > 0 && m_Current != NO_ROW && m_Current < GetCount() - 1; }
    bool HasPrev() override { return GetCount() > 0 && m_Current != NO_ROW && m_Current >= 1; }
    void DoCancelAllChanges() override;

    int32_t GetGeneration() const { return m_Generation; }
    const TAppExtObjStateArray& GetItems() const { return m_Items; }
    const TAppObjStateArray& GetDeletedItems() const { return m_DeletedItems; }
    // Re-sorts the rows; no row is current afterwards.
    void Sort();
    void SetStatusAllToUnChanged();
    // Frees the row's object and removes the row; the cursor stays within the rows.
    void Delete_AppObjArray(int32_t a_Index);
    // The row at a_Index takes the values of the current object.
    void StoreCurrentInRow(int32_t a_Index);
    // Whether a_AppObj holds a value in one of NonEmptyPropRefs (always, when empty).
    bool IsFilled(const TAppObj* a_AppObj) const;

protected:
    bool DoMoveFirst() override { return MoveTo(0); }
    bool DoMoveNext() override;
    bool DoMovePrev() override;
    bool DoMoveLast() override { return MoveTo(GetCount() - 1); }
    bool DoMoveBy(int32_t a_Count) override;
    void DoGotoBookmark(TAppObjListBookMark* a_Bookmark) override;
    bool DoGotoAppObjByPk(const vcl::Variant& a_Pk) override;
    TAppObjListBookMark* DoCreateBookMark() override { return new TAppObjMemListBookMark(this); }
    void DoEdit() override;
    void DoInsert() override;
    void DoCancel() override;
    void DoClear() override;
    void DoClose() override { DoClear(); }
    void DoUpdateAppObj(TAppObj* a_AppObj) override;
    void SortOrderChanged() override;

    // Stands on row a_Index when there is one; the values being edited in an insert row
    // go into the row first. The current object is not updated.
    virtual bool MoveTo(int32_t a_Index);
    // The row state after a Cancel of an edit.
    virtual uint8_t StateAfterCancel(uint8_t a_EditState) const = 0;
    // Reads the list's SELECT and appends every object as an unchanged, stored row.
    void LoadRows();
    // Halving search, then MoveTo; true when an equal row was found.
    bool GotoSorted(const TAppObj* a_AppObj);
    // Asserts a current row, then for an inserted row removes and frees it, else keeps
    // the row in the deleted rows. True when the row is still in Items.
    bool TakeRowForDelete(const char* a_Method);
    // The cursor after the current row left Items.
    void AfterRowRemoved();
    // The row at a_Index, out of Items.
    TAppObjStateItem TakeRow(int32_t a_Index);
    void CheckAtEditRow(const char* a_Method, const char* a_Text) const;
    void NextGeneration() { ++m_Generation; }

    TAppExtObjStateArray m_Items;
    TAppObjStateArray m_DeletedItems{10};
    int32_t m_Current = NO_ROW;
    int32_t m_EditRow = NO_ROW;

private:
    int32_t m_Generation = 0;
};

class TAppObjMemList : public TAppObjMemListBase
{
public:
    explicit TAppObjMemList(const TAppSortOrder* a_SortOrder, TAppDatabaseConnection* a_Connection = nullptr)
        : TAppObjMemListBase(a_SortOrder, a_Connection)
    {
    }

    // The object, now owned by the list, as an unchanged row at the end, unsorted.
    void AddAppObj(TAppObj* a_AppObj, bool a_Stored);
    // Stands on row a_Index and updates the current object.
    void SetCurrent(int32_t a_Index);

    void DoDeleteRecursively(bool a_Confirm) override;
    // Mode 0 writes the pending rows as their states and fill say; mode 1 writes every
    // changed and inserted row.
    void DoSaveAllChanges(uint8_t a_Mode) override;

protected:
    bool DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache) override;
    void DoDelete() override;
    void DoPost(bool a_Changed) override;
    void DoOpen() override;
    uint8_t StateAfterCancel(uint8_t) const override { return OS_UNCHANGED; }

private:
    void SaveMode0();
    void SaveMode1();
};

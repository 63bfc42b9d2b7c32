#pragma once
// A small in-memory list for the cursor's tests: objects kept in a vector in insertion
// order (which tests that position by sort order keep sorted), a position, and a record
// of the data steps the cursor called.

#include "AppObjList.h"

#include "AppObj.h"

#include <memory>
#include <string>
#include <vector>

class TTestObjList : public TAppObjList
{
public:
    using TAppObjList::TAppObjList;

    // Adds a copy of a_AppObj at the end of the data.
    void AddRow(const TAppObj* a_AppObj);
    // The data steps called, in order ("Open", "Post 1", ...).
    std::vector<std::string> Calls;
    bool FailOpen = false;

    bool IsValidPosition() override { return m_Position >= 0 && m_Position < GetCount(); }
    int32_t GetRecordnr() override { return m_Position; }
    int32_t GetCount() override { return static_cast<int32_t>(m_Rows.size()); }
    void DoDeleteRecursively(bool) override {}
    void DoSaveAllChanges(uint8_t) override {}
    void DoCancelAllChanges() override {}
    bool CheckEmpty() override { return m_Rows.empty(); }
    bool CanSortOnProp(const TPropRef&) override { return false; }
    bool HasNext() override { return m_Position + 1 < GetCount(); }
    bool HasPrev() override { return m_Position > 0; }

protected:
    bool DoMoveFirst() override { return StandOn(0); }
    bool DoMoveNext() override { return StandOn(m_Position + 1); }
    bool DoMovePrev() override { return StandOn(m_Position - 1); }
    bool DoMoveLast() override { return StandOn(GetCount() - 1); }
    bool DoMoveBy(int32_t a_Count) override;
    void DoGotoBookmark(TAppObjListBookMark* a_Bookmark) override;
    bool DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache) override;
    bool DoGotoAppObjByPk(const vcl::Variant& a_Pk) override;
    TAppObjListBookMark* DoCreateBookMark() override;
    void DoEdit() override { Calls.push_back("Edit"); }
    void DoInsert() override { Calls.push_back("Insert"); }
    void DoDelete() override;
    void DoCancel() override { Calls.push_back("Cancel"); }
    void DoPost(bool a_Changed) override;
    void DoClear() override { m_Rows.clear(); }
    void DoOpen() override;
    void DoClose() override { Calls.push_back("Close"); }
    void DoUpdateAppObj(TAppObj* a_AppObj) override;
    void SortOrderChanged() override { Calls.push_back("SortOrderChanged"); }

private:
    // True when a_Position is a row; the position does not change otherwise.
    bool StandOn(int32_t a_Position);

    std::vector<std::unique_ptr<TAppObj>> m_Rows;
    int32_t m_Position = -1;
};

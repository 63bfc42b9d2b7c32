#pragma once
// A memory list that reads nothing when it opens: objects enter it through Insert and
// Post, or from the database when it is positioned with re-reading (GotoAppObj with
// aInCache false, RefreshCurrent). Changes stay pending in memory until DoSaveAllChanges
// writes them, with an event before and after every single write. The list owns its
// rows' objects; the events' targets belong to their users.

#include "AppObjMemList.h"

#include <functional>

class TAppObjCachedMemListBookMark : public TAppObjMemListBookMark
{
public:
    using TAppObjMemListBookMark::TAppObjMemListBookMark;
};

class TAppObjCachedMemList : public TAppObjMemListBase
{
public:
    // Called with the list and the object around one database write.
    using TAppObjEvent = std::function<void(vcl::TObject* a_Sender, TAppObj* a_AppObj)>;

    explicit TAppObjCachedMemList(const TAppSortOrder* a_SortOrder,
                                  TAppDatabaseConnection* a_Connection = nullptr)
        : TAppObjMemListBase(a_SortOrder, a_Connection)
    {
    }

    TAppObjEvent OnBeforeDelete;
    TAppObjEvent OnAfterDelete;
    TAppObjEvent OnBeforeUpdate;
    TAppObjEvent OnAfterUpdate;
    TAppObjEvent OnBeforeInsert;
    TAppObjEvent OnAfterInsert;

    // The state of the row last copied by DoUpdateAppObj; 0 when there was none.
    uint8_t GetCurrentRowState() const { return m_CurrentRowState; }
    // Reads the list's SELECT into the open list and takes the table's change stamp.
    void LoadAppObjs();

    void DoDeleteRecursively(bool a_Confirm) override;
    // Modes 0 and 1 write every pending row; a database error stops where it happened.
    void DoSaveAllChanges(uint8_t a_Mode) override;

protected:
    bool DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache) override;
    TAppObjListBookMark* DoCreateBookMark() override { return new TAppObjCachedMemListBookMark(this); }
    void DoEdit() override;
    void DoDelete() override;
    void DoPost(bool a_Changed) override;
    void DoOpen() override;
    void DoUpdateAppObj(TAppObj* a_AppObj) override;
    uint8_t StateAfterCancel(uint8_t a_State) const override
    {
        return a_State == OS_INSERTED ? a_State : m_EditRowState;
    }
    virtual void DoLoadAppObjs();

private:
    void Fire(const TAppObjEvent& a_Event, TAppObj* a_AppObj);
    // Puts a_Row back at its sorted place with the current object's values.
    void StoreSorted(TAppObjStateItem a_Row);

    uint8_t m_CurrentRowState = 0;
    uint8_t m_EditRowState = OS_UNCHANGED;
};

#pragma once
// TAppObjGrid2: the grid over an application-object list: one row per object, one
// column per property path of the list's sort order. It keeps the list's cursor and
// the current row in step, writes the user's sorting back into the list, searches as
// the user types, and deletes the current or selected objects after asking. It owns
// its sort order, its scratch current object and its extra path list; not the list.

#include "AppObjGridData.h"
#include "AppObjGridHeader.h"
#include "WexCustomGrid2.h"

#include <functional>
#include <memory>
#include <string>

class TAppObj;
class TAppObjList;
class TAppProp;
class TAppPropRefList;
class TAppSortOrder;

using TCellClickEvent =
    std::function<void(vcl::TObject* a_Owner, const TWexGridCell& a_Cell, TAppProp* a_AppProp)>;
using TDrawCellEvent = std::function<void(vcl::TObject* a_Sender, vcl::TCanvas& a_Canvas, const RECT& a_Rect,
                                          TAppProp* a_AppProp, TAppObjGridColumn& a_Column, bool& a_Default)>;
using TDrawHeaderEvent =
    std::function<void(vcl::TObject* a_Sender, vcl::TCanvas& a_Canvas, const RECT& a_Rect,
                       const TAppObjDesc* a_ObjDesc, TAppObjGridColumn& a_Column, bool& a_Default)>;
using TQueryDeleteEvent =
    std::function<void(vcl::TObject* a_Sender, TAppObj* a_AppObj, bool& a_Delete, bool& a_DeleteAll)>;

class TAppObjGrid2 : public TWexCustomGrid2
{
public:
    explicit TAppObjGrid2(vcl::TComponent* a_Owner);
    // Disconnects the list first.
    ~TAppObjGrid2() noexcept(false) override;

    TAppObjList* AppObjList() const { return m_AppObjList; }
    // Saves the old list's column settings, builds the columns from the new list's sort
    // order and overlays the stored settings; null disconnects.
    void SetAppObjList(TAppObjList* a_List);
    // The parts as their application-object kinds (asserted).
    TAppObjGridData* GetData() const;
    TAppObjGridHeader* GetHeader() const;
    void ConnectListNotifyEvents();
    void DisconnectListNotifyEvents();
    // Lets the grid move the list's cursor while an object is edited.
    void PushPositioningList();
    void PopPositioningList();
    bool IsPositioningList() const { return m_PositioningCount > 0; }
    // While pushed the list's notifications are ignored.
    void PushListNotifications() { ++m_ListNotificationCount; }
    void PopListNotifications();
    // The current object, or with MultiSelect the selected ones, each after OnQueryDelete.
    void DeleteSelected();
    // One step of the incremental search; the text ends 350 ms after the last key.
    void SetSearchText(const std::string& a_Text);
    const std::string& SearchText() const { return m_SearchText; }
    bool IsListActive() const;

    TAppSortOrder& GridSortOrder() const { return *m_SortOrder; }
    TAppPropRefList& ExtraPropRefs() const { return *m_ExtraPropRefs; }
    // The scratch object that GotoRow loads; null without a list.
    TAppObj* CurrentAppObj() const { return m_CurrentAppObj.get(); }

    bool IncrementalSearch = true;
    TCellClickEvent OnCellClick;
    TDrawCellEvent OnDrawCell;
    TDrawHeaderEvent OnDrawHeader;
    TQueryDeleteEvent OnQueryDelete;

    void DrawHeaderText(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexGridColumn& a_Column) override;
    // The property's text, or "<Error>" when it cannot be read.
    void DrawCell(vcl::TCanvas& a_Canvas, const TWexGridCell& a_Cell, int a_State,
                  const RECT& a_Rect) override;
    void DoRowColChange(bool a_RowChanged, bool a_ColChanged) override;

    // Hooks of the data-aware grid.
    virtual void DoBeforeListChange() {}
    virtual void DoAfterListChange() {}
    virtual void DoAfterPost() {}

protected:
    struct TNoAppParts
    {
    };
    // For derived grids, whose constructors end with their own CreateParts.
    TAppObjGrid2(vcl::TComponent* a_Owner, TNoAppParts);
    void CreateParts() override;
    void KeyPress(char& a_Key) override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void Disconnect();
    void Connect(TAppObjList* a_List);
    void ListCurrentChanged(vcl::TObject* a_Sender);
    void ListAfterDelete(vcl::TObject* a_Sender);
    void ListDestroyed(vcl::TObject* a_Sender);
    void ListSortOrderChanged(vcl::TObject* a_Sender);
    void ListAfterOpen(vcl::TObject* a_Sender);
    void ListAfterClose(vcl::TObject* a_Sender);
    void ListAfterPost(vcl::TObject* a_Sender);
    void ListRefreshed(vcl::TObject* a_Sender);
    void DeleteSelectedObjects();
    void DeleteCurrentObject();

    TAppObjList* m_AppObjList = nullptr;
    std::unique_ptr<TAppSortOrder> m_SortOrder;
    std::unique_ptr<TAppObj> m_CurrentAppObj;
    std::string m_SearchText;
    std::unique_ptr<TAppPropRefList> m_ExtraPropRefs;
    int m_ListNotificationCount = 0;
    int m_PositioningCount = 0;
};

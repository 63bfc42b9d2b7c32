/*
 * Shows an application object list in a grid and keeps the two cursors together: a row change in
 * the grid moves the list, and the list's notifications move the grid or tell its data to change.
 * SetAppObjList exchanges lists, with Disconnect for the old one and Connect for the new one,
 * while updating is disabled. The grid has its own copy of the sort order, which it passes through
 * the header and sets on the list. Counters for notifications, positioning and updates keep the
 * two directions from feeding each other, so each push needs its pop.
 */
#include "AppObjGrid2.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjCachedMemList.h"
#include "AppObjList.h"
#include "AppObjListSelection.h"
#include "AppSortOrder.h"
#include "CursorStack.h"
#include "DbClasses.h"
#include "PropRefList.h"

#include "vcl/SysUtils.h"

#include "win32/EditMessages.h"
#include "win32/Message.h"
#include "win32/Window.h"

namespace
{
constexpr UINT_PTR kSearchTimer = 1;
// In milliseconds: a key within about 350 ms of the last one extends the search text, a later one
// begins a new text.
constexpr UINT kSearchPause = 350;
} // namespace

// Leaves the data and the header to be set afterwards, by CreateParts or with parts derived from
// the two types that GetData and GetHeader check for. They must be there before a list is
// attached.
TAppObjGrid2::TAppObjGrid2(vcl::TComponent* a_Owner, TNoAppParts)
    : TWexCustomGrid2(a_Owner, TNoParts{}),
      m_SortOrder(std::make_unique<TAppSortOrder>(nullptr, 0, "SortOrder")),
      m_ExtraPropRefs(std::make_unique<TAppPropRefList>(true))
{
}

TAppObjGrid2::TAppObjGrid2(vcl::TComponent* a_Owner) : TAppObjGrid2(a_Owner, TNoAppParts{})
{
    CreateParts();
}

TAppObjGrid2::~TAppObjGrid2() noexcept(false)
{
    // Detaching takes the grid out of the list's notification lists, which would otherwise call a
    // destroyed object, and saves the header settings.
    if (m_AppObjList != nullptr)
    {
        SetAppObjList(nullptr);
    }
}

void TAppObjGrid2::CreateParts()
{
    SetParts(std::make_unique<TAppObjGridData>(this), std::make_unique<TAppObjGridHeader>(this));
}

TAppObjGridData* TAppObjGrid2::GetData() const
{
    auto* data = dynamic_cast<TAppObjGridData*>(&Data());
    VCL_ASSERT(data != nullptr, ClassName() + ".GetData: Data must be a TAppObjGridData.");
    return data;
}

TAppObjGridHeader* TAppObjGrid2::GetHeader() const
{
    auto* header = dynamic_cast<TAppObjGridHeader*>(&Header());
    VCL_ASSERT(header != nullptr, ClassName() + ".GetHeader: Header must be a TAppObjGridHeader.");
    return header;
}

bool TAppObjGrid2::IsListActive() const
{
    return m_AppObjList != nullptr && m_AppObjList->GetActive();
}

// Expects m_AppObjList still to be the old list. The settings are saved before ClearColumns
// removes the columns they belong to.
void TAppObjGrid2::Disconnect()
{
    DoBeforeListChange();
    DisconnectListNotifyEvents();
    GetHeader()->SaveSettings();
    GetHeader()->ClearColumns();
    Data().ClearSelection();
    m_CurrentAppObj.reset();
    SetCurrentRowAppObj(nullptr);
}

// The order goes through the header in both directions, so that columns and order agree before the
// list gets the grid's copy. The settings are loaded after the header has taken over the order,
// and the notifications are connected last, so that none of these steps calls back into the grid.
void TAppObjGrid2::Connect(TAppObjList* a_List)
{
    m_CurrentAppObj = a_List->GetAppObjDesc()->CreateAppObj();
    SetCurrentRowAppObj(m_CurrentAppObj.get());
    m_SortOrder->Assign(*a_List->GetSortOrder());
    // A grid named Orders calls its order OrdersSortOrder.
    m_SortOrder->SetName(Name() + "SortOrder");
    GetHeader()->ConvertFromSortOrder(m_SortOrder.get());
    GetHeader()->ConvertToSortOrder(m_SortOrder.get());
    a_List->SetSortOrder(m_SortOrder.get());
    GetHeader()->LoadSettings();
    Header().LayoutColumns();
    ConnectListNotifyEvents();
}

void TAppObjGrid2::SetAppObjList(TAppObjList* a_List)
{
    // Checked before anything is touched, so a refused list leaves the grid as it was. A null list
    // passes, since dynamic_cast of null gives null.
    VCL_ASSERT(!(MultiSelect() && dynamic_cast<TAppObjCachedMemList*>(a_List) != nullptr),
               ClassName() + ".SetAppObjList: " +
                   "AppObjGrid2 doesn't support MultiSelect when connected to a TAppObjCachedMemList.\r\n" +
                   "Contact the Corvantateam when this functionality is needed.");
    PushDisableUpdateGrid();
    try
    {
        if (m_AppObjList != nullptr)
        {
            Disconnect();
        }
        // The grid and its selection must point to the same list. Both change here, after
        // Disconnect, which needs the old list, and before Connect fills the grid from the new
        // one.
        m_AppObjList = a_List;
        Data().Selection().AppObjList = a_List;
        if (a_List != nullptr)
        {
            Connect(a_List);
        }
        DoAfterListChange();
    }
    catch (...)
    {
        // The same two steps as on success: the data learns of the change while updating is still
        // disabled, then the count goes down again.
        GetData()->DataChanged();
        PopDisableUpdateGrid();
        throw;
    }
    GetData()->DataChanged();
    PopDisableUpdateGrid();
}

// A handler added here needs its counterpart in DisconnectListNotifyEvents, or the list would go
// on calling a grid that has left it.
void TAppObjGrid2::ConnectListNotifyEvents()
{
    VCL_ASSERT(m_AppObjList != nullptr,
               ClassName() + ".ConnectListNotifyEvents: " + "AppObjList not assigned.");
    TAppObjList& list = *m_AppObjList;
    list.CurrentChangedNotifyList().Add(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListCurrentChanged>(this));
    list.AfterDeleteNotifyList().Add(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListAfterDelete>(this));
    list.DestroyNotifyList().Add(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListDestroyed>(this));
    list.SortOrderChangedNotifyList().Add(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListSortOrderChanged>(this));
    list.AfterOpenNotifyList().Add(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListAfterOpen>(this));
    list.AfterCloseNotifyList().Add(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListAfterClose>(this));
    list.AfterPostNotifyList().Add(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListAfterPost>(this));
    list.GetRefreshNotifyList().Add(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListRefreshed>(this));
}

void TAppObjGrid2::DisconnectListNotifyEvents()
{
    VCL_ASSERT(m_AppObjList != nullptr,
               ClassName() + ".DisconnectListNotifyEvents: " + "AppObjList not assigned.");
    TAppObjList& list = *m_AppObjList;
    list.CurrentChangedNotifyList().Remove(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListCurrentChanged>(this));
    list.AfterDeleteNotifyList().Remove(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListAfterDelete>(this));
    list.DestroyNotifyList().Remove(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListDestroyed>(this));
    list.SortOrderChangedNotifyList().Remove(
        vcl::TNotifyEvent::Of<&TAppObjGrid2::ListSortOrderChanged>(this));
    list.AfterOpenNotifyList().Remove(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListAfterOpen>(this));
    list.AfterCloseNotifyList().Remove(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListAfterClose>(this));
    list.AfterPostNotifyList().Remove(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListAfterPost>(this));
    list.GetRefreshNotifyList().Remove(vcl::TNotifyEvent::Of<&TAppObjGrid2::ListRefreshed>(this));
}

// Calls can nest, and the list's own disable count follows each step. The list must not be
// exchanged between push and pop, because the pop goes to whichever list is attached by then.
void TAppObjGrid2::PushPositioningList()
{
    ++m_PositioningCount;
    if (m_AppObjList != nullptr)
    {
        m_AppObjList->PushDisableUpdateCurrentAppObj();
    }
}

void TAppObjGrid2::PopPositioningList()
{
    // A pop without a push is refused before either count changes.
    VCL_ASSERT(m_PositioningCount > 0, ClassName() + ".PopPositioningList: " +
                                           "PopPositioningList called without prior PushPositioningList.");
    --m_PositioningCount;
    if (m_AppObjList != nullptr)
    {
        m_AppObjList->PopDisableUpdateCurrentAppObj();
    }
}

void TAppObjGrid2::PopListNotifications()
{
    VCL_ASSERT(m_ListNotificationCount > 0,
               ClassName() + ".PopListNotifications: " +
                   "PopListNotifications called without prior PushListNotifications.");
    --m_ListNotificationCount;
}

void TAppObjGrid2::ListCurrentChanged(vcl::TObject*)
{
    if (m_ListNotificationCount > 0 || DisableUpdateCount() > 0 || m_AppObjList == nullptr)
    {
        return;
    }
    const int index = m_AppObjList->GetRecordnr();
    // Equal positions end the round trip: when the grid has moved the list, the list reports back
    // here with the row already set.
    if (index == Row())
    {
        return;
    }
    // An index beyond the counted rows needs a recount before the row can be set: with 10 rows,
    // numbered 0 to 9, index 10 needs it and index 9 does not. In states other than browsing the
    // recount is left out here; ListAfterPost makes one after a post.
    if (index >= Data().RowCount() && m_AppObjList->GetState() == LS_BROWSE)
    {
        GetData()->DataChanged();
    }
    Data().SetRow(index);
}

void TAppObjGrid2::ListAfterDelete(vcl::TObject*)
{
    if (m_ListNotificationCount == 0)
        GetData()->DataChanged();
}

void TAppObjGrid2::ListDestroyed(vcl::TObject*)
{
    // Takes the same way as an exchange of lists, so the header settings are saved and no pointer
    // to the dying list remains.
    SetAppObjList(nullptr);
}

void TAppObjGrid2::ListSortOrderChanged(vcl::TObject*)
{
    if (m_ListNotificationCount > 0 || DisableUpdateCount() > 0)
    {
        return;
    }
    PushDisableUpdateGrid();
    try
    {
        // The header takes over the order that was set on the list, then writes its own form of it
        // into the grid's copy, which goes back to the list.
        GetHeader()->ConvertFromSortOrder(m_AppObjList->GetSortOrder());
        GetHeader()->ConvertToSortOrder(m_SortOrder.get());
        // Setting the order can make the list report a change again; the raised count lets the
        // handlers pass over that report instead of starting another round.
        PushListNotifications();
        m_AppObjList->SetSortOrder(m_SortOrder.get());
        PopListNotifications();
    }
    catch (...)
    {
        PopDisableUpdateGrid();
        throw;
    }
    PopDisableUpdateGrid();
}

void TAppObjGrid2::ListAfterOpen(vcl::TObject*)
{
    if (m_ListNotificationCount == 0)
        GetData()->DataChanged();
}

void TAppObjGrid2::ListAfterClose(vcl::TObject*)
{
    if (m_ListNotificationCount == 0)
        GetData()->DataChanged();
}

void TAppObjGrid2::ListAfterPost(vcl::TObject*)
{
    if (m_ListNotificationCount == 0)
    {
        // The hook runs before the data is told, so what it changes is covered by the same
        // DataChanged.
        DoAfterPost();
        GetData()->DataChanged();
    }
}

void TAppObjGrid2::ListRefreshed(vcl::TObject*)
{
    if (m_ListNotificationCount == 0)
        GetData()->DataChanged();
}

void TAppObjGrid2::DoRowColChange(bool a_RowChanged, bool a_ColChanged)
{
    // MoveBy takes a distance: from record 7 to row 4 it gets 4 - 7 = -3. No move is made when the
    // list already stands there, as after ListCurrentChanged. The list moves before the inherited
    // handling, which then finds it on the new record.
    if (a_RowChanged && IsListActive() && !m_AppObjList->CheckEmpty() && Row() != m_AppObjList->GetRecordnr())
    {
        m_AppObjList->MoveBy(Row() - m_AppObjList->GetRecordnr());
    }
    TWexCustomGrid2::DoRowColChange(a_RowChanged, a_ColChanged);
}

// Only the column is read from the cell. The values come from m_CurrentAppObj, which must already
// hold the object of the row being drawn.
void TAppObjGrid2::DrawCell(vcl::TCanvas& a_Canvas, const TWexGridCell& a_Cell, int, const RECT& a_Rect)
{
    if (m_CurrentAppObj == nullptr || a_Cell.Column == nullptr)
    {
        return;
    }
    auto& column = static_cast<TAppObjGridColumn&>(*a_Cell.Column);
    try
    {
        TAppProp* prop = m_CurrentAppObj->GetPropByRef(column.AppPropRef());
        bool drawDefault = true;
        if (column.OwnerDraw() && OnDrawCell)
        {
            // The handler has the cell to itself unless it sets drawDefault back to true; the
            // usual text is then drawn after it.
            drawDefault = false;
            OnDrawCell(this, a_Canvas, a_Rect, prop, column, drawDefault);
        }
        if (drawDefault)
        {
            std::string text;
            // A missing or uninitialised property gives an empty text and not an error.
            if (prop != nullptr && prop->IsInitialized())
            {
                prop->FToString(text);
            }
            DrawCellText(a_Canvas, a_Rect, column.Alignment(), column.Margin(), text);
        }
    }
    catch (const std::exception&)
    {
        // An exception leaving this method would break off the painting of the other cells, so a
        // failure is shown in its own cell.
        DrawCellText(a_Canvas, a_Rect, column.Alignment(), column.Margin(), "<Error>");
    }
}

void TAppObjGrid2::DrawHeaderText(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexGridColumn& a_Column)
{
    auto& column = static_cast<TAppObjGridColumn&>(a_Column);
    // Without a list there is no description to give the handler, so the inherited text is drawn.
    if (column.OwnerDraw() && m_AppObjList != nullptr && OnDrawHeader)
    {
        try
        {
            bool drawDefault = false;
            OnDrawHeader(this, a_Canvas, a_Rect, m_AppObjList->GetAppObjDesc(), column, drawDefault);
            if (!drawDefault)
            {
                return;
            }
        }
        catch (const std::exception&)
        {
            // The inherited text stands in for a header the handler could not draw.
        }
    }
    TWexCustomGrid2::DrawHeaderText(a_Canvas, a_Rect, a_Column);
}

void TAppObjGrid2::KeyPress(char& a_Key)
{
    TWexCustomGrid2::KeyPress(a_Key);
    if (!IncrementalSearch)
    {
        return;
    }
    PushCursor(vcl::crHourGlass);
    try
    {
        // Backspace drops the whole search text and not just its last character.
        if (a_Key == 8)
        {
            SetSearchText("");
        }
        else if (static_cast<unsigned char>(a_Key) >= 32)
        {
            // The cast keeps characters above 127 in the search: where char is signed, 0xE9 is -23
            // and would fail the test, but as unsigned char it is 233. Control characters below 32
            // are ignored.
            SetSearchText(m_SearchText + a_Key);
        }
    }
    catch (...)
    {
        PopCursor();
        throw;
    }
    PopCursor();
}

void TAppObjGrid2::SetSearchText(const std::string& a_Text)
{
    // An unchanged text returns before the timer is touched, so it does not prolong the pause.
    if (!IsListActive() || a_Text == m_SearchText)
    {
        return;
    }
    m_SearchText = a_Text;
    // A single space is remembered but searches for nothing yet; a following x searches for the
    // space and the x together.
    if (a_Text != " ")
    {
        try
        {
            m_AppObjList->GotoText(a_Text);
            SelectRow(0, Row());
        }
        catch (const std::exception&)
        {
            // A search that fails leaves the cursor where the list put it.
        }
    }
    if (HandleAllocated())
    {
        // Each new text restarts the pause, even when its search failed or was left out. The timer
        // reports to the grid's window, so without a handle none is started.
        KillTimer(Handle(), kSearchTimer);
        SetTimer(Handle(), kSearchTimer, kSearchPause, nullptr);
    }
}

void TAppObjGrid2::DeleteSelected()
{
    if (!IsListActive() || m_AppObjList->CheckEmpty())
    {
        return;
    }
    // The counts are raised so that neither cursor nor display follows the single deletions, and
    // undo lowers them in reverse order. The list's disable count goes up twice, once through
    // PushPositioningList, and comes down twice.
    PushPositioningList();
    PushDisableUpdateGrid();
    m_AppObjList->PushDisableUpdateCurrentAppObj();
    auto undo = [&]()
    {
        m_AppObjList->PopDisableUpdateCurrentAppObj();
        PopDisableUpdateGrid();
        PopPositioningList();
    };
    try
    {
        MultiSelect() ? DeleteSelectedObjects() : DeleteCurrentObject();
    }
    catch (...)
    {
        undo();
        // Some objects can already be gone when the exception comes, so the data is told of the
        // change before it is passed on.
        GetData()->DataChanged();
        throw;
    }
    undo();
    GetData()->DataChanged();
}

void TAppObjGrid2::DeleteSelectedObjects()
{
    TAppObjList& list = *m_AppObjList;
    // One object serves the whole walk; each find step sets it to the next selected object.
    std::unique_ptr<TAppObj> scratch = list.GetAppObjDesc()->CreateAppObj();
    TAppObjListSelection& selection = Data().Selection();
    bool deleteAll = false;
    for (bool found = selection.FindFirstSelected(scratch.get()); found;
         found = selection.FindNextSelected(scratch.get()))
    {
        // Each object is asked about anew; a "delete all" answer stands for the rest.
        bool deleteThis = deleteAll;
        if (!deleteAll)
        {
            if (OnQueryDelete)
            {
                OnQueryDelete(this, scratch.get(), deleteThis, deleteAll);
            }
            else
            {
                // Without a handler nobody is asked, and the whole selection goes.
                deleteThis = true;
                deleteAll = true;
            }
        }
        // Either answer is enough: deleteAll takes this object too, even when deleteThis came back
        // false.
        if (deleteThis || deleteAll)
        {
            list.GetConnection()->DeleteAppObj(scratch.get(), false);
        }
    }
    // The objects were deleted through the connection and not through the list, so the list is
    // closed and opened to read what is left. The selection still names deleted objects and is
    // cleared.
    list.Close();
    list.Open();
    selection.Clear();
}

void TAppObjGrid2::DeleteCurrentObject()
{
    bool deleteThis = false;
    bool deleteAll = false;
    if (OnQueryDelete)
    {
        OnQueryDelete(this, m_AppObjList->GetCurrentAppObj(), deleteThis, deleteAll);
    }
    else
    {
        deleteThis = true;
        deleteAll = true;
    }
    // Here the list deletes its own current record, so it need not be reopened as after a multiple
    // deletion.
    if (deleteThis || deleteAll)
    {
        m_AppObjList->Delete();
    }
}

void TAppObjGrid2::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_GETDLGCODE)
    {
        // The grid asks for arrows and characters but not for Tab, which still moves the focus on.
        a_Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    }
    if (a_Message.Msg == WM_TIMER && a_Message.WParam == kSearchTimer)
    {
        // A Windows timer repeats until it is killed, so it is stopped at its first message.
        // Messages of other timers go on to the inherited procedure.
        KillTimer(Handle(), kSearchTimer);
        m_SearchText.clear();
        return;
    }
    TWexCustomGrid2::WndProc(a_Message);
}

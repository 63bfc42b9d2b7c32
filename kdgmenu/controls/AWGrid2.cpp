/*
 * Runs editing in an object grid as a set of states: browsing, editing a row, inserting as a row,
 * and inserting in the fixed panel. Edit and Insert prepare the list, set the state, store the old
 * values and then connect and show the inline editors; Post and Cancel take the editors off and go
 * back to browsing. Cell moves, list changes, keys and the AWG messages all lead to these methods.
 * While the grid repositions itself, cell events are kept from posting or opening an editor.
 */
#include "AWGrid2.h"

#include "AppObj.h"
#include "AppObjInlineLayOut.h"
#include "AppObjList.h"
#include "DbExceptions.h"
#include "PropString.h"

#include "vcl/SysUtils.h"

#include "win32/Keyboard.h"
#include "win32/Message.h"

TAWGrid2::TAWGrid2(vcl::TComponent* a_Owner)
    : TAppObjGrid2(a_Owner, TNoAppParts{}), m_LayOutRegistry(&GetAppLayOutRegistry())
{
    // The base is told to make no parts, so this class creates its own types; GetData, GetHeader
    // and GetPanel fail on others.
    CreateParts();
    TAppObjGrid2::SetAutoSizeColumns(true);
}

TAWGrid2::~TAWGrid2() noexcept(false)
{
    m_LayOutRegistry = nullptr;
    if (AppObjList() != nullptr)
    {
        // The list is detached here because overrides such as DoBeforeListChange can no longer be
        // reached from the base destructor.
        SetAppObjList(nullptr);
    }
}

void TAWGrid2::CreateParts()
{
    SetParts(std::make_unique<TAWGridData>(this), std::make_unique<TAWGridHeader>(this),
             std::make_unique<TAWGridPanel>(this));
}

TAWGridData* TAWGrid2::GetData() const
{
    auto* data = dynamic_cast<TAWGridData*>(&Data());
    VCL_ASSERT(data != nullptr, ClassName() + ".GetData: Data must be a TAWGridData.");
    return data;
}

TAWGridHeader* TAWGrid2::GetHeader() const
{
    auto* header = dynamic_cast<TAWGridHeader*>(&Header());
    VCL_ASSERT(header != nullptr, ClassName() + ".GetHeader: Header must be a TAWGridHeader.");
    return header;
}

TAWGridPanel* TAWGrid2::GetPanel() const
{
    auto* panel = dynamic_cast<TAWGridPanel*>(&Panel());
    VCL_ASSERT(panel != nullptr, ClassName() + ".GetPanel: Panel must be a TAWGridPanel.");
    return panel;
}

void TAWGrid2::SetFixedVisible(bool a_Value)
{
    if (a_Value != m_FixedVisible)
    {
        m_FixedVisible = a_Value;
        GetPanel()->AdjustHeight();
    }
}

TAppObj* TAWGrid2::GetEditObj() const
{
    const std::string context = ClassName() + ".GetEditObj: ";
    TAppObjList* list = AppObjList();
    VCL_ASSERT(list != nullptr, context + "AppObjList not assigned.");
    VCL_ASSERT(list->GetActive(), context + "AppObjList not open.");
    VCL_ASSERT(m_State != AWGS_EDIT || !list->CheckEmpty(), context + "AppObjList is empty.");
    // Edit and Insert therefore set m_State before they call this method.
    VCL_ASSERT(m_State != AWGS_BROWSE, context + "AWGrid not in edit or insert mode.");
    return list->GetCurrentAppObj();
}

bool TAWGrid2::HasEditableColumns() const
{
    const TAWGridHeader& header = *GetHeader();
    for (int index = 0; index < header.VisibleCount(); ++index)
    {
        if (header.GetVisibleColumn(index)->Editable())
        {
            return true;
        }
    }
    return false;
}

TAWGridColumn* TAWGrid2::GetEditColumn() const
{
    if (m_State == AWGS_FIXEDINSERT)
    {
        // A fixed insert is edited in the panel, which has a current column of its own.
        return GetPanel()->GetCurrentColumn();
    }
    return static_cast<TAWGridColumn*>(CurrentColumn());
}

TAWGridColumn* TAWGrid2::GetEditableColumn(TWexGridColumn* a_Column) const
{
    const TAWGridHeader& header = *GetHeader();
    auto* column = static_cast<TAWGridColumn*>(a_Column);
    if (column != nullptr && column->Editable())
    {
        return column;
    }
    const int count = header.VisibleCount();
    const int at = column != nullptr ? column->VisibleIndex() : -1;
    // After the column first, then from the first shown one up to it.
    for (int step = 1; step <= count; ++step)
    {
        // The search wraps round. With four shown columns and a_Column at 2 it tries 3, 0, 1 and
        // 2; without a column it tries 0 to 3.
        const int index = at < 0 ? step - 1 : (at + step) % count;
        if (header.GetVisibleColumn(index)->Editable())
        {
            return header.GetVisibleColumn(index);
        }
    }
    // Callers in this class check HasEditableColumns first, so that they do not end here.
    VCL_ASSERT(false, ClassName() + ".GetEditableColumn: " + "There are no editable columns visible.");
    return nullptr;
}

void TAWGrid2::FocusGrid()
{
    if (CanFocus())
    {
        SetFocus();
    }
}

void TAWGrid2::RowsChanged()
{
    // Rereading can move the current cell. The mark makes DoEnterCell, DoExitCell and DoNoCell
    // ignore such moves, and it is taken off on both paths to keep push and pop in balance.
    PushPositioningList();
    try
    {
        GetData()->DataChanged();
    }
    catch (...)
    {
        PopPositioningList();
        throw;
    }
    PopPositioningList();
}

void TAWGrid2::EndFixedInsert()
{
    GetPanel()->SelectFirstTextColumn();
    // The panel is hidden again just when Insert had to show it; a panel the form made visible
    // stays.
    if (m_FixedShownForInsert)
    {
        m_FixedShownForInsert = false;
        SetFixedVisible(false);
    }
}

void TAWGrid2::Edit()
{
    // A grid that may not edit, or has nothing editable, ignores the call, while a call during an
    // edit or insert fails the assertion below.
    if (!Allows(AIA_EDIT) || !HasEditableColumns())
    {
        return;
    }
    VCL_ASSERT(IsBrowsing(), ClassName() + ".Edit: " + "AWGrid not in browse mode.");
    SetCurrentColumn(GetEditableColumn(CurrentColumn()));
    if (!IsListActive() || AppObjList()->CheckEmpty())
    {
        return;
    }
    AppObjList()->Edit();
    m_State = AWGS_EDIT;
    // The old values are taken before an editor is connected, so they precede the user's changes.
    GetEditObj()->StoreOldValues();
    ConnectInlineEditors();
    ShowInlineEditor();
}

void TAWGrid2::Insert()
{
    if (!Allows(AIA_INSERT) || !HasEditableColumns())
    {
        return;
    }
    if (m_State == AWGS_EDIT)
    {
        // A running edit is posted first. A running insert is not, and fails the assertion below.
        Post();
    }
    VCL_ASSERT(IsBrowsing(), ClassName() + ".Insert: " + "AWGrid not in browse mode.");
    SetCurrentColumn(GetEditableColumn(CurrentColumn()));
    if (!IsListActive())
    {
        return;
    }
    TAppObjList& list = *AppObjList();
    // In a sorted list the new object is entered in the fixed panel instead of a grid row. The
    // panel is shown if needed, and the flag tells EndFixedInsert to hide it again.
    if (list.GetInsertStyle() == IS_SORTED)
    {
        m_FixedShownForInsert = false;
        if (!m_FixedVisible)
        {
            SetFixedVisible(true);
            m_FixedShownForInsert = true;
        }
        list.Append();
        InitNewAppObj(*list.GetCurrentAppObj());
        if (const TAWGridColumn* column = GetPanel()->GetCurrentColumn())
        {
            TAppProp* prop = nullptr;
            const TAppPropDesc* desc = nullptr;
            list.GetCurrentAppObj()->GetPropByRefEx(column->AppPropRef(), true, prop, desc);
            // The starting text goes into the panel's current column after the defaults, so it
            // replaces a default there; a property that is not text is left alone.
            if (prop != nullptr && dynamic_cast<const TStringPropDesc*>(desc) != nullptr)
            {
                prop->SetAsString(NewItemText);
            }
        }
        m_State = AWGS_FIXEDINSERT;
    }
    else
    {
        list.Append();
        InitNewAppObj(*list.GetCurrentAppObj());
        m_State = AWGS_INSERT;
        // Here the new object is a row of the grid, so the rows are reread. The state is already
        // AWGS_INSERT at that point.
        RowsChanged();
    }
    GetEditObj()->StoreOldValues();
    ConnectInlineEditors();
    ShowInlineEditor();
}

void TAWGrid2::InitNewAppObj(TAppObj& a_AppObj)
{
    // Defaults are not user changes, so both notifications are off while they are set. The resume
    // step turns them on again in reverse order, also when a default is refused.
    a_AppObj.DisableChanged();
    a_AppObj.DisableChanging();
    auto resume = [&]
    {
        a_AppObj.EnableChanging();
        a_AppObj.EnableChanged();
    };
    try
    {
        for (int nr = 0; nr < a_AppObj.GetPropCount(); ++nr)
        {
            const TAppPropLoc* loc = nullptr;
            TAppProp* prop = nullptr;
            const TAppPropDesc* desc = nullptr;
            a_AppObj.GetPropByNrEx(nr, true, loc, prop, desc);
            // A description without a default leaves its property unassigned.
            if (prop != nullptr && desc != nullptr && desc->HasDefault())
            {
                prop->SetAsVariant(desc->GetDefault());
            }
        }
    }
    catch (...)
    {
        resume();
        throw;
    }
    resume();
}

void TAWGrid2::Post()
{
    if (IsBrowsing() || !IsListActive())
    {
        return;
    }
    HideInlineEditor();
    // The push is undone on success and on failure, and the rows are reread after the pop in both
    // cases, since a failed post may have cancelled the edit.
    PushListNotifications();
    try
    {
        PostEdits();
    }
    catch (...)
    {
        PopListNotifications();
        RowsChanged();
        throw;
    }
    PopListNotifications();
    RowsChanged();
}

void TAWGrid2::PostEdits()
{
    try
    {
        // Validation needs the editors still connected; they let go of the object before the list
        // posts it.
        ValidateInlineEditors();
        DisconnectInlineEditors();
        AppObjList()->Post();
    }
    catch (const EWexValidate&)
    {
        // The user corrects the value.
        ConnectInlineEditors();
        ShowInlineEditor();
        throw;
    }
    catch (const EWexDbNotUnique&)
    {
        // A duplicate is also left to the user: the state stays as it was and the editors return,
        // so Post can be tried again.
        ConnectInlineEditors();
        ShowInlineEditor();
        throw;
    }
    catch (...)
    {
        // Other failures abandon the edit. Cancel returns the grid to browsing before the error
        // goes on to the caller.
        Cancel();
        throw;
    }
    if (m_State == AWGS_FIXEDINSERT)
    {
        EndFixedInsert();
    }
    m_State = AWGS_BROWSE;
    FocusGrid();
}

void TAWGrid2::Cancel()
{
    if (IsBrowsing() || !IsListActive())
    {
        return;
    }
    HideInlineEditor();
    DisconnectInlineEditors();
    AppObjList()->Cancel();
    // The ended state is remembered because the grid must already be browsing when the rows are
    // reread or the panel is hidden.
    const uint8_t ended = m_State;
    m_State = AWGS_BROWSE;
    if (ended == AWGS_INSERT)
    {
        // The abandoned object was a grid row, so the rows have to be reread; a cancelled edit
        // needs no more than the repaint below.
        RowsChanged();
    }
    else if (ended == AWGS_FIXEDINSERT)
    {
        EndFixedInsert();
    }
    FocusGrid();
    Data().InvalidateRow(Row());
}

void TAWGrid2::NextCell(bool a_Backwards)
{
    const TAWGridHeader& header = *GetHeader();
    const int count = header.VisibleCount();
    const TWexGridColumn* current = CurrentColumn();
    const int row = Row();
    if (current == nullptr || count == 0)
    {
        return;
    }
    const int at = current->VisibleIndex();
    auto editableAt = [&](int a_Index) { return header.GetVisibleColumn(a_Index)->Editable(); };
    TWexGridCell target{nullptr, row};
    if (!a_Backwards)
    {
        // The rest of this row comes first, then the next row up to and including the current
        // column. With columns 0 and 2 of three editable, column 2 leads to column 0 one row down.
        // A sole editable column steps down row by row, and the last row has no next cell.
        for (int index = at + 1; index < count && target.Column == nullptr; ++index)
            if (editableAt(index))
                target.Column = header.GetVisibleColumn(index);
        for (int index = 0; index <= at && target.Column == nullptr && row < Data().RowCount() - 1; ++index)
            if (editableAt(index))
                target = TWexGridCell{header.GetVisibleColumn(index), row + 1};
    }
    else
    {
        for (int index = at - 1; index >= 0 && target.Column == nullptr; --index)
            if (editableAt(index))
                target.Column = header.GetVisibleColumn(index);
        // The mirror image: the row above is searched from its last column back to the current
        // one, and row 0 has nothing above it.
        for (int index = count - 1; index >= at && target.Column == nullptr && row > 0; --index)
            if (editableAt(index))
                target = TWexGridCell{header.GetVisibleColumn(index), row - 1};
    }
    if (target.Column != nullptr)
    {
        Data().MoveToCell(target);
    }
}

void TAWGrid2::DrawCell(vcl::TCanvas& a_Canvas, const TWexGridCell& a_Cell, int a_State, const RECT& a_Rect)
{
    if (IsEditingRow() && a_Cell.Row == Row() && CurrentAppObj() != nullptr)
    {
        // The edited values are copied into the row's own object before the inherited painting, so
        // the row can show them before they are posted.
        CurrentAppObj()->Assign(GetEditObj());
    }
    TAppObjGrid2::DrawCell(a_Canvas, a_Cell, a_State, a_Rect);
}

void TAWGrid2::DoEnterCell(const TWexGridCell& a_Cell, bool a_RowChanged, bool a_ColChanged)
{
    if (!IsPositioningList())
    {
        if (m_State == AWGS_EDIT)
        {
            ShowInlineEditor();
        }
        else if (IsBrowsing() && ContinueEditing)
        {
            // ContinueEditing works once: the cell entered next starts an edit and the flag is
            // cleared.
            Edit();
            ContinueEditing = false;
        }
        else if (m_State == AWGS_INSERT && !a_RowChanged)
        {
            ShowInlineEditor();
        }
    }
    TAppObjGrid2::DoEnterCell(a_Cell, a_RowChanged, a_ColChanged);
}

void TAWGrid2::DoExitCell(const TWexGridCell& a_Cell, bool a_RowChanged, bool a_ColChanged)
{
    if (!IsPositioningList() && IsEditingRow())
    {
        // Leaving the row posts it. If that fails, the exception skips the inherited handling. A
        // move within the row just hides the editor, and DoEnterCell shows it again in the new
        // cell.
        if (a_RowChanged)
        {
            Post();
        }
        else if (a_ColChanged)
        {
            HideInlineEditor();
        }
    }
    TAppObjGrid2::DoExitCell(a_Cell, a_RowChanged, a_ColChanged);
}

void TAWGrid2::SetCurrentCell(const TWexGridCell& a_Cell)
{
    TAppObjGrid2::SetCurrentCell(a_Cell);
    const bool editing = ContinueEditing || IsEditingRow();
    TWexGridColumn* column = a_Cell.Column;
    if (editing && column != nullptr && !static_cast<TAWGridColumn*>(column)->Editable() &&
        HasEditableColumns())
    {
        // While editing, a cell in a column that is not editable is swapped for one in the same
        // row that is. The HasEditableColumns test keeps GetEditableColumn from failing.
        Data().StoreCurrentCell(TWexGridCell{GetEditableColumn(column), a_Cell.Row});
    }
}

void TAWGrid2::DoNoCell()
{
    if (!IsPositioningList() && IsEditingRow())
    {
        // With no current cell left there is no row to edit, so the pending changes are posted.
        Post();
    }
}

void TAWGrid2::DoBeforeListChange()
{
    if (IsListActive() && !IsBrowsing())
    {
        // The editors let go of the object before the list abandons it.
        HideInlineEditor();
        DisconnectInlineEditors();
        // A pending edit is dropped, not posted. The list is cancelled directly because the grid's
        // Cancel would also reread rows and take the focus.
        AppObjList()->Cancel();
    }
    m_State = AWGS_BROWSE;
}

void TAWGrid2::DoAfterListChange()
{
    GetPanel()->SelectFirstTextColumn();
    GetData()->ResetCurrentCell();
    if (HandleAllocated())
    {
        // The editors wait for a window handle; without one, WndProc sets them up at WM_CREATE.
        InitInlineEditors();
    }
}

void TAWGrid2::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    // The key is passed by reference, so one that the inherited handler sets to 0 matches no case
    // below.
    TAppObjGrid2::KeyDown(a_Key, a_Shift);
    switch (a_Key)
    {
    case VK_RETURN:
    case VK_F2:
        Edit();
        break;
    case VK_INSERT:
        Insert();
        break;
    case VK_DELETE:
        if (Allows(AIA_DELETE))
        {
            DeleteSelected();
        }
        break;
    default:
        break;
    }
}

void TAWGrid2::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case AWG_POSTANDINSERT:
        // A failed Post throws, so no insert follows it. Unlike Insert alone, this also completes
        // an insert already under way.
        Post();
        Insert();
        return;
    case AWG_POST:
        Post();
        return;
    case AWG_CANCEL:
        Cancel();
        return;
    case AWG_NEXTCELL:
        // A WParam of 1 moves backwards; other values move forwards.
        NextCell(a_Message.WParam == 1);
        return;
    case AWG_EDIT:
        Edit();
        return;
    default:
        break;
    }
    TAppObjGrid2::WndProc(a_Message);
    if (a_Message.Msg == WM_CREATE)
    {
        // Done after the inherited handling, when the window has been created.
        InitInlineEditors();
    }
}

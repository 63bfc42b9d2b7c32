/*
 * Connects an object list, which loads and positions records, with an owner-drawn matrix box that
 * paints them and a header that names the columns. Opening copies the missing columns into the
 * sort order, hands connection, conditions and order to a new list, opens it and only then lends
 * it to the matrix box. Painting goes through the list's single cursor: each row is made current
 * before its cells read their properties. The box holds plain pointers to the list and the
 * columns, so closing must detach it before the list goes.
 */
#include "AppObjGridBox.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjMemList.h"
#include "AppObjQueryList.h"
#include "AppObjSimpleQueryList.h"
#include "AppSortOrder.h"
#include "Owned.h"
#include "PropRefList.h"
#include "SQLBuilder.h"

#include "vcl/ControlMessages.h"
#include "win32/GdiPaint.h"

#include <algorithm>

TAppObjMatrixBox::TAppObjMatrixBox(vcl::TComponent* a_Owner) : TWexCustomMatrixBox(a_Owner)
{
}

bool TAppObjMatrixBox::IsListOpen() const
{
    return m_AppObjList != nullptr && m_AppObjList->GetActive();
}

// Row numbers here are item indexes from 0, the same numbering DrawCell looks up through the
// list's record number.
void TAppObjMatrixBox::ToggleSelection(int a_Row)
{
    if (a_Row >= 0 && a_Row < Items().Count())
    {
        m_Selection.SetSelected(a_Row, !m_Selection.IsSelected(a_Row));
    }
}

void TAppObjMatrixBox::GetDisplayText(TAppProp* a_Prop, std::string& a_Text)
{
    // A handler takes over completely: the text is passed as it came in, neither cleared before
    // nor checked afterwards.
    if (OnGetDisplayText)
    {
        OnGetDisplayText(a_Prop, a_Text);
        return;
    }
    a_Text.clear();
    if (a_Prop != nullptr && a_Prop->IsInitialized() && !a_Prop->IsNull())
    {
        a_Prop->GetAsString(a_Text);
    }
}

// Cells have no row data of their own; they read the list's current object. The cursor therefore
// has to be on a_Index before the base class draws the item.
void TAppObjMatrixBox::DrawItem(int a_Index, const RECT& a_Rect, vcl::TOwnerDrawState a_State)
{
    if (!IsListOpen())
    {
        return;
    }
    // The move is relative: with the cursor on record 4, drawing item 7 gives a step of 3, drawing
    // item 2 a step of -2. Step 0 skips the move altogether.
    if (const int32_t step = a_Index - m_AppObjList->GetRecordnr(); step != 0)
    {
        m_AppObjList->PushDisableUpdateCurrentAppObj();
        try
        {
            m_AppObjList->MoveBy(step);
        }
        catch (...)
        {
            // The disable must be popped on the failing path too, or its push would stay unmatched
            // after the exception.
            m_AppObjList->PopDisableUpdateCurrentAppObj();
            throw;
        }
        m_AppObjList->PopDisableUpdateCurrentAppObj();
    }
    TWexCustomMatrixBox::DrawItem(a_Index, a_Rect, a_State);
}

void TAppObjMatrixBox::DrawCell(int a_Col, int a_Row, vcl::TOwnerDrawState a_State, const RECT& a_Rect)
{
    // Runs before the checks below, so a cell without data still gets its base drawing.
    TWexCustomMatrixBox::DrawCell(a_Col, a_Row, a_State, a_Rect);
    if (!IsListOpen() || m_Columns == nullptr || a_Col < 0 || a_Col >= m_Columns->GetCount() ||
        m_AppObjList->CheckEmpty())
    {
        return;
    }
    RECT cell = a_Rect;
    if (m_CheckBoxes && a_Col == 0)
    {
        // With cell.left at 0 the box spans 1 to 16, the cell then starts at 15, the text area at
        // 17 and the text itself at 18.
        RECT box{cell.left + 1, cell.top, cell.left + 16, cell.bottom};
        // Relies on DrawItem having moved the cursor: the record number stands for the row being
        // drawn, not for a_Row.
        const bool ticked = m_Selection.IsSelected(m_AppObjList->GetRecordnr());
        DrawFrameControl(Canvas().Handle(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | (ticked ? DFCS_CHECKED : 0));
        cell.left += CHECK_BOX_WIDTH;
    }
    std::string text;
    GetDisplayText(m_AppObjList->GetCurrentAppObj()->GetPropByRef(m_Columns->GetPropRef(a_Col)), text);
    const RECT shrunk{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
    Canvas().TextRect(shrunk, shrunk.left + 1, cell.top - 1, text);
    // Repeated because the text output can paint over what the first call drew along the cell's
    // edges.
    TWexCustomMatrixBox::DrawCell(a_Col, a_Row, a_State, a_Rect);
}

void TAppObjMatrixBox::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    if (m_CheckBoxes)
    {
        // The offset is measured from the row's left edge and the limit is exclusive: 14 toggles,
        // 15 does not. ItemAtPos gives -1 when no row is hit, and ItemRect is then not asked.
        if (const int row = ItemAtPos(POINT{a_X, a_Y});
            row != -1 && a_X - ItemRect(row).left < CHECK_BOX_WIDTH)
        {
            ToggleSelection(row);
        }
        Invalidate();
    }
    TWexCustomMatrixBox::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

// Leaves the parts uncreated. A virtual call made during construction reaches only the class being
// constructed, so a descendant's CreateMatrixBox is found only when Construct runs from that
// descendant's own constructor.
TAppObjGridBox::TAppObjGridBox(vcl::TComponent* a_Owner, TDeferParts)
    : TWexCustomGridBox(a_Owner, TDeferParts{}),
      m_ConditionArray(std::make_unique<TConditionArray>(10, true, nullptr)),
      m_Columns(std::make_unique<TAppPropRefList>(false))
{
}

TAppObjGridBox::TAppObjGridBox(vcl::TComponent* a_Owner) : TAppObjGridBox(a_Owner, TDeferParts{})
{
    Construct();
}

TAppObjGridBox::~TAppObjGridBox() noexcept(false)
{
    // Needed explicitly: members are destroyed in reverse order of declaration, so the sort order,
    // columns and condition array would otherwise go before the list that was given pointers to
    // them.
    FreeList();
}

std::unique_ptr<TWexCustomMatrixBox> TAppObjGridBox::CreateMatrixBox()
{
    auto box = std::make_unique<TAppObjMatrixBox>(this);
    // The box's texts are routed to this class's virtual GetDisplayText, so a descendant changes
    // them by overriding it, without a matrix box of its own.
    box->OnGetDisplayText = [this](TAppProp* a_Prop, std::string& a_Text) { GetDisplayText(a_Prop, a_Text); };
    return box;
}

void TAppObjGridBox::CheckInactive(const char* a_Method, const char* a_Text) const
{
    VCL_ASSERT(!Active(), ClassName() + a_Method + a_Text);
}

bool TAppObjGridBox::Active() const
{
    return m_AppObjList != nullptr && m_AppObjList->GetActive();
}

void TAppObjGridBox::SetActive(bool a_Value)
{
    if (a_Value == Active())
    {
        return;
    }
    if (a_Value)
    {
        TryOpenList();
    }
    else
    {
        FreeList();
    }
}

// May be called when nothing is open; TryOpenList does so before each opening. The order is
// detach, close, destroy, so the box holds no pointer to a list that is going away.
void TAppObjGridBox::FreeList()
{
    GetMatrixBox().SetAppObjList(nullptr);
    if (m_AppObjList != nullptr && m_AppObjList->GetActive())
    {
        m_AppObjList->Close();
    }
    m_AppObjList.reset();
}

void TAppObjGridBox::SetAppObjDesc(const TAppObjDesc* a_AppObjDesc)
{
    CheckInactive(".SetAppObjDesc: ", "AppObjDesc can only be assigned if not Active.");
    if (a_AppObjDesc == m_AppObjDesc)
    {
        return;
    }
    m_AppObjDesc = a_AppObjDesc;
    if (a_AppObjDesc == nullptr)
    {
        // The artifact and the sort order belong to the old description and go with it. The
        // columns are kept.
        m_ArtifactAppObj.reset();
        m_SortOrder.reset();
        return;
    }
    if (m_SortOrder == nullptr)
    {
        // Built in a local and moved into the member last, so an exception on the way leaves
        // m_SortOrder empty.
        auto order = std::make_unique<TAppSortOrder>(a_AppObjDesc, 0, "Intern");
        order->Assign(*a_AppObjDesc->GetDefaultSortOrder());
        order->SetName("Intern");
        TAppPropRefList& display = order->GetDisplayPropRefs();
        VCL_ASSERT(display.GetCount() > 0,
                   ClassName() + ".SetAppObjDesc: " + "TAppSortOrder has no display props.");
        // Copied out before Clear empties the list it comes from.
        const TPropRef first = display.GetPropRef(0);
        display.Clear();
        display.Add(first);
        if (m_Columns->GetCount() == 0)
        {
            m_Columns->Assign(&display);
        }
        m_SortOrder = std::move(order);
    }
}

TAppDatabaseConnection* TAppObjGridBox::GetConnection() const
{
    VCL_ASSERT(m_DatabaseConnection != nullptr,
               ClassName() + ".GetConnection: " + "No DatabaseConnection assigned.");
    return m_DatabaseConnection;
}

void TAppObjGridBox::SetConnection(TAppDatabaseConnection* a_Connection)
{
    CheckInactive(".SetConnection: ", "DatabaseConnection can only be assigned if list not Active.");
    m_DatabaseConnection = a_Connection;
}

TAppSortOrder* TAppObjGridBox::GetSortOrder() const
{
    VCL_ASSERT(m_SortOrder != nullptr, ClassName() + ".GetSortOrder: " + "No TAppSortOrder assigned.");
    return m_SortOrder.get();
}

// a_SortOrder must not be null. Unlike in SetAppObjDesc the copy keeps its further display fields;
// they are just not made columns.
void TAppObjGridBox::SetSortOrder(const TAppSortOrder* a_SortOrder)
{
    CheckInactive(".SetSortOrder: ", "SortOrder can only be assigned if list not Active.");
    if (m_SortOrder == nullptr)
    {
        m_SortOrder = std::make_unique<TAppSortOrder>(m_AppObjDesc, 0, "Intern");
    }
    m_SortOrder->Assign(*a_SortOrder);
    m_SortOrder->SetName("Intern");
    const TAppPropRefList& display = m_SortOrder->GetDisplayPropRefs();
    VCL_ASSERT(display.GetCount() > 0,
               ClassName() + ".SetSortOrder: " + "TAppSortOrder has no display props.");
    m_Columns->Clear();
    m_Columns->Add(display.GetPropRef(0));
}

void TAppObjGridBox::SetArtifactAppObj(std::unique_ptr<TAppObj> a_AppObj)
{
    m_ArtifactAppObj = std::move(a_AppObj);
}

// ListType is read only here, so changing it while a list is open has no effect until the next
// opening.
std::unique_ptr<TAppObjList> TAppObjGridBox::CreateList() const
{
    switch (ListType)
    {
    case LT_MEMORY:
        return std::make_unique<TAppObjMemList>(m_SortOrder.get());
    case LT_QUERY:
        return std::make_unique<TAppObjQueryList>(m_SortOrder.get());
    case LT_SIMPLEQUERY:
        return std::make_unique<TAppObjSimpleQueryList>(m_SortOrder.get());
    default:
        VCL_ASSERT(false, ClassName() + ".TryOpenList: " + "Unsupported list type.");
    }
}

void TAppObjGridBox::TryOpenList()
{
    const std::string method = ClassName() + ".TryOpenList: ";
    VCL_ASSERT(m_AppObjDesc != nullptr, method + "No AppObjDesc assigned.");
    VCL_ASSERT(m_DatabaseConnection != nullptr, method + "No DatabaseConnection assigned.");
    VCL_ASSERT(m_SortOrder != nullptr, method + "No TAppSortOrder assigned.");
    // The artifact's class must be the description's class or descend from it, and only a memory
    // list can take it.
    if (m_ArtifactAppObj != nullptr)
    {
        VCL_ASSERT(m_ArtifactAppObj->GetObjDesc()->GetObjClass()->InheritsFrom(m_AppObjDesc->GetObjClass()),
                   method + "Incompatible Artifact ObjTtype.");
        VCL_ASSERT(ListType == LT_MEMORY, method + "Artifact AppObjs only allowed on LT_MEMORY ListTypes.");
    }
    FreeList();
    // Stays local until it is open and filled. If a step throws, m_AppObjList is still null and
    // Active() remains false.
    TOwned<TAppObjList> list = CreateList();
    TAppPropRefList& display = m_SortOrder->GetDisplayPropRefs();
    for (int col = 0; col < m_Columns->GetCount(); ++col)
    {
        // With display fields A and columns A, B, C this adds B and C. They stay in the sort
        // order, so the check also prevents duplicates on the next opening.
        if (!display.Contains(m_Columns->GetPropRef(col)))
        {
            display.Add(m_Columns->GetPropRef(col));
        }
    }
    InitColumnWidths();
    list->SetConnection(GetConnection());
    list->SetConditionArray(m_ConditionArray.get());
    list->SetSortOrder(GetSortOrder());
    list->SetDistinct(Distinct);
    list->Open();
    if (auto* memory = dynamic_cast<TAppObjMemList*>(list.get()); memory != nullptr && m_ArtifactAppObj)
    {
        // The list gets a copy, so the original stays here for later openings.
        std::unique_ptr<TAppObj> copy = m_ArtifactAppObj->GetObjDesc()->CreateAppObj();
        copy->Assign(m_ArtifactAppObj.get());
        memory->AddAppObj(copy.release(), false);
        memory->MoveFirst();
    }
    m_AppObjList = std::move(list);
    GetMatrixBox().SetAppObjList(m_AppObjList.get());
    GetMatrixBox().SetColumns(m_Columns.get());
    RefreshRows();
}

// The first matching column wins. The comparison is by property path, so a_Prop may come from a
// different object than the one displayed.
int TAppObjGridBox::GetColByProp(const TAppProp* a_Prop) const
{
    TPropRef propRef;
    a_Prop->GetPropRef(propRef);
    for (int col = 0; col < m_Columns->GetCount(); ++col)
    {
        if (PropRefIsEqual(m_Columns->GetPropRef(col), propRef))
        {
            return col;
        }
    }
    VCL_ASSERT(false, ClassName() + ".GetColByProp: " + "AppProp not found in the Column list.");
}

int TAppObjGridBox::GetColWidthByProp(const TAppProp* a_Prop) const
{
    return m_ColumnWidths[static_cast<size_t>(GetColByProp(a_Prop))];
}

// Does nothing before the window handle exists, even if the list is already open.
void TAppObjGridBox::RefreshRows()
{
    if (m_Columns->GetCount() == 0 || !Active() || !HandleAllocated())
    {
        return;
    }
    SetColCount(m_Columns->GetCount());
    SetRowCount(m_AppObjList->GetCount());
}

void TAppObjGridBox::InitColumnWidths()
{
    if (m_AppObjDesc == nullptr)
    {
        return;
    }
    // Columns from MAX_COLUMNS on get no weight, as the array ends there.
    for (int col = 0; col < m_Columns->GetCount() && col < MAX_COLUMNS; ++col)
    {
        const TAppPropDesc* description = m_AppObjDesc->GetPropDescByPropRef(m_Columns->GetPropRef(col));
        m_ColumnWidths[static_cast<size_t>(col)] = description->GetDisplayWidth();
    }
}

void TAppObjGridBox::GetDisplayText(TAppProp* a_Prop, std::string& a_Text)
{
    a_Text.clear();
    if (a_Prop != nullptr && a_Prop->IsInitialized() && !a_Prop->IsNull())
    {
        a_Prop->GetAsString(a_Text);
    }
}

void TAppObjGridBox::DrawSection(vcl::THeaderControl& a_Header, vcl::THeaderSection& a_Section,
                                 const RECT& a_Rect, bool)
{
    // Sections and columns share one index, so the section's position selects the property whose
    // name is drawn.
    const int col = a_Section.Index();
    if (m_Columns->GetCount() == 0 || !Active() || col < 0 || col >= m_Columns->GetCount())
    {
        return;
    }
    const TAppPropDesc* description = m_AppObjDesc->GetPropDescByPropRef(m_Columns->GetPropRef(col));
    a_Header.Canvas().TextRect(a_Rect, a_Rect.left + 2, a_Rect.top + 1, description->GetDisplayName());
}

// Falls back to the base class's layout when there are no columns, when the user has resized one,
// or when the weights add up to 0, which would otherwise be a division by zero.
void TAppObjGridBox::AdjustColumnWidths()
{
    const int count = std::min(m_Columns->GetCount(), ColCount());
    int total = 0;
    for (int col = 0; col < count; ++col)
    {
        total += m_ColumnWidths[static_cast<size_t>(col)];
    }
    if (count == 0 || m_ColumnsResized || total == 0)
    {
        TWexCustomGridBox::AdjustColumnWidths();
        return;
    }
    const int width = MatrixBox().Width();
    int others = 0;
    for (int col = 0; col < count; ++col)
    {
        // Multiplied before dividing, since a weight divided by the total would round to 0. Width
        // 200 with weights 10, 20 and 30 gives 33, 66 and 100.
        const int share = width * m_ColumnWidths[static_cast<size_t>(col)] / total;
        MatrixBox().SetColWidth(col, share);
        if (col + 1 < count)
        {
            others += share;
            if (vcl::THeaderSection* section = Header().Sections(col); section != nullptr)
            {
                section->SetWidth(share);
            }
        }
    }
    // The last column takes what rounding left over: in that example 200 - 99 = 101 instead of
    // 100, so the columns fill the box exactly.
    if (const int last = width - others; last > 0)
    {
        MatrixBox().SetColWidth(count - 1, last);
        if (vcl::THeaderSection* section = Header().Sections(count - 1); section != nullptr)
        {
            section->SetWidth(last);
        }
    }
}

void TAppObjGridBox::SectionResize(vcl::THeaderControl& a_Header, vcl::THeaderSection& a_Section)
{
    // Set before the base call, so an AdjustColumnWidths during it already leaves the proportional
    // layout alone.
    m_ColumnsResized = true;
    TWexCustomGridBox::SectionResize(a_Header, a_Section);
    for (int col = 0; col < ColCount() && col < MAX_COLUMNS; ++col)
    {
        // From here on the weights are actual column widths, no longer display widths;
        // ColumnWeight and GetColWidthByProp return these until the next opening resets them.
        m_ColumnWidths[static_cast<size_t>(col)] = ColWidth(col);
    }
}

void TAppObjGridBox::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    TWexCustomGridBox::SetBounds(a_Left, a_Top, a_Width, a_Height);
    if (m_Columns != nullptr && ColCount() > 0)
    {
        // Runs after the base call because the shares are computed from the matrix box's width.
        AdjustColumnWidths();
    }
}

void TAppObjGridBox::WndProc(vcl::TMessage& a_Message)
{
    TWexCustomGridBox::WndProc(a_Message);
    if (a_Message.Msg == vcl::CM_COLORCHANGED)
    {
        // The matrix box is a separate control with its own colour, so it is given the new one
        // after the base class has handled the change.
        MatrixBox().SetColor(Color());
    }
}

/*
 * Translates between a sort order and grid columns, in both directions. ConvertFromSortOrder
 * rebuilds the columns and remembers the object description, which AddColumn and
 * ConvertToSortOrder then depend on. When the user changes the sorting, DoSortOrderChanged writes
 * the columns into the grid's own sort order, hands that to the list and refreshes the rows.
 * Columns are identified by their property path, which is also what their stored settings hold as
 * text.
 */
#include "AppObjGridHeader.h"

#include "AppObjGrid2.h"

#include "AppModel.h"
#include "AppObjList.h"
#include "AppPropDesc.h"
#include "AppSortOrder.h"
#include "CursorStack.h"
#include "PropRefList.h"

#include "vcl/SysUtils.h"

TAppObjGridColumn::TAppObjGridColumn(TAppObjGridHeader* a_Header, const TPropRef& a_PropRef)
    : TWexGridColumn(a_Header), m_AppPropRef(a_PropRef)
{
}

TAppObjGridHeader* TAppObjGridColumn::GetHeader() const
{
    auto* header = dynamic_cast<TAppObjGridHeader*>(Header());
    VCL_ASSERT(header != nullptr, ClassName() + ".GetHeader: Header must be a TAppObjGridHeader.");
    return header;
}

void TAppObjGridColumn::SetOwnerDraw(bool a_Value)
{
    // The flag affects both the header cell and the rows, so both are repainted.
    m_OwnerDraw = a_Value;
    InvalidateHeader();
    Header()->GetGrid()->Data().Invalidate();
}

void TAppObjGridColumn::SetAppPropRef(const TPropRef& a_Value)
{
    // Setting an equal path does nothing, so AppPropRefChanged runs for real changes only.
    if (!PropRefIsEqual(a_Value, m_AppPropRef))
    {
        m_AppPropRef = a_Value;
        AppPropRefChanged();
    }
}

void TAppObjGridColumn::IsSettingsComplete(vcl::TRegistry& a_Registry, bool& a_Complete)
{
    TWexGridColumn::IsSettingsComplete(a_Registry, a_Complete);
    // The base verdict is kept in the conjunction: once it is false, nothing here turns it back to
    // true.
    a_Complete = a_Complete && a_Registry.ValueExists("OwnerDraw") && a_Registry.ValueExists("AppPropRef");
    if (a_Complete)
    {
        try
        {
            // The path is parsed into a throwaway variable just to see whether it can be read.
            // Text that raises an exception makes the settings incomplete instead of failing here.
            TPropRef parsed{};
            AnyStringToPropRef(a_Registry.ReadString("AppPropRef"), parsed);
        }
        catch (const std::exception&)
        {
            a_Complete = false;
        }
    }
}

// Values that are absent leave the column as it is. Unlike in IsSettingsComplete, a path that
// cannot be parsed raises its exception to the caller, so that check belongs before this call.
void TAppObjGridColumn::ReadSettings(vcl::TRegistry& a_Registry)
{
    TWexGridColumn::ReadSettings(a_Registry);
    if (a_Registry.ValueExists("OwnerDraw"))
    {
        SetOwnerDraw(a_Registry.ReadBool("OwnerDraw"));
    }
    if (a_Registry.ValueExists("AppPropRef"))
    {
        TPropRef parsed{};
        AnyStringToPropRef(a_Registry.ReadString("AppPropRef"), parsed);
        SetAppPropRef(parsed);
    }
}

void TAppObjGridColumn::WriteSettings(vcl::TRegistry& a_Registry)
{
    TWexGridColumn::WriteSettings(a_Registry);
    a_Registry.WriteBool("OwnerDraw", m_OwnerDraw);
    std::string text;
    // The path is stored as a name string, the form that AnyStringToPropRef parses again in
    // ReadSettings.
    PropRefToNameString(m_AppPropRef, text);
    a_Registry.WriteString("AppPropRef", text);
}

TAppObjGridHeader::TAppObjGridHeader(TAppObjGrid2* a_Grid) : TWexGridHeader(a_Grid)
{
}

TAppObjGrid2* TAppObjGridHeader::GetAppObjGrid() const
{
    auto* grid = dynamic_cast<TAppObjGrid2*>(Owner());
    VCL_ASSERT(grid != nullptr, ClassName() + ".GetGrid: Owner must be a TAppObjGrid2.");
    return grid;
}

TAppObjGridColumn* TAppObjGridHeader::FindColumnByRef(const TPropRef& a_PropRef) const
{
    // A linear search that returns the first match; ConvertFromSortOrder uses it to keep a path
    // from getting a second column.
    for (int index = 0; index < ColCount(); ++index)
    {
        if (PropRefIsEqual(AppColumn(index)->AppPropRef(), a_PropRef))
        {
            return AppColumn(index);
        }
    }
    return nullptr;
}

TAppObjGridColumn* TAppObjGridHeader::GetColumnByRef(const TPropRef& a_PropRef) const
{
    TAppObjGridColumn* column = FindColumnByRef(a_PropRef);
    VCL_ASSERT(column != nullptr, ClassName() + ".GetColumnByRef: Column not found.");
    return column;
}

std::unique_ptr<TAppObjGridColumn> TAppObjGridHeader::CreateColumn(const TPropRef& a_PropRef)
{
    return std::make_unique<TAppObjGridColumn>(this, a_PropRef);
}

namespace
{
// The path without its last step.
TPropRef ParentOf(TPropRef a_PropRef)
{
    // The parameter is a copy, so the caller's path keeps its last step.
    PropRefPop(a_PropRef);
    return a_PropRef;
}

// How many paths of the list have a_Parent as their parent path.
int CountWithParent(const TAppPropRefList& a_List, const TPropRef& a_Parent)
{
    int count = 0;
    for (int index = 0; index < a_List.GetCount(); ++index)
    {
        const TPropRef ref = a_List.GetPropRef(index);
        // A path of one step has no parent and is passed over before ParentOf is called on it.
        count += PropRefDepth(ref) > 1 && PropRefIsEqual(ParentOf(ref), a_Parent) ? 1 : 0;
    }
    return count;
}
} // namespace

void TAppObjGridHeader::AddColumn(const TPropRef& a_PropRef, bool a_Visible)
{
    // m_ObjDesc must be set by now; ConvertFromSortOrder does so before it adds the first column.
    const TAppPropDesc* propDesc = m_ObjDesc->GetPropDescByPropRef(a_PropRef);
    if (propDesc->HasFlag(PF_KEY_MARK))
    {
        return;
    }
    std::unique_ptr<TAppObjGridColumn> column = CreateColumn(a_PropRef);
    TAppObjList* list = GetAppObjGrid()->AppObjList();
    // A path through a foreign key is titled with the caption of the referring property, and the
    // property's own caption becomes the subtitle where one is needed.
    if (PropRefDepth(a_PropRef) > 1 && m_ObjDesc->IsPropRefThroughFK(a_PropRef))
    {
        const TPropRef parent = ParentOf(a_PropRef);
        column->SetTitle(m_ObjDesc->GetPropDescByPropRef(parent)->GetCaption());
        const TAppSortOrder* order = list != nullptr ? list->GetSortOrder() : nullptr;
        // The count covers the display and sort paths of the list's present sort order. One
        // displayed path under the parent gives 1 and the title suffices. Two such paths give 2,
        // as does a single path that is both displayed and sorted on, and the subtitle is added.
        // Without an order the count is 0, which also adds it.
        const int siblings = order == nullptr ? 0
                                              : CountWithParent(order->GetDisplayPropRefs(), parent) +
                                                    CountWithParent(order->GetSortPropRefs(), parent);
        if (siblings != 1)
        {
            column->SetSubTitle(propDesc->GetCaption());
        }
    }
    else
    {
        column->SetTitle(propDesc->GetCaption());
    }
    column->SetCanSort(list != nullptr && list->CanSortOnProp(a_PropRef));
    column->SetVisible(a_Visible);
    // The column is filled in completely before ownership passes to the base header; the local
    // pointer is empty afterwards.
    TWexGridHeader::AddColumn(std::move(column));
}

void TAppObjGridHeader::ConvertFromSortOrder(const TAppSortOrder* a_Order)
{
    VCL_ASSERT(a_Order != nullptr, ClassName() + ".ConvertFromSortOrder: " + " Parameter cannot be nil");
    VCL_ASSERT(a_Order->GetObjDesc() != nullptr,
               ClassName() + ".ConvertFromSortOrder: " + "AppObjDesc is nil");
    ClearColumns();
    // Set after the old columns are gone and before new ones are made, since AddColumn looks up
    // its captions here.
    m_ObjDesc = a_Order->GetObjDesc();
    const TAppPropRefList& display = a_Order->GetDisplayPropRefs();
    for (int index = 0; index < display.GetCount(); ++index)
    {
        const TPropRef ref = display.GetPropRef(index);
        // A path listed twice in the display list gets one column.
        if (FindColumnByRef(ref) == nullptr)
        {
            AddColumn(ref, true);
        }
    }
    GetAppObjGrid()->ExtraPropRefs().Assign(&a_Order->GetSelectPropRefs());
    // Giving columns their sort position would otherwise count as a change of sorting and be
    // written back to the list halfway through the build.
    PushDisableUpdateSortOrder();
    try
    {
        const TAppOrderPropRefList& sorting = a_Order->GetSortPropRefs();
        for (int index = 0; index < sorting.GetCount(); ++index)
        {
            const TPropRef ref = sorting.GetPropRef(index);
            if (FindColumnByRef(ref) == nullptr)
            {
                AddColumn(ref, false);
            }
            // Looked up again because AddColumn makes no column for a key mark property; such a
            // path is left out of the sorting.
            if (TAppObjGridColumn* column = FindColumnByRef(ref); column != nullptr)
            {
                column->SetSortOrder(sorting.IsAscending(ref) ? 0 : 1);
                // The current number of sort columns serves as the index, so each column goes
                // behind those already placed: the first gets 0, the next 1.
                column->SetSortIndex(SortCount());
            }
        }
    }
    catch (...)
    {
        PopDisableUpdateSortOrder();
        throw;
    }
    PopDisableUpdateSortOrder();
    if (GetGrid()->AutoSizeColumns())
    {
        AdjustColumnWidths(nullptr);
    }
    ColumnsChanged();
}

void TAppObjGridHeader::ConvertToSortOrder(TAppSortOrder* a_Order) const
{
    VCL_ASSERT(a_Order != nullptr, ClassName() + ".ConvertToSortOrder: " + " Parameter cannot be nil");
    // Paths have meaning only within one object class, so both descriptions must be of the same
    // class. The descriptions themselves may be different instances.
    VCL_ASSERT(m_ObjDesc != nullptr && a_Order->GetObjDesc() != nullptr &&
                   a_Order->GetObjDesc()->GetObjClass() == m_ObjDesc->GetObjClass(),
               ClassName() + ".ConvertToSortOrder: " + "Not the same AppObjDesc type");
    TAppSortOrder& order = *a_Order;
    order.GetDisplayPropRefs().Clear();
    order.GetSelectPropRefs().Clear();
    order.GetSortPropRefs().Clear();
    order.SetFlags(order.GetFlags() | SO_NO_INDEX);
    for (int index = 0; index < ColCount(); ++index)
    {
        // Hidden columns are not displayed, but they still count in the sort list below if they
        // are sorted on.
        if (AppColumn(index)->Visible())
        {
            order.GetDisplayPropRefs().Add(AppColumn(index)->AppPropRef());
        }
    }
    order.GetSelectPropRefs().AddList(&GetAppObjGrid()->ExtraPropRefs());
    const bool descendingOrder = order.HasFlag(SO_DESCENDING);
    for (int index = 0; index < SortCount(); ++index)
    {
        const auto* column = static_cast<const TAppObjGridColumn*>(SortColumn(index));
        order.GetSortPropRefs().Add(column->AppPropRef());
        // Inversion is relative to the direction of the order as a whole. In a descending order,
        // an ascending column (0) gives false != true and is inverted, while a descending column
        // (1) gives true != true and is not.
        order.GetSortPropRefs().SetInverted(column->AppPropRef(),
                                            (column->SortOrder() == 1) != descendingOrder);
    }
    TPropRef key{};
    m_ObjDesc->GetPKPropRef(key);
    // The unique key comes last and gives rows with equal sort values a fixed sequence. If the
    // user already sorts on it, it keeps its place and direction.
    if (!order.GetSortPropRefs().Contains(key))
    {
        order.GetSortPropRefs().Add(key);
    }
    // The key is selected even when no column shows it.
    if (!order.GetSelectPropRefs().Contains(key))
    {
        order.GetSelectPropRefs().Add(key);
    }
}

void TAppObjGridHeader::DoSortOrderChanged()
{
    TAppObjGrid2& grid = *GetAppObjGrid();
    // Without a list or a description there is nothing to convert, so only the base behaviour
    // runs.
    if (grid.AppObjList() == nullptr || m_ObjDesc == nullptr)
    {
        TWexGridHeader::DoSortOrderChanged();
        return;
    }
    PushCursor(vcl::crHourGlass);
    // The list's own notifications are held back while it gets its new order, and DataChanged is
    // then called once by hand. Both the normal and the failing path undo the two pushes in
    // reverse order.
    grid.PushListNotifications();
    try
    {
        ConvertToSortOrder(&grid.GridSortOrder());
        grid.AppObjList()->SetSortOrder(&grid.GridSortOrder());
        grid.GetData()->DataChanged();
    }
    catch (...)
    {
        grid.PopListNotifications();
        PopCursor();
        throw;
    }
    grid.PopListNotifications();
    PopCursor();
    Invalidate();
    grid.Data().Invalidate();
}

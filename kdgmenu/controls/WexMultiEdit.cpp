/*
 * Shows one object's properties in a row of edits separated by splitters. RefreshEdits first lets
 * RebuildEdits match the number and widths of the edits to the grid's visible columns, or without
 * a usable grid to the parent's sort order, and then CopyData fills them. Edit i stands for
 * visible column i or property reference i throughout, so the two steps must keep that order.
 * Dragging a splitter carries the widths back to the grid.
 */
#include "WexMultiEdit.h"

#include "AppObj.h"
#include "AppObjCombo2.h"
#include "AppObjConcatList.h"
#include "AppObjListCombo2.h"
#include "AppSortOrder.h"
#include "PropRefList.h"

#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

TWexMultiEdit::TWexMultiEdit(vcl::TComponent* a_Owner) : vcl::TPanel(a_Owner)
{
    SetAlign(vcl::TAlign::alClient);
    SetBevelInner(vcl::TPanelBevel::bvNone);
    SetBevelOuter(vcl::TPanelBevel::bvNone);
    SetColor(vcl::clWindow);
}

TWexMultiEdit::~TWexMultiEdit() noexcept(false)
{
    RemoveAllEdits();
}

void TWexMultiEdit::ShowAppObj(TAppObj* a_AppObj)
{
    m_AppObj = a_AppObj;
    RefreshEdits();
}

void TWexMultiEdit::RefreshEdits()
{
    if (m_AppObj == nullptr)
    {
        RemoveAllEdits();
        return;
    }
    RebuildEdits();
    CopyData();
}

void TWexMultiEdit::SetEditsEnabled(bool a_Value)
{
    if (a_Value == m_EditsEnabled)
    {
        return;
    }
    // Also remembered for edits made later, which AddEdit enables or disables by this flag.
    m_EditsEnabled = a_Value;
    for (int index = 0; index < EditCount(); ++index)
    {
        Edit(index).SetEnabled(a_Value);
    }
}

bool TWexMultiEdit::UsesGrid() const
{
    return m_Grid != nullptr && m_Grid->Header().ColCount() > 0;
}

void TWexMultiEdit::AddEdit()
{
    int left = 0;
    // Each edit but the first has a splitter before it, so there is one splitter fewer than edits;
    // RemoveLastEdit relies on this.
    if (EditCount() > 0)
    {
        const TWexEdit2& last = Edit(EditCount() - 1);
        auto* splitter = new vcl::TSplitter(this);
        splitter->SetParent(this);
        // Left-aligned controls are stacked by their Left, so the splitter is placed just past the
        // last edit, and the new edit past the splitter, before they are aligned.
        splitter->SetLeft(last.Left() + last.Width() + 1);
        splitter->SetAlign(vcl::TAlign::alLeft);
        splitter->AutoSnap = false;
        splitter->SetBeveled(true);
        splitter->SetWidth(2);
        splitter->MinSize = 10;
        splitter->ResizeStyle = vcl::TResizeStyle::rsUpdate;
        splitter->SetVisible(true);
        splitter->OnMoved = vcl::TNotifyEvent::Of<&TWexMultiEdit::SplitterMoved>(this);
        m_Splitters.Add(splitter);
        left = splitter->Left() + splitter->Width() + 1;
    }
    auto* edit = new TWexEdit2(this);
    edit->SetParent(this);
    edit->SetLeft(left);
    // Gives the four edge colours the panel's own background colour, so the edits show no visible
    // border.
    for (auto setColor : {&TWexColors::SetBtnShadow, &TWexColors::SetBtnHighlight,
                          &TWexColors::SetBtn3DDkShadow, &TWexColors::SetBtn3DLight})
    {
        (edit->EditBoxColors().*setColor)(vcl::clWindow);
    }
    edit->SetAlign(vcl::TAlign::alLeft);
    edit->SetShowHint(true);
    edit->SetWidth(25);
    edit->SetEnabled(m_EditsEnabled);
    edit->SetVisible(true);
    m_Edits.Add(edit);
}

// Needs at least one edit. The splitter removed is the one before the last edit; a single edit has
// none.
void TWexMultiEdit::RemoveLastEdit()
{
    if (EditCount() > 1)
    {
        m_Splitters.Delete(SplitterCount() - 1);
    }
    m_Edits.Delete(EditCount() - 1);
}

void TWexMultiEdit::RemoveAllEdits()
{
    while (EditCount() > 0)
    {
        RemoveLastEdit();
    }
}

const TAppSortOrder* TWexMultiEdit::ParentSortOrder() const
{
    if (auto* combo = dynamic_cast<TCustomAppObjCombo2*>(Parent()))
    {
        return combo->GetSortOrder();
    }
    if (auto* listCombo = dynamic_cast<TCustomAppObjListCombo2*>(Parent());
        listCombo != nullptr && listCombo->AppObjList() != nullptr)
    {
        return listCombo->AppObjList()->GetSortOrder();
    }
    return nullptr;
}

const TAppPropRefList* TWexMultiEdit::SortOrderPropRefs() const
{
    const TAppSortOrder* order = ParentSortOrder();
    return order != nullptr ? &order->GetDisplayPropRefs() : nullptr;
}

bool TWexMultiEdit::GridLayoutStored() const
{
    const std::string key = m_Grid != nullptr ? m_Grid->Header().SettingsKey() : std::string();
    if (key.empty())
    {
        return false;
    }
    vcl::TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    // With false the key is not created, so this only tests whether a layout has been saved for
    // the current user.
    return registry.OpenKey(key, false);
}

void TWexMultiEdit::RebuildEdits()
{
    for (int index = 0; index < EditCount(); ++index)
    {
        // The last edit still fills the panel from the previous run; it must be left-aligned again
        // before others can be placed to its right.
        Edit(index).SetAlign(vcl::TAlign::alLeft);
    }
    int wanted = 0;
    if (UsesGrid())
    {
        wanted = m_Grid->Header().VisibleCount();
    }
    else if (const TAppPropRefList* refs = SortOrderPropRefs())
    {
        wanted = refs->GetCount();
    }
    while (EditCount() < wanted)
    {
        AddEdit();
    }
    while (EditCount() > wanted)
    {
        RemoveLastEdit();
    }
    // Leaves before the division by EditCount and the access to the last edit.
    if (EditCount() == 0)
    {
        return;
    }
    const bool gridWidths = GridLayoutStored() && UsesGrid();
    // A parent 300 pixels wide with 4 edits gives each 75. The grid's column widths replace this
    // share only when a saved layout exists.
    const int shared = Parent() != nullptr ? Parent()->Width() / EditCount() : 0;
    for (int index = 0; index < EditCount(); ++index)
    {
        Edit(index).SetWidth(gridWidths ? m_Grid->Header().GetVisibleCol(index)->Width() : shared);
    }
    // The last edit takes whatever width remains, including the remainder of the division.
    Edit(EditCount() - 1).SetAlign(vcl::TAlign::alClient);
}

void TWexMultiEdit::CopyData()
{
    VCL_ASSERT(dynamic_cast<TCustomAppObjListCombo2*>(Parent()) != nullptr,
               ClassName() + ".CopyData: " + "Parent is not a TAppObj(List)Combo2 or descendant");
    const TAppPropRefList* refs = EditCount() > 0 ? SortOrderPropRefs() : nullptr;
    const bool usesGrid = UsesGrid();
    for (int index = 0; index < EditCount(); ++index)
    {
        TWexEdit2& edit = Edit(index);
        std::string text;
        if (m_AppObj != nullptr && (usesGrid || refs != nullptr))
        {
            TPropRef ref{};
            if (usesGrid)
            {
                // The cast is unchecked: the grid's columns must be TAppObjGridColumn objects.
                ref = static_cast<const TAppObjGridColumn*>(m_Grid->Header().GetVisibleCol(index))
                          ->AppPropRef();
            }
            else
            {
                refs->GetPropRef(index, ref);
            }
            TAppProp* prop = nullptr;
            const TAppPropDesc* desc = nullptr;
            m_AppObj->GetPropByRefEx(ref, true, prop, desc);
            if (AppPropHasValue(prop))
            {
                text = prop->GetAsString();
            }
        }
        // An edit whose property has no value is emptied, so nothing of the previously shown
        // object remains. The hint repeats the text for edits too narrow to show it whole.
        edit.SetText(text);
        edit.SetHint(text);
    }
}

void TWexMultiEdit::SplitterMoved(vcl::TObject*)
{
    if (!UsesGrid())
    {
        return;
    }
    // The last edit is left out, since its width is only the space left over and not a chosen
    // column width.
    for (int index = 0; index + 1 < EditCount(); ++index)
    {
        m_Grid->Header().GetVisibleCol(index)->SetWidth(Edit(index).Width());
    }
}

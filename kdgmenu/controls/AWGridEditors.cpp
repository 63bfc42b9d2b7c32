// TAWGrid2's in-place editors: making them per column, binding them to the edited
// object, showing them over the edited cell and checking them before a post.

#include "AWGrid2.h"

#include "AppObj.h"
#include "AppObjInlineLayOut.h"
#include "AppObjList.h"
#include "CorvantaMessages.h"

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

#include "win32/MessageBox.h"

namespace
{
// For the places where an editor must be bindable; code that can do without binding calls
// ObjectAwareControlOf itself and tests for null.
IObjectAwareControl& AwareEditor(vcl::TWinControl* a_Editor, const std::string& a_Context)
{
    IObjectAwareControl* aware = ObjectAwareControlOf(a_Editor);
    VCL_ASSERT(aware != nullptr, a_Context + "AWCType does not support IObjectAwareControl.");
    return *aware;
}

// Title "Adres" with subtitle "Plaats" gives "Adres - Plaats"; an empty subtitle gives the title
// alone.
std::string ColumnCaption(const TWexGridColumn& a_Column)
{
    return a_Column.SubTitle().empty() ? a_Column.Title() : a_Column.Title() + " - " + a_Column.SubTitle();
}
} // namespace

TAppProp* TAWGrid2::EditProp(const TAWGridColumn& a_Column) const
{
    // Starts as null, so a path that yields no property reaches DoConnectInlineEditor as null,
    // which it tests for.
    TAppProp* prop = nullptr;
    const TAppPropDesc* desc = nullptr;
    GetEditObj()->GetPropByRefEx(a_Column.AppPropRef(), true, prop, desc);
    return prop;
}

// Decides whether the column is editable by looking at a scratch object of the list's class, since
// a column can be made while no object is being edited. The scratch object dies on return, so the
// editor is only prepared here; DoConnectInlineEditor binds it to a real property later.
void TAWGrid2::CreateInlineEditor(TAWGridColumn& a_Column)
{
    VCL_ASSERT(AppObjList() != nullptr, ClassName() + ".CreateInlineEditor: " + "AppObjList not assigned.");
    const std::unique_ptr<TAppObj> scratch = AppObjList()->GetAppObjDesc()->CreateAppObj();
    TAppProp* prop = nullptr;
    const TAppPropDesc* desc = nullptr;
    scratch->GetPropByRefEx(a_Column.AppPropRef(), true, prop, desc);
    const TAWControlClass* editorClass = nullptr;
    // An object without IAppObjInlineLayOut keeps this value and takes its control class from the
    // layout registry below.
    int kind = IEK_LAYOUT;
    if (IAppObjInlineLayOut* layOut = AppObjInlineLayOutOf(scratch.get()))
    {
        layOut->GetEditorClass(prop, editorClass, kind);
    }
    if (kind == IEK_LAYOUT)
    {
        editorClass = prop != nullptr ? m_LayOutRegistry->GetLayOut(*scratch).GetControlClass(prop) : nullptr;
    }
    // Under IEK_LAYOUT a path without a property has left editorClass null, so it ends here too.
    // Read-only properties are refused whatever class the layout chose.
    if (kind == IEK_NONE || editorClass == nullptr || desc == nullptr || desc->HasFlag(PF_READONLY))
    {
        a_Column.SetEditable(false);
        a_Column.SetEditor(nullptr, nullptr);
        return;
    }
    a_Column.SetEditable(true);
    CreateEditor(a_Column, *editorClass, *prop);
}

void TAWGrid2::CreateEditor(TAWGridColumn& a_Column, const TAWControlClass& a_Class, TAppProp& a_Prop)
{
    // Created without an owner: the unique_ptr holds it until SetEditor hands it to the column, so
    // an exception on the way frees it. The parent set below only gives it a place on screen.
    std::unique_ptr<vcl::TWinControl> editor(a_Class.Create(nullptr));
    // Hidden before it gets a parent, so that it cannot appear over the rows before
    // ShowInlineEditor has placed it.
    editor->SetVisible(false);
    editor->SetParent(&Data());
    if (IObjectAwareControl* aware = ObjectAwareControlOf(editor.get()))
    {
        // Emptying the editor of a required property leaves the property uninitialized, which
        // ValidateInlineEditors can then refuse; for other properties empty means null.
        aware->SetEmptyBehavior(a_Prop.GetPropDesc()->HasFlag(PF_REQUIRED) ? EB_UNINITIALIZE : EB_NULL);
    }
    // The layout is that of the root object, also when the column's path leads into a contained
    // object.
    TAppObj* root = a_Prop.GetRootAppObj();
    if (IAppObjInlineLayOut* layOut = AppObjInlineLayOutOf(root))
    {
        layOut->InitEditor(editor.get(), &a_Prop);
    }
    else
    {
        m_LayOutRegistry->GetLayOut(*root).InitControl(a_Prop, *editor);
    }
    a_Column.SetEditor(&a_Class, std::move(editor));
}

void TAWGrid2::DestroyInlineEditor(TAWGridColumn& a_Column)
{
    if (IInlineAWC* inlineEditor = InlineAWCOf(a_Column.Editor()))
    {
        // Must come before SetEditor, which frees the control.
        inlineEditor->DoneInline(this);
    }
    a_Column.SetEditor(nullptr, nullptr);
}

// A control without IInlineAWC is reported in a message box and the grid carries on, unlike a
// control that cannot be bound, which fails an assertion in AwareEditor.
void TAWGrid2::InitInlineEditor(TAWGridColumn& a_Column)
{
    if (a_Column.Editor() == nullptr)
    {
        return;
    }
    if (IInlineAWC* inlineEditor = InlineAWCOf(a_Column.Editor()))
    {
        inlineEditor->InitInline(this);
        return;
    }
    const std::string text = ClassName() + ".InitInlineEditor: " + "AWCType does not support IInlineAWC." +
                             "(" + ColumnCaption(a_Column) + ")";
    MessageBoxA(nullptr, text.c_str(), vcl::Application().Title().c_str(), MB_OK);
}

void TAWGrid2::InitInlineEditors()
{
    const TAWGridHeader& header = *GetHeader();
    for (int index = 0; index < header.ColCount(); ++index)
    {
        InitInlineEditor(*header.GetColumn(index));
    }
}

// Binds the column's editor to the edited object's property. An object with its own inline layout
// may choose another control class for this particular object, in which case the editor is
// replaced first. On return the column may therefore have a different editor, or none at all.
void TAWGrid2::DoConnectInlineEditor(TAWGridColumn& a_Column)
{
    const std::string context = ClassName() + ".DoConnectInlineEditor: ";
    TAppProp* prop = EditProp(a_Column);
    IAppObjInlineLayOut* layOut = AppObjInlineLayOutOf(GetEditObj());
    if (layOut == nullptr)
    {
        AwareEditor(a_Column.Editor(), context).SetAppProp(prop);
        if (prop != nullptr)
        {
            m_LayOutRegistry->GetLayOut(*GetEditObj()).ConnectControl(*prop, *a_Column.Editor());
        }
        return;
    }
    const TAWControlClass* editorClass = a_Column.EditorClass();
    layOut->CheckEditor(editorClass, prop);
    // The new control needs the same InitInlineEditor call that the old one had. Without a class
    // or property the column stays without an editor, which is why ShowInlineEditor looks at
    // Editor() again after connecting.
    if (editorClass != a_Column.EditorClass())
    {
        DestroyInlineEditor(a_Column);
        if (editorClass == nullptr || prop == nullptr)
        {
            a_Column.SetEditable(false);
            return;
        }
        CreateEditor(a_Column, *editorClass, *prop);
        InitInlineEditor(a_Column);
    }
    layOut->BeforeConnect(a_Column.Editor(), prop);
    AwareEditor(a_Column.Editor(), context).SetAppProp(prop);
    layOut->AfterConnect(a_Column.Editor(), prop);
}

void TAWGrid2::DoDisconnectInlineEditor(TAWGridColumn& a_Column)
{
    IObjectAwareControl& aware = AwareEditor(a_Column.Editor(), ClassName() + ".DoDisconnectInlineEditor: ");
    // Read before the binding is cleared, because AfterDisconnect still needs the property.
    TAppProp* prop = aware.GetAppProp();
    IAppObjInlineLayOut* layOut = AppObjInlineLayOutOf(GetEditObj());
    if (layOut != nullptr)
    {
        layOut->BeforeDisconnect(a_Column.Editor(), prop);
    }
    aware.SetAppProp(nullptr);
    if (layOut != nullptr)
    {
        layOut->AfterDisconnect(a_Column.Editor(), prop);
    }
}

// The state must already have left browse, since GetEditObj asserts there; for the same reason
// DisconnectInlineEditors has to run before the state goes back.
void TAWGrid2::ConnectInlineEditors()
{
    const TAWGridHeader& header = *GetHeader();
    for (int index = 0; index < header.VisibleCount(); ++index)
    {
        if (header.GetVisibleColumn(index)->Editor() != nullptr)
        {
            DoConnectInlineEditor(*header.GetVisibleColumn(index));
        }
    }
}

void TAWGrid2::DisconnectInlineEditors()
{
    const TAWGridHeader& header = *GetHeader();
    for (int index = 0; index < header.VisibleCount(); ++index)
    {
        if (header.GetVisibleColumn(index)->Editor() != nullptr)
        {
            DoDisconnectInlineEditor(*header.GetVisibleColumn(index));
        }
    }
}

void TAWGrid2::ShowInlineEditor()
{
    TAWGridColumn* column = GetEditColumn();
    // Tested before the assertion, so a call with nothing to show, or with the editor already
    // visible, returns quietly.
    if (column == nullptr || column->Editor() == nullptr || column->Editor()->Visible())
    {
        return;
    }
    VCL_ASSERT(!IsBrowsing(), ClassName() + ".ShowInlineEditor: " + "AWGrid not in edit or insert mode.");
    IAppObjInlineLayOut* layOut = AppObjInlineLayOutOf(GetEditObj());
    if (layOut != nullptr)
    {
        const TAWControlClass* editorClass = column->EditorClass();
        TAppProp* const bound =
            AwareEditor(column->Editor(), ClassName() + ".ShowInlineEditor: ").GetAppProp();
        TAppProp* prop = bound;
        // The layout is asked again at each showing. A different class or property than the one
        // now bound leads to a full disconnect and connect, so that the layout's hooks run for
        // both.
        layOut->CheckEditor(editorClass, prop);
        if (editorClass != column->EditorClass() || prop != bound)
        {
            DoDisconnectInlineEditor(*column);
            DoConnectInlineEditor(*column);
        }
        if (column->Editor() == nullptr)
        {
            return;
        }
    }
    vcl::TWinControl* editor = column->Editor();
    TAppProp* prop =
        ObjectAwareControlOf(editor) != nullptr ? ObjectAwareControlOf(editor)->GetAppProp() : nullptr;
    // The fixed row lies in the panel and the other rows in the rows area. The parent has to be
    // right before positioning, as bounds are relative to it.
    editor->SetParent(m_State == AWGS_FIXEDINSERT ? static_cast<vcl::TWinControl*>(GetPanel())
                                                  : static_cast<vcl::TWinControl*>(GetData()));
    if (layOut != nullptr)
    {
        layOut->BeforeShow(editor, prop);
    }
    PositionInlineEditor();
    editor->SetVisible(true);
    // Placed once before showing, so that it does not appear in the wrong spot, and once after, in
    // case showing changed its bounds.
    PositionInlineEditor();
    if (layOut != nullptr)
    {
        layOut->AfterShow(editor, prop);
    }
    // SetFocus raises an exception on a control that cannot take the focus.
    if (editor->CanFocus())
    {
        editor->SetFocus();
    }
}

void TAWGrid2::PositionInlineEditor()
{
    VCL_ASSERT(!IsBrowsing(), ClassName() + ".PositionInlineEditor: " + "AWGrid not in edit or insert mode.");
    TAWGridColumn* column = GetEditColumn();
    if (column == nullptr || column->Editor() == nullptr)
    {
        return;
    }
    RECT bounds;
    if (m_State == AWGS_FIXEDINSERT)
    {
        const RECT fixedRow = GetPanel()->FixedRowRect();
        // Leaves the last pixel to the grid line that Paint draws there: a header from 100 to 180
        // gives an editor 79 wide with grid lines and 80 without.
        bounds = RECT{column->HeaderRect.left, fixedRow.top, column->HeaderRect.right - (GridLines() ? 1 : 0),
                      fixedRow.bottom};
    }
    else
    {
        bounds = Data().CellRect(Data().CurrentCell());
    }
    column->Editor()->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left,
                                bounds.bottom - bounds.top);
}

// Works on the column that GetEditColumn gives now, so callers must hide before they change the
// current column, as SetCurrentColumn does.
void TAWGrid2::HideInlineEditor()
{
    TAWGridColumn* column = GetEditColumn();
    if (IsBrowsing() || column == nullptr || column->Editor() == nullptr || !column->Editor()->Visible())
    {
        return;
    }
    vcl::TWinControl* editor = column->Editor();
    // The grid takes the focus while the editor is still visible, so that hiding does not take the
    // keyboard away from the grid.
    FocusGrid();
    IObjectAwareControl* aware = ObjectAwareControlOf(editor);
    TAppProp* prop = aware != nullptr ? aware->GetAppProp() : nullptr;
    if (IAppObjInlineLayOut* layOut = AppObjInlineLayOutOf(GetEditObj()))
    {
        layOut->BeforeHide(editor, prop);
        editor->SetVisible(false);
        layOut->AfterHide(editor, prop);
    }
    else
    {
        editor->SetVisible(false);
        if (prop != nullptr)
        {
            m_LayOutRegistry->GetLayOut(*GetEditObj()).HideControl(*prop, *editor);
        }
    }
    if (IsEditingRow())
    {
        Data().InvalidateRow(Row());
    }
}

// Works in two passes: all editors first copy their data to the object, and only then are the
// properties checked, so a check sees the values of later columns too. Any exception, from copying
// or checking, brings the editor back and goes on to the caller.
void TAWGrid2::ValidateInlineEditors()
{
    const TAWGridHeader& header = *GetHeader();
    auto awareAt = [&](int a_Index)
    { return ObjectAwareControlOf(header.GetVisibleColumn(a_Index)->Editor()); };
    try
    {
        for (int index = 0; index < header.VisibleCount(); ++index)
        {
            if (IObjectAwareControl* aware = awareAt(index))
            {
                aware->CopyDataToAppProp();
            }
        }
        TAppObj* editObj = GetEditObj();
        for (int index = 0; index < header.VisibleCount(); ++index)
        {
            IObjectAwareControl* aware = awareAt(index);
            TAppProp* prop = aware != nullptr ? aware->GetAppProp() : nullptr;
            // Only a bound property that has no value, in a control that does not allow that, goes
            // on to the checks below.
            if (prop == nullptr || aware->GetAWCInterface().AllowsUninitialized() || prop->IsInitialized())
            {
                continue;
            }
            TPropRef propRef;
            editObj->FindPropRef(prop, propRef);
            // A property that is reached through an FK object is not demanded here.
            if (editObj->IsPropRefInFKObject(propRef))
            {
                continue;
            }
            std::string userText;
            GetMessage_FieldMustHaveValue(prop, userText);
            // Carries the object and property besides both texts, so that a handler can tell which
            // field was refused.
            throw EWexValidate(ClassName(), ".ValidateInlineEditors: ",
                               vcl::Format(" Het veld '%s' moet een waarde krijgen.",
                                           prop->GetPropDesc()->GetDisplayName().c_str()),
                               userText, editObj, prop);
        }
    }
    catch (...)
    {
        ShowInlineEditor();
        throw;
    }
}

/*
 * Makes the edit, the popup grid and the popup's rows act as one control with the combo that owns
 * them. The edit offers its messages to the combo first, then turns navigation keys into movement
 * of the popup or the list, and passes text changes on through SyncPopup. The popup is a window of
 * its own that must not take the focus, since the edit closes it on losing the focus. The edit and
 * the popup grid find the combo through their Owner, so both must be created with a
 * TCustomAppObjCombo as owner.
 */
#include "AppObjCombo.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjBase.h"
#include "AppObjList.h"
#include "AppSortOrder.h"
#include "PropRefList.h"

#include "vcl/ControlMessages.h"
#include "win32/Keyboard.h"

#include <algorithm>

namespace
{
vcl::TShiftState KeyShiftState()
{
    // GetKeyState sets the high bit of its short result for a key that is down, which makes it
    // negative; a mere toggle bit gives 1 and does not count.
    vcl::TShiftState shift = 0;
    shift |= GetKeyState(VK_SHIFT) < 0 ? vcl::ssShift : 0;
    shift |= GetKeyState(VK_CONTROL) < 0 ? vcl::ssCtrl : 0;
    shift |= GetKeyState(VK_MENU) < 0 ? vcl::ssAlt : 0;
    return shift;
}

// The combo is looked up on each use. With an owner of another type, or with none, dynamic_cast
// yields null and the assertion fails.
TCustomAppObjCombo* ComboOf(const vcl::TComponent& a_Part)
{
    auto* combo = dynamic_cast<TCustomAppObjCombo*>(a_Part.Owner());
    VCL_ASSERT(combo != nullptr, a_Part.ClassName() + ".GetCombo: " + "Owner is no TCustomAppObjCombo");
    return combo;
}

// The popup's rows: a click leaves the form active and the edit's window focused.
class TPopupAppObjMatrixBox : public TAppObjMatrixBox
{
public:
    using TAppObjMatrixBox::TAppObjMatrixBox;

protected:
    void WndProc(vcl::TMessage& a_Message) override
    {
        // Activation would take the focus from the edit, whose WM_KILLFOCUS handling closes the
        // popup before the click could choose a row. MA_NOACTIVATE still lets the mouse message
        // through.
        if (a_Message.Msg == WM_MOUSEACTIVATE)
        {
            a_Message.Result = MA_NOACTIVATE;
            return;
        }
        TAppObjMatrixBox::WndProc(a_Message);
    }
    // Highlights the row under the mouse without taking the focus from the edit.
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState, int a_X, int a_Y) override
    {
        // A press that hits no row, or one with another button, leaves the highlight where it is.
        if (const int row = ItemAtPos(POINT{a_X, a_Y}); a_Button == vcl::TMouseButton::mbLeft && row != -1)
        {
            SetItemIndex(row);
        }
    }
};
} // namespace

TAppObjComboEdit::TAppObjComboEdit(vcl::TComponent* a_Owner) : TAppObjEdit(a_Owner)
{
}

TCustomAppObjCombo* TAppObjComboEdit::GetCombo() const
{
    return ComboOf(*this);
}

void TAppObjComboEdit::UpdateText()
{
    TCustomAppObjCombo* combo = GetCombo();
    // The combo's handler supplies the text for the whole object. Without an object the inherited
    // version empties the edit.
    if (combo->OnGetDisplayString && AppObj() != nullptr)
    {
        SetText(combo->OnGetDisplayString(AppObj()));
        SelectAll();
        return;
    }
    TAppObjEdit::UpdateText();
}

void TAppObjComboEdit::Change()
{
    // With Updating set, neither the inherited Change nor SyncPopup runs, so such a change does
    // not reach the popup.
    if (Updating)
    {
        return;
    }
    TAppObjEdit::Change();
    GetCombo()->SyncPopup();
}

void TAppObjComboEdit::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    TCustomAppObjCombo* combo = GetCombo();
    // Noted before the edit handles the key, because the selection is gone afterwards.
    if (a_Key == VK_DELETE && combo->AllowNew() && SelLength() > 0)
    {
        combo->SelectionDeleted = true;
    }
    TAppObjEdit::KeyDown(a_Key, a_Shift);
    // The handler comes after the edit here, unlike in KeyPress, and gets the edit as its sender.
    if (combo->OnKeyDown())
    {
        combo->OnKeyDown()(this, a_Key, a_Shift);
    }
}

void TAppObjComboEdit::KeyUp(WORD& a_Key, vcl::TShiftState a_Shift)
{
    TAppObjEdit::KeyUp(a_Key, a_Shift);
    if (const vcl::TKeyEvent& event = GetCombo()->OnKeyUp())
    {
        event(this, a_Key, a_Shift);
    }
}

void TAppObjComboEdit::KeyPress(char& a_Key)
{
    // Before the edit takes the character, so that the handler can change it.
    if (const vcl::TKeyPressEvent& event = GetCombo()->OnKeyPress())
    {
        event(this, a_Key);
    }
    TAppObjEdit::KeyPress(a_Key);
    // A single-line edit control beeps on Enter and Escape characters, so they are cleared once
    // the handler and the edit have seen them.
    if (a_Key == '\r' || a_Key == '\x1b')
    {
        a_Key = 0;
    }
}

void TAppObjComboEdit::Paint()
{
    TCustomAppObjCombo* combo = GetCombo();
    // Columns are only the resting face; with the focus the user needs the editable text.
    if (AppObj() == nullptr || !combo->ShowColumnsInEdit || Focused())
    {
        TAppObjEdit::Paint();
        return;
    }
    try
    {
        PaintColumns(*combo);
    }
    catch (const std::exception&)
    {
        // A value that cannot be shown leaves the face as far as it came.
    }
}

void TAppObjComboEdit::PaintColumns(TCustomAppObjCombo& a_Combo)
{
    vcl::TCanvas& canvas = Canvas();
    const RECT client = ClientRect();
    canvas.Brush().Color = Color();
    canvas.FillRect(client);
    canvas.Font().Assign(a_Combo.Font());
    if (!Enabled())
    {
        canvas.Font().SetColor(vcl::clGrayText);
    }
    TPopupAppObjGridBox& popup = a_Combo.Popup();
    const TAppPropRefList& columns = popup.Columns();
    int total = 0;
    for (int col = 0; col < columns.GetCount(); ++col)
    {
        total += popup.ColumnWeight(col);
    }
    // The weights are shares and not pixels. Without columns, or with weights that add up to zero,
    // there is nothing to divide by.
    if (total == 0)
    {
        return;
    }
    int left = client.left;
    for (int col = 0; col < columns.GetCount(); ++col)
    {
        // Each column gets its share of the width, rounded down: weights 1 and 3 in a width of 200
        // give the first column 1 * 200 / 4 = 50. Its silver line is drawn at 50 and the next
        // column starts at 51.
        const int right = left + popup.ColumnWeight(col) * client.right / total;
        std::string text;
        popup.GetDisplayText(AppObj()->GetPropByRef(columns.GetPropRef(col)), text);
        canvas.TextRect(RECT{left, client.top, right, client.bottom}, left + 1, client.top, text);
        canvas.Pen().Color = vcl::clSilver;
        canvas.MoveTo(right, 0);
        canvas.LineTo(right, client.bottom - 2);
        left = right + 1;
    }
}

bool TAppObjComboEdit::ComboKeyTaken(vcl::TMessage& a_Message)
{
    TCustomAppObjCombo* combo = GetCombo();
    const vcl::TShiftState shift = KeyShiftState();
    WORD key = static_cast<WORD>(a_Message.WParam);
    combo->HandleComboKey(key, shift);
    // The key is passed by reference, and zero means that the combo has used it up.
    if (key == 0)
    {
        return true;
    }
    vcl::TCustomListBox& rows = combo->Rows();
    if (combo->DroppedDown() && (key == VK_PRIOR || key == VK_NEXT))
    {
        WORD sent = key;
        // With Ctrl alone the page keys are sent as Home and End; with Ctrl and Shift together
        // they stay page keys.
        if (shift == vcl::ssCtrl)
        {
            sent = key == VK_PRIOR ? VK_HOME : VK_END;
        }
        // The rows get the key as a message, because the keyboard focus stays in the edit.
        rows.Perform(a_Message.Msg, sent, a_Message.LParam);
        combo->AcceptPopup();
        return true;
    }
    // With the popup closed the arrows step through the list itself. The key counts as taken even
    // when the list is missing, inactive or empty, which keeps the edit from moving its caret.
    if ((key == VK_UP || key == VK_DOWN) && !combo->ReadOnly())
    {
        if (combo->DroppedDown())
        {
            rows.Perform(a_Message.Msg, key, a_Message.LParam);
        }
        else if (TAppObjList* list = combo->Popup().AppObjList();
                 list != nullptr && combo->GetActive() && !list->CheckEmpty())
        {
            if (key == VK_UP)
            {
                list->MovePrev();
            }
            else
            {
                list->MoveNext();
            }
        }
        combo->AcceptPopup();
        return true;
    }
    return false;
}

void TAppObjComboEdit::WndProc(vcl::TMessage& a_Message)
{
    bool handled = false;
    TCustomAppObjCombo* combo = GetCombo();
    // The combo comes first and can swallow a message; not even the edit's own window procedure
    // sees it then.
    combo->FilterEditMessage(a_Message, handled);
    if (handled)
    {
        return;
    }
    switch (a_Message.Msg)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboKeyTaken(a_Message))
        {
            return;
        }
        break;
    case WM_CHAR:
        // Backspace is run twice here, to remove the selection and then a character before it. In
        // "abcd" with "cd" selected, the pass under RunUpdating deletes "cd" and the common call
        // after the switch deletes "b", which leaves "a".
        if (a_Message.WParam == VK_BACK && SelLength() > 0 && SelStart() > 0)
        {
            RunUpdating([&] { TAppObjEdit::WndProc(a_Message); });
        }
        break;
    case WM_GETDLGCODE:
        combo->FilterEditDlgCode(a_Message, handled);
        if (handled)
        {
            return;
        }
        break;
    case WM_KILLFOCUS:
        combo->CloseUp(false);
        break;
    case vcl::CM_CANCELMODE:
        // The edit and the button lie within the combo, the popup's header and matrix
        // box within the popup.
        if (const auto* sender = reinterpret_cast<vcl::TControl*>(a_Message.LParam);
            combo->DroppedDown() && !combo->ContainsControl(sender) &&
            !combo->GetPopup()->ContainsControl(sender))
        {
            combo->CloseUp(false);
        }
        break;
    case WM_SETFOCUS:
        combo->m_LastText = Text();
        break;
    default:
        break;
    }
    TAppObjEdit::WndProc(a_Message);
    if (a_Message.Msg == WM_SETFOCUS || a_Message.Msg == WM_KILLFOCUS)
    {
        // Paint draws another face with the focus than without it, so either change needs a
        // repaint.
        Invalidate();
        // The combo enters and exits with its edit.
        combo->Perform(a_Message.Msg == WM_SETFOCUS ? vcl::CM_ENTER : vcl::CM_EXIT, 0, 0);
    }
}

TPopupAppObjGridBox::TPopupAppObjGridBox(vcl::TComponent* a_Owner) : TAppObjGridBox(a_Owner, TDeferParts{})
{
    // Called for its assertion, so that a wrong owner fails at creation and not in a later
    // message.
    ComboOf(*this);
    // The parts are built only now, because a base constructor cannot reach this class's
    // CreateMatrixBox.
    Construct();
    SetVisible(false);
    SetTabStop(false);
    SetCtl3D(false);
}

TCustomAppObjCombo* TPopupAppObjGridBox::GetCombo() const
{
    return ComboOf(*this);
}

std::unique_ptr<TWexCustomMatrixBox> TPopupAppObjGridBox::CreateMatrixBox()
{
    auto box = std::make_unique<TPopupAppObjMatrixBox>(this);
    // The rows fetch their text here, so the combo's display handler applies to them too.
    box->OnGetDisplayText = [this](TAppProp* a_Prop, std::string& a_Text) { GetDisplayText(a_Prop, a_Text); };
    return box;
}

void TPopupAppObjGridBox::CreateParams(TCreateParams& a_Params)
{
    TAppObjGridBox::CreateParams(a_Params);
    // A tool window has no taskbar button, topmost keeps it above the form, and without a parent
    // window it is not clipped to the form.
    a_Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    a_Params.WndParent = nullptr;
}

void TPopupAppObjGridBox::GetDisplayText(TAppProp* a_Prop, std::string& a_Text)
{
    TCustomAppObjCombo* combo = GetCombo();
    // The handler gets the object and not the property, so columns of the same object show the
    // same string.
    if (combo->OnGetDisplayString && a_Prop != nullptr)
    {
        a_Text = combo->OnGetDisplayString(a_Prop->GetAppObj());
        return;
    }
    TAppObjGridBox::GetDisplayText(a_Prop, a_Text);
}

void TPopupAppObjGridBox::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TAppObjGridBox::MouseUp(a_Button, a_Shift, a_X, a_Y);
    // With check boxes the popup stays open, so that several rows can be ticked in one go.
    if (!CheckBoxes())
    {
        GetCombo()->CloseUp(true);
    }
}

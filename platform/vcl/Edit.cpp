/*
 * Implements a simple edit field that appends typed characters and removes them from the end; its
 * only selection is the whole text. Typed keys go through SetText, which drops the selection, and
 * then ChangeText, which stores, repaints and fires the change event. Painting derives everything
 * from the text, the selection flag and the focus, so each change of these asks for a repaint.
 */
#include "vcl/Edit.h"

#include "vcl/ControlMessages.h"

#include <cctype>

namespace vcl
{
namespace
{
constexpr char kBackspace = '\b';
constexpr int kTextIndent = 3;
} // namespace

TEdit::TEdit(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
}

TEdit::~TEdit() noexcept(false) = default;

void TEdit::SetText(const std::string& a_Value)
{
    // Repaints here because ChangeText returns early when the text is equal, which would leave the
    // old highlight on screen.
    if (m_AllSelected)
    {
        m_AllSelected = false;
        Invalidate();
    }
    ChangeText(a_Value);
}

void TEdit::ChangeText(const std::string& a_Value)
{
    // Equal text fires no event, so a handler that sets the same text again does not call itself
    // endlessly.
    if (a_Value == m_Text)
        return;
    m_Text = a_Value;
    Invalidate();
    if (m_OnChange.Method != nullptr)
        m_OnChange(this);
}

std::string TEdit::Cased(const std::string& a_Text) const
{
    std::string cased = a_Text;
    for (char& c : cased)
    {
        // toupper and tolower are undefined for negative values, which a plain char may hold.
        const auto byte = static_cast<unsigned char>(c);
        if (m_CharCase == TEditCharCase::ecUpperCase)
            c = static_cast<char>(std::toupper(byte));
        else if (m_CharCase == TEditCharCase::ecLowerCase)
            c = static_cast<char>(std::tolower(byte));
    }
    return cased;
}

void TEdit::SetCharCase(TEditCharCase a_Value)
{
    m_CharCase = a_Value;
    // Uses ChangeText rather than SetText so that the selection survives the change of case.
    ChangeText(Cased(m_Text));
}

void TEdit::SetBorderStyle(TBorderStyle a_Value)
{
    if (a_Value != m_BorderStyle)
    {
        m_BorderStyle = a_Value;
        Invalidate();
    }
}

void TEdit::SelectAll()
{
    // Empty text cannot be selected, which keeps the caret visible in an empty focused field.
    m_AllSelected = !m_Text.empty();
    Invalidate();
}

void TEdit::SetPasswordChar(char a_Value)
{
    if (a_Value != m_PasswordChar)
    {
        m_PasswordChar = a_Value;
        Invalidate();
    }
}

std::string TEdit::DisplayText() const
{
    return m_PasswordChar == 0 ? m_Text : std::string(m_Text.size(), m_PasswordChar);
}

void TEdit::Paint()
{
    RECT bounds = ClientRect();
    Canvas().Brush().Style = TBrushStyle::bsSolid;
    Canvas().Brush().Color = Color();
    Canvas().FillRect(bounds);
    if (m_BorderStyle == TBorderStyle::bsSingle)
    {
        Canvas().Pen().Color = clBtnShadow;
        Canvas().MoveTo(bounds.left, bounds.bottom - 1);
        Canvas().LineTo(bounds.left, bounds.top);
        Canvas().LineTo(bounds.right, bounds.top);
        Canvas().Pen().Color = clBtnHighlight;
        Canvas().MoveTo(bounds.right - 1, bounds.top + 1);
        Canvas().LineTo(bounds.right - 1, bounds.bottom - 1);
        Canvas().LineTo(bounds.left, bounds.bottom - 1);
    }

    // Assigned at each paint, which also undoes the highlight colour of an earlier one.
    Canvas().Font().Assign(Font());
    const std::string text = DisplayText();
    // Measured on a fixed sample so that the line does not shift with the text: height 21 and text
    // height 13 give top 4.
    const int top = (Height() - Canvas().TextHeight("Wg")) / 2;
    if (m_AllSelected)
    {
        Canvas().Brush().Color = clHighlight;
        Canvas().Font().SetColor(clHighlightText);
    }
    else
        Canvas().Brush().Style = TBrushStyle::bsClear;
    Canvas().TextOut(kTextIndent, top, text);
    if (Focused() && !m_AllSelected)
    {
        // Measured on the displayed text, so with a password character the caret follows the mask.
        const int caret = kTextIndent + Canvas().TextWidth(text);
        Canvas().Pen().Color = Font().Color();
        Canvas().MoveTo(caret, top);
        Canvas().LineTo(caret, top + Canvas().TextHeight("Wg"));
    }
}

void TEdit::WndProc(TMessage& a_Message)
{
    TCustomControl::WndProc(a_Message);
    if (a_Message.Msg == CM_ENTER || a_Message.Msg == CM_EXIT || a_Message.Msg == CM_ENABLEDCHANGED)
    {
        Invalidate();
    }
}

void TEdit::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    if (a_Button == TMouseButton::mbLeft && CanFocus() && !Focused())
    {
        SetFocus();
    }
    TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

void TEdit::KeyPress(char& a_Key)
{
    // The base class goes first and may alter the key; a key set to 0 there matches neither branch
    // below.
    TCustomControl::KeyPress(a_Key);
    if (a_Key == kBackspace)
    {
        if (m_AllSelected)
            SetText("");
        else if (!m_Text.empty())
            SetText(m_Text.substr(0, m_Text.size() - 1));
        // Zeroed even if there was nothing to delete, so the caller sees the key as used.
        a_Key = 0;
    }
    else if (static_cast<unsigned char>(a_Key) >= ' ' && a_Key != '\x7F')
    {
        // Typing over a selection starts from empty text, so a full field still accepts the key:
        // with a limit of 5 and 5 characters selected, the length tested is 0.
        const std::string kept = m_AllSelected ? std::string() : m_Text;
        if (m_MaxLength == 0 || static_cast<int>(kept.size()) < m_MaxLength)
            SetText(kept + Cased(std::string(1, a_Key)));
        a_Key = 0;
    }
}
} // namespace vcl

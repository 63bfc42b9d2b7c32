/*
 * A single-line text field that draws itself and keeps its own text, caret and selection. The
 * selection is the span between m_Anchor and m_Caret, which coincide when nothing is selected.
 * Keys, mouse and edit messages come down to moving these two positions or to ReplaceSelection,
 * and each such change asks for a repaint. WndProc answers the standard edit messages from the
 * same fields, so senders of messages and callers of the methods see one state. Change follows
 * real changes of the text only.
 */
#include "vcl/CustomEdit.h"

#include "win32/Keyboard.h"
#include "win32/Window.h"

#include <algorithm>
#include <cstring>

namespace vcl
{
namespace
{
constexpr char kBackspace = '\b';
constexpr int kBorder = 2;
} // namespace

TCustomEdit::TCustomEdit(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
}

TCustomEdit::~TCustomEdit() noexcept(false) = default;

// Equal text returns early, so the caret stays and no change event fires; a change handler that
// sets the same text again does not loop. New text puts the caret at 0, because the old positions
// may lie past its end.
void TCustomEdit::SetText(const std::string& a_Value)
{
    if (a_Value == m_Text)
    {
        return;
    }
    m_Text = a_Value;
    m_Anchor = m_Caret = 0;
    Invalidate();
    Change();
}

void TCustomEdit::Clear()
{
    SetText({});
}

// The caret may be on either side of the anchor. With the anchor at 5 and the caret at 2, the
// selection starts at 2 and is 3 long.
int TCustomEdit::SelStart() const
{
    return std::min(m_Anchor, m_Caret);
}

int TCustomEdit::SelLength() const
{
    return std::abs(m_Caret - m_Anchor);
}

void TCustomEdit::SetSelStart(int a_Value)
{
    MoveCaret(a_Value, false);
}

void TCustomEdit::SetSelLength(int a_Value)
{
    const int start = SelStart();
    m_Anchor = start;
    // A length past the end is cut: in a text of 5 characters, start 3 and length 10 put the caret
    // at 5.
    m_Caret = std::clamp(start + a_Value, 0, static_cast<int>(m_Text.size()));
    Invalidate();
}

void TCustomEdit::SelectAll()
{
    m_Anchor = 0;
    m_Caret = static_cast<int>(m_Text.size());
    Invalidate();
}

std::string TCustomEdit::SelText() const
{
    return m_Text.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength()));
}

void TCustomEdit::SetSelText(const std::string& a_Value)
{
    ReplaceSelection(a_Value);
}

void TCustomEdit::SetReadOnly(bool a_Value)
{
    Perform(EM_SETREADONLY, a_Value ? 1 : 0, 0);
}

void TCustomEdit::SetHideSelection(bool a_Value)
{
    m_HideSelection = a_Value;
    Invalidate();
}

void TCustomEdit::Change()
{
    if (m_OnChange.Method != nullptr)
    {
        m_OnChange(this);
    }
}

RECT TCustomEdit::DefaultEditRect() const
{
    return {kBorder, kBorder, Width() - kBorder, Height() - kBorder};
}

RECT TCustomEdit::EditRect() const
{
    return m_HasEditRect ? m_EditRect : DefaultEditRect();
}

// The x at which the first character is drawn. Paint and CharacterAt both use it, so clicks land
// on the characters as drawn. The control's font is assigned first because the widths depend on
// it, and without a window the style counts as 0, which means left-aligned.
int TCustomEdit::TextOrigin() const
{
    const RECT area = EditRect();
    const DWORD style =
        HandleAllocated()
            ? static_cast<DWORD>(GetWindowLongA(const_cast<TCustomEdit*>(this)->Handle(), GWL_STYLE))
            : 0;
    TCanvas& canvas = const_cast<TCustomEdit*>(this)->Canvas();
    canvas.Font().Assign(Font());
    const int width = canvas.TextWidth(m_Text);
    if ((style & ES_RIGHT) != 0)
    {
        // The one pixel leaves room for the caret behind the last character. With area.right 119
        // and a width of 40 the text starts at 78, and the caret at its end is drawn at 118, still
        // inside.
        return area.right - 1 - width;
    }
    if ((style & ES_CENTER) != 0)
    {
        return (area.left + area.right - width) / 2;
    }
    return area.left;
}

// Finds the caret position nearest to a_X by the middle of each character. For a character from 10
// to 20 and an origin of 2 the middle is 17: a click at 16 goes before it, one at 17 after it.
// Past the last middle the answer is the end of the text.
int TCustomEdit::CharacterAt(int a_X) const
{
    TCanvas& canvas = const_cast<TCustomEdit*>(this)->Canvas();
    canvas.Font().Assign(Font());
    const int origin = TextOrigin();
    for (size_t count = 0; count < m_Text.size(); ++count)
    {
        const int left = canvas.TextWidth(m_Text.substr(0, count));
        const int right = canvas.TextWidth(m_Text.substr(0, count + 1));
        if (a_X < origin + (left + right) / 2)
        {
            return static_cast<int>(count);
        }
    }
    return static_cast<int>(m_Text.size());
}

// Typing, deleting and SetSelText all end here. In "hello" with 1 to 3 selected, "XY" gives
// "hXYlo" and the caret at 3. It does not look at m_ReadOnly; the key handlers do that before they
// call it.
void TCustomEdit::ReplaceSelection(const std::string& a_Value)
{
    const auto start = static_cast<size_t>(SelStart());
    const std::string before = m_Text;
    m_Text.replace(start, static_cast<size_t>(SelLength()), a_Value);
    m_Anchor = m_Caret = static_cast<int>(start + a_Value.size());
    Invalidate();
    if (m_Text != before)
    {
        Change();
    }
}

void TCustomEdit::MoveCaret(int a_Position, bool a_Extend)
{
    // Clamping here lets the arrow keys pass m_Caret - 1 or m_Caret + 1 without testing for the
    // ends.
    m_Caret = std::clamp(a_Position, 0, static_cast<int>(m_Text.size()));
    if (!a_Extend)
    {
        m_Anchor = m_Caret;
    }
    Invalidate();
}

void TCustomEdit::Paint()
{
    const RECT area = EditRect();
    Canvas().Brush().Style = TBrushStyle::bsSolid;
    Canvas().Brush().Color = Color();
    Canvas().FillRect(ClientRect());
    Canvas().Font().Assign(Font());
    const int origin = TextOrigin();
    const int top = area.top;
    // The background is already filled, so the text is drawn with a clear brush. The selected part
    // is then drawn a second time over it in the highlight colours.
    Canvas().Brush().Style = TBrushStyle::bsClear;
    Canvas().TextRect(area, origin, top, m_Text);
    const bool focused = Focused();
    if (SelLength() > 0 && (focused || !m_HideSelection))
    {
        const int left = origin + Canvas().TextWidth(m_Text.substr(0, static_cast<size_t>(SelStart())));
        const std::string selected = SelText();
        RECT box{left, top, left + Canvas().TextWidth(selected), top + Canvas().TextHeight("Wg")};
        // Keeps the highlight inside the edit rectangle when the selected text is wider than the
        // field.
        IntersectRect(&box, &box, &area);
        Canvas().Brush().Style = TBrushStyle::bsSolid;
        Canvas().Brush().Color = clHighlight;
        Canvas().Font().SetColor(clHighlightText);
        Canvas().TextRect(box, left, top, selected);
    }
    if (focused)
    {
        const int caret = origin + Canvas().TextWidth(m_Text.substr(0, static_cast<size_t>(m_Caret)));
        // Taken from the control's font, because the canvas font may hold the highlight colour by
        // now.
        Canvas().Pen().Color = Font().Color();
        Canvas().MoveTo(caret, top);
        Canvas().LineTo(caret, std::min<int>(top + Canvas().TextHeight("Wg"), area.bottom));
    }
}

void TCustomEdit::WndProc(TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case EM_GETSEL:
    {
        const auto start = static_cast<DWORD>(SelStart());
        const auto end = static_cast<DWORD>(SelStart() + SelLength());
        if (a_Message.WParam != 0)
        {
            *reinterpret_cast<DWORD*>(a_Message.WParam) = start;
        }
        if (a_Message.LParam != 0)
        {
            *reinterpret_cast<DWORD*>(a_Message.LParam) = end;
        }
        // The end goes in the high 16 bits and the start in the low ones: 2 to 5 gives 0x00050002.
        // The pointers above receive the full values.
        a_Message.Result = static_cast<LRESULT>((end << 16) | (start & 0xFFFF));
        return;
    }
    case EM_SETSEL:
    {
        const auto start = static_cast<int>(a_Message.WParam);
        const auto end = static_cast<int>(a_Message.LParam);
        const int length = static_cast<int>(m_Text.size());
        // A negative start drops the selection and leaves the caret where it is. A negative end
        // below means the end of the text, so 0 and -1 select everything.
        if (start < 0)
        {
            MoveCaret(m_Caret, false);
            return;
        }
        m_Anchor = std::min(start, length);
        m_Caret = end < 0 ? length : std::min(end, length);
        Invalidate();
        return;
    }
    case EM_GETRECT:
        if (a_Message.LParam != 0)
        {
            *reinterpret_cast<RECT*>(a_Message.LParam) = EditRect();
        }
        return;
    case EM_SETRECTNP:
        if (a_Message.LParam != 0)
        {
            m_EditRect = *reinterpret_cast<const RECT*>(a_Message.LParam);
            m_HasEditRect = true;
        }
        return;
    case EM_SCROLLCARET:
        // The text is not scrolled, so there is nothing to do.
        return;
    case WM_SIZE:
    case CM_FONTCHANGED:
        m_HasEditRect = false; // starts again from the window's own rectangle
        break;
    case EM_SETREADONLY:
        m_ReadOnly = a_Message.WParam != 0;
        a_Message.Result = 1;
        return;
    case WM_SETTEXT:
        // Goes through SetText, so a text set by message also fires the change event. A null
        // pointer empties the field.
        SetText(a_Message.LParam != 0 ? reinterpret_cast<const char*>(a_Message.LParam) : "");
        a_Message.Result = TRUE;
        return;
    case WM_GETTEXTLENGTH:
        a_Message.Result = static_cast<LRESULT>(m_Text.size());
        return;
    case WM_GETTEXT:
    {
        auto* buffer = reinterpret_cast<char*>(a_Message.LParam);
        const auto size = static_cast<size_t>(a_Message.WParam);
        if (buffer == nullptr || size == 0)
        {
            a_Message.Result = 0;
            return;
        }
        // The size includes the terminator: with a buffer of 4, "hello" is copied as "hel" and the
        // result is 3.
        const size_t count = std::min(size - 1, m_Text.size());
        std::memcpy(buffer, m_Text.data(), count);
        buffer[count] = '\0';
        a_Message.Result = static_cast<LRESULT>(count);
        return;
    }
    case WM_GETDLGCODE:
        a_Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
        return;
    default:
        break;
    }
    TCustomControl::WndProc(a_Message);
    // Paint depends on the focus, so entering and leaving need a redraw, made after the base has
    // handled the message.
    if (a_Message.Msg == CM_ENTER || a_Message.Msg == CM_EXIT || a_Message.Msg == CM_ENABLEDCHANGED)
    {
        Invalidate();
    }
}

void TCustomEdit::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    if (a_Button == TMouseButton::mbLeft)
    {
        if (CanFocus() && !Focused())
        {
            SetFocus();
        }
        // With Shift the anchor stays, so the click extends the selection to the new position.
        MoveCaret(CharacterAt(a_X), (a_Shift & ssShift) != 0);
    }
    TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

void TCustomEdit::KeyDown(WORD& a_Key, TShiftState a_Shift)
{
    // The base comes first and has the key by reference; if it sets the key to 0, no case below
    // matches.
    TCustomControl::KeyDown(a_Key, a_Shift);
    const bool extend = (a_Shift & ssShift) != 0;
    const int length = static_cast<int>(m_Text.size());
    switch (a_Key)
    {
    case VK_LEFT:
        // Without Shift, an arrow key collapses a selection to its edge instead of moving by one:
        // with 2 to 5 selected, Left goes to 2 and Right to 5.
        MoveCaret(!extend && SelLength() > 0 ? SelStart() : m_Caret - 1, extend);
        break;
    case VK_RIGHT:
        MoveCaret(!extend && SelLength() > 0 ? SelStart() + SelLength() : m_Caret + 1, extend);
        break;
    case VK_HOME:
        MoveCaret(0, extend);
        break;
    case VK_END:
        MoveCaret(length, extend);
        break;
    case VK_DELETE:
        if (!m_ReadOnly)
        {
            // With no selection, the character after the caret is selected and then removed. At
            // the end of the text the selection stays empty, so the text is unchanged and no
            // change event fires.
            if (SelLength() == 0 && m_Caret < length)
            {
                m_Anchor = m_Caret + 1;
            }
            ReplaceSelection({});
        }
        break;
    default:
        return;
    }
    // Marks the key as used, including Delete in a read-only field.
    a_Key = 0;
}

// Handles Backspace and printable characters; other control characters go on unchanged. The cast
// to unsigned char keeps characters from 0x80 up printable where char is signed.
void TCustomEdit::KeyPress(char& a_Key)
{
    TCustomControl::KeyPress(a_Key);
    if (a_Key == kBackspace)
    {
        if (!m_ReadOnly)
        {
            if (SelLength() == 0 && m_Caret > 0)
            {
                m_Anchor = m_Caret - 1;
            }
            ReplaceSelection({});
        }
        a_Key = 0;
    }
    else if (static_cast<unsigned char>(a_Key) >= ' ' && a_Key != '\x7F')
    {
        // The selected characters count as free, since typing replaces them: with a limit of 10, a
        // text of 10 and 3 selected, 7 remain and the character fits. A limit of 0 or less means
        // none. Only typing is limited; SetText and SetSelText are not.
        const bool full = m_MaxLength > 0 && static_cast<int>(m_Text.size()) - SelLength() >= m_MaxLength;
        if (!m_ReadOnly && !full)
        {
            ReplaceSelection(std::string(1, a_Key));
        }
        // The character is used up even when the field is read-only or full.
        a_Key = 0;
    }
}
} // namespace vcl

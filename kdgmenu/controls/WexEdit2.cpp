/*
 * Manages the window styles, painting, focus selection and text area of a single-line edit.
 * Alignment and border are kept in fields that CreateParams turns into window styles; a new
 * alignment makes the window again, while a new border is written into the live window. Painting
 * is split by area: the sunken border is drawn over the window's edge on WM_NCPAINT, the flat
 * frame and the instruction text in the client area from Paint. WndProc ties these together, and
 * after a size or font change it runs UpdateEditRect, whose AdjustEditRect step derived classes
 * extend.
 */
#include "WexEdit2.h"

#include "win32/GdiText.h"
#include "win32/Message.h"
#include "win32/Window.h"

namespace
{
constexpr char kEnter = '\r';
constexpr vcl::TColor kInstructionColor = 255;
const char* const kInstructionText = "<Voer een waarde in>";
} // namespace

TWexCustomEdit2::TWexCustomEdit2(vcl::TComponent* a_Owner)
    : vcl::TCustomEdit(a_Owner), m_EditBoxColors(std::make_unique<TWexColors>(this)),
      m_InstructionText(kInstructionText)
{
}

TWexCustomEdit2::~TWexCustomEdit2() noexcept(false) = default;

void TWexCustomEdit2::SetAlignment(vcl::TAlignment a_Value)
{
    if (a_Value != m_Alignment)
    {
        m_Alignment = a_Value;
        // The alignment reaches the window only through CreateParams, and the multi-line style
        // that goes with right and centre cannot be switched on an existing edit.
        RecreateWnd();
    }
}

void TWexCustomEdit2::SetEditBoxColors(const TWexColors& a_Value)
{
    m_EditBoxColors->Assign(&a_Value);
    Invalidate();
}

void TWexCustomEdit2::SetInstructionIfEmpty(bool a_Value)
{
    if (a_Value != m_InstructionIfEmpty)
    {
        m_InstructionIfEmpty = a_Value;
        Invalidate();
    }
}

void TWexCustomEdit2::SetInstructionText(const std::string& a_Value)
{
    if (a_Value != m_InstructionText)
    {
        m_InstructionText = a_Value;
        // Without the instruction switched on the text is not on screen, so nothing needs
        // painting.
        if (m_InstructionIfEmpty)
        {
            Invalidate();
        }
    }
}

void TWexCustomEdit2::SetCtl3D(bool a_Value)
{
    if (a_Value != m_Ctl3D)
    {
        m_Ctl3D = a_Value;
        // Runs after the field is set, because the style changes here and in overrides read the
        // new value.
        Ctl3DChanged();
    }
}

void TWexCustomEdit2::Ctl3DChanged()
{
    // Without a window there is nothing to restyle: CreateParams reads m_Ctl3D when one is made.
    if (HandleAllocated())
    {
        const HWND window = Handle();
        const LONG_PTR style = GetWindowLongA(window, GWL_STYLE);
        const LONG_PTR exStyle = GetWindowLongA(window, GWL_EXSTYLE);
        SetWindowLongA(window, GWL_STYLE,
                       m_Ctl3D ? style & ~static_cast<LONG_PTR>(WS_BORDER) : style | WS_BORDER);
        SetWindowLongA(window, GWL_EXSTYLE,
                       m_Ctl3D ? exStyle | WS_EX_CLIENTEDGE
                               : exStyle & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
        // Windows keeps using the old frame after a style change until SWP_FRAMECHANGED makes it
        // work out the client area again. The other flags keep position, size, stacking order and
        // activation as they are.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    Invalidate();
}

RECT TWexCustomEdit2::DefaultEditRect() const
{
    RECT area = vcl::TCustomEdit::DefaultEditRect();
    // Left and right move together, so the size stays. With Ctl3D a left edge of 2 becomes 0;
    // without it, 1.
    OffsetRect(&area, -FrameWidth(), -FrameWidth());
    return area;
}

void TWexCustomEdit2::Clear()
{
    if (!ReadOnly())
    {
        vcl::TCustomEdit::Clear();
    }
}

void TWexCustomEdit2::AdjustEditRect(RECT& a_Rect)
{
    if (HandleAllocated())
    {
        a_Rect.left += 1;
    }
}

void TWexCustomEdit2::UpdateEditRect()
{
    if (!HandleAllocated())
    {
        return;
    }
    RECT area{};
    Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    AdjustEditRect(area);
    // The NP form sets the rectangle without redrawing, hence the InvalidateRect below. The caret
    // is scrolled into view in between, as the new rectangle may have left it outside.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&area));
    Perform(EM_SCROLLCARET, 0, 0);
    InvalidateRect(Handle(), &area, FALSE);
}

void TWexCustomEdit2::RecreateWnd()
{
    if (HandleAllocated())
    {
        DestroyHandle();
        Handle();
    }
}

void TWexCustomEdit2::CreateParams(TCreateParams& a_Params)
{
    vcl::TCustomEdit::CreateParams(a_Params);
    a_Params.Style |= WS_CLIPCHILDREN;
    if (m_Ctl3D)
    {
        a_Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
    else
    {
        a_Params.Style |= WS_BORDER;
    }
    switch (m_Alignment)
    {
    case vcl::TAlignment::taLeftJustify:
        a_Params.Style |= ES_LEFT;
        break;
    case vcl::TAlignment::taRightJustify:
        // In a multi-line edit Enter would break the line, which KeyPress prevents.
        a_Params.Style |= ES_RIGHT | ES_MULTILINE;
        break;
    case vcl::TAlignment::taCenter:
        a_Params.Style |= ES_CENTER | ES_MULTILINE;
        break;
    }
}

void TWexCustomEdit2::Paint()
{
    vcl::TCustomEdit::Paint();
    // Drawn after the inherited painting, which would otherwise cover it.
    if (!m_Ctl3D)
    {
        PaintFlatFrame();
    }
    if (!Focused() && m_InstructionIfEmpty && Text().empty())
    {
        PaintInstruction();
    }
}

void TWexCustomEdit2::PaintBorder()
{
    const HWND window = Handle();
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // A window device context counts from the window's own corner, not the screen's: a window from
    // (100, 50) to (245, 71) becomes (0, 0) to (145, 21).
    OffsetRect(&bounds, -bounds.left, -bounds.top);
    const HDC context = GetWindowDC(window);
    // The canvas lives inside the block, so it is gone before the context is released, whether
    // drawing succeeds or throws.
    try
    {
        vcl::TCanvas canvas(context);
        DrawControlBorder(canvas, bounds,
                          {m_EditBoxColors->BtnHighlight(), m_EditBoxColors->BtnShadow(),
                           m_EditBoxColors->Btn3DLight(), m_EditBoxColors->Btn3DDkShadow()},
                          0);
    }
    catch (...)
    {
        ReleaseDC(window, context);
        throw;
    }
    ReleaseDC(window, context);
}

// Inside the window's own border (which the platform paints in the frame).
void TWexCustomEdit2::PaintFlatFrame()
{
    RECT client{};
    GetClientRect(Handle(), &client);
    Canvas().Brush().Style = vcl::TBrushStyle::bsSolid;
    Canvas().Brush().Color = m_EditBoxColors->Btn3DDkShadow();
    Canvas().FrameRect(client);
}

void TWexCustomEdit2::PaintInstruction()
{
    RECT area{};
    Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    Canvas().Font().Assign(Font());
    Canvas().Font().SetColor(kInstructionColor);
    Canvas().Brush().Style = vcl::TBrushStyle::bsClear;
    const HDC context = Canvas().Handle();
    // The alignment is put back at the end, so later drawing on this context starts from the
    // setting it had.
    const UINT saved = GetTextAlign(context);
    // The text's positions count from the platform's rectangle, which starts where the
    // two-pixel border ends.
    const RECT client = DefaultEditRect();
    // x is the left end, right end or middle of the text, depending on the alignment set below.
    // With client.left 0 and an area from 1 to 121, that gives 1, 120 and 60.
    int x = client.left + 1;
    switch (m_Alignment)
    {
    case vcl::TAlignment::taLeftJustify:
        SetTextAlign(context, TA_LEFT);
        break;
    case vcl::TAlignment::taRightJustify:
        SetTextAlign(context, TA_RIGHT);
        x = area.right - 1;
        break;
    case vcl::TAlignment::taCenter:
        SetTextAlign(context, TA_CENTER);
        x = client.left + (area.right - area.left) / 2;
        break;
    }
    // Clipping to the formatting rectangle keeps a long text out of space that a derived class has
    // reserved at the side.
    ExtTextOutA(context, x, client.top + 1, ETO_CLIPPED, &area, m_InstructionText.c_str(),
                static_cast<UINT>(m_InstructionText.size()), nullptr);
    SetTextAlign(context, saved);
}

void TWexCustomEdit2::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_NCPAINT:
        // Returns without the inherited handler, which would paint the standard edge.
        if (m_Ctl3D)
        {
            PaintBorder();
            a_Message.Result = 0;
            return;
        }
        break;
    case WM_GETDLGCODE:
        // The inherited answer has to be there first, since only one flag is taken out of it.
        vcl::TCustomEdit::WndProc(a_Message);
        a_Message.Result &= ~DLGC_WANTALLKEYS;
        return;
    case WM_LBUTTONDOWN:
        // When the click brings the focus, WM_SETFOCUS arrives inside the inherited call and finds
        // the flag false, so the caret stays where the click put it. The flag is set again
        // afterwards because a click in an already focused edit brings no WM_SETFOCUS to do so.
        m_SelectOnFocus = false;
        vcl::TCustomEdit::WndProc(a_Message);
        m_SelectOnFocus = true;
        return;
    case WM_SETFOCUS:
        vcl::TCustomEdit::WndProc(a_Message);
        // The instruction text depends on the focus, so gaining or losing it needs a repaint.
        Invalidate();
        if (m_SelectOnFocus && AutoSelect())
        {
            SelectAll();
        }
        m_SelectOnFocus = true;
        return;
    case WM_KILLFOCUS:
        Invalidate();
        vcl::TCustomEdit::WndProc(a_Message);
        return;
    default:
        break;
    }
    vcl::TCustomEdit::WndProc(a_Message);
    // Must follow the inherited handling, in which the edit sets its formatting rectangle afresh
    // and would overwrite an earlier adjustment.
    if (a_Message.Msg == WM_SIZE || a_Message.Msg == vcl::CM_FONTCHANGED)
    {
        UpdateEditRect();
    }
}

void TWexCustomEdit2::KeyPress(char& a_Key)
{
    if (a_Key == kEnter)
    {
        // A zero key means no character; the inherited handler still runs, but with nothing to
        // insert.
        a_Key = 0;
    }
    vcl::TCustomEdit::KeyPress(a_Key);
}

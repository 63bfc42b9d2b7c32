/*
 * Draws shapes, lines and text on a GDI device context. Text and CopyRect go through Handle, where
 * RealizeObjects selects a lasting font and brush; shape and line calls work on m_Handle and
 * select what they need for one call. The font is dropped on its change notice and made again at
 * the next Handle, while the brush is compared with a copy taken when it was last selected.
 * ReleaseObjects uses the context, so the context must outlive the canvas or be let go first with
 * SetHandle(nullptr).
 */
#include "vcl/Canvas.h"

#include "win32/GdiBlit.h"
#include "win32/GdiPaint.h"
#include "win32/GdiText.h"

namespace vcl
{
namespace
{
// Selects a_Object into the device context for the life of the selection and deletes
// it afterwards when it was made for the call.
class TSelection
{
public:
    TSelection(HDC a_Handle, HGDIOBJ a_Object, bool a_Made)
        : m_Handle(a_Handle), m_Object(a_Object), m_Made(a_Made), m_Previous(SelectObject(a_Handle, a_Object))
    {
    }
    ~TSelection()
    {
        // The previous object goes back first, because GDI does not delete a pen or brush that is
        // still selected.
        SelectObject(m_Handle, m_Previous);
        if (m_Made)
        {
            DeleteObject(m_Object);
        }
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC m_Handle;
    HGDIOBJ m_Object;
    bool m_Made;
    HGDIOBJ m_Previous;
};

TSelection SelectPen(HDC a_Handle, const TPen& a_Pen)
{
    return {a_Handle,
            CreatePen(a_Pen.Style == TPenStyle::psClear ? PS_NULL : PS_SOLID, a_Pen.Width,
                      ColorToRGB(a_Pen.Color)),
            true};
}
// The device font for a description; null when none can be made.
HFONT MakeFont(const TFont& a_Font)
{
    const TFontStyles style = a_Font.Style();
    return CreateFontA(a_Font.Height(), 0, 0, 0, (style & fsBold) != 0 ? FW_BOLD : FW_NORMAL,
                       (style & fsItalic) != 0, (style & fsUnderline) != 0, (style & fsStrikeOut) != 0,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                       a_Font.Name().c_str());
}

// Far enough right and down for one line of any text the layer draws.
constexpr int kUnbounded = 0x3FFF;
} // namespace

TCanvas::TCanvas(HDC a_Handle) : m_Handle(a_Handle)
{
    m_Font.SetOnChange(TNotifyEvent::Of<&TCanvas::FontChanged>(this));
}

TCanvas::~TCanvas() noexcept(false)
{
    ReleaseObjects();
}

HDC TCanvas::Handle() const
{
    RealizeObjects();
    return m_Handle;
}

void TCanvas::SetHandle(HDC a_Handle)
{
    if (a_Handle != m_Handle)
    {
        ReleaseObjects();
        m_Handle = a_Handle;
    }
}

void TCanvas::TSelected::Put(HDC a_Handle, HGDIOBJ a_Object, bool a_Made)
{
    // Selecting comes before deleting, so the object deleted below is already out of the context.
    // With brush A put and then brush B, Context keeps the context's own brush from the first
    // call, and the second call deletes A.
    const HGDIOBJ previous = SelectObject(a_Handle, a_Object);
    if (!Selected)
    {
        Context = previous;
        Selected = true;
    }
    if (Made != nullptr)
    {
        DeleteObject(Made);
    }
    Made = a_Made ? a_Object : nullptr;
}

// Ends in the empty state, so a second call does nothing and the next Put records the context's
// own object afresh.
void TCanvas::TSelected::Restore(HDC a_Handle)
{
    if (Selected && Context != nullptr)
    {
        SelectObject(a_Handle, Context);
    }
    if (Made != nullptr)
    {
        DeleteObject(Made);
    }
    *this = TSelected{};
}

void TCanvas::RealizeObjects() const
{
    if (m_Handle == nullptr)
    {
        return;
    }
    // When no font can be made Selected stays false: the context's font remains in use and the
    // next call tries again. The text colour is set either way.
    if (!m_SelectedFont.Selected)
    {
        if (const HFONT font = MakeFont(m_Font))
        {
            m_SelectedFont.Put(m_Handle, font, true);
        }
        SetTextColor(m_Handle, ColorToRGB(m_Font.Color()));
    }
    const bool clear = m_Brush.Style == TBrushStyle::bsClear;
    // Callers change the brush through Brush() without any notice, hence the comparison. A clear
    // brush that merely changes colour keeps the null brush already selected.
    if (!m_SelectedBrush.Selected || m_SelectedBrushAs.Style != m_Brush.Style ||
        (!clear && m_SelectedBrushAs.Color != m_Brush.Color))
    {
        m_SelectedBrush.Put(m_Handle,
                            clear ? GetStockObject(NULL_BRUSH) : CreateSolidBrush(ColorToRGB(m_Brush.Color)),
                            !clear);
        m_SelectedBrushAs = m_Brush;
        SetBkColor(m_Handle, ColorToRGB(m_Brush.Color));
        SetBkMode(m_Handle, clear ? TRANSPARENT : OPAQUE);
    }
}

void TCanvas::ReleaseObjects() const
{
    if (m_Handle != nullptr)
    {
        m_SelectedFont.Restore(m_Handle);
        m_SelectedBrush.Restore(m_Handle);
    }
}

void TCanvas::FontChanged(TObject*)
{
    if (m_Handle != nullptr)
    {
        m_SelectedFont.Restore(m_Handle);
    }
}

void TCanvas::FillRect(const RECT& a_Rect)
{
    if (m_Brush.Style == TBrushStyle::bsClear)
    {
        return;
    }
    // The brush is passed to the call, not selected, so the lasting one in the context is
    // undisturbed.
    const HBRUSH brush = CreateSolidBrush(ColorToRGB(m_Brush.Color));
    ::FillRect(m_Handle, &a_Rect, brush);
    DeleteObject(brush);
}

void TCanvas::FrameRect(const RECT& a_Rect)
{
    const HBRUSH brush = CreateSolidBrush(ColorToRGB(m_Brush.Color));
    ::FrameRect(m_Handle, &a_Rect, brush);
    DeleteObject(brush);
}

void TCanvas::DrawFocusRect(const RECT& a_Rect)
{
    ::DrawFocusRect(m_Handle, &a_Rect);
}

void TCanvas::CopyRect(const RECT& a_Rect, TCanvas& a_Source, const RECT& a_SourceRect)
{
    StretchBlt(Handle(), a_Rect.left, a_Rect.top, a_Rect.right - a_Rect.left, a_Rect.bottom - a_Rect.top,
               a_Source.Handle(), a_SourceRect.left, a_SourceRect.top, a_SourceRect.right - a_SourceRect.left,
               a_SourceRect.bottom - a_SourceRect.top, m_CopyMode);
}

void TCanvas::Rectangle(int a_Left, int a_Top, int a_Right, int a_Bottom)
{
    const bool clear = m_Brush.Style == TBrushStyle::bsClear;
    // The pen declared after it goes out first, then this brush, which puts back whatever brush
    // RealizeObjects had left selected.
    const TSelection brush(
        m_Handle, clear ? GetStockObject(NULL_BRUSH) : CreateSolidBrush(ColorToRGB(m_Brush.Color)), !clear);
    const TSelection pen = SelectPen(m_Handle, m_Pen);
    ::Rectangle(m_Handle, a_Left, a_Top, a_Right, a_Bottom);
}

void TCanvas::Ellipse(int a_Left, int a_Top, int a_Right, int a_Bottom)
{
    const bool clear = m_Brush.Style == TBrushStyle::bsClear;
    const TSelection brush(
        m_Handle, clear ? GetStockObject(NULL_BRUSH) : CreateSolidBrush(ColorToRGB(m_Brush.Color)), !clear);
    const TSelection pen = SelectPen(m_Handle, m_Pen);
    ::Ellipse(m_Handle, a_Left, a_Top, a_Right, a_Bottom);
}

void TCanvas::MoveTo(int a_X, int a_Y)
{
    MoveToEx(m_Handle, a_X, a_Y, nullptr);
}

void TCanvas::LineTo(int a_X, int a_Y)
{
    const TSelection pen = SelectPen(m_Handle, m_Pen);
    // The mix mode belongs to the context, so the old one is put back after the line.
    const int mix = SetROP2(m_Handle, m_Pen.Mode == TPenMode::pmNotXor ? R2_NOTXORPEN : R2_COPYPEN);
    ::LineTo(m_Handle, a_X, a_Y);
    SetROP2(m_Handle, mix);
}

TColor TCanvas::Pixel(int a_X, int a_Y) const
{
    const COLORREF color = GetPixel(m_Handle, a_X, a_Y);
    return color == CLR_INVALID ? -1 : static_cast<TColor>(color);
}

void TCanvas::SetPixel(int a_X, int a_Y, TColor a_Color)
{
    ::SetPixel(m_Handle, a_X, a_Y, ColorToRGB(a_Color));
}

void TCanvas::TextOut(int a_X, int a_Y, const std::string& a_Text)
{
    RECT bounds{a_X, a_Y, a_X + kUnbounded, a_Y + kUnbounded};
    DrawTextA(Handle(), a_Text.c_str(), static_cast<int>(a_Text.size()), &bounds,
              DT_NOCLIP | DT_NOPREFIX | DT_SINGLELINE);
}

void TCanvas::TextRect(const RECT& a_Rect, int a_X, int a_Y, const std::string& a_Text)
{
    FillRect(a_Rect);
    const TBrushStyle style = m_Brush.Style;
    // The fill has already laid the background, so the text is drawn with a clear brush, which
    // makes Handle select transparent mode. Once the style is restored, the next Handle selects
    // the solid brush again.
    m_Brush.Style = TBrushStyle::bsClear;
    RECT bounds{a_X, a_Y, a_Rect.right, a_Rect.bottom};
    DrawTextA(Handle(), a_Text.c_str(), static_cast<int>(a_Text.size()), &bounds,
              DT_NOPREFIX | DT_SINGLELINE);
    m_Brush.Style = style;
}

SIZE TCanvas::TextExtent(const std::string& a_Text) const
{
    SIZE size{};
    if (GetTextExtentPoint32A(Handle(), a_Text.c_str(), static_cast<int>(a_Text.size()), &size) == FALSE)
    {
        return {0, 0};
    }
    return size;
}

std::string TCanvas::EndEllipsis(const std::string& a_Text, const RECT& a_Rect) const
{
    const int width = a_Rect.right - a_Rect.left;
    if (TextWidth(a_Text) <= width)
    {
        return a_Text;
    }
    const std::string ellipsis = "...";
    size_t low = 0;
    size_t high = a_Text.size();
    // Binary search for the longest start that fits with the dots. With 8 characters of 10 pixels,
    // dots of 15 and a width of 60, it tries 4 (55, fits), 6 (75) and 5 (65), and keeps 4.
    // Rounding middle up lets low advance when high is low + 1; rounding down would loop forever.
    // If not even one character fits, the result is just the dots.
    while (low < high)
    {
        const size_t middle = (low + high + 1) / 2;
        if (TextWidth(a_Text.substr(0, middle) + ellipsis) <= width)
        {
            low = middle;
        }
        else
        {
            high = middle - 1;
        }
    }
    return a_Text.substr(0, low) + ellipsis;
}
} // namespace vcl

#include "vcl/Canvas.h"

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
    return {a_Handle, CreatePen(PS_SOLID, a_Pen.Width, static_cast<COLORREF>(a_Pen.Color)), true};
}
} // namespace

void TCanvas::FillRect(const RECT& a_Rect)
{
    if (m_Brush.Style == TBrushStyle::bsClear)
    {
        return;
    }
    const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(m_Brush.Color));
    ::FillRect(m_Handle, &a_Rect, brush);
    DeleteObject(brush);
}

void TCanvas::Rectangle(int a_Left, int a_Top, int a_Right, int a_Bottom)
{
    const bool clear = m_Brush.Style == TBrushStyle::bsClear;
    const TSelection brush(
        m_Handle, clear ? GetStockObject(NULL_BRUSH) : CreateSolidBrush(static_cast<COLORREF>(m_Brush.Color)),
        !clear);
    const TSelection pen = SelectPen(m_Handle, m_Pen);
    ::Rectangle(m_Handle, a_Left, a_Top, a_Right, a_Bottom);
}

void TCanvas::MoveTo(int a_X, int a_Y)
{
    MoveToEx(m_Handle, a_X, a_Y, nullptr);
}

void TCanvas::LineTo(int a_X, int a_Y)
{
    const TSelection pen = SelectPen(m_Handle, m_Pen);
    ::LineTo(m_Handle, a_X, a_Y);
}

TColor TCanvas::Pixel(int a_X, int a_Y) const
{
    const COLORREF color = GetPixel(m_Handle, a_X, a_Y);
    return color == CLR_INVALID ? -1 : static_cast<TColor>(color);
}

void TCanvas::SetPixel(int a_X, int a_Y, TColor a_Color)
{
    ::SetPixel(m_Handle, a_X, a_Y, static_cast<COLORREF>(a_Color));
}

int TCanvas::TextWidth(const std::string& a_Text) const
{
    SIZE size{};
    if (GetTextExtentPoint32A(m_Handle, a_Text.c_str(), static_cast<int>(a_Text.size()), &size) == FALSE)
    {
        return 0;
    }
    return size.cx;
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

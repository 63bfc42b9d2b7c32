#pragma once
// A drawing surface over a device context: a brush that fills, a pen that draws lines
// and outlines, pixels, and the text measures the library needs. Each call makes the
// drawing objects it needs from the brush and pen as they stand and leaves the device
// context as it found it.

#include "win32/Gdi.h"
#include "win32/Rect.h"

#include "vcl/Color.h"
#include "vcl/Dib.h"

#include <string>

namespace vcl
{
enum class TBrushStyle
{
    bsSolid,
    bsClear, // fills nothing; text goes onto what is there
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TPen
{
    TColor Color = clBlack;
    int Width = 1;
};

class TCanvas : public TObject
{
public:
    explicit TCanvas(HDC a_Handle) : m_Handle(a_Handle) {}

    HDC Handle() const { return m_Handle; }
    void SetHandle(HDC a_Handle) { m_Handle = a_Handle; }
    TBrush& Brush() { return m_Brush; }
    TPen& Pen() { return m_Pen; }

    // Fills a_Rect with the brush; nothing with a clear brush.
    void FillRect(const RECT& a_Rect);
    // The outline in the pen, the inside filled with the brush unless it is clear.
    void Rectangle(int a_Left, int a_Top, int a_Right, int a_Bottom);
    void MoveTo(int a_X, int a_Y);
    // A line in the pen from the current position up to (excluding) the point, which
    // becomes the current position.
    void LineTo(int a_X, int a_Y);
    // The pixel's colour; -1 outside the surface.
    TColor Pixel(int a_X, int a_Y) const;
    void SetPixel(int a_X, int a_Y, TColor a_Color);
    // The picture at its own size with its top-left corner at the point; a transparent
    // picture leaves what lies under its transparent colour.
    void Draw(int a_X, int a_Y, const TDIB& a_Picture);
    // The picture scaled to a_Rect, each target pixel taking the source pixel it falls
    // on; transparency as with Draw.
    void StretchDraw(const RECT& a_Rect, const TDIB& a_Picture);
    // The width of a_Text in the selected font; 0 when it cannot be measured.
    int TextWidth(const std::string& a_Text) const;
    // a_Text as one line drawn into a_Rect with an ellipsis at the end: unchanged when
    // it fits the width, else the longest start that fits followed by "...".
    std::string EndEllipsis(const std::string& a_Text, const RECT& a_Rect) const;

private:
    HDC m_Handle;
    TBrush m_Brush;
    TPen m_Pen;
};
} // namespace vcl

#pragma once
// A drawing surface over a device context: a brush that fills, a pen that draws lines
// and outlines, a font for text, pixels and pictures. Each call makes the pen it needs
// as it stands and leaves it deselected; the font (with its colour and the brush's
// background mode) and the brush stay selected into the device context from a read of
// Handle or a text call until they change or the canvas lets go of the context, so
// that text and block transfers drawn on Handle directly use them too.

#include "win32/Gdi.h"
#include "win32/Rect.h"

#include "vcl/Color.h"
#include "vcl/Dib.h"
#include "vcl/Font.h"

#include <string>

namespace vcl
{
class TBitmap;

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

// How the pen's lines mix with what lies under them: in the pen's colour, or inverted
// (not xor), so that drawing a line twice puts the pixels back.
enum class TPenMode
{
    pmCopy,
    pmNotXor,
};
// A pen draws its lines, or nothing at all (psClear).
enum class TPenStyle
{
    psSolid,
    psClear,
};
struct TPen
{
    TColor Color = clBlack;
    int Width = 1;
    TPenMode Mode = TPenMode::pmCopy;
    TPenStyle Style = TPenStyle::psSolid;
};

class TCanvas : public TObject
{
public:
    explicit TCanvas(HDC a_Handle);
    ~TCanvas() noexcept(false) override;

    // The device context with the canvas's font, text colour, background mode and
    // brush selected; null when the canvas draws on nothing.
    HDC Handle() const;
    // The font goes out of the old context before the canvas takes the new one.
    void SetHandle(HDC a_Handle);
    TBrush& Brush() { return m_Brush; }
    TPen& Pen() { return m_Pen; }
    TFont& Font() { return m_Font; }

    // Fills a_Rect with the brush; nothing with a clear brush.
    void FillRect(const RECT& a_Rect);
    // A one-pixel frame inside a_Rect in the brush's colour.
    void FrameRect(const RECT& a_Rect);
    // Inverts every other pixel of a_Rect's frame; a second call puts it back.
    void DrawFocusRect(const RECT& a_Rect);
    // The raster operation of CopyRect; SRCCOPY at first.
    DWORD CopyMode() const { return m_CopyMode; }
    void SetCopyMode(DWORD a_Value) { m_CopyMode = a_Value; }
    // a_Source's a_SourceRect stretched into a_Rect by CopyMode, with the brush.
    void CopyRect(const RECT& a_Rect, TCanvas& a_Source, const RECT& a_SourceRect);
    // a_Bitmap's a_SourceRect stretched into a_Rect, its pixels of a_Color replaced
    // by the brush's colour.
    void BrushCopy(const RECT& a_Rect, const TBitmap& a_Bitmap, const RECT& a_SourceRect, TColor a_Color);
    // The outline in the pen, the inside filled with the brush unless it is clear.
    void Rectangle(int a_Left, int a_Top, int a_Right, int a_Bottom);
    // The ellipse inside the box: its ring in the pen, the inside as Rectangle fills.
    void Ellipse(int a_Left, int a_Top, int a_Right, int a_Bottom);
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
    // As the two above; a transparent monochrome bitmap draws its black and white as
    // they are, an opaque one in the context's text and background colours.
    void Draw(int a_X, int a_Y, const TBitmap& a_Bitmap);
    void StretchDraw(const RECT& a_Rect, const TBitmap& a_Bitmap);
    // a_Text on one line in the font with its top-left corner at the point, over a
    // background of the brush's colour unless the brush is clear; "&" is no prefix.
    void TextOut(int a_X, int a_Y, const std::string& a_Text);
    // Fills a_Rect with the brush (unless clear), then a_Text as TextOut at the point,
    // cut at a_Rect's right and bottom edges.
    void TextRect(const RECT& a_Rect, int a_X, int a_Y, const std::string& a_Text);
    // The width and height of a_Text on one line in the font; 0 x 0 when it cannot be
    // measured.
    SIZE TextExtent(const std::string& a_Text) const;
    int TextWidth(const std::string& a_Text) const { return TextExtent(a_Text).cx; }
    int TextHeight(const std::string& a_Text) const { return TextExtent(a_Text).cy; }
    // a_Text as one line drawn into a_Rect with an ellipsis at the end: unchanged when
    // it fits the width, else the longest start that fits followed by "...".
    std::string EndEllipsis(const std::string& a_Text, const RECT& a_Rect) const;

private:
    // A drawing object the canvas selected into its context, and the one it replaced.
    struct TSelected
    {
        HGDIOBJ Made = nullptr;    // deleted when it goes
        HGDIOBJ Context = nullptr; // the context's own, selected back at the end
        bool Selected = false;
        // Selects a_Object (made for the canvas when a_Made) in place of the last.
        void Put(HDC a_Handle, HGDIOBJ a_Object, bool a_Made);
        // Selects the context's own back and deletes the made one.
        void Restore(HDC a_Handle);
    };
    // Selects the font made from m_Font (setting the text colour) when it is not
    // selected yet, and a brush as m_Brush stands (setting the background colour and
    // mode) when the one selected differs; colours set on Handle directly stay until then.
    void RealizeObjects() const;
    void ReleaseObjects() const;
    void FontChanged(TObject* a_Sender);

    HDC m_Handle;
    TBrush m_Brush;
    TPen m_Pen;
    TFont m_Font;
    DWORD m_CopyMode = 0x00CC0020; // SRCCOPY
    mutable TSelected m_SelectedFont;
    mutable TSelected m_SelectedBrush;
    mutable TBrush m_SelectedBrushAs;
};
} // namespace vcl

/*
 * Draws or measures text in a rectangle on a DIB section. DrawTextA checks its arguments and has
 * Place turn the text into lines with fixed positions. It then either writes the measured size
 * back into the rectangle or passes the lines to PaintLine one by one. Both paths use the same
 * placed lines, so a measured block breaks and shortens just as a drawn one does for the same
 * rectangle. Painting goes through a DibPainter, which keeps writes inside its clip box.
 */
#include "win32/GdiText.h"

#include "win32/GdiDeviceContext.h"
#include "win32/GdiFreeType.h"
#include "win32/GdiGlyph.h"
#include "win32/GdiObjects.h"
#include "win32/GdiPixels.h"
#include "win32/GdiTextLayout.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// A format with a bit outside this mask makes DrawTextA answer 0 before it lays out or draws.
constexpr UINT kOfferedFormat = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK | DT_SINGLELINE |
                                DT_EXPANDTABS | DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX | DT_PATH_ELLIPSIS |
                                DT_END_ELLIPSIS;

using win32::gdi::DibSection;
using win32::gdi::FontRecord;
using win32::gdi::TextWidth;

// Channels run from 0 to 255; Mixed keeps them there because it averages two such values, so the
// narrowing to BYTE in Write loses nothing.
struct Color
{
    int Red;
    int Green;
    int Blue;
};

// Writes into a DIB section within a clip box, blending colours as text does.
class DibPainter
{
public:
    DibPainter(DibSection& a_Section, const RECT& a_Clip) : m_Section(a_Section), m_Clip(a_Clip)
    {
        const RECT whole{0, 0, a_Section.Width, a_Section.Height};
        // Cutting the clip to the bitmap's own area here lets Fill and Blend test against m_Clip
        // alone and still never touch a pixel outside the section.
        IntersectRect(&m_Clip, &m_Clip, &whole);
    }

    void Fill(RECT a_Box, const Color& a_Color)
    {
        // The box is a copy, so cutting it to the clip does not affect the caller; an empty
        // overlap draws nothing.
        if (!IntersectRect(&a_Box, &a_Box, &m_Clip))
        {
            return;
        }
        for (LONG y = a_Box.top; y < a_Box.bottom; ++y)
        {
            for (LONG x = a_Box.left; x < a_Box.right; ++x)
            {
                Write(x, y, a_Color);
            }
        }
    }

    void Blend(const win32::gdi::Glyph& a_Glyph, LONG a_Left, LONG a_Top, const Color& a_Color)
    {
        for (int row = 0; row < a_Glyph.Height; ++row)
        {
            const LONG y = a_Top + row;
            for (int column = 0; column < a_Glyph.Width; ++column)
            {
                const LONG x = a_Left + column;
                const int coverage = a_Glyph.Coverage[static_cast<size_t>(row) * a_Glyph.Width + column];
                // The clip is tested for each pixel because a glyph may overhang the box on any
                // side; pixels without coverage keep what is under them.
                if (coverage != 0 && x >= m_Clip.left && x < m_Clip.right && y >= m_Clip.top &&
                    y < m_Clip.bottom)
                {
                    Write(x, y, Mixed(Read(x, y), a_Color, coverage));
                }
            }
        }
    }

private:
    static Color Mixed(const Color& a_Under, const Color& a_Over, int a_Coverage)
    {
        // Weighted average rounded to nearest by the added 127. Coverage 0 keeps the colour below
        // and 255 replaces it. From 200 to 0 at coverage 64 gives (200 * 191 + 127) / 255 = 150.
        auto mix = [&](int a_From, int a_To)
        { return (a_From * (255 - a_Coverage) + a_To * a_Coverage + 127) / 255; };
        return {mix(a_Under.Red, a_Over.Red), mix(a_Under.Green, a_Over.Green),
                mix(a_Under.Blue, a_Over.Blue)};
    }

    Color Read(LONG a_X, LONG a_Y) const
    {
        const COLORREF color = win32::gdi::ReadPixel(m_Section, a_X, a_Y);
        return {GetRValue(color), GetGValue(color), GetBValue(color)};
    }

    void Write(LONG a_X, LONG a_Y, const Color& a_Color)
    {
        win32::gdi::WritePixel(m_Section, a_X, a_Y,
                               RGB(static_cast<BYTE>(a_Color.Red), static_cast<BYTE>(a_Color.Green),
                                   static_cast<BYTE>(a_Color.Blue)));
    }

    DibSection& m_Section;
    RECT m_Clip;
};

Color ColorOf(COLORREF a_Color)
{
    return {GetRValue(a_Color), GetGValue(a_Color), GetBValue(a_Color)};
}

// A line to draw: its text, where it starts and which character is underlined.
struct PlacedLine
{
    std::string Text;
    LONG Left = 0;
    LONG Top = 0;
    size_t Underlined = std::string::npos;
};

void PaintLine(DibPainter& a_Painter, const FontRecord& a_Font, const win32::gdi::DeviceContext& a_Context,
               const PlacedLine& a_Line)
{
    const LONG bottom = a_Line.Top + a_Font.Ascent + a_Font.Descent;
    // The background of the whole line goes down before its first glyph; filling later would erase
    // the text. In other modes the glyphs blend with what is already there.
    if (a_Context.BkMode == OPAQUE)
    {
        const RECT cell{a_Line.Left, a_Line.Top, a_Line.Left + TextWidth(a_Font, a_Line.Text), bottom};
        a_Painter.Fill(cell, ColorOf(a_Context.BkColor));
    }
    LONG x = a_Line.Left;
    const LONG baseLine = a_Line.Top + a_Font.Ascent;
    win32::gdi::Glyph glyph;
    for (size_t position = 0; position < a_Line.Text.size(); ++position)
    {
        const auto character = static_cast<unsigned char>(a_Line.Text[position]);
        const int advance = win32::gdi::GlyphAdvance(a_Font, character);
        if (position == a_Line.Underlined)
        {
            // The underline is one row high, just below the base line, and as wide as the
            // character's advance. With Top 10 and Ascent 12 the base line is 22 and the underline
            // is row 23.
            a_Painter.Fill(RECT{x, baseLine + 1, x + advance, baseLine + 2}, ColorOf(a_Context.TextColor));
        }
        if (!win32::gdi::RenderGlyph(a_Font, character, !a_Font.Antialias, win32::gdi::GlyphTransform{},
                                     &glyph))
        {
            continue;
        }
        a_Painter.Blend(glyph, x + glyph.OriginX, baseLine - glyph.OriginY, ColorOf(a_Context.TextColor));
        x += glyph.AdvanceX;
    }
}

// The lines of the text placed in the rectangle as the format asks.
std::vector<PlacedLine> Place(const FontRecord& a_Font, std::string_view a_Text, const RECT& a_Rect,
                              UINT a_Format)
{
    // Stays npos when DT_NOPREFIX is given, and then no line gets an underline.
    size_t underlined = std::string::npos;
    std::string text =
        (a_Format & DT_NOPREFIX) != 0 ? std::string(a_Text) : win32::gdi::StripPrefixes(a_Text, underlined);
    if ((a_Format & DT_EXPANDTABS) != 0)
    {
        text = win32::gdi::ExpandTabs(text);
    }
    const bool single = (a_Format & DT_SINGLELINE) != 0;
    const int width = a_Rect.right - a_Rect.left;
    // The views point into the local text, so text must not be changed or moved from here until
    // the last line has been copied out of it.
    std::vector<std::string_view> views;
    if (single)
    {
        // A single line keeps the whole text together, whatever the width and whatever line breaks
        // it holds.
        views.push_back(text);
    }
    else
    {
        views = win32::gdi::LayOut(a_Font, text, width, (a_Format & DT_WORDBREAK) != 0);
    }
    const int lineHeight = a_Font.Ascent + a_Font.Descent;
    LONG top = a_Rect.top;
    // Vertical placement applies to single lines only, and DT_VCENTER wins over DT_BOTTOM. A
    // rectangle from 10 to 50 with a line height of 16 gives 10 + (40 - 16) / 2 = 22. A line
    // taller than the rectangle starts above its top.
    if (single && (a_Format & DT_VCENTER) != 0)
    {
        top = a_Rect.top + (a_Rect.bottom - a_Rect.top - lineHeight) / 2;
    }
    else if (single && (a_Format & DT_BOTTOM) != 0)
    {
        top = a_Rect.bottom - lineHeight;
    }
    std::vector<PlacedLine> lines;
    for (const std::string_view view : views)
    {
        PlacedLine line;
        // The distance between the pointers is the line's position in the full text, needed to
        // turn the underline's index into one within the line.
        const size_t offset = static_cast<size_t>(view.data() - text.data());
        const bool shortened = (a_Format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
        line.Text = shortened
                        ? win32::gdi::Ellipsized(a_Font, view, width, (a_Format & DT_PATH_ELLIPSIS) != 0)
                        : std::string(view);
        // A line that was shortened loses its underline, as its characters may no longer stand at
        // their old positions. With npos the upper bound fails, so nothing is marked.
        if (underlined >= offset && underlined < offset + view.size() && line.Text == view)
        {
            line.Underlined = underlined - offset;
        }
        // Space left beside the line: width 100 and text 40 wide leave 60, so centred text moves
        // by 30 and right-aligned text by 60. It is negative for a line that is too wide, which
        // then starts left of the rectangle when centred or right-aligned.
        const int spare = width - TextWidth(a_Font, line.Text);
        line.Left = a_Rect.left + ((a_Format & DT_CENTER) != 0  ? spare / 2
                                   : (a_Format & DT_RIGHT) != 0 ? spare
                                                                : 0);
        // The size before the push is the number of lines above this one.
        line.Top = top + static_cast<LONG>(lines.size()) * lineHeight;
        lines.push_back(std::move(line));
    }
    return lines;
}
} // namespace

// Answers the height of all lines together, or 0 when an argument is refused. The height does not
// include the offset that vertical alignment adds.
int DrawTextA(HDC a_DeviceContext, LPCSTR a_Text, int a_Count, LPRECT a_Rect, UINT a_Format)
{
    const win32::gdi::DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    const FontRecord* font = win32::gdi::SelectedFont(a_DeviceContext);
    if (context == nullptr || font == nullptr || a_Text == nullptr || a_Rect == nullptr || a_Count < -1 ||
        (a_Format & ~kOfferedFormat) != 0)
    {
        return 0;
    }
    // With a count of -1 the text must end in a zero; any other count is taken as the exact number
    // of bytes to read.
    const std::string_view text(a_Text, a_Count == -1 ? std::strlen(a_Text) : static_cast<size_t>(a_Count));
    const std::vector<PlacedLine> lines = Place(*font, text, *a_Rect, a_Format);
    const int height = static_cast<int>(lines.size()) * (font->Ascent + font->Descent);
    if ((a_Format & DT_CALCRECT) != 0)
    {
        // Measuring keeps the left and top edges and moves the other two to the widest line and
        // the total height; nothing is drawn.
        int widest = 0;
        for (const PlacedLine& line : lines)
        {
            widest = std::max(widest, TextWidth(*font, line.Text));
        }
        a_Rect->right = a_Rect->left + widest;
        a_Rect->bottom = a_Rect->top + height;
        return height;
    }
    // Without a drawing target nothing is painted, but the height is still answered.
    if (DibSection* target = win32::gdi::DrawingTarget(*context))
    {
        RECT clip = win32::gdi::DrawingBox(*context, *target);
        // DT_NOCLIP lifts only the limit of the caller's rectangle; the context's drawing box
        // still applies.
        if ((a_Format & DT_NOCLIP) == 0)
        {
            IntersectRect(&clip, &clip, a_Rect);
        }
        DibPainter painter(*target, clip);
        for (const PlacedLine& line : lines)
        {
            PaintLine(painter, *font, *context, line);
        }
    }
    return height;
}

#include "win32/GdiText.h"

#include "win32/GdiDeviceContext.h"
#include "win32/GdiFreeType.h"
#include "win32/GdiGlyph.h"
#include "win32/GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
constexpr UINT kOfferedFormat = DT_WORDBREAK | DT_NOCLIP;

using win32::gdi::DibSection;
using win32::gdi::FontRecord;

struct Color
{
    int Red;
    int Green;
    int Blue;
};

int TextWidth(const FontRecord& a_Font, std::string_view a_Text)
{
    int width = 0;
    for (char character : a_Text)
    {
        width += win32::gdi::GlyphAdvance(a_Font, static_cast<unsigned char>(character));
    }
    return width;
}

std::string_view TrimmedRight(std::string_view a_Text)
{
    const size_t end = a_Text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : a_Text.substr(0, end + 1);
}

// Breaks a paragraph between words where it would pass a_Width; a word wider than the
// line stays whole on a line of its own.
void BreakParagraph(const FontRecord& a_Font, std::string_view a_Paragraph, int a_Width,
                    std::vector<std::string_view>* a_Lines)
{
    size_t start = 0;
    for (;;)
    {
        int x = 0;
        size_t position = start;
        size_t lastSpace = std::string_view::npos;
        for (; position < a_Paragraph.size(); ++position)
        {
            const int advance =
                win32::gdi::GlyphAdvance(a_Font, static_cast<unsigned char>(a_Paragraph[position]));
            if (a_Paragraph[position] == ' ')
            {
                lastSpace = position;
            }
            else if (x + advance > a_Width && lastSpace != std::string_view::npos)
            {
                break;
            }
            x += advance;
        }
        if (position == a_Paragraph.size())
        {
            a_Lines->push_back(a_Paragraph.substr(start));
            return;
        }
        a_Lines->push_back(TrimmedRight(a_Paragraph.substr(start, lastSpace - start)));
        start = a_Paragraph.find_first_not_of(' ', lastSpace);
    }
}

std::vector<std::string_view> LayOut(const FontRecord& a_Font, std::string_view a_Text, int a_Width,
                                     bool a_WordBreak)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;)
    {
        const size_t end = a_Text.find('\n', start);
        std::string_view paragraph = a_Text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
        {
            paragraph.remove_suffix(1);
        }
        if (a_WordBreak)
        {
            BreakParagraph(a_Font, paragraph, a_Width, &lines);
        }
        else
        {
            lines.push_back(paragraph);
        }
        if (end == std::string_view::npos)
        {
            return lines;
        }
        start = end + 1;
    }
}

// Writes into a DIB section within a clip box, blending colours as text does.
class DibPainter
{
public:
    DibPainter(DibSection& a_Section, const RECT& a_Clip) : m_Section(a_Section), m_Clip(a_Clip)
    {
        const RECT whole{0, 0, a_Section.Width, a_Section.Height};
        IntersectRect(&m_Clip, &m_Clip, &whole);
    }

    void Fill(RECT a_Box, const Color& a_Color)
    {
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
        auto mix = [&](int a_From, int a_To)
        { return (a_From * (255 - a_Coverage) + a_To * a_Coverage + 127) / 255; };
        return {mix(a_Under.Red, a_Over.Red), mix(a_Under.Green, a_Over.Green),
                mix(a_Under.Blue, a_Over.Blue)};
    }

    BYTE* Pixel(LONG a_X, LONG a_Y)
    {
        return m_Section.Pixels.data() + m_Section.RowOffset(a_Y) +
               static_cast<size_t>(a_X) * (m_Section.BitCount / 8);
    }

    Color Read(LONG a_X, LONG a_Y)
    {
        const BYTE* pixel = Pixel(a_X, a_Y);
        if (m_Section.BitCount != 8)
        {
            return {pixel[2], pixel[1], pixel[0]};
        }
        if (*pixel >= m_Section.Colors.size())
        {
            return {0, 0, 0};
        }
        const RGBQUAD& entry = m_Section.Colors[*pixel];
        return {entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
    }

    void Write(LONG a_X, LONG a_Y, const Color& a_Color)
    {
        BYTE* pixel = Pixel(a_X, a_Y);
        if (m_Section.BitCount == 8)
        {
            *pixel = NearestEntry(a_Color);
            return;
        }
        pixel[0] = static_cast<BYTE>(a_Color.Blue);
        pixel[1] = static_cast<BYTE>(a_Color.Green);
        pixel[2] = static_cast<BYTE>(a_Color.Red);
    }

    // The colour-table entry closest to a colour; the first of equals.
    BYTE NearestEntry(const Color& a_Color) const
    {
        size_t best = 0;
        int bestDistance = -1;
        for (size_t index = 0; index < m_Section.Colors.size(); ++index)
        {
            const RGBQUAD& entry = m_Section.Colors[index];
            const int red = entry.rgbRed - a_Color.Red;
            const int green = entry.rgbGreen - a_Color.Green;
            const int blue = entry.rgbBlue - a_Color.Blue;
            const int distance = red * red + green * green + blue * blue;
            if (bestDistance < 0 || distance < bestDistance)
            {
                best = index;
                bestDistance = distance;
            }
        }
        return static_cast<BYTE>(best);
    }

    DibSection& m_Section;
    RECT m_Clip;
};

Color ColorOf(COLORREF a_Color)
{
    return {GetRValue(a_Color), GetGValue(a_Color), GetBValue(a_Color)};
}

void PaintLine(DibPainter& a_Painter, const FontRecord& a_Font, const win32::gdi::DeviceContext& a_Context,
               std::string_view a_Line, LONG a_Left, LONG a_Top)
{
    if (a_Context.BkMode == OPAQUE)
    {
        const RECT cell{a_Left, a_Top, a_Left + TextWidth(a_Font, a_Line),
                        a_Top + a_Font.Ascent + a_Font.Descent};
        a_Painter.Fill(cell, ColorOf(a_Context.BkColor));
    }
    LONG x = a_Left;
    const LONG baseLine = a_Top + a_Font.Ascent;
    win32::gdi::Glyph glyph;
    for (char character : a_Line)
    {
        if (!win32::gdi::RenderGlyph(a_Font, static_cast<unsigned char>(character), !a_Font.Antialias,
                                     win32::gdi::GlyphTransform{}, &glyph))
        {
            continue;
        }
        a_Painter.Blend(glyph, x + glyph.OriginX, baseLine - glyph.OriginY, ColorOf(a_Context.TextColor));
        x += glyph.AdvanceX;
    }
}
} // namespace

int DrawTextA(HDC a_DeviceContext, LPCSTR a_Text, int a_Count, LPRECT a_Rect, UINT a_Format)
{
    const win32::gdi::DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    const FontRecord* font = win32::gdi::SelectedFont(a_DeviceContext);
    if (context == nullptr || font == nullptr || a_Text == nullptr || a_Rect == nullptr || a_Count < -1 ||
        (a_Format & ~kOfferedFormat) != 0)
    {
        return 0;
    }
    const std::string_view text(a_Text, a_Count == -1 ? std::strlen(a_Text) : static_cast<size_t>(a_Count));
    const std::vector<std::string_view> lines =
        LayOut(*font, text, a_Rect->right - a_Rect->left, (a_Format & DT_WORDBREAK) != 0);
    const int lineHeight = font->Ascent + font->Descent;
    if (DibSection* target = win32::gdi::DrawingTarget(*context))
    {
        const RECT everywhere{0, 0, target->Width, target->Height};
        DibPainter painter(*target, (a_Format & DT_NOCLIP) != 0 ? everywhere : *a_Rect);
        for (size_t line = 0; line < lines.size(); ++line)
        {
            PaintLine(painter, *font, *context, lines[line], a_Rect->left,
                      a_Rect->top + static_cast<LONG>(line) * lineHeight);
        }
    }
    return static_cast<int>(lines.size()) * lineHeight;
}

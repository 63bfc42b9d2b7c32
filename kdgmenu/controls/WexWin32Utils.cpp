/*
 * Draws bevels, borders, glyphs and captions through a VCL canvas and GDI, taking colours from
 * palettes by the indexes in small tables. DrawCaptionText has the longest path: it places a
 * two-image glyph with WexDrawGlyph, moves the rectangle's left edge past it and draws the text
 * once, or twice when engraved. A disabled glyph without a second image goes to
 * CreateDisabledMask, which reduces it with MonochromeCopy and stamps it twice with
 * DrawMonoBitmap; ColourEmbossed then swaps the marker white and grey for the palette's colours.
 * Nothing is kept between calls, though the bevel and border helpers leave the canvas's brush or
 * pen changed.
 */
#include "WexWin32Utils.h"

#include "vcl/SysUtils.h"

#include "win32/GdiBlit.h"
#include "win32/GdiText.h"

#include <cstring>

const TFacePalette StandardButtonColors = {vcl::clBtnFace, vcl::clBtnHighlight, vcl::clBtnShadow,
                                           vcl::cl3DLight, vcl::cl3DDkShadow};

namespace
{
// Marker that CreateDisabledMask paints and ColourEmbossed looks for; if the two used different
// values, the dark part would not be recoloured.
constexpr vcl::TColor kEmbossGrey = 0x808080;
// Marks the untouched pixels of DrawMonoBitmap's work bitmap. Anything painted in this same colour
// would count as transparent too.
constexpr vcl::TColor kMonoWorkColour = 0x808000;

// Palette indexes of a face kind: outer right/bottom, outer left/top, inner
// right/bottom, inner left/top, fill.
constexpr int kFaceKinds[7][5] = {
    {1, 4, 3, 2, 0}, {2, 2, 0, 0, 0}, {2, 2, 0, 1, 0}, {1, 4, 3, 2, 4},
    {4, 1, 2, 3, 0}, {2, 1, 0, 0, 0}, {1, 4, 0, 0, 0},
};
// Palette indexes of a border kind: outer bottom/right, outer left/top, inner
// bottom/right, inner left/top.
constexpr int kBorderKinds[2][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}};

// FrameRect paints its one-pixel edge with the brush, not the pen, so the style is forced to
// solid. The brush stays that way, and DrawButtonFace relies on this for its closing fill.
void Frame(vcl::TCanvas& a_Canvas, const RECT& a_Rect, vcl::TColor a_Color)
{
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
    a_Canvas.Brush().Color = a_Color;
    a_Canvas.FrameRect(a_Rect);
}

// GDI's LineTo leaves out its end point, so a_To itself is not painted and callers pass a point
// one step past the last wanted pixel.
void Line(vcl::TCanvas& a_Canvas, vcl::TColor a_Color, POINT a_From, POINT a_Via, POINT a_To)
{
    a_Canvas.Pen().Color = a_Color;
    a_Canvas.MoveTo(a_From.x, a_From.y);
    a_Canvas.LineTo(a_Via.x, a_Via.y);
    a_Canvas.LineTo(a_To.x, a_To.y);
}

// A transparent copy of the a_Width x a_Height part of a_Source at a_Left.
std::unique_ptr<vcl::TBitmap> CopyPart(const vcl::TBitmap& a_Source, int a_Left, int a_Width)
{
    // The blit carries pixels only, so the transparency settings are copied by hand. Because the
    // part is a separate bitmap, ColourEmbossed can recolour it without touching the glyph.
    auto part = std::make_unique<vcl::TBitmap>();
    part->SetSize(a_Width, a_Source.Height());
    BitBlt(part->Canvas().Handle(), 0, 0, a_Width, a_Source.Height(), a_Source.DeviceContext(), a_Left, 0,
           SRCCOPY);
    part->SetTransparentColor(a_Source.TransparentColor());
    part->SetTransparent(true);
    return part;
}
} // namespace

// Builds the bevel by overpainting, so the order of the frames matters. For a 10 x 10 rectangle at
// 0,0 the first frame covers the ring 0 to 9; the second, one smaller, leaves only column 9 and
// row 9 of it. The third and fourth do the same one pixel further in, leaving column 8 and row 8,
// and the fill covers 2 to 7, including what the fourth frame painted at 7.
void DrawButtonFace(vcl::TCanvas& a_Canvas, const RECT& a_Rect, const TFacePalette& a_Colors, int a_Kind)
{
    VCL_ASSERT(a_Kind >= 0 && a_Kind <= 6, "Assertion failure");
    const int* kind = kFaceKinds[a_Kind];
    RECT r = a_Rect;
    Frame(a_Canvas, r, a_Colors[kind[0]]);
    --r.right;
    --r.bottom;
    Frame(a_Canvas, r, a_Colors[kind[1]]);
    ++r.left;
    ++r.top;
    Frame(a_Canvas, r, a_Colors[kind[2]]);
    --r.right;
    --r.bottom;
    Frame(a_Canvas, r, a_Colors[kind[3]]);
    ++r.left;
    ++r.top;
    a_Canvas.Brush().Color = a_Colors[kind[4]];
    a_Canvas.FillRect(r);
}

void DrawControlBorder(vcl::TCanvas& a_Canvas, const RECT& a_Rect, const TBorderPalette& a_Colors, int a_Kind)
{
    VCL_ASSERT(a_Kind == 0 || a_Kind == 1, "Assertion failure");
    const int* kind = kBorderKinds[a_Kind];
    const int l = a_Rect.left;
    const int t = a_Rect.top;
    const int r = a_Rect.right;
    const int b = a_Rect.bottom;
    // With a 10 x 10 rectangle at 0,0 this runs along row 9 and up column 9 to row 0, as the end
    // point at -1 is not painted. The next line starts in the same bottom left corner and ends in
    // the top right one, so both corners take the left/top colour. The inner pair repeats this one
    // pixel further in, and the interior is left alone.
    Line(a_Canvas, a_Colors[kind[0]], {l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1});
    Line(a_Canvas, a_Colors[kind[1]], {l, b - 1}, {l, t}, {r, t});
    Line(a_Canvas, a_Colors[kind[2]], {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t});
    Line(a_Canvas, a_Colors[kind[3]], {l + 1, b - 2}, {l + 1, t + 1}, {r - 1, t + 1});
}

void InvalidateControlRect(vcl::TWinControl* a_Control, const RECT& a_Rect, bool a_Erase)
{
    // Asking a VCL control for its Handle creates the window if there is none, so HandleAllocated
    // is tested first; a window made later paints itself in full anyway.
    if (a_Control != nullptr && a_Control->HandleAllocated())
    {
        InvalidateRect(a_Control->Handle(), &a_Rect, a_Erase ? TRUE : FALSE);
    }
}

// Works on a temporary bitmap filled with a key colour: the mask's black pixels get a_Color, the
// others keep the key, and the transparent Draw at the end skips those.
void DrawMonoBitmap(vcl::TCanvas& a_Canvas, POINT a_Pos, const vcl::TBitmap& a_Mask, vcl::TColor a_Color)
{
    vcl::TBitmap work;
    work.SetSize(a_Mask.Width(), a_Mask.Height());
    work.Canvas().Brush().Color = kMonoWorkColour;
    work.Canvas().FillRect({0, 0, work.Width(), work.Height()});
    work.SetTransparentColor(kMonoWorkColour);
    work.SetTransparent(true);
    // The brush first served to fill the background and now becomes the pattern for the blit, so
    // it has to change before the context is used.
    work.Canvas().Brush().Color = a_Color;
    const HDC context = work.Canvas().Handle();
    // The mask's black comes in as white, which the raster operation paints with the
    // brush; its white comes in black and keeps the work colour.
    SetTextColor(context, RGB(255, 255, 255));
    SetBkColor(context, RGB(0, 0, 0));
    BitBlt(context, 0, 0, work.Width(), work.Height(), a_Mask.DeviceContext(), 0, 0,
           ROP_PATTERN_WHERE_SOURCE);
    a_Canvas.Draw(a_Pos.x, a_Pos.y, work);
}

// Turns background pixels white so that the monochrome conversion puts them with the white ones,
// leaving the rest as the shape. The work is done on a copy with transparency off; a_Image stays
// unchanged.
std::unique_ptr<vcl::TBitmap> MonochromeCopy(const vcl::TBitmap& a_Image, vcl::TColor a_Background)
{
    auto mono = std::make_unique<vcl::TBitmap>();
    mono->Assign(a_Image);
    mono->SetTransparent(false);
    if (!mono->Monochrome())
    {
        const uint32_t background = vcl::RgbPixelOf(a_Background);
        for (int y = 0; y < mono->Height(); ++y)
        {
            auto* row = reinterpret_cast<uint32_t*>(mono->ScanLine(y));
            for (int x = 0; x < mono->Width(); ++x)
            {
                // The top byte is masked off, so a pixel matches on its colour alone, whatever its
                // alpha.
                if ((row[x] & 0xFFFFFFU) == background)
                {
                    row[x] = 0xFFFFFFFFU;
                }
            }
        }
        mono->SetMonochrome(true);
    }
    return mono;
}

void ColourEmbossed(vcl::TBitmap& a_Image, vcl::TColor a_Light, vcl::TColor a_Dark)
{
    const uint32_t white = vcl::RgbPixelOf(vcl::clWhite);
    const uint32_t grey = vcl::RgbPixelOf(kEmbossGrey);
    const uint32_t light = vcl::RgbPixelOf(a_Light) | 0xFF000000U;
    const uint32_t dark = vcl::RgbPixelOf(a_Dark) | 0xFF000000U;
    for (int y = 0; y < a_Image.Height(); ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(a_Image.ScanLine(y));
        for (int x = 0; row != nullptr && x < a_Image.Width(); ++x)
        {
            const uint32_t colour = row[x] & 0xFFFFFFU;
            // Both tests use the value read before the write, so a white pixel turned into a grey
            // a_Light is not then taken for the dark part. Other pixels are written back
            // unchanged.
            row[x] = colour == white ? light : colour == grey ? dark : row[x];
        }
    }
}

std::unique_ptr<vcl::TBitmap> CreateDisabledMask(const vcl::TBitmap& a_Glyph)
{
    VCL_ASSERT(a_Glyph.Transparent(), "CreateDisabledMask: The source bitmap must be transparent");
    auto result = std::make_unique<vcl::TBitmap>();
    result->SetSize(a_Glyph.Width(), a_Glyph.Height());
    const auto mono = MonochromeCopy(a_Glyph, a_Glyph.TransparentColor());
    result->Canvas().Brush().Color = a_Glyph.TransparentColor();
    result->Canvas().FillRect({0, 0, result->Width(), result->Height()});
    result->SetTransparentColor(a_Glyph.TransparentColor());
    result->SetTransparent(true);
    // The white copy must come first: the grey one at 0,0 then covers it except where it sticks
    // out to the right and below. The result has the glyph's size, so white that would fall past
    // the last column or row is cut off.
    DrawMonoBitmap(result->Canvas(), {1, 1}, *mono, vcl::clWhite);
    DrawMonoBitmap(result->Canvas(), {0, 0}, *mono, kEmbossGrey);
    return result;
}

void WexDrawGlyph(vcl::TCanvas& a_Canvas, POINT a_Pos, const vcl::TBitmap* a_Glyph, bool a_Disabled,
                  bool a_TwoImages, const TTextPalette& a_Colors)
{
    VCL_ASSERT(a_Glyph != nullptr, "WexDrawGlyph: aGlyph not assigned.");
    VCL_ASSERT(a_Glyph->Transparent(), "WexDrawGlyph: aGlyph must be transparent.");
    int width = a_Glyph->Width();
    if (a_TwoImages)
    {
        VCL_ASSERT(width % 2 == 0, "WexDrawGlyph: aGlyph does not have a correct size.");
        width /= 2;
    }
    if (width <= 0 || a_Glyph->Height() <= 0)
    {
        return;
    }
    std::unique_ptr<vcl::TBitmap> work;
    if (!a_Disabled)
    {
        work = CopyPart(*a_Glyph, 0, width);
    }
    else
    {
        // A supplied disabled image is the right half: in a 32 pixel wide glyph, columns 16 to 31.
        // It passes through ColourEmbossed as well, so its pure white and marker grey pixels also
        // take the palette's colours.
        work = a_TwoImages ? CopyPart(*a_Glyph, width, width) : CreateDisabledMask(*a_Glyph);
        ColourEmbossed(*work, a_Colors[1], a_Colors[0]);
    }
    a_Canvas.Draw(a_Pos.x, a_Pos.y, *work);
}

void DrawCaptionText(vcl::TCanvas& a_Canvas, RECT a_Rect, const std::string& a_Text, int a_Style,
                     int a_HAlign, int a_VAlign, const TTextPalette& a_Colors, const vcl::TBitmap* a_Glyph,
                     int a_Spacing, unsigned a_Flags)
{
    if (a_Glyph != nullptr)
    {
        const int height = a_Glyph->Height();
        // Centring a 16 pixel glyph between top 0 and bottom 20 gives y = (0 + 20 - 16) / 2 = 2. A
        // value other than 0 or 1 aligns it to the bottom.
        const int y = a_VAlign == 0   ? a_Rect.top
                      : a_VAlign == 1 ? (a_Rect.top + a_Rect.bottom - height) / 2
                                      : a_Rect.bottom - height;
        WexDrawGlyph(a_Canvas, {a_Rect.left, y}, a_Glyph, a_Style == 2, true, a_Colors);
        // Only half the bitmap's width is visible, so a 32 pixel glyph with spacing 4 moves the
        // text 20 pixels to the right.
        a_Rect.left += a_Glyph->Width() / 2 + a_Spacing;
    }
    UINT format = (a_Flags & CAPTION_MULTI_LINE) != 0 ? 0 : DT_SINGLELINE;
    format |= (a_Flags & CAPTION_END_ELLIPSIS) != 0 ? DT_END_ELLIPSIS : 0;
    format |= (a_Flags & CAPTION_PATH_ELLIPSIS) != 0 ? DT_PATH_ELLIPSIS : 0;
    format |= (a_Flags & CAPTION_NO_PREFIX) != 0 ? DT_NOPREFIX : 0;
    format |= (a_Flags & CAPTION_WORD_BREAK) != 0 ? DT_WORDBREAK : 0;
    format |= a_HAlign == 1 ? DT_CENTER : a_HAlign == 2 ? DT_RIGHT : 0;
    // DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so with
    // CAPTION_MULTI_LINE the vertical choice moves just the glyph.
    format |= a_VAlign == 1 ? DT_VCENTER : a_VAlign == 2 ? DT_BOTTOM : 0;

    // Puts the font colour and the brush style back, also when an error passes.
    struct TRestore
    {
        vcl::TCanvas& Canvas;
        vcl::TColor FontColour;
        vcl::TBrushStyle BrushStyle;
        ~TRestore()
        {
            Canvas.Font().SetColor(FontColour);
            Canvas.Brush().Style = BrushStyle;
        }
    } restore{a_Canvas, a_Canvas.Font().Color(), a_Canvas.Brush().Style};
    // A clear brush makes the text background transparent; otherwise the second engraved pass
    // would blot out parts of the first.
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsClear;
    // The rectangle is taken by value because DrawText receives a writable pointer to it. The
    // handle is fetched after the colour is set so that the canvas can bring the context up to
    // date.
    const auto draw = [&](RECT a_Place, vcl::TColor a_Colour)
    {
        a_Canvas.Font().SetColor(a_Colour);
        DrawTextA(a_Canvas.Handle(), a_Text.c_str(), static_cast<int>(a_Text.size()), &a_Place, format);
    };
    if (a_Style == 2)
    {
        RECT offset = a_Rect;
        OffsetRect(&offset, 1, 1);
        draw(offset, a_Colors[1]);
    }
    // The main text goes last so that it lies over the offset copy. Style 0 uses the colour saved
    // in restore, which is the caller's own font colour.
    draw(a_Rect, a_Style == 0 ? restore.FontColour : a_Colors[0]);
}

#pragma once
// WexWin32Utils: the drawing helpers behind the controls' three-dimensional look:
// bevelled button faces, control borders, glyphs with an embossed disabled look and
// captions beside a glyph. Colours come as small palettes whose indexes each helper
// fixes; bitmaps a helper makes are owned by its caller.

#include "vcl/Bitmap.h"
#include "vcl/Canvas.h"
#include "vcl/WinControl.h"

#include <array>
#include <memory>
#include <string>

// 0 face, 1 highlight, 2 shadow, 3 3D light, 4 3D dark shadow.
using TFacePalette = std::array<vcl::TColor, 5>;
// 0 highlight, 1 shadow, 2 3D light, 3 3D dark shadow.
using TBorderPalette = std::array<vcl::TColor, 4>;
// 0 the main colour of text and of a disabled glyph's dark part, 1 the offset colour
// of engraved text and a disabled glyph's light part.
using TTextPalette = std::array<vcl::TColor, 2>;

// The system's button face, highlight, shadow, 3D light and 3D dark shadow.
extern const TFacePalette StandardButtonColors;

// Bits of DrawCaptionText's flags.
constexpr unsigned CAPTION_END_ELLIPSIS = 1;
constexpr unsigned CAPTION_PATH_ELLIPSIS = 2;
constexpr unsigned CAPTION_NO_PREFIX = 4;
constexpr unsigned CAPTION_MULTI_LINE = 8;
constexpr unsigned CAPTION_WORD_BREAK = 16;

// Two rings of one pixel and a fill in the kind's colours: 0 pressed, 1 flat pressed,
// 2 shadow frame lit inside, 3 sunken dark, 4 raised, 5 thin raised, 6 thin sunken.
// Another kind is an assertion failure.
void DrawButtonFace(vcl::TCanvas& a_Canvas, const RECT& a_Rect, const TFacePalette& a_Colors, int a_Kind);
// Two rings of lines: kind 0 sunken, 1 raised; another kind is an assertion failure.
void DrawControlBorder(vcl::TCanvas& a_Canvas, const RECT& a_Rect, const TBorderPalette& a_Colors,
                       int a_Kind);
// Invalidates a_Rect of the control's window when it has one; nothing otherwise.
void InvalidateControlRect(vcl::TWinControl* a_Control, const RECT& a_Rect, bool a_Erase);
// Paints the black pixels of a_Mask at a_Pos in a_Color; the rest of the canvas stays.
void DrawMonoBitmap(vcl::TCanvas& a_Canvas, POINT a_Pos, const vcl::TBitmap& a_Mask, vcl::TColor a_Color);
// The glyph's shape embossed on its transparent colour: white one pixel right and
// down, grey ($808080) in place; transparent. The glyph must be transparent
// ("CreateDisabledMask: The source bitmap must be transparent").
std::unique_ptr<vcl::TBitmap> CreateDisabledMask(const vcl::TBitmap& a_Glyph);
// Draws a transparent glyph at a_Pos, embossed in a_Colors when disabled. With
// a_TwoImages the glyph holds the normal image and the disabled one side by side and
// must be of even width ("WexDrawGlyph: aGlyph does not have a correct size."); a
// missing glyph fails "WexDrawGlyph: aGlyph not assigned.", an opaque one
// "WexDrawGlyph: aGlyph must be transparent.".
void WexDrawGlyph(vcl::TCanvas& a_Canvas, POINT a_Pos, const vcl::TBitmap* a_Glyph, bool a_Disabled,
                  bool a_TwoImages, const TTextPalette& a_Colors);
// An optional two-image glyph at the rectangle's left, then the text beside it:
// style 0 in the font's colour, 1 in a_Colors[0], 2 engraved (and the glyph disabled).
// Alignment across 0 left, 1 centre, 2 right; up and down 0 top, 1 centre, 2 bottom.
void DrawCaptionText(vcl::TCanvas& a_Canvas, RECT a_Rect, const std::string& a_Text, int a_Style,
                     int a_HAlign, int a_VAlign, const TTextPalette& a_Colors, const vcl::TBitmap* a_Glyph,
                     int a_Spacing, unsigned a_Flags);

// Black where a_Image differs from a_Background and white, white elsewhere; a
// monochrome image is copied as it is.
std::unique_ptr<vcl::TBitmap> MonochromeCopy(const vcl::TBitmap& a_Image, vcl::TColor a_Background);
// Turns the white pixels of an embossed image into a_Light and its grey ($808080)
// ones into a_Dark, both judged on the image as it was.
void ColourEmbossed(vcl::TBitmap& a_Image, vcl::TColor a_Light, vcl::TColor a_Dark);

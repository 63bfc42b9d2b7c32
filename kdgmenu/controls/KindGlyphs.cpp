// The artwork of the button kinds' glyphs: each is a short list of shapes on a 16 x 16
// olive field; the disabled image beside it is the normal one embossed.

#include "WexButtonKinds.h"
#include "WexWin32Utils.h"

#include "win32/GdiBlit.h"
#include "win32/GdiText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace
{
// The shapes below use literal coordinates on this field, so changing the size alone would not
// scale the artwork.
constexpr int kSize = 16;
// Serves as background and as transparent colour, so a shape painted in it would be see-through.
constexpr vcl::TColor kField = vcl::clOlive;

constexpr vcl::TColor kInk = vcl::clBlack;
constexpr vcl::TColor kPaper = vcl::clWhite;
constexpr vcl::TColor kGreen = vcl::clGreen;
constexpr vcl::TColor kRed = vcl::clMaroon;
constexpr vcl::TColor kBlue = vcl::clNavy;
constexpr vcl::TColor kYellow = vcl::clYellow;
constexpr vcl::TColor kGrey = vcl::clGray;
constexpr vcl::TColor kBrown = 0x004080;

// DrawOp sends each shape without a case of its own to Triangle, so a new kind needs its own case
// there.
enum class TShape
{
    Box,    // filled rectangle (X1, Y1) to (X2, Y2), right and bottom excluded
    Frame,  // its one-pixel outline
    Stroke, // a line two pixels wide from (X1, Y1) to (X2, Y2), both included
    Line,   // a line one pixel wide, both ends included
    Left,   // filled triangles inside the rectangle, the point towards the side
    Right,
    Up,
    Down,
    Letter, // Text centred in the rectangle
};

// One drawing step, filled by position in the tables below, so the field order matters. Whether X2
// and Y2 are included depends on the shape. Text is not owned and must outlive the table, as the
// string literals do.
struct TStrokeOp
{
    TShape Shape;
    vcl::TColor Colour;
    int X1, Y1, X2, Y2;
    const char* Text = "";
};
using TArt = std::vector<TStrokeOp>;

// Shapes shared by several glyphs.
TArt Page(vcl::TColor a_Ink)
{
    // Shapes are painted in list order: the paper first, then its outline and the text lines over
    // it.
    return {{TShape::Box, kPaper, 3, 1, 13, 15},
            {TShape::Frame, kInk, 3, 1, 13, 15},
            {TShape::Line, a_Ink, 5, 4, 10, 4},
            {TShape::Line, a_Ink, 5, 7, 10, 7},
            {TShape::Line, a_Ink, 5, 10, 10, 10}};
}
// Leaves the upper right corner free, where the search variants put their mark.
TArt Lens()
{
    return {{TShape::Frame, kInk, 1, 1, 9, 9},
            {TShape::Box, kPaper, 2, 2, 8, 8},
            {TShape::Stroke, kInk, 9, 9, 13, 13}};
}
// Ends above row 13, which leaves the bottom rows free for the bar of the settings variant.
TArt Printer()
{
    return {{TShape::Box, kPaper, 4, 1, 12, 7},
            {TShape::Frame, kInk, 4, 1, 12, 7},
            {TShape::Box, kGrey, 1, 7, 15, 13},
            {TShape::Frame, kInk, 1, 7, 15, 13},
            {TShape::Box, kGreen, 11, 9, 13, 10}};
}
TArt Folder()
{
    return {{TShape::Box, kYellow, 1, 4, 15, 14},
            {TShape::Frame, kInk, 1, 4, 15, 14},
            {TShape::Box, kYellow, 2, 2, 7, 4},
            {TShape::Frame, kInk, 2, 2, 7, 5}};
}
TArt Grid(int a_Cell, int a_Gap)
{
    TArt art;
    // Cells start at 1 and must end by 15. Grid(6, 2) starts them at 1 and 9, giving 2 x 2;
    // Grid(3, 1) starts them at 1, 5 and 9, giving 3 x 3. Cell plus gap must be above zero or the
    // loops would not end.
    for (int y = 1; y + a_Cell <= 15; y += a_Cell + a_Gap)
        for (int x = 1; x + a_Cell <= 15; x += a_Cell + a_Gap)
            art.push_back({TShape::Box, kBlue, x, y, x + a_Cell, y + a_Cell});
    return art;
}
// The second list is painted after the first and so lies on top. The first is taken by value,
// which leaves the caller's list unchanged.
TArt Join(TArt a_First, const TArt& a_Second)
{
    a_First.insert(a_First.end(), a_Second.begin(), a_Second.end());
    return a_First;
}

// The table is built on the first call and kept for the rest of the program, so references into it
// stay valid. Names are matched exactly, including case.
const std::map<std::string, TArt>& Artwork()
{
    static const std::map<std::string, TArt> art = {
        {"WB_OK", {{TShape::Stroke, kGreen, 2, 8, 6, 12}, {TShape::Stroke, kGreen, 6, 12, 13, 3}}},
        {"WB_ANNULEREN", {{TShape::Stroke, kRed, 3, 3, 12, 12}, {TShape::Stroke, kRed, 12, 3, 3, 12}}},
        {"WB_HELP", {{TShape::Letter, kBlue, 0, 0, 16, 16, "?"}}},
        {"WB_ALLESMARKEREN",
         {{TShape::Box, kPaper, 1, 1, 15, 15},
          {TShape::Frame, kInk, 1, 1, 15, 15},
          {TShape::Stroke, kInk, 4, 7, 6, 10},
          {TShape::Stroke, kInk, 6, 10, 11, 4}}},
        {"WB_NIETSMARKEREN", {{TShape::Box, kPaper, 1, 1, 15, 15}, {TShape::Frame, kInk, 1, 1, 15, 15}}},
        {"WB_LIJSTACTIES", Join(Page(kBlue), {{TShape::Right, kRed, 9, 8, 15, 15}})},
        {"WB_LIJSTEIGENSCHAPPEN", Join(Page(kInk), {{TShape::Box, kRed, 5, 12, 11, 14}})},
        {"WB_LIJSTSLUITEN",
         Join(Page(kBlue), {{TShape::Stroke, kRed, 8, 8, 13, 13}, {TShape::Stroke, kRed, 13, 8, 8, 13}})},
        {"WB_LIJSTHELP", Join(Page(kBlue), {{TShape::Letter, kRed, 6, 6, 16, 16, "?"}})},
        {"WB_LIJSTTOEVOEGEN", {{TShape::Box, kGreen, 7, 2, 9, 14}, {TShape::Box, kGreen, 2, 7, 14, 9}}},
        {"WB_LIJSTWIJZIGEN",
         {{TShape::Stroke, kYellow, 4, 11, 12, 3},
          {TShape::Line, kInk, 3, 12, 4, 12},
          {TShape::Line, kInk, 12, 2, 13, 3}}},
        {"WB_LIJSTVERWIJDEREN", {{TShape::Box, kRed, 2, 7, 14, 9}}},
        {"WB_LINKS", {{TShape::Left, kBlue, 4, 2, 12, 14}}},
        {"WB_RECHTS", {{TShape::Right, kBlue, 4, 2, 12, 14}}},
        {"WB_VORIGE", {{TShape::Box, kBlue, 3, 3, 5, 13}, {TShape::Left, kBlue, 6, 3, 13, 13}}},
        {"WB_VOLGENDE", {{TShape::Right, kBlue, 3, 3, 10, 13}, {TShape::Box, kBlue, 11, 3, 13, 13}}},
        {"WB_OPENEN", Join(Folder(), {{TShape::Up, kGreen, 8, 6, 14, 11}})},
        {"WB_OPSLAAN",
         {{TShape::Box, kBlue, 1, 1, 15, 15},
          {TShape::Box, kPaper, 4, 2, 12, 7},
          {TShape::Box, kGrey, 5, 10, 11, 15}}},
        {"WB_PRINTERINSTELLINGEN", Join(Printer(), {{TShape::Box, kRed, 2, 14, 14, 16}})},
        {"WB_REKENMACHINE", Join({{TShape::Box, kGrey, 2, 0, 14, 16}, {TShape::Box, kGreen, 3, 1, 13, 4}},
                                 {{TShape::Box, kInk, 3, 6, 5, 8},
                                  {TShape::Box, kInk, 7, 6, 9, 8},
                                  {TShape::Box, kInk, 11, 6, 13, 8},
                                  {TShape::Box, kInk, 3, 10, 5, 12},
                                  {TShape::Box, kInk, 7, 10, 9, 12},
                                  {TShape::Box, kInk, 11, 10, 13, 15}})},
        {"WB_KALENDER",
         {{TShape::Box, kPaper, 1, 2, 15, 15},
          {TShape::Box, kRed, 1, 2, 15, 5},
          {TShape::Frame, kInk, 1, 2, 15, 15},
          {TShape::Letter, kInk, 1, 5, 15, 15, "7"}}},
        {"WB_DIRECTORY", Folder()},
        {"WB_FONT", {{TShape::Letter, kInk, 0, 0, 16, 16, "A"}}},
        {"WB_KLEUR",
         {{TShape::Box, kRed, 1, 1, 8, 8},
          {TShape::Box, kGreen, 8, 1, 15, 8},
          {TShape::Box, kBlue, 1, 8, 8, 15},
          {TShape::Box, kYellow, 8, 8, 15, 15}}},
        {"WB_STANDAARD", {{TShape::Frame, kInk, 2, 2, 14, 14}, {TShape::Box, kGreen, 5, 5, 11, 11}}},
        {"WB_ZOEKEN", Lens()},
        {"WB_AFDRUKKEN", Printer()},
        {"WB_SLUITEN",
         {{TShape::Box, kBrown, 3, 1, 13, 15},
          {TShape::Frame, kInk, 3, 1, 13, 15},
          {TShape::Box, kYellow, 10, 8, 12, 10}}},
        {"WB_LIST_LARGEICONS", Grid(6, 2)},
        {"WB_LIST_SMALLICONS", Grid(3, 1)},
        {"WB_LIST_LIST",
         {{TShape::Box, kBlue, 1, 2, 3, 4},
          {TShape::Line, kInk, 5, 3, 14, 3},
          {TShape::Box, kBlue, 1, 7, 3, 9},
          {TShape::Line, kInk, 5, 8, 14, 8},
          {TShape::Box, kBlue, 1, 12, 3, 14},
          {TShape::Line, kInk, 5, 13, 14, 13}}},
        {"WB_LIST_DETAILS", Join(Page(kInk), {{TShape::Line, kBlue, 5, 13, 10, 13}})},
        {"WB_ZOEKEN_EERSTE", Join(Lens(), {{TShape::Box, kRed, 11, 1, 15, 3}})},
        {"WB_ZOEKEN_VOLGENDE", Join(Lens(), {{TShape::Down, kRed, 10, 1, 16, 5}})},
        {"WB_ZOEKEN_VORIGE", Join(Lens(), {{TShape::Up, kRed, 10, 1, 16, 5}})},
        {"WB_KNIPPEN",
         {{TShape::Stroke, kInk, 4, 1, 10, 10},
          {TShape::Stroke, kInk, 11, 1, 5, 10},
          {TShape::Frame, kRed, 1, 10, 6, 15},
          {TShape::Frame, kRed, 9, 10, 14, 15}}},
        {"WB_KOPIEREN",
         {{TShape::Box, kPaper, 1, 1, 10, 11},
          {TShape::Frame, kInk, 1, 1, 10, 11},
          {TShape::Box, kPaper, 6, 5, 15, 15},
          {TShape::Frame, kInk, 6, 5, 15, 15}}},
        {"WB_PLAKKEN",
         {{TShape::Box, kBrown, 2, 2, 13, 15},
          {TShape::Box, kGrey, 5, 1, 10, 4},
          {TShape::Box, kPaper, 7, 6, 15, 15},
          {TShape::Frame, kInk, 7, 6, 15, 15}}},
        {"WB_LIJSTTOEVOEGEN_MENU",
         {{TShape::Box, kGreen, 5, 1, 7, 11},
          {TShape::Box, kGreen, 1, 5, 11, 7},
          {TShape::Down, kInk, 10, 11, 16, 14}}},
        {"WB_STATUS_NEG", {{TShape::Down, kRed, 2, 3, 14, 13}}},
        {"WB_STATUS_NEUTR", {{TShape::Box, kYellow, 2, 6, 14, 10}, {TShape::Frame, kInk, 2, 6, 14, 10}}},
        {"WB_STATUS_POS", {{TShape::Up, kGreen, 2, 3, 14, 13}}},
        {"WB_VERVANGEN", {{TShape::Letter, kBlue, 0, 0, 8, 16, "a"}, {TShape::Right, kRed, 8, 5, 15, 12}}},
        {"WB_ALLES_VERVANGEN",
         {{TShape::Letter, kBlue, 0, 0, 8, 16, "a"},
          {TShape::Right, kRed, 8, 1, 15, 8},
          {TShape::Right, kRed, 8, 8, 15, 15}}},
    };
    return art;
}

// Every point of the line from one end to the other, both included.
template <class Plot> void Walk(int a_X1, int a_Y1, int a_X2, int a_Y2, Plot a_Plot)
{
    // The longer axis sets the number of steps, so neighbouring points touch and the line has no
    // gaps. From (6, 12) to (13, 3) that is 9 steps and 10 points.
    const int steps = std::max(std::abs(a_X2 - a_X1), std::abs(a_Y2 - a_Y1));
    for (int i = 0; i <= steps; ++i)
    {
        // Multiplying before dividing keeps the fraction until the end: step 5 of that line gives
        // x = 6 + 7 * 5 / 9 = 9. With equal ends there are no steps, and the test avoids a
        // division by zero.
        const int x = steps == 0 ? a_X1 : a_X1 + (a_X2 - a_X1) * i / steps;
        const int y = steps == 0 ? a_Y1 : a_Y1 + (a_Y2 - a_Y1) * i / steps;
        a_Plot(x, y);
    }
}

// A filled triangle in the rectangle whose point lies at the middle of a_Shape's side.
void Triangle(vcl::TCanvas& a_Canvas, const TStrokeOp& a_Op)
{
    const int width = a_Op.X2 - a_Op.X1;
    const int height = a_Op.Y2 - a_Op.Y1;
    // Left and right triangles are built from vertical bars along x, up and down ones from
    // horizontal bars along y; length and breadth are swapped to match.
    const bool across = a_Op.Shape == TShape::Left || a_Op.Shape == TShape::Right;
    const int length = across ? width : height;
    const int breadth = across ? height : width;
    // For a Left triangle in (4, 2) to (12, 14) the length is 8 and the breadth 12. The first bar
    // has half 12 / 8 / 2 = 0 and is a single pixel at x 4; the last, at x 11, has half 6.
    for (int i = 0; i < length; ++i)
    {
        // i counts from the point towards the base.
        const int half = (breadth * (i + 1) / length) / 2;
        const int middle = (across ? a_Op.Y1 + a_Op.Y2 : a_Op.X1 + a_Op.X2) / 2;
        const bool fromStart = a_Op.Shape == TShape::Left || a_Op.Shape == TShape::Up;
        // Left and Up have their point at the low edge and run forward. Right and Down start one
        // before the excluded far edge and run back, so a Right triangle ending at 15 has its
        // point at x 14.
        const int at = fromStart ? (across ? a_Op.X1 : a_Op.Y1) + i : (across ? a_Op.X2 : a_Op.Y2) - 1 - i;
        // Each bar is one pixel thick and reaches equally far to both sides of the middle; the + 1
        // is there because FillRect excludes the far edge.
        const RECT bar = across ? RECT{at, middle - half, at + 1, middle + half + 1}
                                : RECT{middle - half, at, middle + half + 1, at + 1};
        a_Canvas.FillRect(bar);
    }
}

void DrawOp(vcl::TCanvas& a_Canvas, const TStrokeOp& a_Op)
{
    // Fills, outlines, lines and triangles are all painted with the brush, so this one colour
    // serves them; only letters take theirs from the font.
    a_Canvas.Brush().Color = a_Op.Colour;
    const RECT rect = {a_Op.X1, a_Op.Y1, a_Op.X2, a_Op.Y2};
    switch (a_Op.Shape)
    {
    case TShape::Box:
        a_Canvas.FillRect(rect);
        break;
    case TShape::Frame:
        a_Canvas.FrameRect(rect);
        break;
    case TShape::Stroke:
    case TShape::Line:
    {
        // The square grows right and down from each point, so a stroke ending at (6, 12) also
        // covers column 7 and row 13.
        const int thickness = a_Op.Shape == TShape::Stroke ? 2 : 1;
        Walk(a_Op.X1, a_Op.Y1, a_Op.X2, a_Op.Y2,
             [&](int a_X, int a_Y) {
                 a_Canvas.FillRect({a_X, a_Y, a_X + thickness, a_Y + thickness});
             });
        break;
    }
    case TShape::Letter:
    {
        // Keeps the letter's background from covering shapes painted before it, such as the page
        // under a question mark.
        a_Canvas.Brush().Style = vcl::TBrushStyle::bsClear;
        a_Canvas.Font().SetName("Arial");
        // A negative height asks for the character height in pixels, without the font's internal
        // leading.
        a_Canvas.Font().SetHeight(-13);
        a_Canvas.Font().SetStyle(vcl::fsBold);
        a_Canvas.Font().SetColor(a_Op.Colour);
        RECT place = rect;
        // The length of -1 makes the call read up to the terminating null, and DT_NOPREFIX keeps
        // an ampersand from being taken as an underline mark.
        DrawTextA(a_Canvas.Handle(), a_Op.Text, -1, &place,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The canvas is shared by all steps of a glyph, so later fills need the solid brush back.
        a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        break;
    }
    // Takes the four triangle directions, which Triangle tells apart itself.
    default:
        Triangle(a_Canvas, a_Op);
        break;
    }
}
} // namespace

// Makes a 32 x 16 bitmap with the normal image on the left and the disabled one on the right. That
// is the image order TButtonGlyph expects, and its SetGlyph reads the size as 32 / 16 = 2 images.
void DrawKindGlyph(const std::string& a_Resource, vcl::TBitmap& a_Glyph)
{
    const auto found = Artwork().find(a_Resource);
    if (found == Artwork().end())
    {
        // An unknown name throws before a_Glyph is touched, so the caller's bitmap keeps its
        // content.
        throw EResNotFound("Resource " + a_Resource + " not found");
    }
    vcl::TBitmap normal;
    normal.SetSize(kSize, kSize);
    normal.Canvas().Brush().Color = kField;
    // The whole field is filled first, so pixels that no shape covers carry the transparent
    // colour.
    normal.Canvas().FillRect({0, 0, kSize, kSize});
    for (const TStrokeOp& op : found->second)
    {
        DrawOp(normal.Canvas(), op);
    }
    normal.SetTransparentColor(kField);
    normal.SetTransparent(true);
    // Derived from the finished drawing, so a change in the artwork carries over to the disabled
    // image.
    const auto disabled = CreateDisabledMask(normal);

    a_Glyph.SetSize(2 * kSize, kSize);
    BitBlt(a_Glyph.Canvas().Handle(), 0, 0, kSize, kSize, normal.DeviceContext(), 0, 0, SRCCOPY);
    BitBlt(a_Glyph.Canvas().Handle(), kSize, 0, kSize, kSize, disabled->DeviceContext(), 0, 0, SRCCOPY);
    // The copies bring over pixels only, so the transparent colour is set again on the result.
    a_Glyph.SetTransparentColor(kField);
    a_Glyph.SetTransparent(true);
}

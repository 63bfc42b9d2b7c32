#pragma once
// The drawing objects behind the handles: brushes, pens, fonts, bitmaps and regions,
// with the stock objects among them, and how many device contexts have each one selected.

#include "win32/GdiBitmap.h"

#include <memory>
#include <vector>

namespace win32::gdi
{
struct FontRecord;
struct Region;

// The pixels of a DIB section. Row y of the picture (0 the top) starts at RowOffset(y).
struct DibSection
{
    LONG Width = 0;
    LONG Height = 0;
    bool TopDown = false;
    WORD BitCount = 0;
    size_t Stride = 0;
    std::vector<RGBQUAD> Colors;
    std::vector<BYTE> Pixels;
    // A monochrome bitmap: black and white become the context's text and background colours.
    bool Monochrome = false;

    size_t RowOffset(LONG a_Y) const
    {
        return static_cast<size_t>(TopDown ? a_Y : Height - 1 - a_Y) * Stride;
    }
};

enum class ObjectKind
{
    Brush,
    Pen,
    Font,
    Bitmap,
    Region
};

struct Object
{
    explicit Object(ObjectKind a_Kind);
    Object(Object&&) noexcept;
    Object& operator=(Object&&) noexcept;
    ~Object();

    ObjectKind Kind;
    bool Stock = false;
    int Selections = 0;
    std::shared_ptr<FontRecord> Font;   // reached through FontOf
    std::unique_ptr<DibSection> Pixels; // the stock bitmap has none
    std::unique_ptr<Region> Shape;      // regions
    // Brushes and pens: the colour; a hollow brush or null pen draws nothing.
    COLORREF Color = RGB(0, 0, 0);
    bool Hollow = false;
    std::shared_ptr<const DibSection> Pattern; // pattern brushes
    int PenWidth = 1;
    int PenStyle = 0;
};

// Fills a section's description and colour table from a DIB header (pixels left
// alone); false for a picture the layer does not offer or one too large.
bool DescribeDib(const BITMAPINFO& a_Info, DibSection& a_Section);

HGDIOBJ AddObject(Object&& a_Object);
// Null for an unknown handle; stock objects are made on first use.
Object* FindObject(HGDIOBJ a_Handle);
// The font record of a font object (the system font is opened on first use); null
// for other objects and fonts that could not be opened.
FontRecord* FontOf(Object& a_Object);
// What a new device context starts with.
HGDIOBJ StockFont();
HGDIOBJ StockBitmap();
HGDIOBJ StockBrush();
HGDIOBJ StockPen();
void ResetObjects();
} // namespace win32::gdi

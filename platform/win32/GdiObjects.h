#pragma once
// The drawing objects behind the handles: brushes, fonts and bitmaps, with the stock
// objects among them, and how many device contexts have each one selected.

#include "win32/GdiBitmap.h"

#include <memory>
#include <vector>

namespace win32::gdi
{
struct FontRecord;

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

    size_t RowOffset(LONG a_Y) const
    {
        return static_cast<size_t>(TopDown ? a_Y : Height - 1 - a_Y) * Stride;
    }
};

enum class ObjectKind
{
    Brush,
    Font,
    Bitmap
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
    std::unique_ptr<FontRecord> Font;   // reached through FontOf
    std::unique_ptr<DibSection> Pixels; // the stock bitmap has none
};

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
void ResetObjects();
} // namespace win32::gdi

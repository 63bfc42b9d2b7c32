/*
 * Tests drawing on a bitmap, resizing, transparency, monochrome conversion, copying and streaming.
 * Halves supplies a small picture whose areas can be told apart, and results are read from the
 * bitmap's own rows, through its canvas or from a target it was drawn on. Colours appear in two
 * byte orders: TColor values such as clRed keep red in the low byte, while ScanPixel and the
 * target's At give red as 0xFF0000.
 */
#include "vcl/Bitmap.h"

#include "win32/GdiPaint.h"
#include "win32/tests/GdiCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace vcl;

// A 4 x 3 bitmap: the left half red, the right half blue, the bottom row green.
std::unique_ptr<TBitmap> Halves()
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(4, 3);
    bitmap->Canvas().Brush().Color = clRed;
    bitmap->Canvas().FillRect({0, 0, 2, 3});
    bitmap->Canvas().Brush().Color = clBlue;
    bitmap->Canvas().FillRect({2, 0, 4, 3});
    bitmap->Canvas().Brush().Color = clLime;
    // Filled last, so it covers the bottom row of both halves. Right and bottom are exclusive: {0,
    // 2, 4, 3} is row 2 alone.
    bitmap->Canvas().FillRect({0, 2, 4, 3});
    return bitmap;
}

uint32_t ScanPixel(const TBitmap& a_Bitmap, int a_X, int a_Y)
{
    // The mask drops the fourth byte, so alpha plays no part in comparisons. The row must exist
    // and the bitmap must not be monochrome, as ScanLine returns null otherwise.
    return reinterpret_cast<const uint32_t*>(a_Bitmap.ScanLine(a_Y))[a_X] & 0xFFFFFF;
}

TEST(Bitmap, CanvasDrawsOnThePixelsAndResizingKeepsWhatBothSizesShare)
{
    const auto bitmap = Halves();
    EXPECT_EQ(ScanPixel(*bitmap, 0, 0), 0xFF0000U);
    EXPECT_EQ(ScanPixel(*bitmap, 3, 0), 0x0000FFU);
    EXPECT_EQ(bitmap->Canvas().Pixel(1, 2), clLime);

    int changes = 0;
    struct TCounter : TObject
    {
        int* Count;
        void Changed(TObject*) { ++*Count; }
    } counter;
    counter.Count = &changes;
    bitmap->SetOnChange(TNotifyEvent::Of<&TCounter::Changed>(&counter));
    // Grows in width and shrinks in height at once: column 3 of row 1 survives, columns 4 and 5
    // are new and row 2 is gone.
    bitmap->SetSize(6, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bitmap->Canvas().Pixel(3, 1), clBlue);
    EXPECT_EQ(bitmap->Canvas().Pixel(5, 1), clBlack) << "new pixels are black";
    EXPECT_EQ(bitmap->ScanLine(2), nullptr);

    // One zero side empties the whole bitmap, so the height reads 0 although 5 was asked for.
    bitmap->SetSize(0, 5);
    EXPECT_TRUE(bitmap->Empty());
    EXPECT_EQ(bitmap->Height(), 0);
    EXPECT_EQ(bitmap->ScanLine(0), nullptr);
    EXPECT_EQ(changes, 2);
}

TEST(Bitmap, TransparentBitmapLeavesTheBackgroundUnderItsColour)
{
    const auto bitmap = Halves();
    EXPECT_EQ(bitmap->TransparentColor(), clLime) << "automatic: the bottom-left pixel";
    win32_test::Canvas target(6, 4);
    target.Fill(0xFFFFFF, 4);
    TCanvas canvas(target.Dc());

    bitmap->SetTransparent(true);
    // Drawn at (1, 1), so target (4, 2) shows bitmap pixel (3, 1), which is blue, and target (2,
    // 3) falls on (1, 2) in the green row.
    canvas.Draw(1, 1, *bitmap);
    EXPECT_EQ(target.At(1, 1), 0xFF0000U);
    EXPECT_EQ(target.At(4, 2), 0x0000FFU);
    EXPECT_EQ(target.At(2, 3), 0xFFFFFFU) << "the green row stays out";

    // Setting a colour also switches from the automatic mode to the fixed one. Now red stays out,
    // and the green row is drawn.
    bitmap->SetTransparentColor(clRed);
    EXPECT_EQ(bitmap->TransparentMode(), TTransparentMode::tmFixed);
    target.Fill(0xFFFFFF, 4);
    canvas.StretchDraw({0, 0, 6, 4}, *bitmap);
    EXPECT_EQ(target.At(0, 0), 0xFFFFFFU);
    EXPECT_EQ(target.At(5, 0), 0x0000FFU);
    EXPECT_EQ(target.At(0, 3), 0x00FF00U);

    bitmap->SetTransparent(false);
    canvas.Draw(0, 0, *bitmap);
    EXPECT_EQ(target.At(0, 0), 0xFF0000U);
}

TEST(Bitmap, MonochromeKeepsWhiteAndDrawsInTheTargetsTextAndBackgroundColours)
{
    TBitmap bitmap;
    bitmap.SetSize(3, 1);
    bitmap.Canvas().SetPixel(0, 0, clWhite);
    // Silver is light but not white, so the conversion makes it black. Pixel 2 is never set and is
    // black from the start.
    bitmap.Canvas().SetPixel(1, 0, clSilver);
    bitmap.SetMonochrome(true);
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(bitmap.ScanLine(0), nullptr);

    win32_test::Canvas target(3, 1);
    // When a monochrome bitmap is drawn on a colour target, GDI gives set bits the background
    // colour and clear bits the text colour.
    SetTextColor(target.Dc(), RGB(255, 0, 0));
    SetBkColor(target.Dc(), RGB(0, 0, 255));
    TCanvas canvas(target.Dc());
    canvas.Draw(0, 0, bitmap);
    EXPECT_EQ(target.At(0, 0), 0x0000FFU) << "white takes the background colour";
    EXPECT_EQ(target.At(1, 0), 0xFF0000U) << "other colours became black, the text colour";
    EXPECT_EQ(target.At(2, 0), 0xFF0000U);

    bitmap.SetMonochrome(false);
    EXPECT_EQ(ScanPixel(bitmap, 0, 0), 0xFFFFFFU);
    // The silver is lost for good: going back to colour restores only black and white.
    EXPECT_EQ(ScanPixel(bitmap, 1, 0), 0U);
}

TEST(Bitmap, AssignCopiesPicturesAndBitmapsAndAStreamRoundTripKeepsThePixels)
{
    TDIB picture;
    picture.SetSize(2, 1, 32);
    // Two pixels of four bytes. All values differ, so a swapped or dropped byte would show.
    const uint8_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::copy(row, row + 8, picture.ScanLine(0));
    picture.SetTransparent(true);
    TBitmap bitmap;
    bitmap.Assign(picture);
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_TRUE(bitmap.Transparent());
    EXPECT_TRUE(std::equal(row, row + 8, bitmap.ScanLine(0))) << "32 bits byte for byte, alpha too";

    TDIB small;
    small.SetSize(1, 1, 24);
    // A 24-bit row stores blue, green, red, so index 2 is the red byte.
    small.ScanLine(0)[2] = 0xFF; // red
    TBitmap copy;
    copy.Assign(small);
    EXPECT_EQ(copy.Canvas().Pixel(0, 0), clRed);

    const auto halves = Halves();
    copy.Assign(*halves);
    EXPECT_EQ(copy.Canvas().Pixel(3, 0), clBlue);

    TMemoryStream stream;
    copy.SaveToStream(stream);
    // Saving leaves the position behind the data, so the stream is rewound before reading.
    stream.SetPosition(0);
    TBitmap read;
    read.LoadFromStream(stream);
    EXPECT_EQ(read.Width(), 4);
    EXPECT_EQ(read.Canvas().Pixel(0, 0), clRed);
    EXPECT_EQ(read.Canvas().Pixel(1, 2), clLime);

    TMemoryStream broken;
    // Only the two signature bytes of a bitmap file, with the rest of the header missing, so
    // loading has to fail.
    broken.Write("BM", 2);
    broken.SetPosition(0);
    EXPECT_THROW(read.LoadFromStream(broken), Exception);
    EXPECT_EQ(read.Canvas().Pixel(3, 0), clBlue) << "a failed read keeps the pixels";
}
} // namespace

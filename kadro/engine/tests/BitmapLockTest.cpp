// Bitmap creation, levels, locks, mips, format conversion and colour keys.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Fixture whose TearDown demands that no bitmap is left. Views count as live bitmaps too, so a
// test that forgets an unlock fails here just like one that forgets a destroy.
class BitmapLock : public testing::Test
{
protected:
    void SetUp() override { kyErrorLog_Reset(); }
    void TearDown() override { EXPECT_EQ(kyBitmap_GetLiveCount(), 0); }
};

// Takes a snapshot: after a change of format, key or levels it has to be called again. It works on
// views as well as on bitmaps, and the null says that the second output is not wanted.
kyBitmap_Info InfoOf(const kyBitmap* a_Bitmap)
{
    kyBitmap_Info info{};
    kyBitmap_GetInfo(a_Bitmap, &info, nullptr);
    return info;
}

// The stride is counted in pixels, hence the factor for the pixel size. In a 565 bitmap 16 pixels
// wide, row 2 begins 2 * 16 * 2 = 64 bytes in.
uint8_t* RowOf(kyBitmap* a_View, int a_Y)
{
    const kyBitmap_Info info = InfoOf(a_View);
    return static_cast<uint8_t*>(kyBitmap_GetBits(a_View)) +
           a_Y * info.Stride * kyPixelFormat_BytesPerPixel(info.Format);
}

// Returns the raw value in the view's own format, such as a packed 565 word or a palette index, so
// expected values must be given in that format. The coordinates are not checked.
uint32_t Pixel(kyBitmap* a_View, int a_X, int a_Y)
{
    const int format = InfoOf(a_View).Format;
    const uint8_t* cursor = RowOf(a_View, a_Y) + a_X * kyPixelFormat_BytesPerPixel(format);
    return kyPixelFormat_ReadPixel(format, &cursor);
}

// The view has to come from a write lock, and the value must already be in the view's format,
// since nothing is converted here.
void SetPixel(kyBitmap* a_View, int a_X, int a_Y, uint32_t a_Value)
{
    const int format = InfoOf(a_View).Format;
    uint8_t* cursor = RowOf(a_View, a_Y) + a_X * kyPixelFormat_BytesPerPixel(format);
    kyPixelFormat_WritePixel(format, &cursor, a_Value);
}

// A bitmap of level 0 filled by a_Fill(x, y).
template <typename Fill> kyBitmap* MakeBitmap(int a_Width, int a_Height, int a_Format, Fill a_Fill)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(a_Width, a_Height, 1, a_Format);
    kyBitmap* view = nullptr;
    EXPECT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
            SetPixel(view, x, y, a_Fill(x, y));
    kyBitmap_UnLock(view);
    // Returned unlocked, so the caller can take either kind of lock next. The caller owns the one
    // reference.
    return bitmap;
}

TEST_F(BitmapLock, CreateFromInfo)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(16, 8, 0, KY_PIXELFORMAT_16BIT_565_RGB);
    ASSERT_NE(bitmap, nullptr);
    const kyBitmap_Info info = InfoOf(bitmap);
    EXPECT_EQ(info.Stride, 16);
    // Asking for 0 levels still gives a bitmap with level 0, the same highest level as asking for
    // 1.
    EXPECT_EQ(info.MaximumMip, 0);
    kyBitmap_Destroy(&bitmap);
    EXPECT_EQ(kyBitmap_CreateFromInfo(16, 8, 1, KY_PIXELFORMAT_WAVELET), nullptr);
    EXPECT_EQ(kyBitmap_CreateFromInfo(0, 8, 1, KY_PIXELFORMAT_16BIT_565_RGB), nullptr);
    // An 8 x 8 bitmap is down to 1 x 1 at its fourth level (8, 4, 2, 1), and a request for nine is
    // refused.
    EXPECT_EQ(kyBitmap_CreateFromInfo(8, 8, 9, KY_PIXELFORMAT_16BIT_565_RGB), nullptr);

    // The third field is the stride. The record gives 2 for a width of 10, and the new bitmap gets
    // a stride of 10: it follows the width, not the record.
    kyBitmap_Info record{10, 4, 2, KY_PIXELFORMAT_8BIT_GRAY, 0, 2, 0, 0, nullptr};
    kyBitmap* fromRecord = kyBitmap_CreateFromInfoRecord(&record);
    ASSERT_NE(fromRecord, nullptr);
    EXPECT_EQ(InfoOf(fromRecord).Stride, 10);
    kyBitmap_Destroy(&fromRecord);
}

TEST_F(BitmapLock, ReferencesAndDestroy)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(4, 4, 1, KY_PIXELFORMAT_8BIT_GRAY);
    ASSERT_TRUE(kyBitmap_CreateRef(bitmap));
    kyBitmap* second = bitmap;
    // There are two references, so the first Destroy gives up one, returns false and leaves the
    // pointer as it was. The second frees the bitmap, returns true and clears the pointer.
    EXPECT_FALSE(kyBitmap_Destroy(&second));
    EXPECT_EQ(second, bitmap);
    EXPECT_TRUE(kyBitmap_Destroy(&bitmap));
    EXPECT_EQ(bitmap, nullptr);
}

TEST_F(BitmapLock, LevelSizesRoundUp)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(100, 60, 4, KY_PIXELFORMAT_16BIT_565_RGB);
    kyBitmap* views[4] = {};
    // The level range is inclusive, so levels 0 to 3 need room for four views.
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, views, 0, 3));
    // An odd size halves upwards: 25 becomes 13 and 15 becomes 8, where plain integer division
    // would give 12 and 7.
    const int widths[] = {100, 50, 25, 13};
    const int heights[] = {60, 30, 15, 8};
    for (int level = 0; level < 4; ++level)
    {
        const kyBitmap_Info info = InfoOf(views[level]);
        EXPECT_EQ(info.Width, widths[level]);
        EXPECT_EQ(info.Height, heights[level]);
        EXPECT_NE(kyBitmap_GetBits(views[level]), nullptr);
    }
    EXPECT_TRUE(kyBitmap_UnLockArray(views, 4));
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, LockRules)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(8, 8, 1, KY_PIXELFORMAT_16BIT_565_RGB);
    kyBitmap* write = nullptr;
    kyBitmap* read[2] = {};
    // A write lock is exclusive. Until it ends, further locks of both kinds are refused, and so
    // are changes of key and format, which could alter the pixels under the view.
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, &write, 0, 0));
    EXPECT_FALSE(kyBitmap_LockForRead(bitmap, read, 0, 0, KY_PIXELFORMAT_16BIT_565_RGB, false, 0));
    EXPECT_FALSE(kyBitmap_LockForWrite(bitmap, &read[0], 0, 0));
    EXPECT_FALSE(kyBitmap_LockForWrite(write, &read[0], 0, 0)) << "views cannot be locked";
    EXPECT_FALSE(kyBitmap_SetColorKey(bitmap, true, 1, false));
    EXPECT_FALSE(kyBitmap_SetFormat(bitmap, KY_PIXELFORMAT_24BIT_RGB, false, 0, nullptr));
    EXPECT_TRUE(kyBitmap_UnLock(write));

    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &read[0], 0, 0, KY_PIXELFORMAT_16BIT_565_RGB, false, 0));
    // Read locks may overlap each other, but a single one is enough to keep a writer out.
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &read[1], 0, 0, KY_PIXELFORMAT_16BIT_565_RGB, false, 0));
    EXPECT_FALSE(kyBitmap_LockForWrite(bitmap, &write, 0, 0));
    EXPECT_FALSE(kyBitmap_UnLock(bitmap)) << "only views are unlocked";
    // Destroy clears the pointer it is given. That is this copy, so read[0] keeps its old value
    // and must not be used again.
    kyBitmap* view = read[0];
    EXPECT_TRUE(kyBitmap_Destroy(&view)) << "destroying a view ends its lock";
    EXPECT_EQ(view, nullptr);
    kyBitmap_UnLock(read[1]);
    // Succeeds because both read locks are over, one ended by Destroy and one by UnLock. If
    // destroying a view left its lock behind, this would fail.
    EXPECT_TRUE(kyBitmap_LockForWrite(bitmap, &write, 0, 0));
    kyBitmap_UnLock(write);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, ViewsKeepTheirBitmapAlive)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(4, 4, 1, KY_PIXELFORMAT_8BIT_GRAY);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    // The view holds a reference to its bitmap, so giving up the caller's reference frees nothing
    // yet. Both objects stay live and the pixels can still be written.
    EXPECT_FALSE(kyBitmap_Destroy(&bitmap));
    EXPECT_EQ(kyBitmap_GetLiveCount(), 2);
    SetPixel(view, 1, 1, 9);
    // Ends the view and with it the last reference to the bitmap. The local pointer to the bitmap
    // is stale from here on.
    kyBitmap_UnLock(view);
    EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
}

TEST_F(BitmapLock, ReadLockConvertsIntoTheWantedFormat)
{
    kyBitmap* bitmap =
        MakeBitmap(3, 2, KY_PIXELFORMAT_24BIT_RGB,
                   [](int x, int y) { return uint32_t(x * 80) << 16 | uint32_t(y * 200) << 8 | 40; });
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, KY_PIXELFORMAT_32BIT_ARGB, false, 0));
    EXPECT_EQ(InfoOf(view).Format, KY_PIXELFORMAT_32BIT_ARGB);
    // At (2, 1) red is 2 * 80 = 160 (A0), green is 200 (C8) and blue is 40 (28). The source has no
    // alpha, so the result is opaque.
    EXPECT_EQ(Pixel(view, 2, 1), 0xFFA0C828u);
    kyBitmap_UnLock(view);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, MipsAverageTwoByTwoAndHonourTheKey)
{
    // Level 0 of a 4 x 3 "32 bit XRGB" bitmap; the key is 0.
    const uint32_t pixels[3][4] = {{0x000010, 0x000020, 0x101010, 0x000000},
                                   {0x000030, 0x000040, 0x000000, 0x202020},
                                   {0x000050, 0x000060, 0x030303, 0x050505}};
    kyBitmap* bitmap =
        MakeBitmap(4, 3, KY_PIXELFORMAT_32BIT_XRGB, [&](int x, int y) { return pixels[y][x]; });
    ASSERT_TRUE(kyBitmap_SetColorKey(bitmap, true, 0, false));
    kyBitmap* views[2] = {};
    // Locking levels 0 to 1 for writing adds level 1 to a bitmap made with one level. Nothing is
    // written to it, so the values read below come from averaging level 0.
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, views, 0, 1));
    kyBitmap_UnLockArray(views, 2);
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, views, 1, 1, KY_PIXELFORMAT_32BIT_XRGB, true, 0));
    EXPECT_EQ(Pixel(views[0], 0, 0), 0x000028u); // (16 + 32 + 48 + 64 + 2) / 4 = 40
    // The block holds 16 and 32 on the diagonal, and each also replaces one key: (16 + 32 + 16 +
    // 32 + 2) / 4 = 24, which is 0x18. Counting the keys as black would darken the edges of keyed
    // pictures.
    EXPECT_EQ(Pixel(views[0], 1, 0), 0x181818u); // both off-diagonal keys take the diagonal values
    // Level 1 of a height of 3 has 2 rows, and the second has a single source row: (80 + 96 + 80 +
    // 96 + 2) / 4 = 88, which is 0x58.
    EXPECT_EQ(Pixel(views[0], 0, 1), 0x000058u); // the odd last row pairs with itself
    EXPECT_EQ(Pixel(views[0], 1, 1), 0x040404u);
    kyBitmap_UnLock(views[0]);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, LargerMipStepsTakeEveryNthPixel)
{
    kyBitmap* bitmap =
        MakeBitmap(8, 8, KY_PIXELFORMAT_8BIT_GRAY, [](int x, int y) { return uint32_t(y * 8 + x); });
    kyBitmap* views[3] = {};
    // Locking level 3 alone also makes levels 1 and 2 available, as the read lock below shows.
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, views, 3, 3));
    kyBitmap_UnLock(views[0]);
    // Views are stored from the start of the array whatever the first level is, so views[0] is
    // level 1 and views[1] is level 2.
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, views, 1, 2, KY_PIXELFORMAT_8BIT_GRAY, false, 0));
    EXPECT_EQ(Pixel(views[0], 1, 1), 18u); // gray is one byte: sampled, not averaged
    // Level 2 takes every fourth pixel: (1, 1) comes from (4, 4) in level 0, which holds 4 * 8 + 4
    // = 36. In level 1 it comes from (2, 2), which holds 18.
    EXPECT_EQ(Pixel(views[1], 1, 1), 36u);
    kyBitmap_UnLockArray(views, 2);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, RefreshMipsRebuildsLevelsNotWritten)
{
    kyBitmap* bitmap = MakeBitmap(2, 2, KY_PIXELFORMAT_16BIT_565_RGB, [](int, int) { return 0xFFFFu; });
    kyBitmap* views[2] = {};
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, views, 0, 1));
    // Averaging the white level 0 would give 0xFFFF, so this value shows whether the refresh
    // overwrote a level that had been written by hand.
    SetPixel(views[1], 0, 0, 0x1234);
    kyBitmap_UnLockArray(views, 2);
    ASSERT_TRUE(kyBitmap_RefreshMips(bitmap));
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, views, 1, 1, KY_PIXELFORMAT_16BIT_565_RGB, false, 0));
    EXPECT_EQ(Pixel(views[0], 0, 0), 0x1234u) << "a written level stays";
    kyBitmap_UnLock(views[0]);
    ASSERT_TRUE(kyBitmap_ClearMips(bitmap));
    EXPECT_EQ(InfoOf(bitmap).MaximumMip, 0);
    // A read lock does not bring back a level that has been cleared, whereas a write lock can add
    // levels.
    EXPECT_FALSE(kyBitmap_LockForRead(bitmap, views, 1, 1, KY_PIXELFORMAT_16BIT_565_RGB, false, 0));
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, ColorKeyMustFitTheFormat)
{
    kyBitmap* bitmap =
        MakeBitmap(2, 1, KY_PIXELFORMAT_16BIT_565_RGB, [](int x, int) { return uint32_t(x + 5); });
    // The key needs 17 bits and a 565 pixel has 16. The largest value that fits, 0xFFFF, is
    // accepted next.
    EXPECT_FALSE(kyBitmap_SetColorKey(bitmap, true, 0x10000, false));
    EXPECT_TRUE(kyBitmap_SetColorKey(bitmap, true, 0xFFFF, false));
    EXPECT_TRUE(InfoOf(bitmap).HasColorKey);

    // With the last argument true, the key is kept if some pixel uses it. The pixels are 5 and 6,
    // so 9 leaves the bitmap without a key although the call succeeds. ColorKey still reads as a
    // number then, so HasColorKey has to be looked at first.
    EXPECT_TRUE(kyBitmap_SetColorKey(bitmap, true, 9, true)) << "unused key";
    EXPECT_FALSE(InfoOf(bitmap).HasColorKey);
    EXPECT_EQ(InfoOf(bitmap).ColorKey, 1u);
    EXPECT_TRUE(kyBitmap_SetColorKey(bitmap, true, 6, true));
    EXPECT_TRUE(InfoOf(bitmap).HasColorKey);
    EXPECT_EQ(InfoOf(bitmap).ColorKey, 6u);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, SetFormatConvertsAndRebuildsTheLevels)
{
    // The left half is red and the right half blue, so each 2 x 2 block has one colour and level 1
    // keeps both colours pure.
    kyBitmap* bitmap =
        MakeBitmap(4, 4, KY_PIXELFORMAT_24BIT_RGB, [](int x, int) { return x < 2 ? 0xFF0000u : 0x0000FFu; });
    kyBitmap* views[2] = {};
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, views, 0, 1));
    kyBitmap_UnLockArray(views, 2);
    ASSERT_TRUE(kyBitmap_SetFormat(bitmap, KY_PIXELFORMAT_16BIT_565_RGB, false, 0, nullptr));
    const kyBitmap_Info info = InfoOf(bitmap);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_16BIT_565_RGB);
    // The conversion keeps the number of levels; the new level 1 is checked below in the new
    // format.
    EXPECT_EQ(info.MaximumMip, 1);
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, views, 0, 1, info.Format, false, 0));
    EXPECT_EQ(Pixel(views[0], 0, 0), 0xF800u);
    EXPECT_EQ(Pixel(views[1], 1, 1), 0x001Fu);
    kyBitmap_UnLockArray(views, 2);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, ConvertFormatCarriesTheKey)
{
    kyBitmap* bitmap =
        MakeBitmap(2, 1, KY_PIXELFORMAT_24BIT_RGB, [](int x, int) { return x ? 0xFF00FFu : 0x102030u; });
    ASSERT_TRUE(kyBitmap_SetColorKey(bitmap, true, 0xFF00FF, false));
    ASSERT_TRUE(kyBitmap_ConvertFormat(bitmap, KY_PIXELFORMAT_16BIT_565_RGB));
    kyBitmap_Info info = InfoOf(bitmap);
    EXPECT_TRUE(info.HasColorKey);
    // Magenta narrows to red 31, green 0 and blue 31, which packs to 0xF81F. The key has to follow
    // its pixels into the new format, or they would stop being transparent.
    EXPECT_EQ(info.ColorKey, 0xF81Fu);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, info.Format, true, info.ColorKey));
    EXPECT_EQ(Pixel(view, 1, 0), 0xF81Fu);
    kyBitmap_UnLock(view);

    ASSERT_TRUE(kyBitmap_ConvertFormat(bitmap, KY_PIXELFORMAT_8BIT_PAL));
    info = InfoOf(bitmap);
    // In a palettised bitmap the key is an index. It becomes 255, and the ordinary pixel has to
    // get some other index so that it stays visible.
    EXPECT_EQ(info.ColorKey, 255u);
    ASSERT_NE(info.Palette, nullptr);
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, info.Format, true, 255));
    EXPECT_EQ(Pixel(view, 1, 0), 255u);
    EXPECT_NE(Pixel(view, 0, 0), 255u);
    kyBitmap_UnLock(view);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, SameFormatWithAnotherKeyRewritesTheKeyPixels)
{
    kyBitmap* bitmap = MakeBitmap(2, 1, KY_PIXELFORMAT_16BIT_565_RGB, [](int x, int) { return x ? 7u : 3u; });
    ASSERT_TRUE(kyBitmap_SetColorKey(bitmap, true, 7, false));
    // The format stays the same but the key changes from 7 to 9, so pixels holding 7 must be
    // rewritten to stay keyed while 3 is left alone.
    ASSERT_TRUE(kyBitmap_SetFormat(bitmap, KY_PIXELFORMAT_16BIT_565_RGB, true, 9, nullptr));
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, KY_PIXELFORMAT_16BIT_565_RGB, true, 9));
    EXPECT_EQ(Pixel(view, 0, 0), 3u);
    EXPECT_EQ(Pixel(view, 1, 0), 9u);
    kyBitmap_UnLock(view);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapLock, AlphaBitmapsCannotFormACycle)
{
    kyBitmap* first = kyBitmap_CreateFromInfo(2, 2, 1, KY_PIXELFORMAT_8BIT_GRAY);
    kyBitmap* second = kyBitmap_CreateFromInfo(2, 2, 1, KY_PIXELFORMAT_8BIT_GRAY);
    EXPECT_FALSE(kyBitmap_SetAlpha(first, first));
    EXPECT_TRUE(kyBitmap_SetAlpha(first, second));
    // First already refers to second, so the reverse link would close a ring of references that
    // could not be released. The refused call leaves second without an alpha bitmap.
    EXPECT_FALSE(kyBitmap_SetAlpha(second, first));
    EXPECT_EQ(kyBitmap_GetAlpha(second), nullptr);
    // First still holds its alpha bitmap, so second lives until first is destroyed on the next
    // line.
    kyBitmap_Destroy(&second);
    kyBitmap_Destroy(&first);
}

TEST_F(BitmapLock, BlitCopiesClippedRectangles)
{
    kyBitmap* source =
        MakeBitmap(4, 4, KY_PIXELFORMAT_8BIT_GRAY, [](int x, int y) { return uint32_t(y * 4 + x); });
    kyBitmap* target = MakeBitmap(3, 3, KY_PIXELFORMAT_8BIT_GRAY, [](int, int) { return 99u; });
    // From (2, 1) the source has 2 x 3 pixels left, and from (1, 1) the target has 2 x 2, so the
    // 10 x 10 request shrinks to 2 x 2. Target (1, 1) gets 1 * 4 + 2 = 6 and target (2, 2) gets 2
    // * 4 + 3 = 11.
    ASSERT_TRUE(kyBitmap_Blit(source, 2, 1, target, 1, 1, 10, 10));
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForRead(target, &view, 0, 0, KY_PIXELFORMAT_8BIT_GRAY, false, 0));
    EXPECT_EQ(Pixel(view, 0, 0), 99u);
    EXPECT_EQ(Pixel(view, 1, 1), 6u);
    EXPECT_EQ(Pixel(view, 2, 2), 11u);
    kyBitmap_UnLock(view);
    // Size is clipped but a start outside the source is not: x = 4 in a width of 4 and x = -1 are
    // both refused.
    EXPECT_FALSE(kyBitmap_Blit(source, 4, 0, target, 0, 0, 1, 1));
    EXPECT_FALSE(kyBitmap_Blit(source, -1, 0, target, 0, 0, 1, 1));
    // The two bitmaps differ in size, 4 x 4 and 3 x 3, and the copy still succeeds.
    EXPECT_TRUE(kyBitmap_BlitBitmap(source, target));
    kyBitmap_Destroy(&source);
    kyBitmap_Destroy(&target);
}
} // namespace

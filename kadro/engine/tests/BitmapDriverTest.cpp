// Bitmaps as driver textures, against the recording fake driver.
#include "FakeDriver.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapDriverFormat.h"
#include "Bitmap/kyGamma.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Attaches bitmaps to a fake driver and checks the calls it recorded, the texels it stored and the
// state the bitmap reports. A typical test builds a bitmap with Filled, sets its mip count,
// palette, key or alpha, attaches it, compares Calls() or Count() with exact call lines, and reads
// texels back through TexturePixel. Settings come before the attach because the format and level
// count are chosen there. The live bitmap count, the error log and the gamma state lie outside the
// fixture, so SetUp and TearDown check or reset them around each test.
class BitmapDriver : public testing::Test
{
protected:
    void SetUp() override { kyErrorLog_Reset(); }
    void TearDown() override
    {
        // A failed ASSERT returns from the test before its Destroy calls, so these two counts can
        // fail as a consequence; look at the first failure.
        EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
        EXPECT_EQ(m_Driver.LiveTextures(), 0);
        kyGamma_Reset();
    }

    // googletest builds a new fixture for each test, so each starts with an empty call record. The
    // expected lines such as "#1" and the use of Calls()[0] depend on that.
    FakeDriver m_Driver;
};

// A bitmap whose level 0 holds a_Value in every pixel.
kyBitmap* Filled(int a_Width, int a_Height, int a_Mips, int a_Format, uint32_t a_Value)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(a_Width, a_Height, a_Mips, a_Format);
    kyBitmap* view = nullptr;
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
    EXPECT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    auto* cursor = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    // WritePixel moves the cursor on, so the pixels are written back to back. That is right only
    // while a row has no padding, which is why callers should keep to widths whose stride equals
    // the width. Levels above 0 are not written.
    for (int i = 0; i < a_Width * a_Height; ++i)
        kyPixelFormat_WritePixel(a_Format, &cursor, a_Value);
    // The view has to be released before returning, because a locked bitmap refuses to attach.
    kyBitmap_UnLock(view);
    return bitmap;
}

// Reads from the fake driver's stored level in the texture's own format, which may differ from the
// bitmap's. a_Index counts pixels from the start of the level: index 15 in a 565 level is byte 30.
// The bitmap must be attached.
uint32_t TexturePixel(FakeDriver& a_Driver, kyBitmap* a_Bitmap, int a_Level, int a_Index)
{
    const FakeDriver::Texture* texture = a_Driver.Find(kyBitmap_GetDriverHandle(a_Bitmap));
    const int format = texture->Format.PixelFormat;
    const uint8_t* cursor = texture->Levels[a_Level].data() + a_Index * kyPixelFormat_BytesPerPixel(format);
    return kyPixelFormat_ReadPixel(format, &cursor);
}

TEST_F(BitmapDriver, ScoringChoosesAmongTheGlideRecords)
{
    const std::vector<kyDriver_PixelFormat> records = FakeDriver::GlideFormats();
    struct Case
    {
        const char* Name;
        // After the format come three switches: the first is set in the keyed cases, the second in
        // the alpha case, and the third is false throughout.
        kyBitmap_DriverFormatWish Wish;
        // Index into the record list, not a pixel format number.
        int Expected;
    };
    // The use flags and the key can outweigh the format. The 565 wish gives record 2 with 0x2 but
    // record 5 with 0x4, and the palettised wish moves from record 0 to 7 once it is keyed, or to
    // 4 when keyed with 0x1.
    const Case cases[] = {
        {"565 texture", {KY_PIXELFORMAT_16BIT_565_RGB, false, false, false, 0x2}, 2},
        {"palettised texture", {KY_PIXELFORMAT_8BIT_PAL, false, false, false, 0x2}, 0},
        {"keyed 1555 texture", {KY_PIXELFORMAT_16BIT_1555_ARGB, true, false, false, 0x2}, 7},
        {"keyed palettised texture", {KY_PIXELFORMAT_8BIT_PAL, true, false, false, 0x2}, 7},
        {"alpha texture", {KY_PIXELFORMAT_32BIT_ARGB, false, true, false, 0x2}, 1},
        {"keyed decal", {KY_PIXELFORMAT_8BIT_PAL, true, false, false, 0x1}, 4},
        {"lightmap", {KY_PIXELFORMAT_16BIT_565_RGB, false, false, false, 0x4}, 5},
        {"palette", {KY_PIXELFORMAT_32BIT_XRGB, false, false, false, 0x8}, 6},
        {"preferred texture", {KY_PIXELFORMAT_16BIT_565_RGB, false, false, false, 0x40002}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kyBitmap_ChooseDriverFormatFrom(records.data(), int(records.size()), c.Wish), c.Expected)
            << c.Name;
    // Format 5 is 565, exactly what the first wish asks for, but the record offers 0x4 and the
    // wish needs 0x2. A matching format is not enough, and -1 says that no record will do.
    const kyDriver_PixelFormat onlyLightmaps[] = {{5, 0x4}};
    EXPECT_EQ(kyBitmap_ChooseDriverFormatFrom(onlyLightmaps, 1, cases[0].Wish), -1);
}

TEST_F(BitmapDriver, DriverFlagsAreValidated)
{
    // The flags are judged as a combination: 0x40000 passes alone but not with 0x4, while 0x20000
    // fails alone and passes with 0x1. No driver is attached, so the check is made by the bitmap
    // itself.
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(8, 8, 1, KY_PIXELFORMAT_16BIT_565_RGB);
    EXPECT_TRUE(kyBitmap_SetDriverFlags(bitmap, 0x40000));
    EXPECT_TRUE(kyBitmap_SetDriverFlags(bitmap, 0x20001));
    EXPECT_FALSE(kyBitmap_SetDriverFlags(bitmap, 0x40004));
    EXPECT_FALSE(kyBitmap_SetDriverFlags(bitmap, 0x20000));
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, AttachChoosesCreatesAndUploads)
{
    kyBitmap* bitmap = Filled(64, 32, 7, KY_PIXELFORMAT_24BIT_RGB, 0xFF0000);
    kyBitmap* views[7] = {};
    // The range 0 to 6 is inclusive, hence seven views. Nothing is written through them and Filled
    // wrote only level 0, yet level 3 of the texture must turn out red below.
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, views, 0, 6));
    kyBitmap_UnLockArray(views, 7);
    ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    ASSERT_FALSE(m_Driver.Calls().empty());
    EXPECT_EQ(m_Driver.Calls()[0], "Create 64x32x4 5 0x40002 #1") << "MaximumMip 6 asks for 4 levels";
    // Red 255 becomes 31 in five bits, and 31 << 11 is 0xF800.
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 0, 0), 0xF800u);
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 3, 0), 0xF800u);
    kyBitmap_Info driverInfo{}, own{};
    // For an attached bitmap the first result describes the driver's copy and the second the
    // bitmap's own pixels. MaximumMip is the last level's index, so 3 matches the 4 levels
    // created.
    kyBitmap_GetInfo(bitmap, &driverInfo, &own);
    EXPECT_EQ(driverInfo.Format, KY_PIXELFORMAT_16BIT_565_RGB);
    EXPECT_EQ(driverInfo.MaximumMip, 3);
    EXPECT_EQ(own.Format, KY_PIXELFORMAT_24BIT_RGB);

    // A repeated attach succeeds without creating anything, even with different flags.
    EXPECT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0)) << "already attached";
    EXPECT_EQ(m_Driver.Count("Create"), 1);
    EXPECT_TRUE(kyBitmap_DetachDriver(bitmap, true));
    EXPECT_EQ(kyBitmap_GetDriverHandle(bitmap), nullptr);
    EXPECT_EQ(m_Driver.Count("Destroy #1"), 1);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, OnlyTheFirstLevelIsUploadedAndTheRestMadeOnTheDriver)
{
    kyBitmap* bitmap = Filled(16, 16, 1, KY_PIXELFORMAT_16BIT_565_RGB, 0x07E0);
    ASSERT_TRUE(kyBitmap_SetPreferredMipCount(bitmap, 3));
    ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    EXPECT_EQ(m_Driver.Calls()[0], "Create 16x16x3 5 0x40002 #1");
    // Level 2 of a 16 x 16 texture is 4 x 4, so index 15 is its last pixel. The bitmap has only
    // level 0, so this value must have been derived from it.
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 2, 15), 0x07E0u);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, SmallBitmapsAskForNoMoreLevelsThanTheirSizeHas)
{
    kyBitmap* bitmap = Filled(2, 2, 1, KY_PIXELFORMAT_16BIT_565_RGB, 0x001F);
    ASSERT_TRUE(kyBitmap_SetPreferredMipCount(bitmap, 4));
    ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    // A 2 x 2 bitmap can only have the levels 2 x 2 and 1 x 1, so the wish for 4 is cut to 2.
    EXPECT_EQ(m_Driver.Calls()[0], "Create 2x2x2 5 0x40002 #1");
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 1, 0), 0x001Fu);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, GammaChangesAboveATenthReUpload)
{
    // 0x8410 is red 16, green 32, blue 16. Mid-range channels are needed here, as gamma leaves
    // zero and full intensity where they are.
    kyBitmap* bitmap = Filled(8, 8, 1, KY_PIXELFORMAT_16BIT_565_RGB, 0x8410);
    ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 0, 0), 0x8410u);
    // Forgets the locks made by the attach itself, so that the counts below belong to SetGamma
    // alone.
    m_Driver.ClearCalls();
    ASSERT_TRUE(kyBitmap_SetGamma(bitmap, true, 1.05f));
    EXPECT_EQ(m_Driver.Count("Lock"), 0) << "a change of 0.05 uploads nothing";
    // The 0.2 is measured from the 1.0 in force at the last upload, not from the 1.05 that was set
    // without uploading.
    ASSERT_TRUE(kyBitmap_SetGamma(bitmap, true, 1.2f));
    EXPECT_GT(m_Driver.Count("Lock #1 0"), 0) << "a change of 0.2 uploads again";
    const uint32_t corrected = TexturePixel(m_Driver, bitmap, 0, 0);
    // Comparing packed values works because red holds the top bits, so a brighter red gives a
    // larger number.
    EXPECT_GT(corrected, 0x8410u) << "gamma above 1 brightens";
    ASSERT_TRUE(kyBitmap_SetDefaultGamma(bitmap, 1.0f));
    m_Driver.ClearCalls();
    ASSERT_TRUE(kyBitmap_SetGamma(bitmap, true, 1.0f));
    // Getting exactly 0x8410 back also shows that an upload starts from the bitmap's own pixels
    // and not from the brightened texels.
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 0, 0), 0x8410u) << "an explicit gamma outranks the default";

    kyBitmap* own = nullptr;
    // Once detached, the bitmap has only its own memory left to read from.
    ASSERT_TRUE(kyBitmap_DetachDriver(bitmap, true));
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &own, 0, 0, KY_PIXELFORMAT_16BIT_565_RGB, false, 0));
    EXPECT_EQ(*static_cast<uint16_t*>(kyBitmap_GetBits(own)), 0x8410)
        << "the bitmap's own pixels never carry gamma";
    kyBitmap_UnLock(own);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, WritesThroughDriverViewsAreReadBack)
{
    kyBitmap* bitmap = Filled(4, 4, 1, KY_PIXELFORMAT_24BIT_RGB, 0x000000);
    ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_16BIT_565_RGB) << "writes go to the driver copy";
    // The view is in the driver's 16-bit format, so the cast is to uint16_t although the bitmap
    // was created with 24 bits. Pixel 5 is x 1, y 1, and 0x001F is full blue.
    static_cast<uint16_t*>(kyBitmap_GetBits(view))[5] = 0x001F;
    kyBitmap_UnLock(view);
    // One unlock ends the upload made by the attach, the other ends this write.
    EXPECT_EQ(m_Driver.Count("UnLock #1 0"), 2);
    ASSERT_TRUE(kyBitmap_DetachDriver(bitmap, true));
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, KY_PIXELFORMAT_24BIT_RGB, false, 0));
    const auto* rgb = static_cast<const uint8_t*>(kyBitmap_GetBits(view));
    // Byte 17 is the blue of pixel 5. Full five-bit blue comes back as 252 and not 255, so a trip
    // through the driver copy is not lossless.
    EXPECT_EQ(rgb[5 * 3 + 2], 252);
    kyBitmap_UnLock(view);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, PalettisedBitmapsGetADriverPalette)
{
    kyBitmap* bitmap = Filled(8, 8, 1, KY_PIXELFORMAT_8BIT_PAL, 3);
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 256);
    kyPalette_SetEntry(palette, 3, 0x00123456);
    ASSERT_TRUE(kyBitmap_SetPalette(bitmap, palette));
    // The bitmap must still have its palette after this, since entry 3 is read through it below.
    kyPalette_Destroy(&palette);
    ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    EXPECT_EQ(m_Driver.Calls()[0], "Create 8x8x1 1 0x40002 #1");
    // The palette travels as a texture of its own, one row with a pixel per entry, made after the
    // bitmap's texture and then tied to it by SetPalette.
    EXPECT_EQ(m_Driver.Calls()[1], "Create 256x1x1 13 0x8 #2");
    EXPECT_EQ(m_Driver.Count("SetPalette #1 #2"), 1);
    // The texels stay palette indices; no colour is looked up during the upload.
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 0, 63), 3u);
    kyPalette* driverPalette = kyBitmap_GetPalette(bitmap);
    uint32_t entry = 0;
    ASSERT_TRUE(kyPalette_GetEntry(driverPalette, 3, &entry));
    EXPECT_EQ(entry, 0x00123456u);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, KeyedPalettisedDecalBecomesAKeyed565Texture)
{
    kyBitmap* bitmap = Filled(4, 1, 1, KY_PIXELFORMAT_8BIT_PAL, 0);
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 256);
    for (int i = 0; i < 256; ++i)
        kyPalette_SetEntry(palette, i, uint32_t(i) * 0x010101);
    kyBitmap_SetPalette(bitmap, palette);
    kyPalette_Destroy(&palette);
    kyBitmap* view = nullptr;
    // This write must precede the attach: afterwards a write view would be in the driver's 565
    // format, not one index byte per pixel.
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    static_cast<uint8_t*>(kyBitmap_GetBits(view))[1] = 255;
    kyBitmap_UnLock(view);
    ASSERT_TRUE(kyBitmap_SetColorKey(bitmap, true, 0, false));
    ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x1));
    EXPECT_EQ(m_Driver.Calls()[0], "Create 4x1x1 5 0x20001 #1");
    // Entry 0 is black, which would convert to 0. Reading 1 shows that keyed pixels are replaced
    // and not merely converted.
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 0, 0), 1u) << "the key index becomes the driver's key";
    EXPECT_EQ(TexturePixel(m_Driver, bitmap, 0, 1), 0xFFFFu);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, SeparateAlphaTexture)
{
    // The list must be replaced before attaching, as the records are chosen from it then. Colour
    // and alpha have separate records here, which leads to two textures.
    m_Driver.Formats() = {{KY_PIXELFORMAT_16BIT_565_RGB, 0x10002}, {KY_PIXELFORMAT_8BIT_GRAY, 0x10}};
    kyBitmap* bitmap = Filled(4, 4, 1, KY_PIXELFORMAT_16BIT_565_RGB, 0x1234);
    kyBitmap* alpha = Filled(4, 4, 1, KY_PIXELFORMAT_8BIT_GRAY, 77);
    ASSERT_TRUE(kyBitmap_SetAlpha(bitmap, alpha));
    // The bitmap keeps the alpha it was given, so this gives up only the test's hold on it.
    kyBitmap_Destroy(&alpha);
    ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    EXPECT_EQ(m_Driver.Count("Create 4x4x1 5 0x10002 #1"), 1);
    EXPECT_EQ(m_Driver.Count("Create 4x4x1 2 0x10 #2"), 1);
    EXPECT_EQ(m_Driver.Count("SetAlpha #1 #2"), 1);
    EXPECT_EQ(TexturePixel(m_Driver, kyBitmap_GetAlpha(bitmap), 0, 15), 77u);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapDriver, TheSameAlphaAgainRefreshesTheTextureInPlaceAndAnotherMakesItAnew)
{
    struct Case
    {
        const char* Name;
        std::vector<kyDriver_PixelFormat> Formats;
    };
    const Case cases[] = {
        {"alpha in the texels", FakeDriver::GlideFormats()},
        {"separate alpha", {{KY_PIXELFORMAT_16BIT_565_RGB, 0x10002}, {KY_PIXELFORMAT_8BIT_GRAY, 0x10}}},
    };
    for (const Case& c : cases)
    {
        m_Driver.Formats() = c.Formats;
        kyBitmap* bitmap = Filled(4, 4, 1, KY_PIXELFORMAT_16BIT_565_RGB, 0x1234);
        kyBitmap* alpha = Filled(4, 4, 1, KY_PIXELFORMAT_8BIT_GRAY, 77);
        ASSERT_TRUE(kyBitmap_SetAlpha(bitmap, alpha));
        ASSERT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x10002));
        const kyDriver_THandle handle = kyBitmap_GetDriverHandle(bitmap);
        // Both cases share one driver and its record keeps growing, so the later checks compare
        // with counts taken here.
        const int created = m_Driver.Count("Create");
        const int destroyed = m_Driver.Count("Destroy");

        ASSERT_TRUE(kyBitmap_SetAlpha(bitmap, alpha)) << c.Name;
        EXPECT_EQ(kyBitmap_GetDriverHandle(bitmap), handle) << c.Name;
        EXPECT_EQ(m_Driver.Count("Create"), created) << c.Name;
        EXPECT_EQ(m_Driver.Count("Destroy"), destroyed) << c.Name;
        EXPECT_EQ(kyBitmap_GetAlpha(bitmap), alpha) << c.Name;

        kyBitmap* other = Filled(4, 4, 1, KY_PIXELFORMAT_8BIT_GRAY, 5);
        ASSERT_TRUE(kyBitmap_SetAlpha(bitmap, other)) << c.Name;
        // Only "more than before" is asked, because a separate alpha may bring a second Create.
        EXPECT_GT(m_Driver.Count("Create"), created) << c.Name << ": another alpha may need another format";
        kyBitmap_Destroy(&other);
        kyBitmap_Destroy(&alpha);
        kyBitmap_Destroy(&bitmap);
    }
}

TEST_F(BitmapDriver, RefusalsLeaveTheBitmapDetached)
{
    kyBitmap* bitmap = Filled(4, 4, 1, KY_PIXELFORMAT_16BIT_565_RGB, 1);
    m_Driver.Formats() = {{KY_PIXELFORMAT_16BIT_565_RGB, 0x4}};
    EXPECT_FALSE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    EXPECT_EQ(kyBitmap_GetDriverHandle(bitmap), nullptr);
    // With usable formats restored, the next two refusals can only come from the lock and from the
    // view.
    m_Driver.Formats() = FakeDriver::GlideFormats();
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, KY_PIXELFORMAT_16BIT_565_RGB, false, 0));
    EXPECT_FALSE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2)) << "locked";
    EXPECT_FALSE(kyBitmap_AttachToDriver(view, m_Driver.Table(), 0x2)) << "a view";
    kyBitmap_UnLock(view);
    EXPECT_TRUE(kyBitmap_AttachToDriver(bitmap, m_Driver.Table(), 0x2));
    kyBitmap_Destroy(&bitmap);
    // A count of one also shows that the refused attaches left no texture to destroy.
    EXPECT_EQ(m_Driver.Count("Destroy"), 1) << "freeing detaches";
}
} // namespace

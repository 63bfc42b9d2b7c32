// Bitmaps attached to the real Glide driver library, loaded by name as the game
// loads it.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyDriverLibrary.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"
#include "glide/Glide.h"
#include "host/HeadlessHost.h"
#include "RunFolder.h"
#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// The built driver in the run folder, which lies beside the tests' folder.
fs::path DriverLibrary()
{
    return testing_support::RunFolderFile("fxraster.so");
}

// Fixture that puts a copy of the driver into a temporary game folder, loads it by name and starts
// it. TearDown undoes whatever part of that succeeded. A test has to destroy its own bitmaps
// before it ends.
class BitmapFxraster : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        // A skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // with no module loaded and no driver started.
        const fs::path library = DriverLibrary();
        if (library.empty() || !fs::exists(library))
            GTEST_SKIP() << "fxraster.so is not built";
        kyErrorLog_Reset();
        host::UseFreshHeadlessHost();
        glide::ResetForTests();
        fs::create_directories(m_Game.HostPath("drivers"));
        fs::copy_file(library, m_Game.HostPath("drivers/fxraster.so"));
        // The request names a .dll under a backslash path while the folder holds
        // drivers/fxraster.so, so the loader has to map both to the host's file.
        ASSERT_TRUE(kyDriverLibrary_Load(".\\drivers", "fxraster.dll", &m_Library));
        kyDriverInit init{};
        init.ModeId = 1;
        ASSERT_TRUE(Driver()->Init(&init));
        // Set after Init has succeeded, so that TearDown does not shut down a driver that failed
        // to start.
        m_Started = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
        if (m_Started)
            Driver()->Shutdown();
        // Unloading comes after Shutdown, because Shutdown is called through the table that the
        // loaded library supplied.
        if (m_Library.Module)
            kyDriverLibrary_Unload(&m_Library);
        glide::ResetForTests();
    }

    kyDriverTable* Driver() { return m_Library.Table; }

    // Uses EXPECT because gtest's fatal ASSERT macros need a function that returns void.
    kyDriver_THandleInfo TextureInfo(kyBitmap* a_Bitmap)
    {
        kyDriver_THandleInfo info{};
        EXPECT_TRUE(Driver()->THandle_GetInfo(kyBitmap_GetDriverHandle(a_Bitmap), 0, &info));
        return info;
    }

    // Reads 16 bits, so it suits textures whose driver format has 16-bit texels; with 8-bit
    // indices the value would span two texels.
    uint16_t FirstTexel(kyBitmap* a_Bitmap)
    {
        void* data = nullptr;
        EXPECT_TRUE(Driver()->THandle_Lock(kyBitmap_GetDriverHandle(a_Bitmap), 0, &data));
        const uint16_t texel = *static_cast<uint16_t*>(data);
        Driver()->THandle_UnLock(kyBitmap_GetDriverHandle(a_Bitmap), 0);
        return texel;
    }

    kyDriverLibrary m_Library{};
    bool m_Started = false;
};

kyBitmap* Filled(int a_Size, int a_Format, uint32_t a_Value)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(a_Size, a_Size, 1, a_Format);
    kyBitmap* view = nullptr;
    EXPECT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    auto* cursor = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    // WritePixel moves the cursor on and no row step is added, so this relies on level 0 having a
    // stride equal to its width.
    for (int i = 0; i < a_Size * a_Size; ++i)
        kyPixelFormat_WritePixel(a_Format, &cursor, a_Value);
    kyBitmap_UnLock(view);
    return bitmap;
}

TEST_F(BitmapFxraster, FormatsChosenFromTheDriversRecords)
{
    // 0x8410 is mid grey in 565: red 16, green 32, blue 16. The driver takes that format as it is,
    // so the texel must come back unchanged.
    kyBitmap* texture = Filled(64, KY_PIXELFORMAT_16BIT_565_RGB, 0x8410);
    ASSERT_TRUE(kyBitmap_AttachToDriver(texture, Driver(), 0x2));
    EXPECT_EQ(TextureInfo(texture).PixelFormat.PixelFormat, KY_PIXELFORMAT_16BIT_565_RGB);
    EXPECT_EQ(TextureInfo(texture).PixelFormat.Flags, 0x40002u);
    EXPECT_EQ(FirstTexel(texture), 0x8410);

    kyBitmap* palettised = Filled(32, KY_PIXELFORMAT_8BIT_PAL, 7);
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 256);
    kyBitmap_SetPalette(palettised, palette);
    // Gives up the test's own reference. The bitmap keeps the palette alive, and the decal below
    // takes it from there.
    kyPalette_Destroy(&palette);
    ASSERT_TRUE(kyBitmap_AttachToDriver(palettised, Driver(), 0x2));
    EXPECT_EQ(TextureInfo(palettised).PixelFormat.PixelFormat, KY_PIXELFORMAT_8BIT_PAL);
    EXPECT_EQ(TextureInfo(palettised).PixelFormat.Flags, 0x40002u) << "the first of two equal records";
    EXPECT_NE(Driver()->THandle_GetPalette(kyBitmap_GetDriverHandle(palettised)), nullptr);

    kyBitmap* decal = Filled(16, KY_PIXELFORMAT_8BIT_PAL, 0);
    kyBitmap_SetPalette(decal, kyBitmap_GetPalette(palettised));
    ASSERT_TRUE(kyBitmap_SetColorKey(decal, true, 0, false));
    // Index 0 fills the whole decal and is also its key, so whichever texel is read back shows the
    // converted key.
    ASSERT_TRUE(kyBitmap_AttachToDriver(decal, Driver(), 0x1));
    EXPECT_EQ(TextureInfo(decal).PixelFormat.Flags, 0x20001u);
    EXPECT_EQ(FirstTexel(decal), 1) << "the key index becomes the decal's colour key";

    for (kyBitmap** bitmap : {&texture, &palettised, &decal})
        kyBitmap_Destroy(bitmap);
}

TEST_F(BitmapFxraster, GammaChangesReUploadThroughAList)
{
    ASSERT_TRUE(kyMemPool_AddUser());
    kyBitmapList* list = kyBitmapList_Create();
    kyBitmap* texture = Filled(64, KY_PIXELFORMAT_24BIT_RGB, 0x808080);
    kyBitmapList_Add(list, texture);
    ASSERT_TRUE(kyBitmapList_AttachToDriver(list, Driver(), 1.0f));
    const uint16_t plain = FirstTexel(texture);
    ASSERT_TRUE(kyBitmapList_SetGamma(list, 1.05f));
    EXPECT_EQ(FirstTexel(texture), plain);
    ASSERT_TRUE(kyBitmapList_SetGamma(list, 1.2f));
    // The texels can be compared as packed numbers because the colour is grey: brightening raises
    // the three channels together, and so the packed value.
    EXPECT_GT(FirstTexel(texture), plain);
    EXPECT_TRUE(kyBitmapList_DetachDriver(list));
    EXPECT_EQ(kyBitmap_GetDriverHandle(texture), nullptr);
    // The list still holds its reference here, so the bitmap goes when the list is destroyed on
    // the next line.
    kyBitmap_Destroy(&texture);
    EXPECT_TRUE(kyBitmapList_Destroy(list));
    kyMemPool_RemoveUser();
}
} // namespace

// World bitmaps: made from the world file's textures, palettes and pixels, keyed for
// transparent faces, found by name, and the world's state when memory runs out.
#include "SurfaceFixtures.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"
#include "World/kySurface.h"
#include "World/kyWorld.h"
#include "World/kyWorldBitmap.h"
#include "World/kyWorldRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using surface_fixtures::AddTexture;
using surface_fixtures::Create;
using surface_fixtures::ErrorLogMentions;
using surface_fixtures::QuadWorld;

// The destructor is part of each test here: it lifts the allocation limit, frees the world and
// then expects no live bitmap at all. A test that makes a bitmap of its own must therefore destroy
// it before it ends, or the count fails.
class SurfaceBitmapTest : public ::testing::Test
{
protected:
    SurfaceBitmapTest() { kyErrorLog_Reset(); }
    ~SurfaceBitmapTest() override
    {
        kyRam_FailAfter(-1);
        kyWorld_Free(m_World);
        EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
    }

    kyWorld* Load(const worldfiles::World& a_File)
    {
        // The old world goes first, so a loop over cases holds one world at a time. A load that
        // fails leaves m_World null, not pointing at the freed world.
        kyWorld_Free(m_World);
        m_World = Create(a_File);
        return m_World;
    }

    // Returns a reference into the world's own array, so a test can write fields such as VisFrame
    // through it. The reference is dead after the next Load.
    kyWorldBitmap& Entry(int a_Index)
    {
        int count = 0;
        kyWorldBitmap* entries = kyWorld_GetWorldBitmaps(m_World, &count);
        EXPECT_LT(a_Index, count);
        return entries[a_Index];
    }

    kyBitmap_Info Info(int a_Index)
    {
        kyBitmap_Info info{};
        EXPECT_TRUE(kyBitmap_GetInfo(Entry(a_Index).Bitmap, &info, nullptr));
        return info;
    }

    kyWorld* m_World = nullptr;
};

// Every pixel of level 0 against a_Expected(x, y).
void ExpectPixels(kyBitmap* a_Bitmap, bool a_Keyed, const std::function<int(int, int)>& a_Expected)
{
    kyBitmap* view = nullptr;
    // The view is asked for in the palettised format, so the bytes read are palette indices and
    // not colours. A keyed bitmap is read with key 255, the index its texture is keyed on. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(
        kyBitmap_LockForRead(a_Bitmap, &view, 0, 0, KY_PIXELFORMAT_8BIT_PAL, a_Keyed, a_Keyed ? 255 : 0));
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    const auto* pixels = static_cast<const uint8_t*>(kyBitmap_GetBits(view));
    // Mismatches are counted and checked once, so a wrong 16 x 16 bitmap gives one failure instead
    // of up to 256. Rows are found through Stride, which may be larger than Width.
    int wrong = 0;
    for (int y = 0; y < info.Height; ++y)
        for (int x = 0; x < info.Width; ++x)
            wrong += pixels[y * info.Stride + x] != a_Expected(x, y);
    EXPECT_EQ(wrong, 0);
    // The lock is released through the view it handed out, not through a_Bitmap.
    kyBitmap_UnLock(view);
}

TEST_F(SurfaceBitmapTest, BoxRoomTexturesBecomePalettisedBitmapsInTheWorldsList)
{
    ASSERT_NE(Load(worldfiles::BoxRoom()), nullptr);
    int count = 0;
    kyWorld_GetWorldBitmaps(m_World, &count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(Entry(0).Name, "Stone");
    EXPECT_STREQ(Entry(1).Name, "Lift");
    EXPECT_EQ(m_World->BSP->TexData, nullptr) << "the pixels live on in the bitmaps";
    EXPECT_EQ(m_World->BSP->TexDataSize, 0);
    EXPECT_EQ(kyBitmapList_GetCount(kyWorld_GetBitmapList(m_World)), 2);

    for (int i = 0; i < count; ++i)
    {
        const kyBitmap_Info info = Info(i);
        EXPECT_EQ(info.Width, 16);
        EXPECT_EQ(info.Height, 16);
        EXPECT_EQ(info.Format, KY_PIXELFORMAT_8BIT_PAL);
        EXPECT_EQ(info.MaximumMip, 3) << "four levels";
        EXPECT_EQ(info.HasColorKey, 0);
        EXPECT_EQ(kyBitmapList_GetUses(kyWorld_GetBitmapList(m_World), Entry(i).Bitmap), 1);
        kyPalette* palette = kyBitmap_GetPalette(Entry(i).Bitmap);
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(kyPalette_GetFormat(palette), KY_PIXELFORMAT_32BIT_XRGB);
        // Samples both ends of the ramp and two entries between. Entry 100 must be 0x646464; the
        // mask drops the top byte, which carries no colour in XRGB.
        for (const int index : {0, 1, 100, 255})
        {
            uint32_t value = 0;
            EXPECT_TRUE(kyPalette_GetEntry(palette, index, &value));
            EXPECT_EQ(value & 0xFFFFFF, static_cast<uint32_t>(index) * 0x010101)
                << "grey ramp entry " << index;
        }
    }
    // Stone is a check of 4 x 4 squares: pixel (4, 0) gives 1 + 0, odd, so 80, while (4, 4) gives
    // 2, so 200. Lift has bands two rows high: rows 0 and 1 are 200, rows 2 and 3 are 80.
    ExpectPixels(Entry(0).Bitmap, false, [](int x, int y) { return (x / 4 + y / 4) % 2 == 0 ? 200 : 80; });
    ExpectPixels(Entry(1).Bitmap, false, [](int, int y) { return (y / 2) % 2 == 0 ? 200 : 80; });
}

// The texture's own flag decides the number of levels, and the flag of the texture info a face
// uses decides the colour key. The four cases cross the two, so neither may disturb the other.
TEST_F(SurfaceBitmapTest, TextureFlagsChooseTheLevelsAndTransparentFacesKeyTheirTexture)
{
    struct Case
    {
        const char* Name;
        int32_t TextureFlags;
        int32_t TexInfoFlags;
        int32_t MaximumMip;
        bool Keyed;
    };
    const Case cases[] = {
        {"plain", 0, 0, 3, false},
        {"single level", KBSP_TEXTURE_SINGLE_LEVEL, 0, 0, false},
        {"used by a transparent face", 0, KBSP_TEXINFO_TRANSPARENT, 3, true},
        {"single level and transparent", KBSP_TEXTURE_SINGLE_LEVEL, KBSP_TEXINFO_TRANSPARENT, 0, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        worldfiles::TexInfo info;
        info.Flags = test.TexInfoFlags;
        worldfiles::World file = QuadWorld(0, 16, info);
        file.Textures[0].Flags = test.TextureFlags;
        // No face uses this second texture, so it must stay without a key even when the first one
        // gets its key.
        AddTexture(file, "Unused");
        ASSERT_NE(Load(file), nullptr);
        const kyBitmap_Info quad = Info(0);
        EXPECT_EQ(quad.MaximumMip, test.MaximumMip);
        EXPECT_EQ(quad.HasColorKey != 0, test.Keyed);
        if (test.Keyed)
        {
            EXPECT_EQ(quad.ColorKey, 255u);
        }
        EXPECT_EQ(Info(1).HasColorKey, 0) << "no face shows the second texture";
        // AddTexture fills the rows with 0 to 255, so pixel (3, 2) is 35. The last pixel, (15,
        // 15), is 255, the key index itself, and must also come through unchanged.
        ExpectPixels(Entry(0).Bitmap, test.Keyed, [](int x, int y) { return y * 16 + x; });
    }
}

// Entries 1 and 2 differ only in case. Looking up "water" must give entry 1 although entry 2
// matches it exactly, because the first match in file order wins. A mere prefix such as "Sk" finds
// nothing.
TEST_F(SurfaceBitmapTest, BitmapsAreFoundByNameIgnoringCaseInFileOrder)
{
    worldfiles::World file = QuadWorld(0, 16, worldfiles::TexInfo{});
    AddTexture(file, "WATER");
    AddTexture(file, "water");
    AddTexture(file, "Sky");
    ASSERT_NE(Load(file), nullptr);
    struct Case
    {
        const char* Name;
        int Entry; // -1: none
    };
    const Case cases[] = {{"Water", 1}, {"water", 1}, {"SKY", 3},   {"quad", 0},
                          {"Sk", -1},   {"", -1},     {nullptr, -1}};
    for (const Case& test : cases)
        EXPECT_EQ(kyWorld_GetBitmapByName(m_World, test.Name),
                  test.Entry < 0 ? nullptr : Entry(test.Entry).Bitmap)
            << (test.Name ? test.Name : "null");
}

TEST_F(SurfaceBitmapTest, ABitmapIsVisibleWhileAFaceWithItWasDrawnInTheCurrentRender)
{
    ASSERT_NE(Load(worldfiles::BoxRoom()), nullptr);
    EXPECT_FALSE(kyWorld_IsBitmapVisible(m_World, Entry(0).Bitmap)) << "nothing is drawn before a render";
    // The frame numbers are set by hand in place of a render. A bitmap counts as visible when its
    // VisFrame equals the world's RenderFrame, so the 2 of entry 1, one frame old, no longer does.
    m_World->RenderFrame = 3;
    Entry(0).VisFrame = 3;
    Entry(1).VisFrame = 2;
    EXPECT_TRUE(kyWorld_IsBitmapVisible(m_World, Entry(0).Bitmap));
    EXPECT_FALSE(kyWorld_IsBitmapVisible(m_World, Entry(1).Bitmap));
    kyBitmap* stranger = kyBitmap_CreateFromInfo(16, 16, 1, KY_PIXELFORMAT_8BIT_PAL);
    EXPECT_FALSE(kyWorld_IsBitmapVisible(m_World, stranger)) << "not a world bitmap";
    // Destroyed here because no world owns it and the fixture's destructor counts live bitmaps.
    kyBitmap_Destroy(&stranger);
}

TEST_F(SurfaceBitmapTest, ATextureThatMakesNoBitmapFailsTheWorldAndLeavesNothing)
{
    worldfiles::World file = worldfiles::BoxRoom();
    // Only the second texture is broken. Whatever was made for the good first one must be gone too
    // once the load has failed.
    file.Textures[1].Width = 0;
    EXPECT_EQ(Load(file), nullptr);
    EXPECT_TRUE(ErrorLogMentions("WBitmap"));
    EXPECT_TRUE(ErrorLogMentions("could not make a texture's bitmap"));
    EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
}

// Each pass lets one more allocation succeed than the last, starting from none, until the world
// loads. So each allocation of the load is once the one that fails, and after each failure no
// bitmap may be left.
TEST_F(SurfaceBitmapTest, TheBoxRoomWithoutMemoryAtAnyStepLeavesNothingBehind)
{
    const std::string bytes = worldfiles::WriteWorld(worldfiles::BoxRoom());
    int successes = 0;
    for (; !m_World; ++successes)
    {
        // Ends the loop if the load never succeeds, however much memory it is given.
        ASSERT_LT(successes, 2000);
        kyRam_FailAfter(successes);
        m_World = world_fixtures::CreateWorld(bytes);
        // The limit is lifted before anything is checked, so the checks and the finished world run
        // with normal memory.
        kyRam_FailAfter(-1);
        if (!m_World)
        {
            ASSERT_EQ(kyBitmap_GetLiveCount(), 0) << "after " << successes << " allocations";
        }
    }
    int count = 0;
    EXPECT_NE(kyWorld_GetSurfaces(m_World, &count), nullptr);
    // Six faces of the room and six of the lift: the world that finally loads is complete, not cut
    // short by the earlier failures.
    EXPECT_EQ(count, 12);
    EXPECT_NE(kyWorld_GetBitmapByName(m_World, "lift"), nullptr);
}
} // namespace

/*
 * Checks how the driver creates textures, plans their slots in the board's texture memory and
 * hands those slots out while drawing. Most tests start a board, create handles, and then let
 * BeginScene plan the slots and RenderMiscTexturePoly claim them; misses, upload bytes, error
 * texts and the records behind the handles show the outcome. The allocator and the cache are also
 * driven directly, without a board, so that addresses and use counts can be set by hand. Planning
 * has to come before drawing, and a successful new planning takes back the slots that textures
 * held.
 */
#include "FxrasterTest.h"

#include "GCache.h"
#include "GTexMemory.h"
#include "GTHandle.h"
#include "win32/DebugOutput.h"

#include <string>
#include <vector>

namespace
{
using namespace fxraster_test;

class TextureTest : public FxrasterTest
{
protected:
    // Has to run before a test creates a texture. It returns void because ASSERT_TRUE leaves the
    // function with a plain return.
    void StartBoard(int a_TextureUnits, int a_TextureUnitMegabytes = 4)
    {
        UseBoard(4, a_TextureUnits, a_TextureUnitMegabytes);
        ASSERT_TRUE(Start(1));
    }

    // Gives the driver's own record behind a handle. The pointer is dereferenced unchecked, so
    // pass only a handle that Create returned and that has not been destroyed.
    static GTHandle& Record(kyDriver_THandle a_Handle) { return *GTHandle_FromDriver(a_Handle); }
};

// The longer side decides the stored size: 128 x 32 is kept as 128 x 128 with aspect 1x1. Four
// levels run 128, 64, 32, 16, which makes 16 the small LOD. THandle_GetInfo still reports the
// shape asked for, so level 1 is 64 x 16.
TEST_F(TextureTest, TextureIsStoredSquareWithItsLevelsOfDetail)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(128, 32, 4, kTexture565);
    ASSERT_NE(texture, nullptr);
    const GTHandle& record = Record(texture);
    EXPECT_EQ(record.Size, 128);
    EXPECT_EQ(record.Info.largeLod, GR_LOD_128);
    EXPECT_EQ(record.Info.smallLod, GR_LOD_16);
    EXPECT_EQ(record.Info.aspectRatio, GR_ASPECT_1x1);
    // The scale maps the stored size onto Glide's 0 to 255 coordinate range: 128 * 255 / 128 =
    // 255.
    EXPECT_FLOAT_EQ(record.Scale, 255.0f / 128.0f);

    kyDriver_THandleInfo info = {};
    EXPECT_TRUE(m_Table->THandle_GetInfo(texture, 1, &info));
    EXPECT_EQ(info.Width, 64);
    EXPECT_EQ(info.Height, 16);
    EXPECT_EQ(info.Stride, 64);
}

TEST_F(TextureTest, RefusedTexturesGiveTheirTexts)
{
    StartBoard(2);
    struct Case
    {
        int Width;
        int Height;
        int Mips;
        kyDriver_PixelFormat Format;
        const char* Text;
    };
    // The rows also pin the order of the checks: 512 x 512 breaks both limits but reports the
    // width. Zero counts as not a power of 2. A 64 x 64 texture has seven possible levels, 64 down
    // to 1, so both 8 and 0 levels are refused.
    const Case cases[] = {
        {512, 512, 1, kTexture565, "GLIDE_Create3DTexture: Width > 256."},
        {256, 512, 1, kTexture565, "GLIDE_Create3DTexture: Height > 256."},
        {100, 64, 1, kTexture565, "GLIDE_Create3DTexture: Not a power of 2."},
        {0, 64, 1, kTexture565, "GLIDE_Create3DTexture: Not a power of 2."},
        {64,
         64,
         1,
         {KY_PIXELFORMAT_24BIT_RGB, KY_DRIVER_PF_3DTEXTURE},
         "GLIDE_RegisterMiscTexture: GlideFormatFromKyrrexFormat failed..."},
        {64, 64, 8, kTexture565, "GLIDE_RegisterMiscTexture: SetupInfo failed..."},
        {64, 64, 0, kTexture565, "GLIDE_RegisterMiscTexture: SetupInfo failed..."},
        {16,
         16,
         1,
         {KY_PIXELFORMAT_16BIT_555_RGB, KY_DRIVER_PF_LIGHTMAP},
         "GLIDE_CreateLightmapTexture:  PixelFormat != KY_PIXELFORMAT_16BIT_565_RGB."},
        {33, 16, 1, kLightmap565, "GLIDE_CreateLightmapTexture:  Invalid lightmap size."},
        {256,
         1,
         1,
         {KY_PIXELFORMAT_8BIT_PAL, KY_DRIVER_PF_PALETTE},
         "GLIDE_CreatePalTexture: Invalid pixel format."},
        {16,
         16,
         1,
         {KY_PIXELFORMAT_16BIT_565_RGB, KY_DRIVER_PF_ALPHAMAP},
         "GLIDE_CreateTexture: Invalid pixelformat."},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Text);
        EXPECT_EQ(Create(test.Width, test.Height, test.Mips, test.Format), nullptr);
        ExpectError(7, test.Text);
    }
}

TEST_F(TextureTest, LockGivesTheAddressOfTheMipLevel)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(64, 64, 3, kTexture565);
    void* level0 = nullptr;
    void* level2 = nullptr;
    ASSERT_TRUE(m_Table->THandle_Lock(texture, 0, &level0));
    ASSERT_TRUE(m_Table->THandle_Lock(texture, 2, &level2));
    // Levels lie one after another, so level 2 starts behind 64 x 64 = 4096 and 32 x 32 = 1024
    // texels of two bytes each, 10240 bytes in.
    EXPECT_EQ(static_cast<uint8_t*>(level2) - static_cast<uint8_t*>(level0), (4096 + 1024) * 2);
    // Three levels make 0 to 2 the valid range, so the first index past each end is tried.
    EXPECT_FALSE(m_Table->THandle_Lock(texture, 3, &level2));
    EXPECT_FALSE(m_Table->THandle_Lock(texture, -1, &level2));

    kyDriver_THandle lightmap = Create(16, 16, 1, kLightmap565);
    EXPECT_FALSE(m_Table->THandle_Lock(lightmap, 0, &level0));
    ExpectError(7, "GLIDE_LockTextureHandle:  Attempt to lock a lightmap texture.");
}

// Decals are free of the power of 2 rule that 3D textures follow: 100 x 50 is accepted, and level
// 1 is reported as 50 x 25 with a stride of 50.
TEST_F(TextureTest, DecalInfoHalvesPerMipAndCarriesTheColourKey)
{
    StartBoard(2);
    kyDriver_THandle decal = Create(100, 50, 1, kDecal565);
    kyDriver_THandleInfo info = {};
    ASSERT_TRUE(m_Table->THandle_GetInfo(decal, 1, &info));
    EXPECT_EQ(info.Width, 50);
    EXPECT_EQ(info.Height, 25);
    EXPECT_EQ(info.Stride, 50);
    EXPECT_EQ(info.HasColorKey, 1);
    EXPECT_EQ(info.ColorKey, 1);
    EXPECT_EQ(info.PixelFormat.Flags, kDecal565.Flags);
}

TEST_F(TextureTest, PaletteIsAttachedAndRead)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(64, 64, 1, {KY_PIXELFORMAT_8BIT_PAL, KY_DRIVER_PF_3DTEXTURE});
    kyDriver_THandle palette = Create(256, 1, 1, kPalette);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(m_Table->THandle_SetPalette(texture, palette));
    EXPECT_EQ(m_Table->THandle_GetPalette(texture), palette);
    kyDriver_THandle decal = Create(1, 1, 1, kDecal565);
    EXPECT_FALSE(m_Table->THandle_SetPalette(texture, decal));
    ExpectError(7, "GLIDE_SetPalette: Not a palette.");
    // A refused THandle_SetPalette leaves the palette attached before it in place.
    EXPECT_EQ(m_Table->THandle_GetPalette(texture), palette);

    EXPECT_TRUE(m_Table->THandle_Destroy(palette));
    // Destroying a palette ends its handle at once, even while a texture is still attached to it,
    // so the second call meets an invalid handle.
    EXPECT_FALSE(m_Table->THandle_Destroy(palette));
    ExpectError(7, "GLIDE: Invalid texture handle.");
    // A texture whose palette is gone still draws.
    const kyTLVertex triangle[] = {Vertex(0, 0), Vertex(8, 0), Vertex(0, 8)};
    ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
    EXPECT_TRUE(m_Table->RenderMiscTexturePoly(triangle, 3, texture, 0));
}

// All kinds draw on one pool of records. Decals alone fill it, and after that each of the four
// kinds is refused, each with its own text.
TEST_F(TextureTest, HandlesRunOutAfterTwentyThousand)
{
    StartBoard(2);
    for (int i = 0; i < GTHANDLE_MAX; ++i)
    {
        ASSERT_NE(Create(1, 1, 1, kDecal565), nullptr) << i;
    }
    struct Case
    {
        kyDriver_PixelFormat Format;
        const char* Text;
    };
    for (const Case& test : {Case{kTexture565, "GLIDE_Create3DTexture: No more handles left."},
                             Case{kDecal565, "GLIDE_CreateTexture: No more handles left."},
                             Case{kLightmap565, "GLIDE_CreateLightmapTexture:  Max texture handles."},
                             Case{kPalette, "GLIDE_CreatePalTexture: No more handles left."}})
    {
        EXPECT_EQ(Create(16, 16, 1, test.Format), nullptr);
        ExpectError(7, test.Text);
    }
}

// With a single unit, textures and lightmaps share its 4 MB three to one. Textures end at 3 *
// 1048576 = 3145728 and lightmaps start one byte later, so the two ranges never overlap.
TEST_F(TextureTest, OneUnitIsSplitBetweenTexturesAndLightmaps)
{
    StartBoard(1);
    EXPECT_EQ(GTexMemory_TextureMem().Start, 0u);
    EXPECT_EQ(GTexMemory_TextureMem().End, 3145728u);
    EXPECT_EQ(GTexMemory_LightmapMem().Start, 3145729u);
    EXPECT_EQ(GTexMemory_LightmapMem().End, 4194304u);
    EXPECT_EQ(GTexMemory_TextureTmu(), GTexMemory_LightmapTmu());
}

// The 2 MB line at 0x200000 falls inside the textures' 3 MB share, so the planner really has to
// step over it. A full 128 x 128 chain holds 21845 texels, or 43690 bytes, which is neither a
// divisor of 2 MB nor a multiple of 8.
TEST_F(TextureTest, NoSlotStraddlesTwoMegabytes)
{
    StartBoard(1);
    // Full mip chains take slots that do not divide 2 MB; lightmaps fill their share.
    for (int i = 0; i < 120; ++i)
    {
        ASSERT_NE(Create(128, 128, 1, kTexture565), nullptr);
        ASSERT_NE(Create(128, 128, 8, kTexture565), nullptr);
        ASSERT_NE(Create(32, 32, 1, kLightmap565), nullptr);
    }
    ASSERT_TRUE(GTHandle_CheckTextures());
    struct Cache
    {
        const GCache& Planned;
        const GMem& Memory;
    };
    for (const Cache& cache : {Cache{GTexMemory_TextureCache(), GTexMemory_TextureMem()},
                               Cache{GTexMemory_LightmapCache(), GTexMemory_LightmapMem()}})
    {
        SCOPED_TRACE(cache.Planned.Name);
        int slots = 0;
        for (const GCacheType& type : cache.Planned.Types)
        {
            for (int i = 0; i < type.NumSlots; ++i, ++slots)
            {
                const uint32_t first = type.Slots[i].Address;
                const uint32_t last = first + type.MemRequired - 1;
                // The first and last byte must give the same quotient, which means the slot lies
                // within one 2 MB bank.
                EXPECT_EQ(first / 0x200000, last / 0x200000) << first;
                EXPECT_EQ(first % 8, 0u);
                EXPECT_GE(first, cache.Memory.Start);
                EXPECT_LT(last, cache.Memory.End);
            }
        }
        // Keeps the checks above from passing on a cache that planned few slots or none.
        EXPECT_GT(slots, 64);
    }
}

TEST_F(TextureTest, MemoryKeepsSlotsInsideTwoMegabyteBanksAndBeforeTheEnd)
{
    GMem mem;
    GMem_Init(&mem, 0, 0, 0x400000);
    // Only 100 bytes remain before the bank line, so the 200-byte block moves to 0x200000. It ends
    // at 0x2000C8, where the 3-byte block goes; the next address is then rounded up from 0x2000CB
    // to 0x2000D0, a multiple of 8.
    mem.Cursor = 0x200000 - 100;
    struct Step
    {
        uint32_t Size;
        bool Fits;
        uint32_t Address;
    };
    const Step steps[] = {{200, true, 0x200000}, {3, true, 0x2000C8}, {8, true, 0x2000D0}};
    for (const Step& step : steps)
    {
        uint32_t address = 0;
        EXPECT_EQ(GMem_Allocate(&mem, step.Size, &address), step.Fits);
        EXPECT_EQ(address, step.Address);
    }
    mem.Cursor = 0x400000 - 16;
    uint32_t address = 0;
    // A block may not reach the end itself: 16 bytes are refused with exactly 16 left. The refusal
    // does not move the cursor, since the 8-byte block after it still gets the same address.
    EXPECT_FALSE(GMem_Allocate(&mem, 16, &address));
    EXPECT_TRUE(GMem_Allocate(&mem, 8, &address));
    EXPECT_EQ(address, 0x400000u - 16);
}

// A cache over memory for a_Slots 64 x 64 565 textures, with a_Textures of them
// registered and planned.
struct SmallCache
{
    // A 64 x 64 565 texture takes 4096 * 2 = 8192 bytes. The 8 extra bytes are needed because
    // GMem_Allocate refuses a block that ends exactly at the end of memory; without them the last
    // slot would be lost. All references use the same info and so fall into one type. Type stays
    // null when a_Textures is 0.
    SmallCache(int a_Slots, int a_Textures)
    {
        GMem_Init(&Mem, 0, 0, static_cast<uint32_t>(a_Slots) * 8192 + 8);
        GCache_Init(&Cache, "Small Cache", &Mem);
        const GrTexInfo info = {GR_LOD_64, GR_LOD_64, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr};
        for (int i = 0; i < a_Textures; ++i)
        {
            Type = GCache_AddRef(&Cache, info, 64, 1);
        }
        Planned = GCache_AdjustSlots(&Cache);
    }
    ~SmallCache() { GCache_Free(&Cache); }

    // The cache is set up with the address of Mem and plans from it later, so both live in one
    // object and a SmallCache must not be copied.
    GMem Mem;
    GCache Cache;
    GCacheType* Type = nullptr;
    bool Planned = false;
};

// Ten textures compete for room for four, so the type gets four slots. The log strings include the
// column padding, so a change of field width fails here too.
TEST_F(TextureTest, PlanningGivesEachTypeItsShareOfSlotsAndLogsIt)
{
    SmallCache small(4, 10);
    ASSERT_TRUE(small.Planned);
    EXPECT_EQ(small.Type->NumSlots, 4);

    const std::string log = m_Game.ReadFile("GCache.Log").value_or("");
    EXPECT_NE(log.find("Cache Name: Small Cache\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Width:  64, Height  64, Mips:  1, Ref:   10, Used:    4\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Total Ref:   10, Total Used:    4\n"), std::string::npos) << log;
}

TEST_F(TextureTest, SlotsGoToTheLeastRecentlyUsedOwner)
{
    SmallCache small(3, 5);
    ASSERT_TRUE(small.Planned);
    GCacheType& type = *small.Type;
    ASSERT_EQ(type.NumSlots, 3);
    // Slots 1 and 2 tie for the oldest use, and the lower index wins. Taking a slot sets its new
    // owner and resets its last use to 0.
    type.Slots[0].LastUse = 7;
    type.Slots[1].LastUse = 5;
    type.Slots[2].LastUse = 5;
    GTHandle owner = {};
    GCacheSlot* slot = GCache_TakeSlot(&type, &owner);
    EXPECT_EQ(slot, &type.Slots[1]);
    EXPECT_EQ(slot->Owner, &owner);
    EXPECT_EQ(slot->LastUse, 0u);
}

TEST_F(TextureTest, DrawingMoreTexturesThanSlotsReassignsThemEveryFrame)
{
    StartBoard(1, 1);
    std::vector<kyDriver_THandle> textures;
    for (int i = 0; i < 10; ++i)
    {
        textures.push_back(Create(256, 256, 2, kTexture565));
    }
    ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
    // Each chain is (65536 + 16384) * 2 = 163840 bytes, and the textures' share of 1 MB is 786432
    // bytes, so four fit and a fifth does not.
    EXPECT_EQ(GTexMemory_TextureCache().Types[0].NumSlots, 4);
    const std::string log = m_Game.ReadFile("GCache.Log").value_or("");
    EXPECT_NE(log.find("Ref:   10, Used:    4"), std::string::npos) << log;

    const kyTLVertex quad[] = {Vertex(0, 0, 1, 0, 0), Vertex(8, 0, 1, 1, 0), Vertex(8, 8, 1, 1, 1),
                               Vertex(0, 8, 1, 0, 1)};
    // Ties go to the first slot, so the textures that keep their slots from one
    // frame to the next are the three that took the other slots first.
    const int misses[] = {10, 7};
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        // The first scene was already begun above, because the slot count can be read only after
        // planning.
        if (frame > 0)
        {
            ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
        }
        for (kyDriver_THandle texture : textures)
        {
            EXPECT_TRUE(m_Table->RenderMiscTexturePoly(quad, 4, texture, 0));
        }
        EXPECT_EQ(m_Table->CacheInfo->TMiss, misses[frame]);
        // Each texture counts its bytes once per frame: 256 x 256 + 128 x 128 texels.
        EXPECT_EQ(m_Table->GetTextureUploadBytes(), 10u * (65536 + 16384) * 2);
        EXPECT_TRUE(m_Table->EndScene());
    }
}

TEST_F(TextureTest, AFailedPlanningKeepsTheOldSlots)
{
    StartBoard(1, 1);
    const kyDriver_THandle used = Create(256, 256, 1, kTexture565);
    const kyTLVertex quad[] = {Vertex(0, 0, 1, 0, 0), Vertex(8, 0, 1, 1, 0), Vertex(8, 8, 1, 1, 1),
                               Vertex(0, 8, 1, 0, 1)};
    ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
    ASSERT_TRUE(m_Table->RenderMiscTexturePoly(quad, 4, used, 0));
    ASSERT_TRUE(m_Table->EndScene());
    const GCacheSlot* slot = Record(used).Slot;
    ASSERT_NE(slot, nullptr);
    const uint32_t address = slot->Address;

    // Seven more sizes of 256 x 256 chains need more than the textures' 768 kB.
    std::vector<kyDriver_THandle> tooMany;
    for (int mips = 2; mips <= 8; ++mips)
    {
        tooMany.push_back(Create(256, 256, mips, kTexture565));
    }
    // Every level count is a cache type of its own. One slot for each of the eight types would
    // take 1339848 bytes, against 786432 available, so BeginScene fails.
    EXPECT_FALSE(m_Table->BeginScene(true, true, nullptr));
    ExpectError(4, "GTHandle_CheckTextures: GCache_AdjustSlots for textures.");
    // The failed planning must leave no half-made state: the texture keeps the same slot object,
    // the slot keeps its owner and address, and the type its single slot.
    EXPECT_EQ(Record(used).Slot, slot);
    EXPECT_EQ(slot->Owner, &Record(used));
    EXPECT_EQ(slot->Address, address);
    EXPECT_EQ(Record(used).CacheType->NumSlots, 1);

    for (kyDriver_THandle texture : tooMany)
    {
        ASSERT_TRUE(m_Table->THandle_Destroy(texture));
    }
    ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
    EXPECT_EQ(Record(used).Slot, nullptr) << "a planning that succeeds takes every slot back";
    EXPECT_TRUE(m_Table->RenderMiscTexturePoly(quad, 4, used, 0));
    // The texture lost its slot to the new planning, so drawing it has to load it once more.
    EXPECT_EQ(m_Table->CacheInfo->TMiss, 1);
}

// With no texture created or destroyed between frames, slots survive, and only the very first draw
// misses. The upload bytes still read 8192 in every frame: they count each texture drawn in the
// frame once, whether or not it was loaded.
TEST_F(TextureTest, TexturesUsedAgainKeepTheirSlots)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(64, 64, 1, kTexture565);
    const kyTLVertex triangle[] = {Vertex(0, 0), Vertex(8, 0), Vertex(0, 8)};
    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
        EXPECT_TRUE(m_Table->RenderMiscTexturePoly(triangle, 3, texture, 0));
        EXPECT_TRUE(m_Table->RenderMiscTexturePoly(triangle, 3, texture, 0));
        EXPECT_EQ(m_Table->CacheInfo->TMiss, frame == 0 ? 1 : 0);
        EXPECT_EQ(m_Table->GetTextureUploadBytes(), 64u * 64 * 2);
        EXPECT_TRUE(m_Table->EndScene());
    }
}

TEST_F(TextureTest, AllCacheTypesInUseRefuseAnotherKind)
{
    StartBoard(2);
    const int formats[] = {KY_PIXELFORMAT_16BIT_565_RGB, KY_PIXELFORMAT_16BIT_4444_ARGB,
                           KY_PIXELFORMAT_16BIT_1555_ARGB, KY_PIXELFORMAT_8BIT_PAL};
    int kinds = 0;
    for (int format : formats)
    {
        for (int size = 1; size <= 256 && kinds < GCACHE_MAX_TYPES; size *= 2)
        {
            // A size has one kind for each possible level count, so size 8 gives four. Sizes 1 to
            // 256 give 45 kinds per format and 180 in all, which must exceed GCACHE_MAX_TYPES. The
            // refused kind below is the last of these, so the loops stop before creating it.
            for (int mips = 1; (size >> (mips - 1)) >= 1 && kinds < GCACHE_MAX_TYPES; ++mips)
            {
                ASSERT_NE(Create(size, size, mips, {format, KY_DRIVER_PF_3DTEXTURE}), nullptr);
                ++kinds;
            }
        }
    }
    ASSERT_EQ(kinds, GCACHE_MAX_TYPES);
    EXPECT_EQ(Create(256, 256, 9, {KY_PIXELFORMAT_8BIT_PAL, KY_DRIVER_PF_3DTEXTURE}), nullptr);
    ExpectError(7, "GLIDE_RegisterMiscTexture: No free cache type.");
    // A kind already in use still gets more textures.
    EXPECT_NE(Create(1, 1, 1, kTexture565), nullptr);
}

TEST_F(TextureTest, UnwritableCacheLogIsReportedOnceAndScenesGoOn)
{
    // A directory in the place of the log makes opening it as a file fail.
    std::filesystem::create_directories(m_Game.HostPath("GCache.Log"));
    int reports = 0;
    win32::SetDebugOutputSink(
        [&reports](std::string_view a_Text)
        {
            if (a_Text.find("GCache.Log") != std::string_view::npos)
            {
                ++reports;
            }
        });
    StartBoard(2);
    for (int frame = 0; frame < 3; ++frame)
    {
        // A new texture in each frame gives every BeginScene a reason to plan again, and so
        // another chance to report the log.
        ASSERT_NE(Create(32, 32, 1, kTexture565), nullptr);
        EXPECT_TRUE(m_Table->BeginScene(true, true, nullptr));
        EXPECT_TRUE(m_Table->EndScene());
    }
    // The sink holds a reference to the local count, so it has to be removed before the test
    // returns.
    win32::SetDebugOutputSink({});
    EXPECT_EQ(reports, 1);
}
} // namespace

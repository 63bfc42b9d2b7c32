// A world added to the engine: a frame attaches its world bitmaps to the Glide driver and
// gives every lightmapped face a lightmap texture; removing the world releases them.
#include "EngineFixture.h"
#include "FakeDriver.h"
#include "SurfaceFixtures.h"

#include "Bitmap/kyBitmapList.h"
#include "Camera/kyCamera.h"
#include "Engine/kyEngineInternal.h"
#include "Engine/kyPixelFormat.h"
#include "World/kyBSPRecord.h"
#include "World/kySurface.h"
#include "World/kyVis.h"
#include "World/kyWorld.h"
#include "World/kyWorldBitmap.h"

namespace
{
// The world is freed in this destructor's body, which runs before the base fixture's destructor.
// Tests take the world out of the engine themselves, since they check what the removal releases.
class SurfaceEngineTest : public engine_test::EngineTest
{
protected:
    ~SurfaceEngineTest() override { kyWorld_Free(m_World); }

    kyDriverTable* Driver() { return kyEngine_GetDriver(m_Engine); }

    // The first texel of level 0 of a driver texture, one byte of it.
    uint8_t FirstTexel(kyDriver_THandle a_Handle)
    {
        void* data = nullptr;
        EXPECT_TRUE(Driver()->THandle_Lock(a_Handle, 0, &data));
        // A failed lock leaves data null and gives 0, so a caller that expects 200 reports a
        // mismatch instead of reading through null.
        const uint8_t texel = data ? *static_cast<uint8_t*>(data) : 0;
        Driver()->THandle_UnLock(a_Handle, 0);
        return texel;
    }

    // The pointers lead into the world's own array, so a list taken again after a frame or a
    // removal shows the current LInfo. They are good only while the world lives.
    std::vector<kySurface*> Surfaces()
    {
        int count = 0;
        kySurface* surfaces = kyWorld_GetSurfaces(m_World, &count);
        std::vector<kySurface*> all;
        for (int i = 0; i < count; ++i)
            all.push_back(&surfaces[i]);
        return all;
    }

    kyWorld* m_World = nullptr;
};

TEST_F(SurfaceEngineTest, AFrameAttachesTheWorldBitmapsToTheGlideDriverAndRemovalDetachesThem)
{
    StartGlide();
    // A skip inside StartGlide returns only from StartGlide, so the test has to leave by itself.
    if (IsSkipped())
        return;
    // Without lightmaps: the engine's lightmap textures are another test's business.
    worldfiles::World file = worldfiles::BoxRoom();
    for (worldfiles::TexInfo& info : file.TexInfos)
        info.Flags |= KBSP_TEXINFO_NO_LIGHTMAP;
    m_World = surface_fixtures::Create(file);
    ASSERT_NE(m_World, nullptr);
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, m_World));
    Frame();
    // The frame has taken up the new world's bitmaps, so the world no longer reports a change.
    EXPECT_FALSE(kyWorld_GetBitmapsChanged(m_World));

    int bitmaps = 0;
    kyWorldBitmap* entries = kyWorld_GetWorldBitmaps(m_World, &bitmaps);
    ASSERT_EQ(bitmaps, 2);
    for (int i = 0; i < bitmaps; ++i)
    {
        kyDriver_THandle handle = kyBitmap_GetDriverHandle(entries[i].Bitmap);
        ASSERT_NE(handle, nullptr) << entries[i].Name;
        kyDriver_THandleInfo info{};
        ASSERT_TRUE(Driver()->THandle_GetInfo(handle, 0, &info));
        EXPECT_EQ(info.Width, 16);
        EXPECT_EQ(info.PixelFormat.PixelFormat, KY_PIXELFORMAT_8BIT_PAL);
        EXPECT_EQ(info.PixelFormat.Flags, KY_DRIVER_PF_3DTEXTURE | KY_DRIVER_PF_PREFERRED);
        // The format is palettised, so the texel is a palette index. Stone's first square and
        // Lift's first band both start with 200, so one value serves both textures.
        EXPECT_EQ(FirstTexel(handle), 200) << "the texture's first pixel is light";
    }

    // Removal takes the world out of the engine without freeing it, so the entries read before it
    // can still be checked for a null handle.
    ASSERT_TRUE(kyEngine_RemoveWorld(m_Engine, m_World));
    for (int i = 0; i < bitmaps; ++i)
        EXPECT_EQ(kyBitmap_GetDriverHandle(entries[i].Bitmap), nullptr);
}

TEST_F(SurfaceEngineTest, EveryLightmappedFaceGetsALightmapTextureWhileTheWorldIsAttached)
{
    Create();
    FakeDriver fake;
    // The fake's table is put straight into the engine and the driver marked as running, so no
    // real driver is loaded. The texture formats are chosen from that table, so this has to come
    // before the world is prepared for a frame.
    m_Engine->Library.Table = fake.Table();
    m_Engine->DriverRunning = true;
    kyEngine_ChooseTextureFormats(m_Engine);

    worldfiles::World file = worldfiles::BoxRoom();
    file.TexInfos[0].Flags |= KBSP_TEXINFO_NO_LIGHTMAP; // the room's walls across X
    m_World = surface_fixtures::Create(file);
    ASSERT_NE(m_World, nullptr);
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, m_World));
    // Prepares the frame without rendering, so lightmap textures do not depend on a camera or on
    // what it would see.
    ASSERT_TRUE(kyEngine_PrepareFrame(m_Engine));
    int lightmaps = 0;
    for (kySurface* surface : Surfaces())
    {
        const bool lightmapped = surface->TexInfo != 0;
        EXPECT_EQ(surface->LInfo.THandle != nullptr, lightmapped) << "texture info " << surface->TexInfo;
        if (!lightmapped)
            continue;
        ++lightmaps;
        // Finding the handle in the fake shows that the driver really made this texture, and its
        // size must be the one the surface recorded.
        const FakeDriver::Texture* texture = fake.Find(surface->LInfo.THandle);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width, surface->LInfo.Width);
        EXPECT_EQ(texture->Height, surface->LInfo.Height);
    }
    // Of the 12 faces, the two walls across X use texture info 0 and get no lightmap, which leaves
    // 10.
    EXPECT_EQ(lightmaps, 10);

    ASSERT_TRUE(kyEngine_RemoveWorld(m_Engine, m_World));
    for (kySurface* surface : Surfaces())
        EXPECT_EQ(surface->LInfo.THandle, nullptr);
    // The engine's own bitmaps hold driver textures as well. They are detached first, so that any
    // texture still counted below could only be a leak from the world.
    EXPECT_TRUE(kyBitmapList_DetachDriver(m_Engine->Bitmaps)) << "the engine's own bitmaps";
    EXPECT_EQ(fake.LiveTextures(), 0) << "lightmaps and world bitmaps released";
    // The fake dies with this test body, before the fixture tears the engine down, so the engine
    // must let go of its table here.
    m_Engine->DriverRunning = false;
    m_Engine->Library.Table = nullptr;
}

// Unlike the fake-driver test, this one draws the world through a camera within a begun and ended
// frame, so lightmaps go through the real driver's texture calls.
TEST_F(SurfaceEngineTest, LightmapTexturesOnTheGlideDriverAreReleasedWithTheWorld)
{
    StartGlide();
    if (IsSkipped())
        return;
    m_World = surface_fixtures::Create(worldfiles::BoxRoom());
    ASSERT_NE(m_World, nullptr);
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, m_World));
    const kyRect rect = {0, 639, 0, 479};
    kyCamera* camera = kyCamera_Create(1.0f, &rect);
    kyXForm3d placement = {};
    kyXForm3d_SetIdentity(&placement);
    // The room is 128 units high and the lift's top lies at 16, so 64 is half way up and clear of
    // the lift.
    placement.Translation = {0, 0, 64}; // inside the room
    kyCamera_SetWorldXForm(camera, &placement);
    ASSERT_TRUE(kyEngine_BeginFrame(m_Engine, nullptr, true));
    EXPECT_TRUE(kyEngine_RenderWorld(m_Engine, m_World, camera));
    ASSERT_TRUE(kyEngine_EndFrame(m_Engine));
    kyCamera_Destroy(&camera);
    EXPECT_TRUE(kyWorld_LeafIsVisible(m_World, surface_fixtures::ROOM_LEAF))
        << "the render marks what it sees";
    int lightmaps = 0;
    for (kySurface* surface : Surfaces())
        lightmaps += surface->LInfo.THandle != nullptr;
    // Some lightmap must exist, or the check after the removal would pass with nothing to release.
    // The exact count is left to the fake-driver test.
    EXPECT_GT(lightmaps, 0);

    // The driver offers no linked palette or alpha queries for lightmaps.
    ASSERT_TRUE(kyEngine_RemoveWorld(m_Engine, m_World));
    for (kySurface* surface : Surfaces())
        EXPECT_EQ(surface->LInfo.THandle, nullptr);
}
} // namespace

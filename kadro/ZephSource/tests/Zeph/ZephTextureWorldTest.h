#pragma once
// Worlds for the texture-animation tests: the box room of the world writers with more
// textures whose every pixel has its own colour; the fixture puts one, "Slime", in a
// sub level.

#include "ZephApplication.h"
#include "ZephGame.h"
#include "ZephSubLevel.h"
#include "ZephTest.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyVFile.h"
#include "Engine/kyVFileMemory.h"
#include "World/kyWorld.h"
#include "World/kyWorldBitmap.h"
#include "World/kyWorldRecord.h"
#include "WorldFiles.h"

#include <cstdint>
#include <string>
#include <vector>

struct STextureSample
{
    const char* Name;
    int Width;
    int Height;
};

// The box room with further textures, each pixel of which has its own palette index (as
// far as there are 256); null when the world cannot be made.
inline kyWorld* CreateTextureWorld(const std::vector<STextureSample>& a_Textures)
{
    worldfiles::World file = worldfiles::BoxRoom();
    for (const STextureSample& sample : a_Textures)
    {
        worldfiles::Texture texture;
        texture.Name = sample.Name;
        texture.Width = sample.Width;
        texture.Height = sample.Height;
        texture.Offset = static_cast<int32_t>(file.TexData.size());
        for (int i = 0; i < sample.Width * sample.Height; ++i)
            file.TexData += static_cast<char>(i);
        file.Textures.push_back(texture);
    }
    std::string bytes = worldfiles::WriteWorld(file);
    kyVFileMemoryBlock block = {bytes.data(), static_cast<int32_t>(bytes.size())};
    kyVFile* vfile = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    if (vfile == nullptr)
        return nullptr;
    kyWorld* world = kyWorld_Create(vfile);
    kyVFile_Close(vfile);
    return world;
}

// Level 0 in 24-bit RGB (0x00BBGGRR as stored), row by row.
inline std::vector<uint32_t> TexturePixels(kyBitmap* a_Bitmap)
{
    std::vector<uint32_t> pixels;
    kyBitmap* view = nullptr;
    if (!kyBitmap_LockForRead(a_Bitmap, &view, 0, 0, KY_PIXELFORMAT_24BIT_RGB, false, 0))
    {
        ADD_FAILURE() << "bitmap cannot be read";
        return pixels;
    }
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    const auto* bits = static_cast<const uint8_t*>(kyBitmap_GetBits(view));
    for (int y = 0; y < info.Height; ++y)
        for (int x = 0; x < info.Width; ++x)
        {
            const uint8_t* pixel = bits + (static_cast<size_t>(y) * info.Stride + x) * 3;
            pixels.push_back(pixel[0] | pixel[1] << 8 | pixel[2] << 16);
        }
    kyBitmap_UnLock(view);
    return pixels;
}

class CZephTextureWorldTest : public CZephTest
{
protected:
    static constexpr int TEXTURE_WIDTH = 32;
    static constexpr int TEXTURE_HEIGHT = 8;
    static constexpr const char* TEXTURE_NAME = "Slime";

    void SetUp() override
    {
        CZephTest::SetUp();
        // The sub level declares objects with a WexName in the game's script environment.
        CZephApplication::Instance()->GetGame()->CreateScriptEnv();
        m_LiveBitmapsAtStart = kyBitmap_GetLiveCount();
        m_World = CreateTextureWorld({{TEXTURE_NAME, TEXTURE_WIDTH, TEXTURE_HEIGHT}});
        ASSERT_TRUE(m_World);
        m_SubLevel = new CZephSubLevel("SubLevel1_1");
        m_SubLevel->SetWorld(m_World);
    }

    void TearDown() override
    {
        if (m_SubLevel.IsNotNull())
        {
            // The world is the test's own; leaving releases the script objects.
            m_SubLevel->SetWorld(nullptr);
            m_SubLevel->Exit();
        }
        m_SubLevel = nullptr;
        kyWorld_Free(m_World);
        EXPECT_EQ(kyBitmap_GetLiveCount(), m_LiveBitmapsAtStart) << "every bitmap made is freed";
        CZephTest::TearDown();
    }

    kyBitmap* Texture() const { return kyWorld_GetBitmapByName(m_World, TEXTURE_NAME); }

    static std::vector<uint32_t> Pixels(kyBitmap* a_Bitmap) { return TexturePixels(a_Bitmap); }

    // Whether the texture counts as drawn in the world's current render.
    void SetTextureVisible(bool a_Visible)
    {
        int count = 0;
        kyWorldBitmap* entries = kyWorld_GetWorldBitmaps(m_World, &count);
        m_World->RenderFrame = 7;
        for (int i = 0; i < count; ++i)
            if (entries[i].Bitmap == Texture())
                entries[i].VisFrame = a_Visible ? 7 : 6;
    }

    kyWorld* m_World = nullptr;
    CWexRCPointer<CZephSubLevel> m_SubLevel;

private:
    int m_LiveBitmapsAtStart = 0;
};

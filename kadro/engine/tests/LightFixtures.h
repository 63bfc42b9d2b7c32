#pragma once
// Worlds and helpers of the light tests: the box room of the world writer with light data
// of the test's choosing, made the current world of an engine without a driver, and the
// lightmap callback run on one of its faces.

#include "EngineFixture.h"
#include "SurfaceFixtures.h"

#include "Engine/kyEngineRecord.h"
#include "World/kyFogLight.h"
#include "World/kyLight.h"
#include "World/kyLightRecord.h"
#include "World/kySurface.h"
#include "World/kyUserWorld.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

namespace light_test
{
using surface_fixtures::FIRST_LIFT_FACE;
using surface_fixtures::ROOM_FLOOR_FACE;

// The room's floor and ceiling lightmaps: 17 x 17 texels from (-128, -128) in X and Y, the
// floor's texels one unit above z = 0.
constexpr int FLOOR_SIZE = 17;
constexpr int ROOM_CEILING_FACE = 5;
constexpr int LIFT_TOP_FACE = FIRST_LIFT_FACE + 5;

using StyleList = std::array<uint8_t, 4>;
constexpr uint8_t END = 255;

// A texel channel of the map of style slot a_Slot.
using TexelFn = std::function<uint8_t(int a_Slot, int a_Texel, int a_Channel)>;

inline int StyleCount(const StyleList& a_Styles)
{
    int count = 0;
    while (count < 4 && a_Styles[count] != END)
        ++count;
    return count;
}

// Gives every face the styles and the maps that a_Texel draws.
inline void RewriteLightData(worldfiles::World& a_World, const StyleList& a_Styles, const TexelFn& a_Texel)
{
    a_World.LightData.clear();
    for (worldfiles::Face& face : a_World.Faces)
    {
        face.LightTypes = a_Styles;
        face.LightOfs = static_cast<int32_t>(a_World.LightData.size());
        a_World.LightData += '\0';
        for (int slot = 0; slot < StyleCount(a_Styles); ++slot)
            for (int texel = 0; texel < face.LightmapWidth * face.LightmapHeight; ++texel)
                for (int channel = 0; channel < 3; ++channel)
                    a_World.LightData += static_cast<char>(a_Texel(slot, texel, channel));
    }
}

// A room whose maps hold one level a slot in every texel and channel.
inline worldfiles::World RoomWithLevels(const StyleList& a_Styles, const std::array<uint8_t, 4>& a_Levels)
{
    worldfiles::World file = worldfiles::BoxRoom();
    RewriteLightData(file, a_Styles, [&](int a_Slot, int, int) { return a_Levels[a_Slot]; });
    return file;
}

struct Lightmap
{
    const uint8_t* Light;
    const uint8_t* Fog;
    bool Changed;
    int Width;

    std::array<int, 3> At(const uint8_t* a_Texels, int a_Column, int a_Row) const
    {
        const uint8_t* texel = a_Texels + (a_Row * Width + a_Column) * 3;
        return {texel[0], texel[1], texel[2]};
    }
    std::array<int, 3> LightAt(int a_Column, int a_Row) const { return At(Light, a_Column, a_Row); }
    std::array<int, 3> FogAt(int a_Column, int a_Row) const { return At(Fog, a_Column, a_Row); }
};

class LightTest : public engine_test::EngineTest
{
protected:
    LightTest() { kyLight_Reset(); }
    ~LightTest() override
    {
        kyWorld_Free(m_World);
        kyWorld_SetCurrentWorld(nullptr);
        kyWorld_SetCurrentEngine(nullptr);
        kyWorld_SetCurrentBSP(nullptr);
        kyLight_Reset();
    }

    // Makes the world of the file the current one, with an engine without a driver and its
    // counters zeroed; a world loaded before is freed.
    void Load(const worldfiles::World& a_File)
    {
        if (!m_Engine)
            Create();
        Counters() = {};
        kyWorld_Free(m_World);
        m_World = surface_fixtures::Create(a_File);
        ASSERT_NE(m_World, nullptr);
        kyWorld_SetCurrentEngine(m_Engine);
        kyWorld_SetCurrentWorld(m_World);
        kyWorld_SetCurrentBSP(m_World->BSP);
    }

    kySurface& Surface(int a_Face)
    {
        int count = 0;
        kySurface* surfaces = kyWorld_GetSurfaces(m_World, &count);
        EXPECT_LT(a_Face, count);
        return surfaces[a_Face];
    }

    // The callback's answer for the face.
    Lightmap Build(int a_Face)
    {
        kySurface& surface = Surface(a_Face);
        kyDriver_Bool changed = 2;
        kyLight_SetupLightmap(&surface.LInfo, &changed);
        EXPECT_TRUE(changed == 0 || changed == 1);
        return {surface.LInfo.RGBLight[0], surface.LInfo.RGBLight[1], changed != 0, surface.LInfo.Width};
    }

    // The face's first map in the world file's light data.
    const uint8_t* FileMap(int a_Face) const
    {
        return m_World->BSP->LightData + m_World->BSP->Faces[a_Face].LightOfs + 1;
    }

    // The light pass of a new render.
    void NextRender()
    {
        ++m_World->RenderFrame;
        ASSERT_TRUE(kyLight_SetupDynamicLights(m_World));
    }

    kyLight* AddLight(const kyVec3d& a_Pos, const kyRGBA& a_Color, float a_Radius, bool a_CastShadow = false)
    {
        kyLight* light = kyWorld_AddLight(m_World);
        EXPECT_NE(light, nullptr);
        EXPECT_TRUE(light &&
                    kyWorld_SetLightAttributes(m_World, light, &a_Pos, &a_Color, a_Radius, a_CastShadow));
        return light;
    }

    kyEngine_FrameCounters& Counters() { return *kyEngine_GetFrameCounters(m_Engine); }
    kyLightStyle& Style(int a_Style) { return m_World->Light->Styles[a_Style]; }

    kyWorld* m_World = nullptr;
};
} // namespace light_test

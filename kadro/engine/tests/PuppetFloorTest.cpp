// Puppets take their ambient light from the lightmap of the floor below them (in the box
// room, its -Y wall), at most 0.3 a channel.
#include "PuppetFixtures.h"
#include "SurfaceFixtures.h"

#include "World/kyBSPRecord.h"

#include <gtest/gtest.h>

#include <functional>

using puppet_fixtures::DrawnPoly;
using puppet_fixtures::PuppetTest;

namespace
{
constexpr float TOLERANCE = 1e-3f;
// The face the box room's floor ray meets: the room's -Y side.
constexpr int FLOOR_FACE = 2;

// Every texel of the face's lightmap set to one colour.
void PaintLightmap(worldfiles::World& a_World, int a_Face, uint8_t a_Red, uint8_t a_Green, uint8_t a_Blue)
{
    const worldfiles::Face& face = a_World.Faces[a_Face];
    const size_t first = size_t(face.LightOfs) + 1;
    for (int texel = 0; texel < face.LightmapWidth * face.LightmapHeight; ++texel)
    {
        a_World.LightData[first + 3 * texel] = char(a_Red);
        a_World.LightData[first + 3 * texel + 1] = char(a_Green);
        a_World.LightData[first + 3 * texel + 2] = char(a_Blue);
    }
}

class PuppetFloorTest : public PuppetTest
{
protected:
    // The puppet in a box room changed by a_Change, at a_Position, lit by the floor only;
    // the camera 10 in front of it.
    void MakeInRoom(const std::function<void(worldfiles::World&)>& a_Change, kyVec3d a_Position)
    {
        worldfiles::World room = worldfiles::BoxRoom();
        a_Change(room);
        kyWorld_Free(m_World);
        m_World = surface_fixtures::Create(room);
        ASSERT_NE(m_World, nullptr);
        Make(puppet_fixtures::Panel(), a_Position);
        SetLighting(false, {0, 0, 1}, 0, 25.5f, 0, false, true);
        PlaceCamera({a_Position.X, a_Position.Y, a_Position.Z + 10});
        kyWorld_SetCurrentEngine(m_Engine);
    }
    ~PuppetFloorTest() override
    {
        kyWorld_SetCurrentEngine(nullptr);
        kyWorld_SetCurrentWorld(nullptr);
    }
};
} // namespace

TEST_F(PuppetFloorTest, AmbientLightComesFromTheFloorTexelBelowTheActor)
{
    const struct
    {
        const char* Case;
        std::function<void(worldfiles::World&)> Change;
        kyVec3d Position;
        float Red, Green, Blue; // of the material's 100
    } cases[] = {
        {"a bright floor texel is held at 0.3",
         [](worldfiles::World& w) { PaintLightmap(w, FLOOR_FACE, 255, 128, 0); },
         {0, 0, 64},
         30,
         30,
         0},
        {"a dim floor texel",
         [](worldfiles::World& w) { PaintLightmap(w, FLOOR_FACE, 51, 25, 0); },
         {10, 20, 40},
         20,
         9.804f,
         0},
        {"a floor without a lightmap gives black",
         [](worldfiles::World& w)
         {
             worldfiles::TexInfo unlit = w.TexInfos[w.Faces[FLOOR_FACE].TexInfo];
             unlit.Flags |= KBSP_TEXINFO_NO_LIGHTMAP;
             w.TexInfos.push_back(unlit);
             w.Faces[FLOOR_FACE].TexInfo = int32_t(w.TexInfos.size()) - 1;
         },
         {0, 0, 64},
         0,
         0,
         0},
        {"an actor inside a wall takes the puppet's ambient",
         [](worldfiles::World& w) { PaintLightmap(w, FLOOR_FACE, 255, 128, 0); },
         {0, 0, -8},
         10,
         10,
         10},
    };
    for (const auto& c : cases)
    {
        MakeInRoom(c.Change, c.Position);
        ASSERT_TRUE(Render()) << c.Case;
        ASSERT_EQ(m_Recorder.Polys.size(), 2u) << c.Case;
        const kyTLVertex& v = m_Recorder.Polys[0].Vertices[0];
        EXPECT_NEAR(v.R, c.Red, TOLERANCE) << c.Case;
        EXPECT_NEAR(v.G, c.Green, TOLERANCE) << c.Case;
        EXPECT_NEAR(v.B, c.Blue, TOLERANCE) << c.Case;
        EXPECT_EQ(kyWorld_GetCurrentWorld(), nullptr) << c.Case << ": the light module's world is given back";
        EXPECT_EQ(kyWorld_GetCurrentBSP(), nullptr) << c.Case;
        kyPuppet_Destroy(&m_Puppet);
        kyPose_Destroy(&m_Pose);
        kyBody_Destroy(&m_Body);
        m_Recorder.Polys.clear();
    }
}

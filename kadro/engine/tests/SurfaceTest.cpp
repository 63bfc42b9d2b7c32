// Surfaces of world faces: lightmap extents, texture vertices, flags, fixed-point steps,
// reduced shifts and lightmap axes.
#include "SurfaceFixtures.h"

#include "Engine/kyRam.h"
#include "World/kySurface.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using surface_fixtures::Create;
using surface_fixtures::ErrorLogMentions;
using surface_fixtures::QuadWorld;
using worldfiles::TexInfo;

// Holds one world at a time and empties the error log before each test. Most tests load a world of
// a single square face, change one property of its texture info or face record, and read the
// result back through QuadSurface.
class SurfaceTest : public ::testing::Test
{
protected:
    SurfaceTest() { kyErrorLog_Reset(); }
    ~SurfaceTest() override { kyWorld_Free(m_World); }

    kyWorld* Load(const worldfiles::World& a_File)
    {
        // Frees the world of the previous case, so references from QuadSurface end here. After a
        // failed load m_World is null, which the tests of refused worlds rely on.
        kyWorld_Free(m_World);
        m_World = Create(a_File);
        return m_World;
    }

    // The surface of the one face of a quad world.
    const kySurface& QuadSurface() const
    {
        int count = 0;
        const kySurface* surfaces = kyWorld_GetSurfaces(m_World, &count);
        // The count guards the reference below: it belongs to the only face of a QuadWorld, so the
        // box room must not be read through this.
        EXPECT_EQ(count, 1);
        return surfaces[0];
    }

    kyWorld* m_World = nullptr;
};

void ExpectVec(const kyVec3d& a_Actual, const kyVec3d& a_Expected, const std::string& a_What)
{
    // Allows a difference of 1e-4, since bounds and axes are computed in floats, and prints the
    // actual vector on failure.
    EXPECT_TRUE(kyVec3d_Compare(&a_Actual, &a_Expected, 1e-4f))
        << a_What << ": " << a_Actual.X << " " << a_Actual.Y << " " << a_Actual.Z;
}

TEST_F(SurfaceTest, BoxRoomFacesGetLightmapsOverTheirTextureExtent)
{
    ASSERT_NE(Load(worldfiles::BoxRoom()), nullptr);
    int count = 0;
    const kySurface* surfaces = kyWorld_GetSurfaces(m_World, &count);
    ASSERT_EQ(count, 12);
    const kyBSP* data = m_World->BSP;

    // A lightmap has a texel every 16 texture units, with one at both ends. The wall, face 0, runs
    // from -128 to 128 along U, so 256 / 16 + 1 = 17, and from 0 to 128 along V, so 9. The lift's
    // side is 64 by 16 units: 5 by 2. Face 11 is the lift's last side in the order, +Z, its top: 5
    // by 5.
    struct Expected
    {
        int Face;
        int32_t MinU, MinV;
        int16_t Width, Height;
        kyVec3d Mins, Maxs;
    };
    // Walls across X have U along Y and V along Z; floors and ceilings U along X, V along Y.
    const Expected table[] = {
        {0, -128, 0, 17, 9, {-128, -128, 0}, {-128, 128, 128}},
        {surface_fixtures::ROOM_FLOOR_FACE, -128, -128, 17, 17, {-128, -128, 0}, {128, 128, 0}},
        {surface_fixtures::FIRST_LIFT_FACE, -32, 0, 5, 2, {-32, -32, 0}, {-32, 32, 16}},
        {11, -32, -32, 5, 5, {-32, -32, 16}, {32, 32, 16}},
    };
    for (const Expected& expected : table)
    {
        const kySurface& surface = surfaces[expected.Face];
        const std::string face = "face " + std::to_string(expected.Face);
        EXPECT_EQ(surface.LInfo.MinU, expected.MinU) << face;
        EXPECT_EQ(surface.LInfo.MinV, expected.MinV) << face;
        EXPECT_EQ(surface.LInfo.Width, expected.Width) << face;
        EXPECT_EQ(surface.LInfo.Height, expected.Height) << face;
        ExpectVec(surface.Mins, expected.Mins, face + " mins");
        ExpectVec(surface.Maxs, expected.Maxs, face + " maxs");
    }
    for (int i = 0; i < count; ++i)
    {
        const kySurface& surface = surfaces[i];
        EXPECT_EQ(surface.LInfo.Face, i);
        // Compares the whole flag word, so a styled, transparent or waving flag set by mistake
        // fails too.
        EXPECT_EQ(surface.Flags, KY_SURFACE_LIGHTMAP) << "face " << i;
        EXPECT_EQ(surface.NumStyles, 1);
        EXPECT_EQ(surface.TexInfo, data->Faces[i].TexInfo);
        // Steps are fixed-point numbers with 1024 for one unit. StepU16 covers one lightmap texel,
        // 16 texture units, and StepV a single one.
        EXPECT_EQ(surface.StepU16, 16 * 1024) << "unit texture axes";
        EXPECT_EQ(surface.StepV, 1024);
        // No engine or driver has seen this world yet, so no face may have a lightmap texture.
        EXPECT_EQ(surface.LInfo.THandle, nullptr);
    }

    int texVertCount = 0;
    const kySurface_TexVert* texVerts = kyWorld_GetTexVerts(m_World, &texVertCount);
    ASSERT_EQ(texVertCount, data->NumVertIndex);
    for (int i = 0; i < texVertCount; ++i)
    {
        // Each face of the room has four corners and they lie in face order, so i / 4 is the face:
        // corner 26 belongs to face 6, the first of the lift.
        const KBSP_Face& face = data->Faces[i / 4];
        const KBSP_TexInfo& info = data->TexInfo[face.TexInfo];
        const kyVec3d& point = data->Verts[data->VertIndex[i]];
        // Texture vertices hold the plain product of point and axis; the texture's shift is not
        // part of them. Both sides use the same function, so they are compared exactly.
        EXPECT_EQ(texVerts[i].U, kyVec3d_DotProduct(&point, &info.VecU)) << "corner " << i;
        EXPECT_EQ(texVerts[i].V, kyVec3d_DotProduct(&point, &info.VecV)) << "corner " << i;
        EXPECT_EQ(texVerts[i].G, data->RGBVerts[i].G) << "corner " << i;
    }
    EXPECT_EQ(texVerts[0].B, 255.0f) << "the room is white";
    EXPECT_EQ(texVerts[4 * surface_fixtures::FIRST_LIFT_FACE].B, 120.0f) << "the lift is orange";
}

TEST_F(SurfaceTest, LightmapsUpToEighteenTexelsAnAxisBuildAndLargerOnesFailTheWorld)
{
    struct Case
    {
        const char* Name;
        float Low, High;
        kyVec3d VecV;
        int32_t TexInfoFlags;
        bool Builds;
        int32_t MinU, MinV;
    };
    // The extent is widened to the 16-unit grid before texels are counted. From 0 to 272 that
    // gives 272 / 16 + 1 = 18. From -129 to 127 it becomes -144 to 128, again 272 units and 18
    // texels. From -136 to 136 is also 272 units, but it widens to -144 to 144, which gives 19 and
    // fails. An axis of length 2 doubles the extent: 136 units become 272, 144 become 288.
    const Case cases[] = {
        {"18 texels on both axes", 0, 272, {0, 1, 0}, 0, true, 0, 0},
        {"18 texels off the grid below zero", -129, 127, {0, 1, 0}, 0, true, -144, -144},
        {"19 texels along U", 0, 288, {0, 1, 0}, 0, false, 0, 0},
        {"19 texels from a half texel each side", -136, 136, {0, 1, 0}, 0, false, 0, 0},
        {"18 texels along a stretched V", 0, 136, {0, 2, 0}, 0, true, 0, 0},
        {"19 texels along a stretched V only", 0, 144, {0, 2, 0}, 0, false, 0, 0},
        {"no lightmap at any size", -4096, 4096, {0, 1, 0}, KBSP_TEXINFO_NO_LIGHTMAP, true, 0, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Without this, the message of an earlier refused case would satisfy the log checks of a
        // later one.
        kyErrorLog_Reset();
        TexInfo info;
        info.VecV = {test.VecV.X, test.VecV.Y, test.VecV.Z};
        info.Flags = test.TexInfoFlags;
        Load(QuadWorld(test.Low, test.High, info));
        if (!test.Builds)
        {
            EXPECT_EQ(m_World, nullptr);
            EXPECT_TRUE(ErrorLogMentions("Surface")) << "the surface module reports";
            EXPECT_TRUE(ErrorLogMentions("lightmap is too large"));
            continue;
        }
        ASSERT_NE(m_World, nullptr);
        const kySurface& surface = QuadSurface();
        // Without a lightmap the size limit does not apply, so even a face 8192 units wide builds,
        // and its minimum and size stay 0.
        const bool lightmapped = !(test.TexInfoFlags & KBSP_TEXINFO_NO_LIGHTMAP);
        EXPECT_EQ((surface.Flags & KY_SURFACE_LIGHTMAP) != 0, lightmapped);
        EXPECT_EQ(surface.LInfo.MinU, test.MinU);
        EXPECT_EQ(surface.LInfo.MinV, test.MinV);
        // QuadWorld records a lightmap of 1 x 1. The surface keeps that size, although the extent
        // in the first case would give 18; the extent serves for the limit and the minimum.
        EXPECT_EQ(surface.LInfo.Width, lightmapped ? 1 : 0) << "the file's size";
    }
}

// Each row changes one thing against the first row, so a failure points at a single rule. Only U
// is varied; V keeps its defaults and shows that the axes are handled apart.
TEST_F(SurfaceTest, StylesFlagsStepsAndShiftsComeFromTheFaceAndItsTextureInfo)
{
    struct Case
    {
        const char* Name;
        // The list of styles ends at the first 255: {0, 3, 255, 255} has two, and {255, 0, 0, 0}
        // has none, whatever follows.
        std::array<uint8_t, 4> LightTypes;
        int32_t Flags; // of the texture info
        float VecULength;
        float Low;
        float ShiftU, DrawScaleU;
        // The steps go by the inverse of the axis length: at length 0.5 a texture unit spans two
        // world units, so StepU is 2048 and StepU16 is 32768; at length 2 they are 512 and 8192.
        int32_t NumStyles, SurfaceFlags, StepU16, StepU;
        // The shift less the whole 16-unit textures at the face's low edge, counted with the shift
        // included. For Low 100 and shift 40 that is 40 - 8 * 16 = -88; with a draw scale of 2 it
        // is 40 - 5 * 16 = -40. A scale of 0 cannot be divided by, so the shift stays 40.
        float ReducedShiftU;
    };
    const int lit = KY_SURFACE_LIGHTMAP;
    const Case cases[] = {
        {"style 0 only", {0, 255, 255, 255}, 0, 1, 0, 0, 1, 1, lit, 16384, 1024, 0},
        {"a second style", {0, 3, 255, 255}, 0, 1, 0, 0, 1, 2, lit | KY_SURFACE_STYLED, 16384, 1024, 0},
        {"four styles", {1, 2, 3, 4}, 0, 1, 0, 0, 1, 4, lit | KY_SURFACE_STYLED, 16384, 1024, 0},
        {"no styles", {255, 0, 0, 0}, 0, 1, 0, 0, 1, 0, lit, 16384, 1024, 0},
        {"transparent",
         {0, 255, 255, 255},
         KBSP_TEXINFO_TRANSPARENT,
         1,
         0,
         0,
         1,
         1,
         lit | KY_SURFACE_TRANSPARENT,
         16384,
         1024,
         0},
        {"half-length axis", {0, 255, 255, 255}, 0, 0.5f, 0, 0, 1, 1, lit, 32768, 2048, 0},
        {"double-length axis", {0, 255, 255, 255}, 0, 2, 0, 0, 1, 1, lit, 8192, 512, 0},
        // (100 + 40) / 16 = 8.75 textures: 8 whole ones come off.
        {"shift past whole textures", {0, 255, 255, 255}, 0, 1, 100, 40, 1, 1, lit, 16384, 1024, -88},
        // (-100 + 40) / 16 = -3.75: truncated towards zero, 3 go back on.
        {"shift below zero", {0, 255, 255, 255}, 0, 1, -100, 40, 1, 1, lit, 16384, 1024, 88},
        // (100 / 2 + 40) / 16 = 5.625.
        {"scaled texture", {0, 255, 255, 255}, 0, 1, 100, 40, 2, 1, lit, 16384, 1024, -40},
        {"no scale keeps the shift", {0, 255, 255, 255}, 0, 1, 100, 40, 0, 1, lit, 16384, 1024, 40},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        TexInfo info;
        info.VecU = {test.VecULength, 0, 0};
        info.Flags = test.Flags;
        info.ShiftU = test.ShiftU;
        info.DrawScaleU = test.DrawScaleU;
        worldfiles::World file = QuadWorld(test.Low, test.Low + 16, info);
        file.Faces[0].LightTypes = test.LightTypes;
        ASSERT_NE(Load(file), nullptr);
        const kySurface& surface = QuadSurface();
        EXPECT_EQ(surface.NumStyles, test.NumStyles);
        EXPECT_EQ(surface.Flags, test.SurfaceFlags);
        EXPECT_EQ(surface.StepU16, test.StepU16);
        EXPECT_EQ(surface.StepU, test.StepU);
        EXPECT_EQ(surface.StepV16, 16384);
        EXPECT_FLOAT_EQ(surface.ShiftU, test.ReducedShiftU);
        // V has no shift of its own, yet whole textures still come off: Low 100 gives 6.25, so
        // -96, and Low -100 gives -6.25, truncated to -6, so 96.
        EXPECT_FLOAT_EQ(surface.ShiftV, -16 * std::trunc(test.Low / 16)) << "no shift: whole textures only";
    }
}

TEST_F(SurfaceTest, AxesTooShortForTheLightStepsFailTheWorld)
{
    // A zero axis has no inverse length at all. One of 1e-7 has, but its step for 16 units would
    // be 16384 / 1e-7, about 1.6e11, far more than a 32-bit integer holds.
    for (const kyVec3d axis : {kyVec3d{0, 0, 0}, kyVec3d{1e-7f, 0, 0}})
    {
        kyErrorLog_Reset();
        TexInfo info;
        info.VecU = {axis.X, axis.Y, axis.Z};
        EXPECT_EQ(Load(QuadWorld(0, 16, info)), nullptr) << axis.X;
        EXPECT_TRUE(ErrorLogMentions("texture axis is too short"));
    }
}

TEST_F(SurfaceTest, FacesOfWavingLeavesWave)
{
    // The third value adds another contents bit to the wavy one, so the flag must be tested as a
    // bit and not by comparing the whole value.
    for (const int32_t contents : {0, KBSP_CONTENTS_WAVY, KBSP_CONTENTS_WAVY | 1})
    {
        worldfiles::World file = QuadWorld(0, 16, TexInfo{});
        worldfiles::Leaf leaf;
        leaf.Contents = contents;
        // The leaf reaches the face through LeafFaces, whose one entry is face 0. A face has no
        // contents of its own; it waves because a leaf that lists it does.
        leaf.NumFaces = 1;
        file.Leaves = {leaf};
        file.LeafFaces = {0};
        file.Areas = {worldfiles::Area{}};
        ASSERT_NE(Load(file), nullptr);
        EXPECT_EQ((QuadSurface().Flags & KY_SURFACE_WAVES) != 0, (contents & KBSP_CONTENTS_WAVY) != 0)
            << contents;
    }
}

TEST_F(SurfaceTest, LightmapAxesStepOneTexelOnTheFaceAndTheOriginLiesOneUnitInFront)
{
    struct Case
    {
        const char* Name;
        kyVec3d VecU;
        int32_t PlaneSide;
        float Low;
        kyVec3d AxisU, AxisV, Origin;
    };
    const Case cases[] = {
        {"floor", {1, 0, 0}, 0, 8, {16, 0, 0}, {0, 16, 0}, {0, 0, 1}},
        {"floor lightmap away from the origin", {1, 0, 0}, 0, 20, {16, 0, 0}, {0, 16, 0}, {16, 16, 1}},
        {"face looking down", {1, 0, 0}, 1, 8, {16, 0, 0}, {0, 16, 0}, {0, 0, -1}},
        // U grows by 1 for each unit along X on the floor; the axis's Z part moves the
        // texture origin back by one U step.
        {"texture axis tilted out of the face", {1, 0, 1}, 0, 8, {16, 0, 0}, {0, 16, 0}, {-2, 0, 1}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        TexInfo info;
        info.VecU = {test.VecU.X, test.VecU.Y, test.VecU.Z};
        worldfiles::World file = QuadWorld(test.Low, test.Low + 16, info);
        file.Faces[0].PlaneSide = test.PlaneSide;
        ASSERT_NE(Load(file), nullptr);
        const kySurface& surface = QuadSurface();
        ExpectVec(surface.AxisU, test.AxisU, "axis U");
        ExpectVec(surface.AxisV, test.AxisV, "axis V");
        ExpectVec(surface.Origin, test.Origin, "origin");
    }
}

// A world with no faces is valid and must load, with null arrays and not a failure.
TEST_F(SurfaceTest, AWorldWithoutFacesHasNoSurfaces)
{
    ASSERT_NE(Load(worldfiles::World{}), nullptr);
    // Starts at -1 so that the 0 expected below has to be written by the call.
    int count = -1;
    EXPECT_EQ(kyWorld_GetSurfaces(m_World, &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(kyWorld_GetTexVerts(m_World, &count), nullptr);
    EXPECT_EQ(count, 0);
}
} // namespace

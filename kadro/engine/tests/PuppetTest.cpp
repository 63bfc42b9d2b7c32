// Puppets: materials and their world bitmaps, lighting options, per-vertex lighting by
// the fill light, ambient and dynamic lights, culling, clipping and drawing in the main
// view.
#include "PuppetFixtures.h"

#include "Bitmap/kyBitmapList.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using puppet_fixtures::CAMERA_DISTANCE;
using puppet_fixtures::DrawnPoly;
using puppet_fixtures::PuppetTest;
using puppet_fixtures::VIEW_CENTER;
using puppet_fixtures::VIEW_SIZE;

namespace
{
constexpr float TOLERANCE = 1e-3f;

// Returns null for a material without a bitmap. The name and the colours are fetched only because
// the call hands them out together.
kyBitmap* MaterialBitmap(const kyBody* a_Body, int a_Index)
{
    const char* name = nullptr;
    kyBitmap* bitmap = nullptr;
    float red, green, blue;
    kyBody_GetMaterial(a_Body, a_Index, &name, &bitmap, &red, &green, &blue);
    return bitmap;
}

void ExpectColor(const kyTLVertex& a_Vertex, float a_Red, float a_Green, float a_Blue, const char* a_Case)
{
    EXPECT_NEAR(a_Vertex.R, a_Red, TOLERANCE) << a_Case;
    EXPECT_NEAR(a_Vertex.G, a_Green, TOLERANCE) << a_Case;
    EXPECT_NEAR(a_Vertex.B, a_Blue, TOLERANCE) << a_Case;
}
} // namespace

TEST_F(PuppetTest, MaterialBitmapsAreRegisteredInTheWorldWhileThePuppetHoldsThem)
{
    Make(puppet_fixtures::Panel());
    kyBitmapList* list = kyWorld_GetBitmapList(m_World);
    kyBitmap* skin = MaterialBitmap(m_Body, 1);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(kyBitmapList_GetUses(list, skin), 1);
    EXPECT_EQ(kyBitmapList_GetCount(list), 1) << "the plain material has no bitmap";

    // The same bitmap again changes nothing but the colour; another one takes its place.
    EXPECT_TRUE(kyPuppet_SetMaterial(m_Puppet, 1, skin, 1, 2, 3));
    // Still 1: setting the bitmap a material already has must not register it a second time, or
    // one release would leave it in the list.
    EXPECT_EQ(kyBitmapList_GetUses(list, skin), 1);
    kyBitmap* other = kyBitmap_CreateFromInfo(4, 4, 1, 13);
    ASSERT_NE(other, nullptr);
    // Material 0 had no bitmap until now, so this covers going from none to one; the null below
    // covers the way back, which must give up the skin's use.
    EXPECT_TRUE(kyPuppet_SetMaterial(m_Puppet, 0, other, 1, 2, 3));
    EXPECT_EQ(kyBitmapList_GetUses(list, other), 1);
    EXPECT_TRUE(kyPuppet_SetMaterial(m_Puppet, 1, nullptr, 1, 2, 3));
    EXPECT_EQ(kyBitmapList_GetUses(list, skin), 0);

    kyErrorLog_Reset();
    // The panel has materials 0 and 1, so 2 is the first index past the end. Each refused call
    // logs one error, hence the count of 2.
    EXPECT_FALSE(kyPuppet_SetMaterial(m_Puppet, 2, other, 1, 2, 3));
    EXPECT_FALSE(kyPuppet_SetMaterial(m_Puppet, -1, other, 1, 2, 3));
    EXPECT_EQ(kyErrorLog_GetCount(), 2);

    kyPuppet_Destroy(&m_Puppet);
    EXPECT_EQ(m_Puppet, nullptr);
    // The skin left the list when its material was set to null, so the other bitmap was the last
    // one, and destroying the puppet must release it. The list belongs to the world and outlives
    // the puppet.
    EXPECT_EQ(kyBitmapList_GetCount(list), 0);
    // Only the creator's reference is left: this frees the bitmap.
    EXPECT_TRUE(kyBitmap_Destroy(&other));
}

TEST_F(PuppetTest, RunningOutOfMemoryAtAnyStepOfCreationLeavesNothingBehind)
{
    m_Body = puppet_fixtures::ReadBody(puppet_fixtures::Panel());
    ASSERT_NE(m_Body, nullptr);
    kyBitmapList* list = kyWorld_GetBitmapList(m_World);
    // Taken after the body is read, so that the bitmaps the body itself holds are part of the
    // baseline and only what creation leaves behind would show as a difference.
    const int liveBitmaps = kyBitmap_GetLiveCount();
    // Each pass lets one more allocation succeed before the next one fails, so the failure moves
    // through creation step by step. The loop ends at the first pass in which creation needs no
    // more than it is allowed.
    for (int successes = 0;; ++successes)
    {
        kyErrorLog_Reset();
        kyRam_FailAfter(successes);
        kyPuppet* puppet = kyPuppet_Create(m_Body, m_World);
        // Turned off before anything is checked or destroyed, so that the failure hits creation
        // alone.
        kyRam_FailAfter(-1);
        if (puppet)
        {
            kyPuppet_Destroy(&puppet);
            // With no allocation allowed creation has to fail; success on pass 0 would mean that
            // no failure was ever tried.
            EXPECT_GT(successes, 0);
            break;
        }
        EXPECT_GT(kyErrorLog_GetCount(), 0) << successes;
        EXPECT_EQ(kyBitmapList_GetCount(list), 0) << successes;
        EXPECT_EQ(kyBitmap_GetLiveCount(), liveBitmaps) << successes;
    }
}

TEST_F(PuppetTest, LightingOptionsCrossAsZeroTo255AndKeepTheNormalAsGiven)
{
    Make(puppet_fixtures::Panel());
    // Its length of 2 is deliberate: a setter that normalized it would give back Y = 1.
    const kyVec3d normal = {0, 2, 0};
    ASSERT_TRUE(kyPuppet_SetLightingOptions(m_Puppet, false, &normal, 51, 102, 153, 25.5f, 0, 255, false, 7,
                                            0, true));
    // Each variable starts at a value other than the one set above, so a getter that leaves one
    // unwritten fails the checks.
    bool useFill = true, fromFloor = true, perBone = false;
    kyVec3d fillNormal;
    float fill[3], ambient[3];
    int maxLights = 0, bone = -5;
    kyPuppet_GetLightingOptions(m_Puppet, &useFill, &fillNormal, &fill[0], &fill[1], &fill[2], &ambient[0],
                                &ambient[1], &ambient[2], &fromFloor, &maxLights, &bone, &perBone);
    EXPECT_FALSE(useFill);
    EXPECT_EQ(fillNormal.Y, 2.0f);
    EXPECT_NEAR(fill[1], 102, TOLERANCE);
    EXPECT_NEAR(ambient[2], 255, TOLERANCE);
    EXPECT_FALSE(fromFloor);
    EXPECT_EQ(maxLights, 7);
    EXPECT_EQ(bone, 0);
    EXPECT_TRUE(perBone);

    kyErrorLog_Reset();
    // The panel has a single bone, 0. The valid values are therefore 0 and -1, the default, and
    // these two lie just outside them on either side.
    for (int badBone : {1, -2})
        EXPECT_FALSE(
            kyPuppet_SetLightingOptions(m_Puppet, true, &normal, 0, 0, 0, 0, 0, 0, true, 3, badBone, false))
            << badBone;
    EXPECT_EQ(kyErrorLog_GetCount(), 2);
}

TEST_F(PuppetTest, NewPuppetsUseTheDefaultLighting)
{
    Make(puppet_fixtures::Panel());
    // The puppet is made anew so that nothing the fixture may have set on the first one is read
    // back as a default.
    kyPuppet_Destroy(&m_Puppet);
    m_Puppet = kyPuppet_Create(m_Body, m_World);
    bool useFill = false, fromFloor = false, perBone = true;
    kyVec3d fillNormal;
    float fill[3], ambient[3];
    int maxLights = 0, bone = 0;
    kyPuppet_GetLightingOptions(m_Puppet, &useFill, &fillNormal, &fill[0], &fill[1], &fill[2], &ambient[0],
                                &ambient[1], &ambient[2], &fromFloor, &maxLights, &bone, &perBone);
    EXPECT_TRUE(useFill);
    // The default direction is (-0.2, 1, 0.4) brought to length 1: the length is sqrt(1.2), about
    // 1.095, so Y comes to about 0.913.
    const float length = std::sqrt(0.04f + 1 + 0.16f);
    EXPECT_NEAR(fillNormal.X, -0.2f / length, TOLERANCE);
    EXPECT_NEAR(fillNormal.Y, 1 / length, TOLERANCE);
    EXPECT_NEAR(fillNormal.Z, 0.4f / length, TOLERANCE);
    // Intensities are read back on the 0 to 255 scale: 63.75 is a quarter of full light and 25.5 a
    // tenth.
    EXPECT_NEAR(fill[0], 63.75f, TOLERANCE);
    EXPECT_NEAR(ambient[0], 25.5f, TOLERANCE);
    EXPECT_TRUE(fromFloor);
    EXPECT_EQ(maxLights, 3);
    EXPECT_EQ(bone, -1);
    EXPECT_FALSE(perBone);
}

// The panel's normal is +Z; its material is 100 on every channel, so a vertex shows the
// light it gets x 100. Lights are gathered at the actor's root, the origin.
TEST_F(PuppetTest, VerticesAreLitByAmbientFillAndTheNearestDynamicLights)
{
    // A vertex gets ambient, plus fill times the cosine between normal and fill direction, plus
    // for each chosen light (1 - distance / radius) times its colour and its cosine. Distances are
    // taken from the root, so all corners of the panel come out alike.
    Make(puppet_fixtures::Panel());
    struct Light
    {
        kyVec3d Position;
        kyRGBA Color;
        float Radius;
    };
    const kyRGBA white = {255, 255, 255, 255};
    // Ambient is 0.1 and fill 0.2, so both together give 30, and the slanted fill gives 10 + 20 *
    // 0.8 = 26. With radius 10 the lights at 2, 3 and 4 weigh 0.8, 0.7 and 0.6: red is 10 + 80 +
    // 70 = 160, green 10 + 60 + 70 = 140, blue 10 + 70 = 80, and the blue light at 6 is left out.
    // The light beside the panel is 5 away: 0.5 * 0.8 = 0.4, which makes 50. For the negative
    // radius the plain formula would give 1 + 5 / 10 = 1.5.
    const struct
    {
        const char* Case;
        bool UseFill;
        kyVec3d FillNormal;
        int MaxLights;
        std::vector<Light> Lights;
        // Expected on the 0 to 255 scale of the drawn vertex. The last case would reach 10 + 20 +
        // 3 * 99 = 327 without the limit.
        float Red, Green, Blue;
    } cases[] = {
        {"ambient and fill only with no dynamic lights allowed",
         true,
         {0, 0, 1},
         0,
         {{{0, 0, 5}, white, 10}},
         30,
         30,
         30},
        {"fill light at a slant", true, {0, 0.6f, 0.8f}, 3, {}, 26, 26, 26},
        {"the three nearest of four, in any slot order",
         false,
         {0, 0, 1},
         3,
         {{{0, 0, 6}, {0, 0, 255, 0}, 10},
          {{0, 0, 2}, {255, 0, 0, 0}, 10},
          {{0, 0, 4}, {0, 255, 0, 0}, 10},
          {{0, 0, 3}, white, 10}},
         160,
         140,
         80},
        {"a light nearer than one unit counts as one unit away",
         false,
         {0, 0, 1},
         3,
         {{{0, 0, 0.5f}, white, 4}},
         85,
         85,
         85},
        {"a light at its radius adds nothing", false, {0, 0, 1}, 3, {{{0, 0, 5}, white, 5}}, 10, 10, 10},
        {"a light of negative radius adds nothing",
         false,
         {0, 0, 1},
         3,
         {{{0, 0, 5}, white, -10}},
         10,
         10,
         10},
        {"a light beside the panel shines at a slant",
         false,
         {0, 0, 1},
         3,
         {{{0, 3, 4}, white, 10}},
         50,
         50,
         50},
        {"facing away from the fill light and every light: ambient only",
         true,
         {0, 0, -1},
         3,
         {{{0, 0, -5}, white, 10}, {{0, -2, 0}, white, 10}},
         10,
         10,
         10},
        {"bright light is held at 255",
         true,
         {0, 0, 1},
         3,
         {{{0, 0, 1}, white, 100}, {{0, 0, 1}, white, 100}, {{0, 0, 1}, white, 100}},
         255,
         255,
         255},
    };
    for (const auto& c : cases)
    {
        // The handles are kept so that the lights can be taken out of the world after the case;
        // left in, they would count among the nearest lights of the next one.
        std::vector<kyLight*> lights;
        for (const Light& light : c.Lights)
            lights.push_back(AddLight(light.Position, light.Color, light.Radius));
        // 51 and 25.5 of 255 are the fill of 0.2 and the ambient of 0.1 that the expected colours
        // are built on.
        SetLighting(c.UseFill, c.FillNormal, 51, 25.5f, c.MaxLights, false);
        m_Recorder.Polys.clear();
        ASSERT_TRUE(Render()) << c.Case;
        ASSERT_EQ(m_Recorder.Polys.size(), 2u) << c.Case;
        for (const DrawnPoly& poly : m_Recorder.Polys)
            for (const kyTLVertex& vertex : poly.Vertices)
                ExpectColor(vertex, c.Red, c.Green, c.Blue, c.Case);
        for (kyLight* light : lights)
            kyWorld_RemoveLight(m_World, light);
    }
}

// Two bones 100 apart, each with a triangle; a light near the second bone only.
TEST_F(PuppetTest, PerBoneLightingGathersTheLightsAtEveryJoint)
{
    motionfiles::Body body = puppet_fixtures::Panel();
    // The arm hangs from bone 0 with its joint at (100, 0, 0). Its vertices are given relative to
    // that joint, so the same small coordinates as the panel's end up 100 to the right.
    body.Bones.push_back({"Arm", {-1, -1, -1}, {1, 1, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {100, 0, 0}, 0});
    body.Vertices.push_back({{-1, -1, 0}, 0, 0, 1, 1});
    body.Vertices.push_back({{1, -1, 0}, 0, 0, 1, 1});
    body.Vertices.push_back({{1, 1, 0}, 0, 0, 1, 1});
    // Replaces the panel's own triangles. The new vertices follow its four, so they have the
    // indices 4 to 6.
    body.Levels = {{{{0, 1, 2}, {0, 0, 0}, 0}, {{4, 5, 6}, {0, 0, 0}, 0}}};
    PlaceCamera({50, 0, 300});
    Make(body);
    // The light is 10 from the arm's joint and about 100.5 from the root, beyond its radius of 20.
    // Gathered at the arm it adds 1 - 10 / 20 = 0.5, so 10 + 50 = 60; gathered at the root it adds
    // nothing to either triangle.
    AddLight({100, 0, 10}, {255, 255, 255, 255}, 20);

    for (bool perBone : {false, true})
    {
        SetLighting(false, {0, 0, 1}, 0, 25.5f, 3, perBone);
        m_Recorder.Polys.clear();
        ASSERT_TRUE(Render());
        ASSERT_EQ(m_Recorder.Polys.size(), 2u);
        ExpectColor(m_Recorder.Polys[0].Vertices[0], 10, 10, 10, "the root's triangle");
        const float arm = perBone ? 60 : 10;
        ExpectColor(m_Recorder.Polys[1].Vertices[0], arm, arm, arm, perBone ? "per bone" : "at the root");
    }
}

TEST_F(PuppetTest, PanelIsProjectedWithItsTextureCoordinatesAndAlpha)
{
    Make(puppet_fixtures::Panel());
    kyPuppet_SetAlpha(m_Puppet, 128);
    ASSERT_TRUE(Render());
    ASSERT_EQ(m_Recorder.Polys.size(), 2u) << "the triangle facing away is not drawn";
    const DrawnPoly& first = m_Recorder.Polys[0];
    EXPECT_EQ(first.Texture, nullptr) << "the plain material is Gouraud-shaded";
    ASSERT_EQ(first.Vertices.size(), 3u);
    const kyTLVertex& corner = first.Vertices[1]; // (1, -1, 0)
    EXPECT_NEAR(corner.X, VIEW_CENTER + 10, TOLERANCE);
    EXPECT_NEAR(corner.Y, VIEW_CENTER + 10, TOLERANCE);
    // Drawn depth is the distance from the camera times the camera's Z scale of 0.5, here 10 * 0.5
    // = 5.
    EXPECT_NEAR(corner.Z, CAMERA_DISTANCE * 0.5f, TOLERANCE);
    // U and V arrive as the body gives them, not divided by depth.
    EXPECT_EQ(corner.U, 1.0f);
    EXPECT_EQ(corner.V, 0.0f);
    EXPECT_EQ(corner.A, 128.0f);
    EXPECT_EQ(Counters().Actors, 1);
    // The panel has three triangles; the one facing away is not counted either.
    EXPECT_EQ(Counters().ActorPolys, 2);
}

TEST_F(PuppetTest, TexturedMaterialsDrawWithTheirDriverTexture)
{
    motionfiles::Body body = puppet_fixtures::Panel();
    body.Levels[0][1].Material = 1; // the second front triangle uses the skin
    Make(body);
    const kyDriver_THandle skin = kyBitmap_GetDriverHandle(MaterialBitmap(m_Body, 1));
    ASSERT_NE(skin, nullptr);

    // At the origin the panel is drawn whole. At x = -10 it spans -11 to -9, across the left edge,
    // so its triangles go through the clipper, which has to carry the texture along.
    for (kyVec3d position : {kyVec3d{0, 0, 0}, kyVec3d{-10, 0, 0}})
    {
        kyPose_Destroy(&m_Pose);
        m_Pose = puppet_fixtures::PoseFor(m_Body, position);
        m_Recorder.Polys.clear();
        ASSERT_TRUE(Render());
        ASSERT_GE(m_Recorder.Polys.size(), 2u);
        // Polygons come in the order of the body's triangles. Clipping can raise their number, so
        // the first and the last are checked instead of fixed indices.
        EXPECT_EQ(m_Recorder.Polys.front().Texture, nullptr);
        EXPECT_EQ(m_Recorder.Polys.back().Texture, skin) << (position.X == 0 ? "whole" : "clipped");
        // The skin's colour lights the textured triangle.
        ExpectColor(m_Recorder.Polys.back().Vertices[0], 5, 6, 7, "skin");
    }
}

TEST_F(PuppetTest, ActorsOutsideTheViewAreSkippedAsEarlyAsPossible)
{
    Make(puppet_fixtures::Panel());
    // The limit of 100 applies to scaled depth, which is 200 units in the world with the Z scale
    // of 0.5. A cull box at z = -185 is about 195 away, 97.5 scaled, and passes; one at -250 is
    // 260 away, 130 scaled, and does not.
    kyCamera_SetFarClipPlane(m_Camera, true, 100);
    const auto box = [](float a_X, float a_Z) {
        return kyExtBox{{a_X - 1, -1, a_Z - 1}, {a_X + 1, 1, a_Z + 1}};
    };
    // The cull box need not surround the actor: several cases leave the actor in view at the
    // origin and move only the box, so the outcome rests on the box alone. Without a box the actor
    // is counted first and then dropped by the extent of its skin.
    const struct
    {
        const char* Case;
        kyVec3d Position;
        bool UseCullBox;
        kyExtBox CullBox;
        int Actors; // counted once the cull box let the actor through
        size_t Polys;
    } cases[] = {
        {"in view", {0, 0, 0}, true, box(0, 0), 1, 2},
        {"skin wholly left of the rectangle", {-100, 0, 0}, false, {}, 1, 0},
        {"skin wholly below the rectangle", {0, -100, 0}, false, {}, 1, 0},
        {"skin behind the camera", {0, 0, 20}, false, {}, 1, 0},
        {"cull box wholly right of the rectangle", {0, 0, 0}, true, box(100, 0), 0, 0},
        {"cull box behind the camera", {0, 0, 0}, true, box(0, 30), 0, 0},
        {"cull box beyond the far distance", {0, 0, 0}, true, box(0, -250), 0, 0},
        {"cull box up to the far distance", {0, 0, 0}, true, box(0, -185), 1, 2},
    };
    for (const auto& c : cases)
    {
        kyPose_Destroy(&m_Pose);
        m_Pose = puppet_fixtures::PoseFor(m_Body, c.Position);
        m_Recorder.Polys.clear();
        Counters() = {};
        // Skipping an actor is no failure, so the call returns true in every case.
        EXPECT_TRUE(Render(c.UseCullBox ? &c.CullBox : nullptr)) << c.Case;
        EXPECT_EQ(Counters().Actors, c.Actors) << c.Case;
        EXPECT_EQ(m_Recorder.Polys.size(), c.Polys) << c.Case;
    }
}

TEST_F(PuppetTest, WithoutTheActorRenderFlagTrianglesAreCountedButNotDrawn)
{
    Make(puppet_fixtures::Panel());
    kyEngine_SetRenderFlags(0);
    ASSERT_TRUE(Render());
    EXPECT_TRUE(m_Recorder.Polys.empty());
    EXPECT_EQ(Counters().ActorPolys, 2);
}

TEST_F(PuppetTest, ActorsAcrossAnEdgeOrTheNearDepthAreClipped)
{
    Make(puppet_fixtures::Panel());
    const struct
    {
        const char* Case;
        kyVec3d Position;
    } cases[] = {
        {"across the left edge", {-10, 0, 0}},
        {"across the top edge", {0, 10, 0}},
        {"across the right and bottom edges", {10, -10, 0}},
        {"nearer than the near depth in part", {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        kyPose_Destroy(&m_Pose);
        m_Pose = puppet_fixtures::PoseFor(m_Body, c.Position);
        // The last case turns the panel towards the camera's side, so its left side comes
        // within 2 of the camera (depth 1 after the 0.5 scale).
        if (c.Position.X == 0)
        {
            kyXForm3d turned;
            kyXForm3d_SetYRotation(&turned, 1.3f);
            turned.Translation = {0, 0, 8};
            kyPose_SetJointAttachment(m_Pose, KY_POSE_ROOT, &turned);
        }
        m_Recorder.Polys.clear();
        ASSERT_TRUE(Render()) << c.Case;
        ASSERT_FALSE(m_Recorder.Polys.empty()) << c.Case;
        // Uncut, the two front triangles would give exactly 2 polygons. The main view's clipper
        // hands a cut triangle on in pieces, unlike the mirror view, which keeps it as one polygon
        // with more corners.
        EXPECT_GT(m_Recorder.Polys.size(), 2u) << c.Case << ": the clipper cut the triangles";
        for (const DrawnPoly& poly : m_Recorder.Polys)
            for (const kyTLVertex& v : poly.Vertices)
            {
                EXPECT_GE(v.X, 0.0f) << c.Case;
                EXPECT_LE(v.X, VIEW_SIZE - 1.0f) << c.Case;
                EXPECT_GE(v.Y, 0.0f) << c.Case;
                EXPECT_LE(v.Y, VIEW_SIZE - 1.0f) << c.Case;
                // Scaled depth 1 is the near depth, 2 units from the camera.
                EXPECT_GE(v.Z, 1.0f) << c.Case;
            }
    }
}

// A sloping floor under the camera that reaches behind it, as the ground and the body of a
// hero who backs up into the camera: every corner drawn lies on the floor's plane, cut
// where the floor crosses the near depth, and the triangle facing away stays undrawn.
TEST_F(PuppetTest, ATriangleReachingBehindTheCameraIsCutWhereItCrossesTheNearDepth)
{
    constexpr float SLOPE = -1.2f;      // radians about X from facing the camera
    const kyVec3d onFloor = {0, -1, 8}; // 2 in front of the camera: at the near depth
    // The panel's +Z normal turned about X by SLOPE, about (0, 0.93, 0.36). It points up and
    // towards the camera, so the front triangles stay visible.
    const kyVec3d normal = {0, -std::sin(SLOPE), std::cos(SLOPE)};
    Make(puppet_fixtures::Panel());
    const kyVec3d scale = {20, 20, 20}; // its near edge 16.6 behind the camera
    kyPose_SetScale(m_Pose, &scale);
    kyXForm3d floor;
    kyXForm3d_SetXRotation(&floor, SLOPE);
    floor.Translation = onFloor;
    kyPose_SetJointAttachment(m_Pose, KY_POSE_ROOT, &floor);
    ASSERT_TRUE(Render());
    ASSERT_FALSE(m_Recorder.Polys.empty()) << "the floor in front of the camera is drawn";

    const float scaleToScreen = kyCamera_GetScale(m_Camera);
    const float zScale = kyCamera_GetZScale(m_Camera);
    // Set once a corner lies at the near depth itself. Without it the test would also pass if the
    // triangles reaching behind the camera were dropped and not cut.
    bool cutAtNear = false;
    for (const DrawnPoly& poly : m_Recorder.Polys)
    {
        EXPECT_EQ(poly.Texture, nullptr) << "the triangle facing away was drawn";
        for (const kyTLVertex& v : poly.Vertices)
        {
            // Back from the screen into the world (the camera at +Z looks down -Z).
            const float depth = v.Z / zScale;
            // Undoes the projection: screen offset times depth over scale. Y is turned round
            // because the screen counts downwards, and a drawn Z of 1 gives depth 2, so world Z =
            // 8.
            const kyVec3d world = {(v.X - VIEW_CENTER) * depth / scaleToScreen,
                                   (VIEW_CENTER - v.Y) * depth / scaleToScreen, CAMERA_DISTANCE - depth};
            // Distance from the floor's plane along its normal. A corner projected from behind the
            // camera without a cut would come back at the wrong place and show up here.
            const float offFloor = normal.X * (world.X - onFloor.X) + normal.Y * (world.Y - onFloor.Y) +
                                   normal.Z * (world.Z - onFloor.Z);
            EXPECT_NEAR(offFloor, 0.0f, 0.01f) << "corner at (" << v.X << ", " << v.Y << ") depth " << depth;
            EXPECT_GE(v.Z, 1.0f);
            cutAtNear = cutAtNear || std::fabs(v.Z - 1.0f) < TOLERANCE;
        }
    }
    EXPECT_TRUE(cutAtNear) << "the near depth cut the floor";
}

TEST_F(PuppetTest, DrawingFailsOnlyWhenGeometryOrTheBoneCacheCannotBeBuilt)
{
    Make(puppet_fixtures::Panel());
    // A full draw first, so that the buffers it needs exist already and the allocation refused
    // below is that of the bone cache, as the logged message confirms.
    ASSERT_TRUE(Render());

    // Per-bone lighting is switched on here because it needs the cache that the first draw did not
    // build.
    SetLighting(false, {0, 0, 1}, 0, 25.5f, 3, true);
    kyErrorLog_Reset();
    kyRam_FailAfter(0);
    EXPECT_FALSE(Render());
    kyRam_FailAfter(-1);
    EXPECT_TRUE(engine_test::ErrorLogMentions("Failed to allocate space for bone lighting info cache"));
    // The same call works once memory is back, so the failed draw must leave the puppet usable.
    EXPECT_TRUE(Render()) << "the cache grows on the next draw";

    // A pose with a joint more than the body has bones.
    int index = -1;
    kyPose_AddJoint(m_Pose, KY_POSE_ROOT, "Extra", nullptr, &index);
    kyErrorLog_Reset();
    EXPECT_FALSE(Render());
    EXPECT_GT(kyErrorLog_GetCount(), 0);
}

#pragma once
// Fixtures of the puppet tests: an engine whose driver table is the fake driver's with
// its polygon slots recording every polygon, bodies made with the body writer, poses with
// one joint per bone, and a camera at +Z looking down -Z at the origin.

#include "Actor/kyBody.h"
#include "Actor/kyPose.h"
#include "Actor/kyPuppet.h"
#include "Actor/kyTriClip.h"
#include "Bitmap/kyBitmap.h"
#include "Camera/kyCamera.h"
#include "EngineFixture.h"
#include "FakeDriver.h"
#include "KyBmWriter.h"
#include "MotionFiles.h"
#include "VFileFixtures.h"
#include "World/kyLight.h"
#include "World/kyWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace puppet_fixtures
{
// A polygon as the driver received it.
struct DrawnPoly
{
    kyDriver_THandle Texture; // null for a Gouraud-shaded polygon
    std::vector<kyTLVertex> Vertices;
};

// Points the polygon slots of a driver table at itself while it lives.
class PolyRecorder
{
public:
    explicit PolyRecorder(kyDriverTable* a_Table)
    {
        MODULE_Current = this;
        a_Table->RenderGouraudPoly = &Gouraud;
        a_Table->RenderMiscTexturePoly = &Textured;
    }
    ~PolyRecorder() { MODULE_Current = nullptr; }
    PolyRecorder(const PolyRecorder&) = delete;
    PolyRecorder& operator=(const PolyRecorder&) = delete;

    std::vector<DrawnPoly> Polys;

private:
    static kyDriver_Bool Record(const kyTLVertex* a_Vertices, int32_t a_Count, kyDriver_THandle a_Texture)
    {
        MODULE_Current->Polys.push_back(
            {a_Texture, std::vector<kyTLVertex>(a_Vertices, a_Vertices + a_Count)});
        return true;
    }
    static kyDriver_Bool Gouraud(const kyTLVertex* a_Vertices, int32_t a_Count, uint32_t)
    {
        return Record(a_Vertices, a_Count, nullptr);
    }
    static kyDriver_Bool Textured(const kyTLVertex* a_Vertices, int32_t a_Count, kyDriver_THandle a_Texture,
                                  uint32_t)
    {
        return Record(a_Vertices, a_Count, a_Texture);
    }

    static inline PolyRecorder* MODULE_Current = nullptr;
};

inline std::string BitmapBytes()
{
    kybm::Image image;
    image.Width = 8;
    image.Height = 8;
    image.Levels = {{0, std::vector<uint8_t>(size_t(64 * kybm::BytesPerPixel(image.Format)), 0x7F)}};
    const std::vector<uint8_t> bytes = kybm::Write(image);
    return std::string(bytes.begin(), bytes.end());
}

// The body of the writer's record, with a bitmap for every material that asks for one.
inline kyBody* ReadBody(const motionfiles::Body& a_Body)
{
    std::vector<std::pair<std::string, std::string>> files = {
        {"Geometry", motionfiles::WriteBodyGeometry(a_Body)}};
    for (size_t i = 0; i < a_Body.Materials.size(); ++i)
        if (a_Body.Materials[i].HasBitmap)
            files.push_back({"Bitmaps\\" + std::to_string(i), BitmapBytes()});
    vfile_fixtures::Bytes archive = vfile_fixtures::MakeArchive(files, {"Bitmaps"});
    kyVFile* file = vfile_fixtures::OpenMemoryFile(archive);
    kyBody* body = kyBody_CreateFromFile(file);
    kyVFile_Close(file);
    return body;
}

// A pose with one joint per bone of the body, placed at a_Position.
inline kyPose* PoseFor(const kyBody* a_Body, kyVec3d a_Position = {0, 0, 0})
{
    kyPose* pose = kyPose_Create();
    for (int i = 0; i < kyBody_GetBoneCount(a_Body); ++i)
    {
        const char* name = nullptr;
        kyXForm3d attachment;
        int parent = -1;
        int index = -1;
        kyBody_GetBone(a_Body, i, &name, &attachment, &parent);
        kyPose_AddJoint(pose, parent, name, &attachment, &index);
    }
    kyXForm3d place;
    kyXForm3d_SetIdentity(&place);
    place.Translation = a_Position;
    kyPose_SetJointAttachment(pose, KY_POSE_ROOT, &place);
    return pose;
}

// Material colours of the panel.
constexpr float PANEL_RED = 100, PANEL_GREEN = 100, PANEL_BLUE = 100;

// A 2 x 2 panel on the XY plane facing +Z, of two triangles wound counter-clockwise seen
// from +Z (material 0, plain), and a third triangle behind it facing away (material 1,
// with a bitmap). One bone; every normal is +Z.
inline motionfiles::Body Panel()
{
    motionfiles::Body body;
    body.BoxMin = {-1, -1, -1};
    body.BoxMax = {1, 1, 1};
    body.Bones = {{"Root", {-1, -1, -1}, {1, 1, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, -1}};
    body.Vertices = {{{-1, -1, 0}, 0, 0}, {{1, -1, 0}, 1, 0}, {{1, 1, 0}, 1, 1}, {{-1, 1, 0}, 0, 1}};
    body.Normals = {{{0, 0, 1}}};
    body.Materials = {{"Plain", false, PANEL_RED, PANEL_GREEN, PANEL_BLUE}, {"Skin", true, 50, 60, 70}};
    body.Levels = {{{{0, 1, 2}, {0, 0, 0}, 0}, {{0, 2, 3}, {0, 0, 0}, 0}, {{0, 2, 1}, {0, 0, 0}, 1}}};
    return body;
}

// The camera's rectangle (0 to 199 each way) and its distance from the origin: with a field
// of view of 2 a point (x, y, 0) appears at (99.5 + 10 x, 99.5 - 10 y), depth 5.
constexpr int VIEW_SIZE = 200;
constexpr float CAMERA_DISTANCE = 10;
constexpr float VIEW_CENTER = 99.5f;

// Every test: an engine running the recording fake driver, an empty world with the fake's
// textures attached, a camera and the panel.
class PuppetTest : public engine_test::EngineTest
{
protected:
    PuppetTest()
    {
        kyPuppet_ResetGlobals();
        kyClip_Reset();
        Create();
        m_Engine->Library.Table = m_Fake.Table();
        m_Engine->DriverRunning = true;
        m_World = kyWorld_Create(nullptr);
        const kyRect rect = {0, VIEW_SIZE - 1, 0, VIEW_SIZE - 1};
        m_Camera = kyCamera_Create(2.0f, &rect);
        PlaceCamera({0, 0, CAMERA_DISTANCE});
        kyEngine_SetRenderFlags(KY_RENDERFLAG_ACTORS);
    }

    ~PuppetTest() override
    {
        kyPuppet_Destroy(&m_Puppet);
        kyPose_Destroy(&m_Pose);
        kyBody_Destroy(&m_Body);
        kyCamera_Destroy(&m_Camera);
        kyWorld_Free(m_World);
        m_Engine->DriverRunning = false;
        m_Engine->Library.Table = nullptr;
        kyPuppet_ResetGlobals();
        kyClip_Reset();
    }

    void PlaceCamera(kyVec3d a_Position)
    {
        kyXForm3d xform;
        kyXForm3d_SetIdentity(&xform);
        xform.Translation = a_Position;
        kyCamera_SetWorldXForm(m_Camera, &xform);
    }

    // The body, its pose at a_Position and a puppet in the world with the driver's textures;
    // lit by nothing but a 0.1 ambient (the floor not asked).
    void Make(const motionfiles::Body& a_Body, kyVec3d a_Position = {0, 0, 0})
    {
        m_Body = ReadBody(a_Body);
        ASSERT_NE(m_Body, nullptr);
        m_Pose = PoseFor(m_Body, a_Position);
        m_Puppet = kyPuppet_Create(m_Body, m_World);
        ASSERT_NE(m_Puppet, nullptr);
        ASSERT_TRUE(kyWorld_AttachBitmapsToDriver(m_World, m_Fake.Table(), 1.0f));
        SetLighting(false, {0, 0, 1}, 0, 25.5f, 3, false);
    }

    void SetLighting(bool a_UseFill, kyVec3d a_FillNormal, float a_Fill, float a_Ambient, int a_MaxLights,
                     bool a_PerBone, bool a_FromFloor = false)
    {
        ASSERT_TRUE(kyPuppet_SetLightingOptions(m_Puppet, a_UseFill, &a_FillNormal, a_Fill, a_Fill, a_Fill,
                                                a_Ambient, a_Ambient, a_Ambient, a_FromFloor, a_MaxLights, -1,
                                                a_PerBone));
    }

    kyLight* AddLight(kyVec3d a_Position, kyRGBA a_Color, float a_Radius)
    {
        kyLight* light = kyWorld_AddLight(m_World);
        EXPECT_NE(light, nullptr);
        if (light)
            kyWorld_SetLightAttributes(m_World, light, &a_Position, &a_Color, a_Radius, false);
        return light;
    }

    bool Render(const kyExtBox* a_CullBox = nullptr)
    {
        return kyPuppet_Render(m_Puppet, m_Pose, m_Engine, m_World, m_Camera, a_CullBox);
    }

    kyEngine_FrameCounters& Counters() { return *kyEngine_GetFrameCounters(m_Engine); }

    FakeDriver m_Fake;
    PolyRecorder m_Recorder{m_Fake.Table()};
    kyWorld* m_World = nullptr;
    kyCamera* m_Camera = nullptr;
    kyBody* m_Body = nullptr;
    kyPose* m_Pose = nullptr;
    kyPuppet* m_Puppet = nullptr;
};
} // namespace puppet_fixtures

// Triangles per second of actor drawing: a 500-triangle body of four bones, lit by the
// fill light and three of four dynamic lights (gathered once, or at every joint), drawn in
// view, across the screen's left edge and nearer than the near depth (through the screen
// clipper), and in a mirror view; and the screen clipper alone on triangles inside and
// across an edge. The driver's polygon calls do nothing, so the figures are the engine's.
#include "Actor/kyBody.h"
#include "Actor/kyPose.h"
#include "Actor/kyPuppet.h"
#include "Actor/kyTriClip.h"
#include "Camera/kyCamera.h"
#include "Camera/kyFrustum.h"
#include "Engine/kyEngine.h"
#include "Engine/kyEngineRecord.h"
#include "Engine/kyVFile.h"
#include "MotionFiles.h"
#include "World/kyLight.h"
#include "World/kyWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// 25 x 10 quads of two triangles.
constexpr int GRID_COLUMNS = 25;
constexpr int GRID_ROWS = 10;
constexpr int TRIANGLES = GRID_COLUMNS * GRID_ROWS * 2;
constexpr int BONES = 4;
constexpr int VIEW_SIZE = 640;

kyDriver_Bool DrawNothing(const kyTLVertex*, int32_t, uint32_t)
{
    return true;
}

kyDriver_Bool DrawNothingTextured(const kyTLVertex*, int32_t, kyDriver_THandle, uint32_t)
{
    return true;
}

// A curved sheet facing +Z, 10 units wide, its columns split among the bones (each bone
// placed 2.5 to the right of its parent), a normal per vertex.
motionfiles::Body Sheet()
{
    motionfiles::Body body;
    body.BoxMin = {-5, -2, -1};
    body.BoxMax = {5, 2, 1};
    for (int b = 0; b < BONES; ++b)
        body.Bones.push_back({"Bone" + std::to_string(b),
                              {-2, -2, -1},
                              {2, 2, 1},
                              {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                              {b == 0 ? -3.75f : 2.5f, 0, 0},
                              b - 1});
    const float step = 10.0f / GRID_COLUMNS;
    for (int row = 0; row <= GRID_ROWS; ++row)
        for (int column = 0; column <= GRID_COLUMNS; ++column)
        {
            const int bone = std::min(column * BONES / (GRID_COLUMNS + 1), BONES - 1);
            const float x = column * step - 5 - (bone * 2.5f - 3.75f);
            const float y = row * 0.4f - 2;
            const float bend = std::sin(column * 0.3f) * 0.5f;
            body.Vertices.push_back(
                {{x, y, bend}, column / float(GRID_COLUMNS), row / float(GRID_ROWS), 1, int16_t(bone)});
            body.Normals.push_back({{-std::cos(column * 0.3f) * 0.15f, 0, 1}, 1, int16_t(bone)});
        }
    body.Materials = {{"Cloth", false, 200, 180, 160}, {"Skin", false, 230, 190, 170}};
    std::vector<motionfiles::BodyFace> faces;
    const auto at = [](int a_Row, int a_Column) { return int16_t(a_Row * (GRID_COLUMNS + 1) + a_Column); };
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int column = 0; column < GRID_COLUMNS; ++column)
        {
            const int16_t a = at(row, column), b = at(row, column + 1), c = at(row + 1, column + 1),
                          d = at(row + 1, column);
            const int16_t material = int16_t(row < GRID_ROWS / 2 ? 0 : 1);
            faces.push_back({{a, b, c}, {a, b, c}, material});
            faces.push_back({{a, c, d}, {a, c, d}, material});
        }
    body.Levels = {faces};
    return body;
}

kyBody* ReadBody(const motionfiles::Body& a_Body)
{
    kyVFileMemoryBlock empty = {nullptr, 0};
    kyVFile* base = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &empty, KYFS_CREATE);
    kyVFile* archive = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER);
    kyVFile_Close(kyVFile_Open(archive, "Bitmaps", KYFS_CREATE | KYFS_FOLDER));
    const std::string geometry = motionfiles::WriteBodyGeometry(a_Body);
    kyVFile* file = kyVFile_Open(archive, "Geometry", KYFS_CREATE);
    kyVFile_Write(file, geometry.data(), int(geometry.size()));
    kyVFile_Close(file);
    kyVFile_Close(archive);
    kyVFile_Seek(base, 0, KYFS_FROM_START);
    kyBody* body = kyBody_CreateFromFile(base);
    kyVFile_Close(base);
    if (!body)
        std::abort();
    return body;
}

// An engine whose driver draws nothing, an empty world with four dynamic lights, the sheet
// posed, its puppet and a camera looking at it from 20 along +Z.
class Scene
{
public:
    Scene()
    {
        m_Table.RenderGouraudPoly = &DrawNothing;
        m_Table.RenderMiscTexturePoly = &DrawNothingTextured;
        m_Engine = kyEngine_Create(nullptr, "Puppet bench", "", KY_ENGINE_VERSION);
        if (!m_Engine)
            std::abort();
        m_Engine->Library.Table = &m_Table;
        m_Engine->DriverRunning = true;
        kyEngine_SetRenderFlags(KY_RENDERFLAG_ACTORS);
        m_World = kyWorld_Create(nullptr);
        const struct
        {
            kyVec3d Position;
            kyRGBA Color;
        } lights[] = {{{-4, 1, 3}, {255, 200, 150, 255}},
                      {{4, -1, 4}, {100, 150, 255, 255}},
                      {{0, 3, 5}, {255, 255, 255, 255}},
                      {{0, 0, 9}, {255, 0, 0, 255}}};
        for (const auto& light : lights)
            kyWorld_SetLightAttributes(m_World, kyWorld_AddLight(m_World), &light.Position, &light.Color, 12,
                                       false);
        m_Body = ReadBody(Sheet());
        m_Pose = kyPose_Create();
        for (int i = 0; i < kyBody_GetBoneCount(m_Body); ++i)
        {
            const char* name = nullptr;
            kyXForm3d attachment;
            int parent = -1, index = -1;
            kyBody_GetBone(m_Body, i, &name, &attachment, &parent);
            kyPose_AddJoint(m_Pose, parent, name, &attachment, &index);
        }
        m_Puppet = kyPuppet_Create(m_Body, m_World);
        const kyRect rect = {0, VIEW_SIZE - 1, 0, VIEW_SIZE * 3 / 4 - 1};
        m_Camera = kyCamera_Create(1.36f, &rect);
        kyXForm3d camera;
        kyXForm3d_SetIdentity(&camera);
        camera.Translation = {0, 0, 20};
        kyCamera_SetWorldXForm(m_Camera, &camera);
        if (!m_World || !m_Puppet || !m_Camera)
            std::abort();
    }

    ~Scene()
    {
        kyPuppet_Destroy(&m_Puppet);
        kyPose_Destroy(&m_Pose);
        kyBody_Destroy(&m_Body);
        kyCamera_Destroy(&m_Camera);
        kyWorld_Free(m_World);
        m_Engine->DriverRunning = false;
        m_Engine->Library.Table = nullptr;
        kyEngine_Free(m_Engine);
    }

    void Place(kyVec3d a_Position, float a_Turn = 0)
    {
        kyXForm3d root;
        kyXForm3d_SetYRotation(&root, a_Turn);
        root.Translation = a_Position;
        kyPose_SetJointAttachment(m_Pose, KY_POSE_ROOT, &root);
    }

    void Light(bool a_PerBone)
    {
        const kyVec3d fill = {-0.2f, 1, 0.4f};
        kyPuppet_SetLightingOptions(m_Puppet, true, &fill, 64, 64, 64, 25, 25, 25, false, 3, -1, a_PerBone);
    }

    bool Render() { return kyPuppet_Render(m_Puppet, m_Pose, m_Engine, m_World, m_Camera, nullptr); }

    bool RenderMirror(const kyFrustum& a_Frustum)
    {
        const kyExtBox box = {{-6, -3, -2}, {6, 3, 2}};
        return kyPuppet_RenderThroughFrustum(m_Puppet, m_Pose, &box, m_Engine, m_World, m_Camera, &a_Frustum);
    }

    kyEngine* Engine() { return m_Engine; }
    kyCamera* Camera() { return m_Camera; }

private:
    kyDriverTable m_Table = {};
    kyEngine* m_Engine = nullptr;
    kyWorld* m_World = nullptr;
    kyBody* m_Body = nullptr;
    kyPose* m_Pose = nullptr;
    kyPuppet* m_Puppet = nullptr;
    kyCamera* m_Camera = nullptr;
};

// Where the sheet stands: wholly in view, across the left edge, or turned so that its
// left side comes nearer than the near depth.
enum Placement
{
    IN_VIEW,
    ACROSS_EDGE,
    ACROSS_NEAR,
};

void RenderActor(benchmark::State& a_State)
{
    Scene scene;
    const auto placement = static_cast<Placement>(a_State.range(0));
    scene.Light(a_State.range(1) != 0);
    if (placement == IN_VIEW)
        scene.Place({0, 0, 0});
    else if (placement == ACROSS_EDGE)
        scene.Place({-14, 0, 0});
    else
        scene.Place({0, 0, 14}, 1.2f);
    kyEngine_FrameCounters* counters = kyEngine_GetFrameCounters(scene.Engine());
    for (auto _ : a_State)
    {
        *counters = {};
        if (!scene.Render())
            a_State.SkipWithError("the puppet was not drawn");
    }
    a_State.SetItemsProcessed(a_State.iterations() * TRIANGLES);
    // Triangles that faced the camera in the last draw.
    a_State.counters["front_triangles"] = counters->ActorPolys;
}
BENCHMARK(RenderActor)
    ->ArgNames({"placement", "per_bone"})
    ->Args({IN_VIEW, 0})
    ->Args({IN_VIEW, 1})
    ->Args({ACROSS_EDGE, 0})
    ->Args({ACROSS_NEAR, 0});

void RenderActorInMirror(benchmark::State& a_State)
{
    Scene scene;
    scene.Light(false);
    scene.Place({a_State.range(0) ? -14.0f : 0.0f, 0, 0});
    kyFrustum view;
    kyFrustum world;
    kyFrustum_SetFromCamera(&view, scene.Camera());
    kyFrustum_TransformToWorldSpace(&view, scene.Camera(), &world);
    for (auto _ : a_State)
        if (!scene.RenderMirror(world))
            a_State.SkipWithError("the puppet was not drawn");
    a_State.SetItemsProcessed(a_State.iterations() * TRIANGLES);
}
BENCHMARK(RenderActorInMirror)->ArgName("across_edge")->Arg(0)->Arg(1);

void ClipTriangle(benchmark::State& a_State)
{
    Scene scene;
    kyClip_SetRect(scene.Engine(), 0, VIEW_SIZE - 1, 0, 479, 1);
    const float shift = a_State.range(0) ? -100.0f : 100.0f;
    const kyTLVertex triangle[3] = {{shift, 100, 5, 0, 0, 200, 100, 50, 255},
                                    {shift + 200, 120, 6, 1, 0, 180, 120, 60, 255},
                                    {shift + 50, 300, 4, 0, 1, 160, 140, 70, 255}};
    for (auto _ : a_State)
        benchmark::DoNotOptimize(kyClip_ClipAndDrawTriangle(&triangle[0], &triangle[1], &triangle[2]));
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(ClipTriangle)->ArgName("across_edge")->Arg(0)->Arg(1);
} // namespace

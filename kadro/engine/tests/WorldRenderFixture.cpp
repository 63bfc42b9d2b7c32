/*
 * Sets up a world, a camera and a recorder around the running driver, and turns one frame at a
 * time into data that tests can check. SetUp starts the engine and then wraps the driver's table;
 * Load puts a world into the engine, Look aims the camera, and RenderFrame draws. Polygon and
 * bracket calls pass through the recorder, which notes them and forwards them to the original
 * slots. Tests then look at the recorded calls or at the pixels on the screen.
 */
#include "WorldRenderFixture.h"

#include <cmath>

namespace worldrender_test
{
worldfiles::World GreenLiftRoom(bool a_Lightmaps)
{
    worldfiles::World file = worldfiles::BoxRoom();
    const worldfiles::Texture& lift = file.Textures[1];
    // Fills the lift's texture with one palette index, so any pixel drawn from it has the same
    // colour.
    for (int i = 0; i < lift.Width * lift.Height; ++i)
        file.TexData[static_cast<size_t>(lift.Offset + i)] = static_cast<char>(GREEN_INDEX);
    worldfiles::Palette& palette = file.Palettes[0];
    // A palette entry takes three bytes, red, green and blue, so index 254 starts at byte 762.
    palette[GREEN_INDEX * 3] = 0;
    palette[GREEN_INDEX * 3 + 1] = 255;
    palette[GREEN_INDEX * 3 + 2] = 0;
    if (!a_Lightmaps)
        for (worldfiles::TexInfo& info : file.TexInfos)
            info.Flags |= KBSP_TEXINFO_NO_LIGHTMAP;
    return file;
}

DriverRecorder* DriverRecorder::s_Current = nullptr;

// The table is copied before its slots are replaced; the copy is what calls are forwarded to. The
// slots are plain function pointers, so the lambdas can't capture this object and reach it through
// s_Current, which is why one recorder may live at a time.
DriverRecorder::DriverRecorder(kyDriverTable* a_Table) : m_Table(a_Table), m_Original(*a_Table)
{
    s_Current = this;
    m_Table->BeginWorld = [] { return Bracket("BeginWorld", s_Current->m_Original.BeginWorld); };
    m_Table->EndWorld = [] { return Bracket("EndWorld", s_Current->m_Original.EndWorld); };
    m_Table->BeginModels = [] { return Bracket("BeginModels", s_Current->m_Original.BeginModels); };
    m_Table->EndModels = [] { return Bracket("EndModels", s_Current->m_Original.EndModels); };
    m_Table->BeginMeshes = [] { return Bracket("BeginMeshes", s_Current->m_Original.BeginMeshes); };
    m_Table->EndMeshes = [] { return Bracket("EndMeshes", s_Current->m_Original.EndMeshes); };
    m_Table->RenderWorldPoly = [](const kyTLVertex* a_Vertices, int32_t a_Count, kyDriver_THandle a_Texture,
                                  const kyDriver_TexInfo* a_TexInfo, kyDriver_LInfo* a_LInfo,
                                  uint32_t a_Flags) -> kyDriver_Bool
    {
        DriverCall call;
        call.Op = "World";
        call.Flags = a_Flags;
        call.Lightmap = a_LInfo != nullptr;
        call.Texture = a_Texture;
        // Noted before the call is passed on, so the record shows what the renderer sent and not
        // what the driver made of it.
        s_Current->Record(call, a_Vertices, a_Count);
        return s_Current->m_Original.RenderWorldPoly(a_Vertices, a_Count, a_Texture, a_TexInfo, a_LInfo,
                                                     a_Flags);
    };
    m_Table->RenderMiscTexturePoly = [](const kyTLVertex* a_Vertices, int32_t a_Count,
                                        kyDriver_THandle a_Texture, uint32_t a_Flags) -> kyDriver_Bool
    {
        DriverCall call;
        call.Op = "Misc";
        call.Flags = a_Flags;
        call.Texture = a_Texture;
        s_Current->Record(call, a_Vertices, a_Count);
        return s_Current->m_Original.RenderMiscTexturePoly(a_Vertices, a_Count, a_Texture, a_Flags);
    };
    m_Table->RenderGouraudPoly = [](const kyTLVertex* a_Vertices, int32_t a_Count,
                                    uint32_t a_Flags) -> kyDriver_Bool
    {
        DriverCall call;
        call.Op = "Gouraud";
        call.Flags = a_Flags;
        s_Current->Record(call, a_Vertices, a_Count);
        return s_Current->m_Original.RenderGouraudPoly(a_Vertices, a_Count, a_Flags);
    };
}

// Puts the whole table back in one assignment, so the driver's table must still exist at this
// point.
DriverRecorder::~DriverRecorder()
{
    *m_Table = m_Original;
    s_Current = nullptr;
}

std::vector<DriverCall> DriverRecorder::Calls(const std::string& a_Op) const
{
    std::vector<DriverCall> calls;
    for (const DriverCall& call : m_Calls)
        if (call.Op == a_Op)
            calls.push_back(call);
    return calls;
}

// A bracket told to fail is still recorded, but its original isn't called, so the driver sees
// nothing of it.
kyDriver_Bool DriverRecorder::Bracket(const char* a_Op, kyDriver_Bool (*a_Original)())
{
    s_Current->m_Calls.push_back({a_Op});
    if (s_Current->m_Failing == a_Op)
        return false;
    return a_Original();
}

// Needs at least one vertex, because the first is read without a check of the count.
void DriverRecorder::Record(DriverCall a_Call, const kyTLVertex* a_Vertices, int a_Count)
{
    a_Call.Count = a_Count;
    a_Call.First = a_Vertices[0];
    a_Call.Alpha = a_Vertices[0].A;
    // Adds each vertex's share of the mean: depths of 3, 6 and 9 give 1 + 2 + 3 = 6.
    for (int i = 0; i < a_Count; ++i)
        a_Call.MeanZ += a_Vertices[i].Z / static_cast<float>(a_Count);
    // Copied now, because the renderer's face info describes the current call and may differ by
    // the next.
    a_Call.Face = *kyWorld_GetFaceInfo();
    m_Calls.push_back(a_Call);
}

void WorldRenderTest::SetUp()
{
    StartGlide();
    // A skip or fatal failure in StartGlide returns from that call alone; without this check the
    // code below would go on without a running engine.
    if (IsSkipped() || HasFatalFailure())
        return;
    kyEngine_ShowFrameStats(m_Engine, false);
    kyEngine_SetRenderFlags(KY_RENDERFLAG_LIGHTMAPPED | KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_MIRRORS |
                            KY_RENDERFLAG_TRANSLUCENT | KY_RENDERFLAG_USERPOLYS);
    // Left, right, top and bottom, with both ends included: the full 640 by 480 screen.
    const kyRect rect = {0, 639, 0, 479};
    m_Camera = kyCamera_Create(1.0f, &rect);
    ASSERT_NE(m_Camera, nullptr);
    m_Recorder = std::make_unique<DriverRecorder>(kyEngine_GetDriver(m_Engine));
}

void WorldRenderTest::TearDown()
{
    // The recorder goes first, so the driver has its own table back before the world and camera
    // are released.
    m_Recorder.reset();
    kyWorld_Free(m_World);
    kyCamera_Destroy(&m_Camera);
}

void WorldRenderTest::Load(const worldfiles::World& a_File)
{
    if (m_World)
    {
        // The engine must drop the old world before its memory is freed.
        EXPECT_TRUE(kyEngine_RemoveWorld(m_Engine, m_World));
        kyWorld_Free(m_World);
    }
    m_World = surface_fixtures::Create(a_File);
    ASSERT_NE(m_World, nullptr);
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, m_World));
}

// Builds a right-angled set of axes from the viewing direction. Looking along +X, up (0, 0, 1)
// crossed with forward gives left (0, 1, 0), and forward crossed with left gives up again.
void WorldRenderTest::Look(kyVec3d a_Eye, kyVec3d a_Forward)
{
    kyVec3d_Normalize(&a_Forward);
    kyVec3d up = {0, 0, 1};
    // Close to vertical, Z is nearly parallel to the view and their cross product shrinks towards
    // zero, so Y takes its place.
    if (std::fabs(a_Forward.Z) > 0.99f)
        up = {0, 1, 0};
    kyVec3d left;
    kyVec3d_CrossProduct(&up, &a_Forward, &left);
    kyVec3d_Normalize(&left);
    // The first up was a guess; this one is square to both other axes, also when the camera looks
    // up or down at a slant.
    kyVec3d_CrossProduct(&a_Forward, &left, &up);
    kyXForm3d placement;
    kyXForm3d_SetFromLeftUpForward(&placement, &left, &up, &a_Forward);
    placement.Translation = a_Eye;
    kyCamera_SetWorldXForm(m_Camera, &placement);
}

bool WorldRenderTest::RenderFrame()
{
    EXPECT_TRUE(kyEngine_BeginFrame(m_Engine, m_Camera, true));
    // The result is kept until the frame has ended, so a failed render still closes the frame.
    const bool rendered = kyEngine_RenderWorld(m_Engine, m_World, m_Camera);
    EXPECT_TRUE(kyEngine_EndFrame(m_Engine));
    return rendered;
}

// Counts exact matches; the right and bottom edges of the rectangle are not included.
int WorldRenderTest::CountColour(uint32_t a_Colour, int a_Left, int a_Top, int a_Width, int a_Height) const
{
    int count = 0;
    for (int y = a_Top; y < a_Top + a_Height; ++y)
        for (int x = a_Left; x < a_Left + a_Width; ++x)
            count += ScreenPixel(x, y) == a_Colour;
    return count;
}
} // namespace worldrender_test

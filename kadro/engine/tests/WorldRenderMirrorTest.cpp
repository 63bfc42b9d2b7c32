// Mirrors and transparent faces of the box room on the Glide driver: one level of
// reflection, the mirror seen in a mirror drawn plainly, and transparent faces held back
// and drawn back to front.
#include "WorldRenderFixture.h"

#include "World/kyWorldRender.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace worldrender_test;

int MODULE_MirrorCallbacks = 0;

// A pixel where the green lift shows through a half-transparent surface.
bool Greenish(uint32_t a_Pixel)
{
    const int red = static_cast<int>(a_Pixel >> 16) & 0xFF;
    const int green = static_cast<int>(a_Pixel >> 8) & 0xFF;
    return green > red + 40;
}

class WorldRenderMirrorTest : public WorldRenderTest
{
protected:
    void SetUp() override
    {
        WorldRenderTest::SetUp();
        MODULE_MirrorCallbacks = 0;
        kyWorld_SetMirrorCallback([] { ++MODULE_MirrorCallbacks; });
    }
};

// Both walls across X are mirrors; the camera looks at the +X one with the lift behind it.
TEST_F(WorldRenderMirrorTest, AMirrorShowsOneReflectionAndTheMirrorInItIsDrawnPlain)
{
    worldfiles::World file = GreenLiftRoom();
    file.TexInfos[ROOM_X_WALLS].Flags |= KBSP_TEXINFO_MIRROR;
    file.TexInfos[ROOM_X_WALLS].Alpha = 128;
    Load(file);
    Look({100, 0, 40}, {1, 0, 0});
    kyDriver_EngineSettings* settings = kyEngine_GetDriver(m_Engine)->EngineSettings;
    ASSERT_NE(settings, nullptr);
    const kyDriver_EngineSettings published = *settings;
    struct Case
    {
        const char* Name;
        uint32_t RenderFlags;
        uint32_t Preferences;
        int Views;
    } cases[] = {
        {"mirrors on", KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_MIRRORS, 0, 1},
        {"render flag off", KY_RENDERFLAG_UNLIT, 0, 0},
        {"the driver asks for none", KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_MIRRORS, 0x1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        kyEngine_SetRenderFlags(c.RenderFlags);
        settings->PreferenceFlags = c.Preferences;
        MODULE_MirrorCallbacks = 0;
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        EXPECT_EQ(kyWorld_GetRenderCounters()->MirrorViews, c.Views);
        EXPECT_EQ(m_Engine->Counters.Mirrors, c.Views);
        EXPECT_EQ(MODULE_MirrorCallbacks, 1 + c.Views) << "once at the frame start, once a view";

        // The mirror walls: the far one inside the reflection, then the near one over it.
        std::vector<DriverCall> mirrors;
        for (const DriverCall& call : m_Recorder->Calls("World"))
            if (call.Face.PlaneNormal.X == 1.0f && std::fabs(call.Face.PlaneDist) == 128.0f)
                mirrors.push_back(call);
        ASSERT_EQ(mirrors.size(), c.Views ? 2u : 1u);
        for (const DriverCall& mirror : mirrors)
        {
            EXPECT_EQ(mirror.Flags, c.Views ? 3u : 0u);
            EXPECT_EQ(mirror.Alpha, c.Views ? 128.0f : 255.0f);
        }
        if (c.Views)
        {
            EXPECT_EQ(mirrors[0].Face.PlaneDist, -128.0f) << "the -X wall, seen in the mirror";
        }
        // The lift below the middle of the mirror, 156 + 32 units from the mirrored eye.
        EXPECT_EQ(Greenish(ScreenPixel(320, 240 + 640 * 32 / 188)), c.Views == 1) << std::hex << Centre();
    }
    *settings = published;
}

TEST_F(WorldRenderMirrorTest, TransparentFacesFollowTheWorldFromTheFarthest)
{
    struct Case
    {
        float Alpha;
        uint32_t RenderFlags;
        size_t Drawn;
    } cases[] = {
        {128, KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_TRANSLUCENT, 3},
        {10, KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_TRANSLUCENT, 3},
        {9, KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_TRANSLUCENT, 0},
        {128, KY_RENDERFLAG_UNLIT, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "alpha " << c.Alpha << ", flags " << c.RenderFlags);
        worldfiles::World file = GreenLiftRoom();
        for (int info = 3; info < 6; ++info) // the lift's three texture infos
        {
            file.TexInfos[info].Flags |= KBSP_TEXINFO_TRANSPARENT;
            file.TexInfos[info].Alpha = c.Alpha;
        }
        Load(file);
        kyEngine_SetRenderFlags(c.RenderFlags);
        Look({70, 60, 60}, {-1, -0.9f, -0.8f}); // the lift's top, +X and +Y sides in view
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        const std::vector<DriverCall> faces = m_Recorder->Calls("World");
        std::vector<DriverCall> blended;
        std::copy_if(faces.begin(), faces.end(), std::back_inserter(blended),
                     [](const DriverCall& a_Call) { return a_Call.Flags == 3; });
        ASSERT_EQ(blended.size(), c.Drawn);
        EXPECT_EQ(m_Engine->Counters.Translucent, c.Alpha < 10 ? 0 : 3);
        if (!c.Drawn)
            continue;
        EXPECT_TRUE(std::equal(blended.begin(), blended.end(), faces.end() - 3,
                               [](const DriverCall& a_A, const DriverCall& a_B)
                               { return a_A.MeanZ == a_B.MeanZ; }))
            << "after every opaque face";
        for (size_t i = 1; i < blended.size(); ++i)
            EXPECT_GT(blended[i - 1].MeanZ, blended[i].MeanZ) << "back to front";
        for (const DriverCall& face : blended)
            EXPECT_EQ(face.Alpha, c.Alpha);
        EXPECT_EQ(Greenish(Centre()), c.Alpha > 100) << std::hex << Centre();
    }
}
} // namespace

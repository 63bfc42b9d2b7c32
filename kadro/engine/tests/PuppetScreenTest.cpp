// A puppet drawn by the Glide driver on the headless host: whole, with a textured triangle,
// and across the screen's left edge.
#include "PuppetFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// With a field of view of 2 the 640-wide screen shows a point (x, y, 0) seen from 10 away at
// (319.5 + 32 x, 239.5 - 32 y).
class PuppetScreenTest : public engine_test::EngineTest
{
protected:
    void SetUp() override
    {
        StartGlide();
        if (IsSkipped() || HasFatalFailure())
            return;
        kyEngine_ShowFrameStats(m_Engine, false);
        kyEngine_SetRenderFlags(KY_RENDERFLAG_ACTORS);
        m_World = kyWorld_Create(nullptr);
        ASSERT_TRUE(kyEngine_AddWorld(m_Engine, m_World));
        const kyRect rect = {0, 639, 0, 479};
        m_Camera = kyCamera_Create(2.0f, &rect);
        kyXForm3d xform;
        kyXForm3d_SetIdentity(&xform);
        xform.Translation = {0, 0, 10};
        kyCamera_SetWorldXForm(m_Camera, &xform);
        motionfiles::Body panel = puppet_fixtures::Panel();
        panel.Levels[0][1].Material = 1; // the upper left triangle is textured
        m_Body = puppet_fixtures::ReadBody(panel);
        ASSERT_NE(m_Body, nullptr);
        m_Puppet = kyPuppet_Create(m_Body, m_World);
        ASSERT_NE(m_Puppet, nullptr);
        const kyVec3d up = {0, 1, 0};
        ASSERT_TRUE(
            kyPuppet_SetLightingOptions(m_Puppet, false, &up, 0, 0, 0, 255, 255, 255, false, 0, -1, false));
    }

    void TearDown() override
    {
        kyPuppet_Destroy(&m_Puppet);
        kyPose_Destroy(&m_Pose);
        kyBody_Destroy(&m_Body);
        kyCamera_Destroy(&m_Camera);
        if (m_World)
            kyEngine_RemoveWorld(m_Engine, m_World);
        kyWorld_Free(m_World);
        kyPuppet_ResetGlobals();
        kyClip_Reset();
    }

    // The engine error log, one entry a line.
    static std::string Log()
    {
        std::string all;
        for (int i = 0; i < kyErrorLog_GetCount(); ++i)
            all += std::string(kyErrorLog_GetEntry(i)) + "\n";
        return all;
    }

    void DrawAt(kyVec3d a_Position)
    {
        kyPose_Destroy(&m_Pose);
        m_Pose = puppet_fixtures::PoseFor(m_Body, a_Position);
        ASSERT_TRUE(kyEngine_BeginFrame(m_Engine, m_Camera, true)) << Log();
        EXPECT_TRUE(kyPuppet_Render(m_Puppet, m_Pose, m_Engine, m_World, m_Camera, nullptr));
        ASSERT_TRUE(kyEngine_EndFrame(m_Engine));
    }

    kyWorld* m_World = nullptr;
    kyCamera* m_Camera = nullptr;
    kyBody* m_Body = nullptr;
    kyPose* m_Pose = nullptr;
    kyPuppet* m_Puppet = nullptr;
};
} // namespace

TEST_F(PuppetScreenTest, APanelCoversItsSquareOnTheScreen)
{
    DrawAt({0, 0, 0});
    // The 64 x 64 square from (288, 208); its border pixels may fall either way.
    EXPECT_EQ(LitPixels(289, 209, 62, 62), 62 * 62);
    EXPECT_EQ(LitPixels(0, 0, 640, 206) + LitPixels(0, 274, 640, 206), 0);
    EXPECT_EQ(LitPixels(0, 206, 286, 68) + LitPixels(354, 206, 286, 68), 0);
    EXPECT_EQ(ScreenPixel(340, 260) & 0xF0F0F0, 0x606060u) << "material 100 in full ambient light";
    EXPECT_NE(ScreenPixel(300, 220), 0u) << "the textured triangle";
}

TEST_F(PuppetScreenTest, APanelAcrossTheLeftEdgeIsDrawnUpToIt)
{
    // The square from x = -16 to 48.
    DrawAt({-9.5f, 0, 0});
    EXPECT_EQ(LitPixels(0, 209, 46, 62), 46 * 62);
    EXPECT_EQ(LitPixels(50, 0, 590, 480), 0);
}

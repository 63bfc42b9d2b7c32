// The engine object without a running driver: creation, its defaults and refusals.
#include "Bitmap/kyBitmap.h"
#include "EngineFixture.h"

namespace
{
using engine_test::EngineTest;
using engine_test::ErrorLogMentions;

// The upper 16 bits of the version must equal those of 0x10003, and then the lower 16 must match
// as well. 0x10002 and 0x10004 differ only in the lower half, and the log names both numbers,
// 65538 or 65540 against 65539. 0x20003 and 0x0FFFF differ in the upper half and get the other
// message.
TEST_F(EngineTest, OnlyTheExactInterfaceVersionCreatesAnEngine)
{
    struct Case
    {
        uint32_t Version;
        const char* Logged; // null: the version is accepted
    };
    for (const Case& test : {Case{0x10002, "65538 - 65539"}, Case{0x10004, "65540 - 65539"},
                             Case{0x20003, "incompatible interface version"},
                             Case{0x0FFFF, "incompatible interface version"}, Case{0x10003, nullptr}})
    {
        SCOPED_TRACE(test.Version);
        // Without this, a text logged by an earlier case could satisfy the check of a later one.
        kyErrorLog_Reset();
        kyEngine* engine = kyEngine_Create(nullptr, "app", ".\\drivers", test.Version);
        EXPECT_EQ(engine != nullptr, test.Logged == nullptr);
        if (test.Logged)
        {
            EXPECT_TRUE(ErrorLogMentions(test.Logged));
        }
        // The refused cases pass null here, so freeing has to accept it.
        kyEngine_Free(engine);
    }
}

// Creation is repeated with one more allocation allowed each time, so that each allocation in turn
// is the one that fails, until an engine comes back.
TEST_F(EngineTest, RunningOutOfMemoryAtAnyStepOfCreationLeavesNothingBehind)
{
    // The virtual-file types register once per process, on first use; that is not
    // the engine's to undo.
    kyEngine_Free(kyEngine_Create(nullptr, "app", ".\\drivers", KY_ENGINE_VERSION));
    kyEngine* engine = nullptr;
    int successes = 0;
    for (; !engine; ++successes)
    {
        // The bound ends the loop if creation keeps failing. No engine exists at this point, so
        // leaving the test here leaks none.
        ASSERT_LT(successes, 200) << "creation never succeeded";
        kyErrorLog_Reset();
        kyRam_FailAfter(successes);
        engine = kyEngine_Create(nullptr, "app", ".\\drivers", KY_ENGINE_VERSION);
        // The failure is armed for the creation alone. Left on, it could also hit the next round
        // or the freeing of the engine.
        kyRam_FailAfter(-1);
        if (!engine)
        {
            EXPECT_GT(kyErrorLog_GetCount(), 0) << successes;
            // The engine makes its own character set bitmap, so a failure after that step has to
            // release it again.
            EXPECT_EQ(kyBitmap_GetLiveCount(), 0) << successes;
        }
    }
    // The loop also counts up after the round that succeeds, so more than 3 means that creation
    // failed with 0, 1 and 2 allocations allowed.
    EXPECT_GT(successes, 3) << "creation allocates in several steps";
    kyEngine_Free(engine);
}

TEST_F(EngineTest, NewEngineStartsWithItsDefaults)
{
    Create();
    float gamma = 0.0f;
    EXPECT_TRUE(kyEngine_GetGamma(m_Engine, &gamma));
    EXPECT_EQ(gamma, 1.0f);
    EXPECT_TRUE(m_Engine->ShowStats);
    EXPECT_TRUE(m_Engine->TexturesChanged);
    EXPECT_FALSE(m_Engine->FogEnable);
    EXPECT_STREQ(m_Engine->AppName, "Engine test");
    EXPECT_EQ(kyEngine_GetDriverSystem(m_Engine), &m_Engine->DriverSystem);
    EXPECT_EQ(kyEngine_GetDriverSystem(m_Engine)->NumDrivers, 0);
    // The start values are spread over 50 to 249: waves 0 to 4 begin at 50, 115, 180, 245 and 110.
    for (int i = 0; i < KY_ENGINE_WAVE_COUNT; ++i)
        EXPECT_EQ(kyEngine_GetWave(m_Engine, i), (65 * i) % 200 + 50) << i;

    EXPECT_EQ(kyBitmap_Width(m_Engine->CharSet), 1024);
    EXPECT_EQ(kyBitmap_Height(m_Engine->CharSet), 14);
    // Glyphs lie side by side in cells 8 pixels wide. The column is kept in the upper 16 bits and
    // the lower 16 are zero: glyph 65 starts at column 520, stored as 0x02080000.
    for (int c = 0; c < KY_ENGINE_GLYPHS; ++c)
        EXPECT_EQ(m_Engine->GlyphOrigins[c], static_cast<uint32_t>(8 * c) << 16) << c;
}

TEST_F(EngineTest, LongApplicationNamesAreCut)
{
    const std::string name(500, 'n');
    m_Engine = kyEngine_Create(nullptr, name.c_str(), ".\\drivers", KY_ENGINE_VERSION);
    ASSERT_NE(m_Engine, nullptr);
    // The member is read up to its terminator, so this also checks that the terminator follows the
    // last character kept.
    EXPECT_EQ(std::string(m_Engine->AppName), name.substr(0, KY_ENGINE_MAX_APPNAME));
}

TEST_F(EngineTest, WithoutADriverFramesAndDrawingFailButActivationSucceeds)
{
    Create();
    const kyTLVertex triangle[3] = {};
    struct Case
    {
        const char* Name;
        bool Result;
    };
    // All five calls run while the list is built, before the first check. Their errors therefore
    // share one log, which must not be reset inside the loop.
    for (const Case& call :
         {Case{"BeginFrame", kyEngine_BeginFrame(m_Engine, nullptr, true)},
          Case{"EndFrame", kyEngine_EndFrame(m_Engine)},
          Case{"RenderPoly", kyEngine_RenderPoly(m_Engine, triangle, 3, nullptr, 0)},
          Case{"DrawBitmap", kyEngine_DrawBitmap(m_Engine, m_Engine->CharSet, nullptr, 0, 0)},
          Case{"ScreenShot", kyEngine_ScreenShot(m_Engine, "shot.bmp")}})
    {
        EXPECT_FALSE(call.Result) << call.Name;
        EXPECT_TRUE(ErrorLogMentions(call.Name)) << call.Name;
    }
    // With no driver there is nothing to activate or stop, and both calls count that as success.
    EXPECT_TRUE(kyEngine_Activate(m_Engine, true));
    EXPECT_TRUE(kyEngine_ShutdownDriver(m_Engine));
    EXPECT_EQ(kyEngine_GetTextureUploadPercent(m_Engine), 0);
    EXPECT_TRUE(kyEngine_SetFog(m_Engine, true, 10, 20, 30, 100, 200)) << "stored for the next driver";
    EXPECT_TRUE(m_Engine->FogEnable);
}

TEST_F(EngineTest, RenderFlagsAreOneProcessWideMask)
{
    struct Step
    {
        void (*Change)(uint32_t);
        uint32_t Mask;
        uint32_t Flags; // after the change
    };
    // Each step works on the flags left by the one before, so their order matters. Toggling is no
    // exclusive or: 0x84 with mask 0x14 would then give 0x90, but since bit 0x04 is set both bits
    // go, leaving 0x80.
    for (const Step& step :
         {Step{kyEngine_SetRenderFlags, 0x81, 0x81}, Step{kyEngine_EnableRenderFlags, 0x6, 0x87},
          Step{kyEngine_DisableRenderFlags, 0x3, 0x84},
          Step{kyEngine_ToggleRenderFlags, 0x14, 0x80}, // one of them set: both cleared
          Step{kyEngine_ToggleRenderFlags, 0x14, 0x94}, // none set: both set
          Step{kyEngine_SetRenderFlags, 0, 0}})
    {
        step.Change(step.Mask);
        EXPECT_EQ(kyEngine_GetRenderFlags(), step.Flags) << std::hex << step.Mask;
    }
    kyEngine_SetRenderFlags(0x90);
    // The result is the set of common bits, not a plain yes or no: 0x90 and 0x81 share 0x80.
    EXPECT_EQ(kyEngine_TestRenderFlags(0x81), 0x80u);
}
} // namespace

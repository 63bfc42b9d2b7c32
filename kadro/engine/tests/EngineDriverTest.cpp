// Starting drivers that refuse, and the choice of the records for the engine's own
// texture kinds.
#include "Engine/kyEngineInternal.h"
#include "EngineFixture.h"
#include "FakeDriver.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using engine_test::EngineTest;
using engine_test::ErrorLogMentions;

TEST_F(EngineTest, AFailedStartLeavesNoDriverRunning)
{
    // The library has to be in the driver folder before the engine is created, because the driver
    // list read below is already filled by then.
    if (!Install(std::filesystem::path(KY_TEST_DRIVER_DIR) / "testdriver_ok.so", "fxraster"))
        GTEST_SKIP() << "test drivers are not built";
    Create();
    kyDriver* driver = kySystem_GetNextDriver(kyEngine_GetDriverSystem(m_Engine), nullptr);
    ASSERT_NE(driver, nullptr);
    kyDriver_Mode* mode = kySystem_GetNextMode(driver, nullptr);

    // A driver without a mode, or a mode without a driver, is refused. Only the third call names
    // both and gets as far as starting the driver.
    EXPECT_FALSE(kyEngine_SetDriverAndMode(m_Engine, driver, nullptr));
    EXPECT_FALSE(kyEngine_SetDriverAndMode(m_Engine, nullptr, mode));
    EXPECT_FALSE(kyEngine_SetDriverAndMode(m_Engine, driver, mode)) << "the test driver cannot start";
    EXPECT_TRUE(ErrorLogMentions("driver start failed"));
    // The failed start must leave the engine as if no driver had been chosen: frames are refused
    // and a shutdown still succeeds.
    EXPECT_EQ(kyEngine_GetDriver(m_Engine), nullptr);
    EXPECT_FALSE(kyEngine_BeginFrame(m_Engine, nullptr, true));
    EXPECT_TRUE(kyEngine_ShutdownDriver(m_Engine));
    EXPECT_EQ(m_Engine->Library.Module, nullptr) << "the library that failed to start is unloaded";
}

// The kinds look for flag 0x4 (lightmap), 0x8 (palette) and 0x10 (alpha). A record with exactly
// that flag wins even behind one that merely contains it.
TEST_F(EngineTest, TextureKindsTakeTheFirstExactRecordElseTheFirstSharingAFlag)
{
    Create();
    FakeDriver fake;
    struct Case
    {
        std::vector<kyDriver_PixelFormat> Records;
        int Lightmap; // index of the chosen record, -1 for none
        int Palette;
        int Alpha;
    };
    // In the second case the lightmap skips 0x6 for the exact 0x4 at index 2, while palette and
    // alpha both settle for 0x18 at index 1. In the third no exact 0x4 exists, so 0x6 at index 0
    // is taken. One record may serve several kinds.
    const std::vector<Case> cases = {
        {{{5, 0x6}, {5, 0x4}, {13, 0x8}, {8, 0x10}}, 1, 2, 3},
        {{{5, 0x6}, {13, 0x18}, {4, 0x4}}, 2, 1, 1},
        {{{5, 0x6}, {13, 0x18}}, 0, 1, 1},
        {{{5, 0x2}, {5, 0x1}}, -1, -1, -1},
        {{}, -1, -1, -1},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Case& test = cases[i];
        fake.Formats() = test.Records;
        // The engine is made to look as if it ran the fake driver, without loading a library.
        m_Engine->Library.Table = fake.Table();
        m_Engine->DriverRunning = true;
        kyEngine_ChooseTextureFormats(m_Engine);
        // The fake dies with the test body but the engine is freed later by the fixture, so the
        // engine must not keep the table or the running mark.
        m_Engine->DriverRunning = false;
        m_Engine->Library.Table = nullptr;
        // The order follows the values of the texture kinds, which index this array below.
        const int chosen[] = {test.Lightmap, test.Palette, test.Alpha};
        for (int kind = 0; kind < KY_TEXTUREKIND_COUNT; ++kind)
        {
            const kyEngine_TextureFormat& format = m_Engine->TextureFormats[kind];
            EXPECT_EQ(format.Available, chosen[kind] >= 0) << kind;
            if (chosen[kind] >= 0)
            {
                EXPECT_EQ(format.Format.Flags, test.Records[chosen[kind]].Flags) << kind;
            }
        }
    }
}

// The driver table holds a plain function pointer without a context argument, so the fake's gamma
// call reports and is steered through globals.
float g_DriverGamma = 0.0f;
bool g_DriverAcceptsGamma = false;

kyDriver_Bool SetDriverGamma(float a_Gamma)
{
    g_DriverGamma = a_Gamma;
    return g_DriverAcceptsGamma;
}

// A driver that has the gamma flag is asked first. If it accepts, the bitmaps stay at 1.0; if it
// refuses, or lacks the flag and is not asked, the bitmaps take over the 1.5.
TEST_F(EngineTest, BitmapsAreCorrectedOnlyWhenTheDriverCannotCorrectTheGammaItself)
{
    Create();
    FakeDriver fake;
    kyDriver_EngineSettings settings{};
    fake.Table()->EngineSettings = &settings;
    fake.Table()->SetGamma = SetDriverGamma;
    struct Case
    {
        uint32_t CanSupport;
        bool Accepts;
        float DriverGamma; // what the driver was asked for, 0 when not asked
        float BitmapGamma;
    };
    for (const Case& test : {Case{KY_DRIVER_CAN_GAMMA, true, 1.5f, 1.0f},
                             Case{KY_DRIVER_CAN_GAMMA, false, 1.5f, 1.5f}, Case{0x3, true, 0.0f, 1.5f}})
    {
        SCOPED_TRACE(test.CanSupport);
        settings.CanSupportFlags = test.CanSupport;
        g_DriverAcceptsGamma = test.Accepts;
        // Zero marks that the driver was not asked, as no case sets that gamma.
        g_DriverGamma = 0.0f;
        // Each case starts from 1.0. Otherwise the third would find the 1.5 left by the second and
        // pass without any change being made.
        m_Engine->Gamma = 1.0f;
        m_Engine->BitmapGamma = 1.0f;
        m_Engine->Library.Table = fake.Table();
        m_Engine->DriverRunning = true;
        EXPECT_TRUE(kyEngine_SetGamma(m_Engine, 1.5f));
        m_Engine->DriverRunning = false;
        m_Engine->Library.Table = nullptr;
        EXPECT_EQ(g_DriverGamma, test.DriverGamma);
        EXPECT_EQ(m_Engine->BitmapGamma, test.BitmapGamma);
    }
}
// A lightmap whose record needs a palette or an alpha map gets it as a second texture, attached to
// the first. If no record exists for that part, the texture already made is destroyed again and
// null is returned.
TEST_F(EngineTest, KindTexturesGetThePartsTheirRecordNeedsOrAreNotMade)
{
    Create();
    struct Case
    {
        const char* Name;
        std::vector<kyDriver_PixelFormat> Records;
        std::vector<std::string> Calls; // what creating an 18 x 18 lightmap asks of the driver
    };
    // The calls read as size and mip levels, format, flags and texture number. The palette is a
    // texture of 256 x 1 whatever the size of the lightmap.
    const std::vector<Case> cases = {
        {"plain", {{5, 0x4}}, {"Create 18x18x1 5 0x4 #1"}},
        {"palettised, with a palettised palette record",
         {{1, 0x4}, {1, 0x8}},
         {"Create 18x18x1 1 0x4 #1", "Create 256x1x1 1 0x8 #2", "SetPalette #1 #2"}},
        {"palettised without a palette record", {{1, 0x4}}, {"Create 18x18x1 1 0x4 #1", "Destroy #1"}},
        {"needs alpha without an alpha record",
         {{5, 0x10004}},
         {"Create 18x18x1 5 0x10004 #1", "Destroy #1"}},
        {"needs alpha",
         {{5, 0x10004}, {2, 0x10}},
         {"Create 18x18x1 5 0x10004 #1", "Create 18x18x1 2 0x10 #2", "SetAlpha #1 #2"}},
        {"no lightmap record", {{5, 0x2}}, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        FakeDriver fake; // texture numbers start at #1
        fake.Formats() = test.Records;
        m_Engine->Library.Table = fake.Table();
        m_Engine->DriverRunning = true;
        kyEngine_ChooseTextureFormats(m_Engine);
        // Whatever the choice of formats asked of the driver is dropped, so the list holds the
        // calls of the creation alone.
        fake.ClearCalls();
        kyDriver_THandle texture = kyEngine_CreateTexture(m_Engine, KY_TEXTUREKIND_LIGHTMAP, 18, 18, 1);
        m_Engine->DriverRunning = false;
        m_Engine->Library.Table = nullptr;
        EXPECT_EQ(fake.Calls(), test.Calls);
        // This holds in both directions: a returned texture is alive in the driver, and a null one
        // means that none is left.
        EXPECT_EQ(texture != nullptr, fake.LiveTextures() > 0) << "a refused texture leaves nothing behind";
        if (texture)
        {
            // The parts are asked for while the texture still exists, as its handle is the only
            // way to them here.
            for (kyDriver_THandle part :
                 {fake.Table()->THandle_GetPalette(texture), fake.Table()->THandle_GetAlpha(texture)})
                if (part)
                    fake.Table()->THandle_Destroy(part);
            fake.Table()->THandle_Destroy(texture);
        }
    }
}
} // namespace

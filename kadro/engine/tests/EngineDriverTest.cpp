// Starting drivers that refuse, and the choice of the records for the engine's own
// texture kinds.
#include "Engine/kyEngineInternal.h"
#include "EngineFixture.h"
#include "FakeDriver.h"

#include <filesystem>
#include <vector>

namespace
{
using engine_test::EngineTest;
using engine_test::ErrorLogMentions;

TEST_F(EngineTest, AFailedStartLeavesNoDriverRunning)
{
    if (!Install(std::filesystem::path(KY_TEST_DRIVER_DIR) / "testdriver_ok.so", "fxraster"))
        GTEST_SKIP() << "test drivers are not built";
    Create();
    kyDriver* driver = kySystem_GetNextDriver(kyEngine_GetDriverSystem(m_Engine), nullptr);
    ASSERT_NE(driver, nullptr);
    kyDriver_Mode* mode = kySystem_GetNextMode(driver, nullptr);

    EXPECT_FALSE(kyEngine_SetDriverAndMode(m_Engine, driver, nullptr));
    EXPECT_FALSE(kyEngine_SetDriverAndMode(m_Engine, nullptr, mode));
    EXPECT_FALSE(kyEngine_SetDriverAndMode(m_Engine, driver, mode)) << "the test driver cannot start";
    EXPECT_TRUE(ErrorLogMentions("driver start failed"));
    EXPECT_EQ(kyEngine_GetDriver(m_Engine), nullptr);
    EXPECT_FALSE(kyEngine_BeginFrame(m_Engine, nullptr, true));
    EXPECT_TRUE(kyEngine_ShutdownDriver(m_Engine));
    EXPECT_EQ(m_Engine->Library.Module, nullptr) << "the library that failed to start is unloaded";
}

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
        m_Engine->Library.Table = fake.Table();
        m_Engine->DriverRunning = true;
        kyEngine_ChooseTextureFormats(m_Engine);
        m_Engine->DriverRunning = false;
        m_Engine->Library.Table = nullptr;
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
} // namespace

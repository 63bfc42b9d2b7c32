/*
 * Checks the driver's entry points: the hook, the listing of sub-drivers, modes and pixel formats,
 * and starting, resetting and shutting down. Sub-driver and mode listings run through callbacks
 * that receive an EnumResult as their context; OnSubDriver uses its Table to list the modes from
 * inside the outer listing. A test sets the emulated board before it starts the driver, since the
 * modes offered and the failures follow from the board's memory and units.
 */
#include "FxrasterTest.h"

#include "GFog.h"
#include "win32/DebugOutput.h"
#include "win32/Module.h"
#include "win32/Window.h"

#include <string>
#include <vector>

namespace
{
using namespace fxraster_test;

struct EnumResult
{
    std::vector<std::string> SubDrivers;
    std::vector<std::string> Modes;
    const char* RefusedMode = nullptr;
    // Must be set before EnumSubDrivers runs, because OnSubDriver calls EnumModes through it.
    kyDriverTable* Table = nullptr;
};

kyDriver_Bool OnMode(int32_t, const char* a_Name, int32_t a_Width, int32_t a_Height, void* a_Context)
{
    auto& result = *static_cast<EnumResult*>(a_Context);
    // False tells the driver to stop; the refused mode is not recorded, so the list ends just
    // before it.
    if (result.RefusedMode && std::string(a_Name) == result.RefusedMode)
    {
        return false;
    }
    result.Modes.push_back(std::string(a_Name) + "=" + std::to_string(a_Width) + "x" +
                           std::to_string(a_Height));
    return true;
}

kyDriver_Bool OnSubDriver(int32_t a_Id, const char* a_Name, void* a_Context)
{
    auto& result = *static_cast<EnumResult*>(a_Context);
    result.SubDrivers.push_back(std::to_string(a_Id) + " " + a_Name);
    // Passes the same context on, so the modes of every sub-driver land in one list.
    result.Table->EnumModes(a_Id, a_Name, OnMode, a_Context);
    return true;
}

kyDriver_Bool OnPixelFormat(const kyDriver_PixelFormat* a_Format, void* a_Context)
{
    static_cast<std::vector<kyDriver_PixelFormat>*>(a_Context)->push_back(*a_Format);
    return true;
}

class DriverEntryTest : public FxrasterTest
{
protected:
    EnumResult Enumerate(const char* a_RefusedMode = nullptr)
    {
        EnumResult result;
        result.RefusedMode = a_RefusedMode;
        result.Table = m_Table;
        EXPECT_TRUE(m_Table->EnumSubDrivers(OnSubDriver, &result));
        return result;
    }
};

TEST_F(DriverEntryTest, LoadedByNameTheHookReportsNoErrorAndItsSettings)
{
    // Loads the built library by path, so the exported name DriverHook is tested too, not just the
    // function linked into the tests.
    HMODULE library = LoadLibraryA(FXRASTER_RUN_DIR "/fxraster.dll");
    ASSERT_NE(library, nullptr);
    auto hook = reinterpret_cast<kyDriver_HookFunction>(GetProcAddress(library, "DriverHook"));
    ASSERT_NE(hook, nullptr);

    kyDriverTable* table = nullptr;
    EXPECT_TRUE(hook(&table));
    ASSERT_NE(table, nullptr);
    // Finding the text at position 0 makes this a prefix test; whatever follows the version is
    // free.
    EXPECT_EQ(std::string(table->Name).rfind("Glide driver. v100.3.", 0), 0u);
    EXPECT_EQ(table->VersionMajor, 100);
    EXPECT_EQ(table->VersionMinor, 3);
    EXPECT_EQ(table->LastError, 0);
    EXPECT_STREQ(table->LastErrorStr, "FXRASTER:  No error.");
    ASSERT_NE(table->EngineSettings, nullptr);
    EXPECT_EQ(table->EngineSettings->CanSupportFlags, 3u);
    EXPECT_EQ(table->EngineSettings->PreferenceFlags, 0u);
    EXPECT_EQ(table->THandle_SetAlpha, nullptr);
    EXPECT_EQ(table->THandle_GetAlpha, nullptr);
    EXPECT_NE(table->CacheInfo, nullptr);
    EXPECT_NE(table->GetTextureUploadBytes, nullptr);
    EXPECT_TRUE(FreeLibrary(library));
}

TEST_F(DriverEntryTest, ModesFollowFrameBufferMemory)
{
    struct Case
    {
        int Megabytes;
        std::vector<std::string> Modes;
    };
    // Each step of memory adds one mode and keeps the earlier ones.
    const std::vector<Case> cases = {
        {1, {"512x384=512x384"}},
        {2, {"512x384=512x384", "640x480=640x480"}},
        {4, {"512x384=512x384", "640x480=640x480", "800x600=800x600"}},
        {6, {"512x384=512x384", "640x480=640x480", "800x600=800x600", "1024x768=1024x768"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Megabytes);
        UseBoard(test.Megabytes, 2);
        const EnumResult result = Enumerate();
        EXPECT_EQ(result.SubDrivers, std::vector<std::string>{"0 Glide Wex Driver v100.3."});
        EXPECT_EQ(result.Modes, test.Modes);
    }
}

TEST_F(DriverEntryTest, RefusedModeEndsTheList)
{
    UseBoard(6, 2);
    EXPECT_EQ(Enumerate("640x480").Modes, std::vector<std::string>{"512x384=512x384"});
}

TEST_F(DriverEntryTest, BoardsWithoutMemoryOrOfUnsupportedTypeOfferNoSubDriver)
{
    UseBoard(0, 2);
    EXPECT_TRUE(Enumerate().SubDrivers.empty());
    UseBoard(4, 2, 4, GR_SSTTYPE_AT3D);
    EXPECT_TRUE(Enumerate().SubDrivers.empty());
    ExpectError(7, "GMain_GetBoardInfo:  GR_SSTTYPE_AT3D not supported.");
}

TEST_F(DriverEntryTest, PixelFormatsInOrderOfPreference)
{
    std::vector<kyDriver_PixelFormat> formats;
    EXPECT_TRUE(m_Table->EnumPixelFormats(OnPixelFormat, &formats));
    // Pairs of format number and flags in the driver's order; format 5 comes three times, with
    // different flags each time.
    const std::vector<std::pair<int, uint32_t>> expected = {
        {1, 0x40002}, {7, 0x40002}, {5, 0x40002}, {1, 0x2}, {5, 0x20001}, {5, 0x4}, {13, 0x8}, {8, 0x40002}};
    // Stops here on a wrong count, so the loop cannot index past the shorter list.
    ASSERT_EQ(formats.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(formats[i].PixelFormat, expected[i].first) << i;
        EXPECT_EQ(formats[i].Flags, expected[i].second) << i;
    }
}

TEST_F(DriverEntryTest, InitFailuresGiveTheirCodesAndTexts)
{
    struct Case
    {
        int FrameBufferMegabytes;
        int TextureUnits;
        int ModeId;
        int Code;
        const char* Text;
    };
    // Mode ids run from 0 to 3, so 4 and -1 are refused as invalid. In the last case id 3 is
    // valid, but 1 MB cannot hold 1024 x 768 and opening the display fails.
    const Case cases[] = {
        {4, 2, 4, 2, "GLIDE_RasterInit:  Invalid display mode."},
        {4, 2, -1, 2, "GLIDE_RasterInit:  Invalid display mode."},
        {4, 0, 1, 3, "GLIDE_RasterInit:  Not enough texture mapping units."},
        {1, 2, 3, 3, "GLIDE_RasterInit:  grSstWinOpen failed."},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Text);
        UseBoard(test.FrameBufferMegabytes, test.TextureUnits);
        EXPECT_FALSE(Start(test.ModeId));
        ExpectError(test.Code, test.Text);
        // A failed start must leave no screen size behind.
        EXPECT_EQ(GMain_GetScreenWidth(), 0);
    }
}

TEST_F(DriverEntryTest, FailedInitRestoresTheWindowAndShutsTheLayerDown)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "FxrasterTestWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "FxrasterTestWindow", "test", WS_OVERLAPPEDWINDOW, 30, 40, 320, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT before = {};
    GetWindowRect(window, &before);

    // No texture unit makes Init fail, and the window must be back at its old place and size.
    UseBoard(4, 0);
    EXPECT_FALSE(Start(1, window));
    RECT after = {};
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    // The layer is shut down: no display is left to read.
    std::vector<uint16_t> pixel(1);
    EXPECT_FALSE(grLfbReadRegion(GR_BUFFER_FRONTBUFFER, 0, 0, 1, 1, 2, pixel.data()));

    UseBoard(4, 2);
    ASSERT_TRUE(Start(1, window));
    GetWindowRect(window, &after);
    // Shows that a successful start does move the window, without which the equal rectangles above
    // would prove little.
    EXPECT_FALSE(EqualRect(&before, &after));
    EXPECT_TRUE(m_Table->Shutdown());
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    DestroyWindow(window);
    UnregisterClassA("FxrasterTestWindow", nullptr);
}

TEST_F(DriverEntryTest, StartedDriverReportsStartupAndOpensTheMode)
{
    UseBoard(4, 2);
    ASSERT_TRUE(Start(2));
    ExpectError(0, "GMain_Startup:  No error.");
    EXPECT_EQ(GMain_GetScreenWidth(), 800);
    EXPECT_EQ(GMain_GetScreenHeight(), 600);
    EXPECT_EQ(grSstScreenWidth(), 800u);
}

TEST_F(DriverEntryTest, GammaStaysOne)
{
    float gamma = 0.0f;
    // Accepted without effect: the driver still reports 1 afterwards, here even before Init.
    EXPECT_TRUE(m_Table->SetGamma(2.2f));
    EXPECT_TRUE(m_Table->GetGamma(&gamma));
    EXPECT_EQ(gamma, 1.0f);
}

TEST_F(DriverEntryTest, FogColourReachesTheLayerAsAbgr)
{
    UseBoard(4, 2);
    ASSERT_TRUE(Start(1));
    EXPECT_TRUE(m_Table->SetFogEnable(true, 255.0f, 128.0f, 0.0f, 10.0f, 100.0f));
    // Red is the lowest byte: 255 gives FF, 128 gives 80 above it and blue 0 the next.
    EXPECT_EQ(GFog_GetColorValue(), 0x000080FFu);
    // Out of range values are clamped and fractions cut: 300 becomes 255, -5 becomes 0 and 0.9
    // becomes 0.
    EXPECT_TRUE(m_Table->SetFogEnable(true, 300.0f, -5.0f, 0.9f, 10.0f, 100.0f));
    EXPECT_EQ(GFog_GetColorValue(), 0x000000FFu);
}

TEST_F(DriverEntryTest, ResetDropsEveryTextureAndKeepsTheDisplay)
{
    UseBoard(4, 2);
    ASSERT_TRUE(Start(1));
    kyDriver_THandle texture = Create(64, 64, 1, kTexture565);
    ASSERT_NE(texture, nullptr);
    const kyTLVertex triangle[] = {Vertex(0, 0), Vertex(8, 0), Vertex(0, 8)};
    ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
    ASSERT_TRUE(m_Table->RenderMiscTexturePoly(triangle, 3, texture, 0));
    // One level of 64 x 64 texels at 2 bytes, 8192 bytes, counted because the polygon used the
    // slot.
    ASSERT_EQ(m_Table->GetTextureUploadBytes(), 64u * 64 * 2);

    EXPECT_TRUE(m_Table->Reset());
    kyDriver_THandleInfo info = {};
    // The old handle is dead after a reset, while creating a new texture works without another
    // Init.
    EXPECT_FALSE(m_Table->THandle_GetInfo(texture, 0, &info));
    EXPECT_NE(Create(64, 64, 1, kTexture565), nullptr);
    EXPECT_TRUE(m_Table->BeginScene(true, true, nullptr));
    // The frames count from 0 again; nothing of the frame before the reset is left.
    EXPECT_EQ(m_Table->GetTextureUploadBytes(), 0u);
    EXPECT_TRUE(m_Table->EndScene());
}
} // namespace

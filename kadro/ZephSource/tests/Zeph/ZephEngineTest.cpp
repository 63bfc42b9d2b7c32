// The engine wrapper: its settings and render flags, its start on the Glide driver of
// the headless host, gamma, text, the driver's short name, sub levels and the driver
// libraries left to probe.
#include "ZephEngineTest.h"

#include "WexFormat.h"
#include "WexTraceCapture.h"
#include "ZephBitmapMgr.h"
#include "ZephDriverSelectDialog.h"
#include "ZephGame.h"
#include "ZephSoundSystem.h"
#include "ZephSubLevel.h"

#include "Engine/kyEngineRecord.h"
#include "win32/Dialog.h"
#include "WorldFiles.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using zeph_engine_test::CZephEngineTest;
using zeph_engine_test::IniValue;

constexpr const char* DEFAULT_INI = "VEDUZUV.INI";
constexpr const char* PLAYER_INI = "Settings/Player1.ini";

// Makes the main window and expects the engine's Init on it to fail, not by the user's abort.
void ExpectInitFailsOn(CWexMainWindow*& a_Window)
{
    // The window goes out through the reference before anything can fail. The ASSERT below leaves
    // only this helper, so a calling test carries on after it.
    a_Window = CWexMainWindow::CreateInstance();
    ASSERT_TRUE(a_Window->Create(nullptr, "Kadro", 640, 480, false));
    // Starts as the opposite of the expected value, so the last check proves that Init wrote false
    // and did not merely leave the flag alone.
    bool userAbort = true;
    EXPECT_FALSE(CZephEngine::Instance()->Init(nullptr, *a_Window, userAbort));
    EXPECT_FALSE(userAbort);
}

// The queued debug texts of the engine as "y text".
std::vector<std::string> QueuedTexts(const kyEngine* a_Engine)
{
    std::vector<std::string> texts;
    for (int i = 0; i < a_Engine->NumTexts; ++i)
        texts.push_back(std::to_string(a_Engine->Texts[i].Y) + " " + a_Engine->Texts[i].Text);
    return texts;
}

TEST_F(CZephEngineTest, AFreshFileGetsEverySettingWithItsDefault)
{
    // The instance is made and freed at once, with no window or driver, so the rows below check
    // what a bare engine object puts in the files.
    CZephEngine::FreeInstance(*CZephEngine::Instance());
    struct Row
    {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    };
    // Values are compared as text, so a float setting needs its six decimals: "1.000000", not "1".
    // The music volume is expected in the player's file, while the effects volume belongs to the
    // default one.
    const Row rows[] = {
        {DEFAULT_INI, "Engine", "SoftwareInterlaceStrategy", "0"},
        {DEFAULT_INI, "Engine", "Gamma", "1.000000"},
        {DEFAULT_INI, "Engine", "RenderLightMappedWorldPolys", "1"},
        {DEFAULT_INI, "Engine", "RenderActors", "1"},
        {DEFAULT_INI, "Engine", "RenderMirrors", "1"},
        {DEFAULT_INI, "Engine", "RenderTransparantPolys", "1"},
        {DEFAULT_INI, "Engine", "RenderNonLightMappedWorldPolys", "1"},
        {DEFAULT_INI, "Engine", "RenderUserPolys", "1"},
        {DEFAULT_INI, "Engine", "RenderActorShadows", "1"},
        {DEFAULT_INI, "Engine", "UseDirectInput", "1"},
        {DEFAULT_INI, "Engine", "UseBackGroundBitmap", "0"},
        {DEFAULT_INI, "Sound", "EffectsVolume", "100.000000"},
        {PLAYER_INI, "Sound", "MusicVolume", "80.000000"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IniValue(m_Game, row.file, row.section, row.key), row.value) << row.key;
}

TEST_F(CZephEngineTest, MirrorsFollowTheEffectsSettingWhateverTheFileSays)
{
    struct Row
    {
        int effects;
        const char* mirrors;
    };
    // Of these rows only effects 3 switches the mirrors on. The file asks for mirrors in each row,
    // so the rows with 2 and 0 show that the effects setting wins over it.
    for (const Row row : {Row{2, "0"}, Row{3, "1"}, Row{0, "0"}})
    {
        RestartRun();
        m_Game.WriteFile(PLAYER_INI, "[Display]\nEffects=" + std::to_string(row.effects) + "\n");
        m_Game.WriteFile(DEFAULT_INI, "[Engine]\nRenderMirrors=1\n[Debug]\nDebugLowEndPC=1\n");
        // The capture has to exist before Instance() is called, because the mirrors line is traced
        // while the engine object is made.
        CWexTraceCapture capture;
        CZephEngine* engine = CZephEngine::Instance();
        EXPECT_EQ(kyEngine_TestRenderFlags(KY_RENDERFLAG_MIRRORS) != 0, row.mirrors[0] == '1') << row.effects;
        EXPECT_THAT(capture.Lines(),
                    ::testing::Contains(WexFormat("RenderMirrors set to %s (Effects setting %d <= 3?)\n",
                                                  row.mirrors, row.effects)));
        CZephEngine::FreeInstance(*engine);
        // The decision also replaces the file's own value: with effects 2 the file started with
        // RenderMirrors=1 and holds 0 afterwards.
        EXPECT_EQ(IniValue(m_Game, DEFAULT_INI, "Engine", "RenderMirrors"), row.mirrors) << row.effects;
    }
}

TEST_F(CZephEngineTest, ARenderSettingChangeAppliesAllSevenFlags)
{
    m_Game.WriteFile(DEFAULT_INI, "[Engine]\nRenderActors=0\nRenderUserPolys=0\n");
    CZephEngine::Instance();
    // 0x7F has seven bits set, one for each render flag. The two settings that are 0 in the file
    // take their bits out and the other five stay.
    EXPECT_EQ(kyEngine_GetRenderFlags(), 0x7Fu & ~(KY_RENDERFLAG_ACTORS | KY_RENDERFLAG_USERPOLYS));
    // Flags changed behind the wrapper's back come back with the next setting change.
    kyEngine_DisableRenderFlags(KY_RENDERFLAG_SHADOWS | KY_RENDERFLAG_LIGHTMAPPED);
    CWexSetting* setting = FindSetting("Engine", "RenderActors");
    ASSERT_NE(setting, nullptr);
    setting->SetValue("1");
    // Switching the actors on reapplies the whole set: shadows and light-mapped polygons return
    // although their settings did not change, and user polygons stay off because their setting is
    // still 0.
    EXPECT_EQ(kyEngine_GetRenderFlags(), 0x7Fu & ~KY_RENDERFLAG_USERPOLYS);
}

TEST_F(CZephEngineTest, InitStartsTheDriverWithCamerasManagersAndTheHideFogBitmap)
{
    StartEngine("800x600");
    ASSERT_TRUE(m_Engine->IsInitialized());
    EXPECT_EQ(m_Engine->GetWidth(), 800);
    EXPECT_EQ(m_Engine->GetHeight(), 600);
    EXPECT_EQ(m_Engine->GetDriverNumber(), KY_DRIVERDLL_GLIDE);
    EXPECT_EQ(m_Engine->GetLevelCamera()->GetName(), "LevelCamera");
    EXPECT_EQ(m_Engine->GetPlayerCamera()->GetName(), "PlayerCamera");
    EXPECT_EQ(m_Engine->GetCurrentCamera().Get(), m_Engine->GetLevelCamera().Get());
    EXPECT_EQ(m_Engine->GetLevelCamera()->GetZScale(), CZephCamera::HARDWARE_ZSCALE);
    EXPECT_NE(m_Engine->GetBitmapMgr(), nullptr);
    EXPECT_NE(m_Engine->GetActorDefMgr(), nullptr);
    EXPECT_NE(m_Engine->GetSoundSystem(), nullptr);
    EXPECT_EQ(m_Engine->GetBitmapCount(), 1) << "the hide-fog bitmap";
    EXPECT_FALSE(m_Engine->GetShowFrameStats());
    EXPECT_EQ(IniValue(m_Game, DEFAULT_INI, "Engine", "Mode"), "800x600");
    EXPECT_EQ(m_Engine->GetDriverDisplayName(), "Glide-800x600");

    bool userAbort = false;
    // The text is the expression of the assertion that must fail: a started engine refuses a
    // second Init. Rewording that condition in the engine means changing the text here too.
    EXPECT_WEXASSERT(m_Engine->Init(nullptr, *m_Window, userAbort), "! m_Initialized");
}

TEST_F(CZephEngineTest, AutomaticChoiceStartsTheHardwareDriverInItsStandardMode)
{
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    // The file names a driver that is not there and a mode of 800x600. Neither survives the
    // automatic choice: the start ends in 640x480 under the player's display mode 1, and both
    // values are written back to the file.
    m_Game.WriteFile(DEFAULT_INI, "[Engine]\nDriver=Elsewhere\nMode=800x600\n");
    m_Game.WriteFile(PLAYER_INI, "[Display]\nMode=1\n");
    m_Window = CWexMainWindow::CreateInstance();
    ASSERT_TRUE(m_Window->Create(nullptr, "Kadro", 640, 480, false));
    m_Engine = CZephEngine::Instance();
    bool userAbort = true;
    ASSERT_TRUE(m_Engine->Init(nullptr, *m_Window, userAbort));
    EXPECT_FALSE(userAbort);
    EXPECT_EQ(m_Engine->GetDriverDisplayName(), "Glide-640x480");
    EXPECT_EQ(m_Engine->GetDisplayMode(), 1);
    EXPECT_EQ(IniValue(m_Game, DEFAULT_INI, "Engine", "Driver"), zeph_engine_test::GLIDE_DRIVER_NAME);
    EXPECT_EQ(IniValue(m_Game, DEFAULT_INI, "Engine", "Mode"), "640x480");
}

// Forced to a windowed driver where only the full-screen board is there: the choice finds
// none, says so and the start of the engine fails.
TEST_F(CZephEngineTest, AForcedWindowedChoiceWithoutAWindowedDriverFailsTheStart)
{
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    m_Game.WriteFile(DEFAULT_INI, "[Debug]\nDebugDriver=1\n");
    m_Game.WriteFile("Settings/Computer.ini", "[Display]\nForceSelectWindowedMode=1\n");
    const CWexTraceCapture trace;
    ExpectInitFailsOn(m_Window);
    EXPECT_THAT(trace.Text(),
                ::testing::HasSubstr("CZephEngine::SelectDevice(): Forced to select Windowed driver [-1]"));
    EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""),
                ::testing::HasSubstr("CZephEngine::SelectDevice(): Cannot find a Windowed driver.\n"));
}

TEST_F(CZephEngineTest, TheDriverDialogChoosesTheModeOrAbortsTheStart)
{
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    struct Row
    {
        int button;
        bool started;
    };
    for (const Row row : {Row{ZEPH_SELECT_DEVICE_OK, true}, Row{ZEPH_SELECT_DEVICE_CANCEL, false}})
    {
        RestartRun();
        // With the automatic choice left on, Init could pick a driver itself and the dialog would
        // have nothing to decide.
        CZephEngine::SetAutoSelectDriverAllowed(false);
        // The responder must be in place before Init, which runs the dialog. It holds the loop's
        // row by reference, so the dialog has to be answered within the same pass.
        SetDialogResponder(
            [&row](HWND a_Dialog)
            {
                SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_SETCURSEL, 0, 0);
                SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(row.button, BN_CLICKED), 0);
            });
        m_Window = CWexMainWindow::CreateInstance();
        ASSERT_TRUE(m_Window->Create(nullptr, "Kadro", 640, 480, false));
        m_Engine = CZephEngine::Instance();
        // Starts at the wrong answer for each row: true for OK, where false is expected, and false
        // for Cancel, where true is expected. An Init that leaves the flag alone fails both rows.
        bool userAbort = row.started;
        EXPECT_EQ(m_Engine->Init(nullptr, *m_Window, userAbort), row.started) << row.button;
        EXPECT_EQ(userAbort, !row.started) << row.button;
        if (row.started)
        {
            // The responder selected entry 0 of the mode list, which is 512x384 for this driver.
            EXPECT_EQ(m_Engine->GetDriverDisplayName(), "Glide-512x384");
            EXPECT_EQ(IniValue(m_Game, DEFAULT_INI, "Engine", "Mode"), "512x384");
        }
        else
        {
            EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""),
                        ::testing::HasSubstr("SelectDevice() fails (User Abort)\n"));
            // A user who cancels gets no message stored for the menu, unlike a start that finds no
            // driver at all.
            EXPECT_EQ(IniValue(m_Game, "Settings/Computer.ini", "Display", "Message"), "");
        }
    }
}

// The dialog hands back a mode only when one is selected in its list.
TEST_F(CZephEngineTest, TheDriverDialogsResultMustNameAModeOfItsDriver)
{
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    RestartRun();
    CZephEngine::SetAutoSelectDriverAllowed(false);
    SetDialogResponder(
        [](HWND a_Dialog)
        {
            // An index of -1 clears the selection of a combo box, so OK is pressed with no mode
            // chosen. The resulting index then fails the lower bound of the range assertion below.
            SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_SETCURSEL, static_cast<WPARAM>(-1),
                                0);
            SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(ZEPH_SELECT_DEVICE_OK, BN_CLICKED), 0);
        });
    m_Window = CWexMainWindow::CreateInstance();
    ASSERT_TRUE(m_Window->Create(nullptr, "Kadro", 640, 480, false));
    m_Engine = CZephEngine::Instance();
    bool userAbort = false;
    EXPECT_WEXASSERT(m_Engine->Init(nullptr, *m_Window, userAbort),
                     "MODULE_DialogResultMode >= 0 && MODULE_DialogResultMode < "
                     "MODULE_KyrrexDrivers[ MODULE_DialogResultDriver ].m_NrModes");
}

TEST_F(CZephEngineTest, WithoutADriverInitFailsAndLeavesTheMessageForTheMenu)
{
    // InstallGlide is not called in this test, so there is no driver library for the engine to
    // find.
    ExpectInitFailsOn(m_Window);
    EXPECT_FALSE(CZephEngine::Instance()->IsInitialized());
    // The newline right after "fails" matters: it keeps the "(User Abort)" form of this log line
    // from matching, so the test tells a missing driver from a cancelled dialog.
    EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""),
                ::testing::HasSubstr("SelectDevice() fails\n"));
    EXPECT_THAT(IniValue(m_Game, "Settings/Computer.ini", "Display", "Message"),
                ::testing::StartsWith("Zephyrhold heeft geen enkele beeldschermaansturing gevonden"));
}

TEST_F(CZephEngineTest, AFakedDriverCrashStopsInitRightAfterTheDriverStart)
{
    m_DefaultIni = "[Debug]\nDebugFakeDriverCrash=1\n";
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    m_Game.WriteFile(DEFAULT_INI, m_DefaultIni);
    ExpectInitFailsOn(m_Window);
    // A driver that is set while IsInitialized is still false pins down where Init stops: after
    // the driver start, but before the engine counts as ready.
    EXPECT_NE(kyEngine_GetDriver(CZephEngine::Instance()->GetEngine()), nullptr) << "the driver runs";
    EXPECT_FALSE(CZephEngine::Instance()->IsInitialized());
}

// A driver library that lists its drivers and modes but cannot start one: the engine does
// not start, the crash guard keeps the outcome and the error log says why.
TEST_F(CZephEngineTest, ADriverThatDoesNotStartFailsInit)
{
    // Goes up from the Glide library's own folder to its parent and down again: a library at
    // build/glide/fxraster.so would give build/tests/drivers/testdriver_ok.so.
    const std::filesystem::path driver =
        GlideLibrary().parent_path().parent_path() / "tests" / "drivers" / "testdriver_ok.so";
    if (!std::filesystem::exists(driver))
        GTEST_SKIP() << "the engine's test drivers are not built";
    // The test driver takes the Glide library's file name, so the engine loads it in that
    // library's place. An fxraster.so already there is overwritten.
    std::filesystem::copy_file(driver, m_Game.HostPath("fxraster.so"),
                               std::filesystem::copy_options::overwrite_existing);
    // Driver and mode are given by name and the automatic choice is off, so the start gets past
    // the selection. The log text checked below shows that it was setting the driver that failed.
    m_Game.WriteFile(DEFAULT_INI, "[Engine]\nDriver=Test\nMode=mode 1\n");
    CZephEngine::SetAutoSelectDriverAllowed(false);
    ExpectInitFailsOn(m_Window);
    EXPECT_FALSE(CZephEngine::Instance()->IsInitialized());
    EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""),
                ::testing::HasSubstr("kyEngine_SetDriverAndMode() fails"));
}

TEST_F(CZephEngineTest, GammaIsClampedStoredAndPassedOn)
{
    StartEngine();
    struct Row
    {
        float gamma;
        const char* stored;
        float engine;
    };
    // Two limits apply in turn. The stored setting is held to 0 to 10, so -3 is stored as 0 and 12
    // as 10. The engine's own gamma does not go below 0.01, so a stored 0 arrives there as 0.01.
    // NaN ends at the low limit instead of passing through.
    for (const Row row : {Row{-3.0f, "0.000000", 0.01f}, Row{12.0f, "10.000000", 10.0f},
                          Row{2.5f, "2.500000", 2.5f}, Row{NAN, "0.000000", 0.01f}})
    {
        // Going back to 1 first gives each row the same start and shows up a call that changes
        // nothing, since no row expects 1.
        m_Engine->SetGamma(1.0f);
        m_Engine->SetGamma(row.gamma);
        EXPECT_EQ(FindSetting("Engine", "Gamma")->GetValue(), row.stored) << row.gamma;
        EXPECT_NEAR(m_Engine->GetGamma(), row.engine, 1e-6) << row.gamma;
    }
}

TEST_F(CZephEngineTest, PrintTextQueuesALinePerNewlineCutToTheScreenWidth)
{
    StartEngine("512x384");
    const std::string longLine(70, 'x');
    m_Engine->PrintText(10, 20, "one\n\n" + longLine + "\n", false);
    // Lines are 12 apart, so they start at 20, 32 and 44. The empty line keeps its own entry,
    // while the newline at the end adds none. At 8 pixels a character, 512 pixels hold 64 of the
    // 70 x's; the start at x 10 is not taken off that width.
    EXPECT_THAT(QueuedTexts(m_Engine->GetEngine()),
                ElementsAre("20 one", "32 ", "44 " + std::string(512 / 8, 'x')));

    m_Engine->SetPrintTextEnabled(false);
    m_Engine->PrintText(0, 100, "quiet", false);
    m_Engine->PrintText(0, 200, "forced", true);
    EXPECT_EQ(QueuedTexts(m_Engine->GetEngine()).back(), "200 forced");
    // Three lines from the first call and the forced one make four. The quiet text was dropped at
    // once, not kept for when printing is enabled again.
    EXPECT_EQ(QueuedTexts(m_Engine->GetEngine()).size(), 4u);
}

TEST_F(CZephEngineTest, CallsBeforeInitAssert)
{
    CZephEngine* engine = CZephEngine::Instance();
    EXPECT_WEXASSERT(engine->GetWidth(), "m_Initialized");
    EXPECT_WEXASSERT(engine->SetGamma(1.0f), "m_Initialized");
    EXPECT_WEXASSERT(engine->PrintText(0, 0, "x", true), "m_Initialized");
    EXPECT_WEXASSERT(engine->BeginFrame(), "m_Initialized");
    // These two getters check their own pointer and not the initialized flag, so their assertion
    // texts differ from those above.
    EXPECT_WEXASSERT(engine->GetSoundSystem(), "m_SoundSystem");
    EXPECT_WEXASSERT(engine->GetEngine(), "m_Engine");
}

TEST_F(CZephEngineTest, SubLevelsAddTheirWorldsOnceAndLeaveWithTheirReferences)
{
    StartEngine();
    m_Game.WriteFile("Levels/box.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
    CZephEngine::SubLevelPointer first(new CZephSubLevel("SubLevel1_1"));
    CZephEngine::SubLevelPointer second(new CZephSubLevel("SubLevel1_2"));
    // Each holds itself through its player as well. The game's level holds both; each is
    // the game's current sub level while it loads, as in the game, and neither after.
    CZephGame* game = CZephApplication::Instance()->GetGame();
    for (const auto& subLevel : {first, second})
        ZephMakeSubLevelCurrentForTests(subLevel);
    game->SetCurrentSubLevel(CZephEngine::SubLevelPointer());
    // The baseline is taken once neither sub level is current, so the game's own reference is not
    // counted in it. The count after entering is taken in the same state, which makes the two
    // comparable.
    const int held = first->GetUseCount();
    for (const auto& subLevel : {first, second})
    {
        subLevel->SetWorldFileName(".\\Levels\\box.bsp");
        game->SetCurrentSubLevel(subLevel);
        subLevel->Enter();
    }
    game->SetCurrentSubLevel(CZephEngine::SubLevelPointer());
    const int entered = first->GetUseCount();
    EXPECT_TRUE(m_Engine->HasSubLevel(first));
    EXPECT_EQ(second->GetUseCount(), entered);
    EXPECT_WEXASSERT(m_Engine->AddSubLevel(first), "(*it) != a_SubLevel");
    EXPECT_WEXASSERT(m_Engine->AddSubLevel(CZephEngine::SubLevelPointer()), "a_SubLevel.IsNotNull()");

    m_Engine->RemoveSubLevel(first);
    EXPECT_FALSE(m_Engine->HasSubLevel(first));
    // Leaving the engine must drop exactly one reference. The references that came with entering
    // the room remain until Exit.
    EXPECT_EQ(first->GetUseCount(), entered - 1) << "the engine's reference";
    EXPECT_WEXASSERT(m_Engine->RemoveSubLevel(first), "false");
    m_Engine->RemoveAllSubLevels();
    EXPECT_EQ(m_Engine->GetSubLevelCount(), 0);
    EXPECT_EQ(second->GetUseCount(), entered - 1);
    // Both are already out of the engine when they exit, so whatever Exit releases is what Enter
    // added besides the engine's reference. That brings the counts back to the baseline.
    first->Exit();
    second->Exit();
    EXPECT_EQ(first->GetUseCount(), held) << "its objects are gone";
    EXPECT_EQ(second->GetUseCount(), held);
}

TEST_F(CZephEngineTest, FreeingAssertsWhileSomeoneStillHoldsACamera)
{
    StartEngine();
    // A second reference to a camera that the engine also lists, so its use count is not the 1
    // that freeing demands. It is released at the end of the test body, before the fixture's
    // TearDown.
    CZephEngine::CameraPointer held = m_Engine->CreateNewCamera("DebugCamera", 640, 480);
    // Caught by hand because the message, which names the camera, is checked along with the
    // expression.
    try
    {
        CZephEngine::FreeInstance(*m_Engine);
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "m_Cameras[ i ]->GetUseCount()==1");
        EXPECT_EQ(assertion.GetMessage(), "camera DebugCamera is still in use");
    }
}

TEST_F(CZephEngineTest, AutomaticSelectionLeavesTheDriverLibrariesItWants)
{
    struct Row
    {
        const char* player; // player file
        bool allowed;       // no SHIFT at start
        bool enabled[KY_DRIVERDLL_COUNT];
    };
    // The flags are in order of driver library number. Software only leaves just library 1
    // enabled, and the two quality rows each drop one different library. In the last row the
    // automatic choice is not allowed, so even software only leaves all of them enabled.
    const Row rows[] = {
        {"[Display]\nSoftwareOnly=1\nQuality=0\n", true, {false, true, false, false}},
        {"[Display]\nQuality=0\n", true, {true, true, false, true}},
        {"[Display]\nQuality=2\n", true, {true, true, true, false}},
        {"[Display]\nSoftwareOnly=1\n", false, {true, true, true, true}},
    };
    for (const Row& row : rows)
    {
        RestartRun();
        m_Game.WriteFile(PLAYER_INI, row.player);
        CZephEngine::SetAutoSelectDriverAllowed(row.allowed);
        CWexMainWindow* window = CWexMainWindow::CreateInstance();
        bool userAbort = false;
        // The result is ignored: no driver library was installed for these runs, and only the
        // choice of libraries to probe matters. That choice can be read afterwards even when the
        // start fails.
        CZephEngine::Instance()->Init(nullptr, *window, userAbort);
        for (int dll = 0; dll < KY_DRIVERDLL_COUNT; ++dll)
            EXPECT_EQ(kySystem_IsDriverDllEnabled(dll), row.enabled[dll]) << row.player << " dll " << dll;
    }
    RestartRun();
    m_Game.WriteFile(PLAYER_INI, "[Display]\nQuality=4\n");
    bool userAbort = false;
    // A quality of 4 lies above the highest allowed value, so Init must stop at its range
    // assertion instead of choosing libraries for it.
    EXPECT_WEXASSERT(CZephEngine::Instance()->Init(nullptr, *CWexMainWindow::CreateInstance(), userAbort),
                     "(int) GET_GLOBAL_SETTING_DisplayQuality() >= MIN_QUALITY && (int) "
                     "GET_GLOBAL_SETTING_DisplayQuality() <= MAX_QUALITY");
}
} // namespace

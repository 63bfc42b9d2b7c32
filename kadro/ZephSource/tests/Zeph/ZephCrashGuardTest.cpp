// The crash guard of the rendering drivers and the sound: what a risky call leaves in
// the settings while it runs and after it returns, and how the next start meets a run
// that died inside one.
#include "ZephCrashGuard.h"

#include "ZephEngineTest.h"
#include "ZephSoundSystem.h"

#include "WexFormat.h"
#include "WexTraceCapture.h"

#include "KillAtRename.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace
{
using ::testing::Contains;
using ::testing::HasSubstr;
using zeph_engine_test::CZephEngineTest;
using zeph_engine_test::IniValue;

constexpr const char* DEFAULT_INI = "VEDUZUV.INI";
constexpr const char* PLAYER_INI = "Settings/Player1.ini";
constexpr const char* COMPUTER_INI = "Settings/Computer.ini";
constexpr const char* STARTUP_INI = "Settings/Startup.INI";

// These texts are compared letter for letter with what the guard writes, the space at the end
// included. The doubled backslash puts a backslash and an n into the file, since a value there has
// to stay on one line.
constexpr const char* OTHER_GLIDE_DRIVER = "De vorige keer dat het spel werd gestart is er een fatale fout "
                                           "opgetreden. \\nZephyrhold zal de volgende keer een ander "
                                           "stuurprogramma voor de 3D-videokaart gebruiken. ";
constexpr const char* NO_WORKING_DRIVER = "Zephyrhold heeft geen enkele beeldschermaansturing gevonden die "
                                          "werkt. \\nRaadpleeg Wex-Service om een oplossing te zoeken voor "
                                          "dit probleem. \\nGa daarvoor in Windows naar het menu Start, en "
                                          "kies Programma's/Harlowe. ";
constexpr const char* CARD_SWITCHED_OFF =
    "Er zijn ernstige problemen met de 3D-videokaart gedetecteerd. \\nOm "
    "verdere problemen te voorkomen is de 3D-videokaart uitgeschakeld. "
    "\\nKies 'Opties' om de 3D-videokaart weer in te schakelen. ";
// Unlike the driver messages this text is supplied by the tests: WriteSettings puts it into
// Computer.ini, and the guard copies it from there as the message for a crash in the sound.
constexpr const char* SOUND_SWITCHED_OFF = "Het geluid is uitgeschakeld.";

class ZephCrashGuardTest : public CZephEngineTest
{
protected:
    // A run's settings files as the menu program leaves them.
    void WriteSettings(const std::string& a_DefaultIni = "")
    {
        // The files are written whole, so whatever an earlier run left in them is gone. The empty
        // startup file means that no driver has a result yet.
        m_Game.WriteFile(DEFAULT_INI, a_DefaultIni);
        m_Game.WriteFile(STARTUP_INI, "");
        m_Game.WriteFile(PLAYER_INI, "[Display]\nSoftwareOnly=0\n");
        m_Game.WriteFile(COMPUTER_INI,
                         std::string("[Messages]\nSoundHasBeenDisabledText=") + SOUND_SWITCHED_OFF + "\n");
    }

    // Init on a fresh main window.
    bool StartRun()
    {
        // Window and engine belong to one run, so RestartRun has to come before a second call in
        // the same test.
        m_Window = CWexMainWindow::CreateInstance();
        if (!m_Window->Create(nullptr, "Kadro", 640, 480, false))
            return false;
        m_Engine = CZephEngine::Instance();
        bool userAbort = false;
        // The abort flag is not passed on; to the caller an aborted start is just a start that
        // failed.
        return m_Engine->Init(nullptr, *m_Window, userAbort);
    }

    // The tests rely on four values: 0 is written when the risky call begins and stays there if it
    // never returns, 1 means it returned without success, 2 that it succeeded, and 3 that the
    // driver was not tried.
    std::string ResultLastRun(const char* a_Section) const
    {
        return IniValue(m_Game, STARTUP_INI, a_Section, "ResultLastRun");
    }
};

TEST_F(ZephCrashGuardTest, ARiskyDriverCallLeavesTheUsersMessageBehindUntilItReturns)
{
    struct Row
    {
        int driver;
        const char* section;
        const char* message;
        const char* softwareOnlyDuring;
        int success;
        const char* result;
    };
    // The third text column is the switch as it stands during the call. Only the two Direct3D
    // drivers turn SoftwareOnly on beforehand, so that a crash in them leaves the card switched
    // off; a crash in Glide or the software driver leaves it at 0. Both outcomes of a returning
    // call occur, and both must clean up.
    const Row rows[] = {
        {KY_DRIVERDLL_GLIDE, "GlideDriver", OTHER_GLIDE_DRIVER, "0", 1, "2"},
        {KY_DRIVERDLL_SOFTWARE, "SoftwareDriver", NO_WORKING_DRIVER, "0", 0, "1"},
        {KY_DRIVERDLL_D3D, "D3DDriver", CARD_SWITCHED_OFF, "1", 1, "2"},
        {KY_DRIVERDLL_D3DRGB, "D3DRGBDriver", CARD_SWITCHED_OFF, "1", 0, "1"},
    };
    for (const Row& row : rows)
    {
        RestartRun();
        WriteSettings("[Debug]\nDebugCriticalSection=1\n");
        CWexTraceCapture capture;
        // The success value means nothing before the call; 99 is neither success nor failure, so
        // it would show up if the guard used it. The section must read 0 at this point, as if the
        // run had ended here.
        DriverQueryCallBack(true, row.driver, 99, "kyEngine_Create()");
        EXPECT_EQ(ResultLastRun(row.section), "0") << row.section;
        EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Display", "Message"), row.message) << row.section;
        EXPECT_EQ(IniValue(m_Game, PLAYER_INI, "Display", "SoftwareOnly"), row.softwareOnlyDuring)
            << row.section;

        // The return takes back all that was prepared for a crash: the message is emptied and
        // SoftwareOnly is 0 again, even when the driver failed. A failure is a result, not a
        // crash.
        DriverQueryCallBack(false, row.driver, row.success, "kyEngine_Create()");
        EXPECT_EQ(ResultLastRun(row.section), row.result) << row.section;
        EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Display", "Message"), "") << row.section;
        EXPECT_EQ(IniValue(m_Game, PLAYER_INI, "Display", "SoftwareOnly"), "0") << row.section;
        EXPECT_THAT(
            capture.Lines(),
            Contains(WexFormat("DriverQueryCallBack(): AFTER kyEngine_Create(), driver %d, success %d\n",
                               row.driver, row.success)))
            << row.section;
    }
}

TEST_F(ZephCrashGuardTest, SoftwareOnlyLeftOnByAnEarlierCrashStaysOnAfterADirect3DTry)
{
    WriteSettings();
    // This replaces the player file just written. The guard has to put back the value it found; if
    // it simply wrote 0 after the call, a card switched off by an earlier crash would come on
    // again.
    m_Game.WriteFile(PLAYER_INI, "[Display]\nSoftwareOnly=1\n");
    DriverQueryCallBack(true, KY_DRIVERDLL_D3D, 99, "kyEngine_SetDriverAndMode()");
    DriverQueryCallBack(false, KY_DRIVERDLL_D3D, 1, "kyEngine_SetDriverAndMode()");
    EXPECT_EQ(IniValue(m_Game, PLAYER_INI, "Display", "SoftwareOnly"), "1");
    EXPECT_EQ(ResultLastRun("D3DDriver"), "2");
}

TEST_F(ZephCrashGuardTest, AFirstRunIsSafeAndANormalStartLeavesEverySection)
{
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    WriteSettings();
    CWexTraceCapture capture;
    // The startup file is empty, so no section exists for any driver. A missing section must count
    // as a driver that may be used, or a first start could use none.
    for (int driver = 0; driver < KY_DRIVERDLL_COUNT; ++driver)
        EXPECT_TRUE(CZephEngine::CheckDriverSafety(driver, true)) << driver;
    EXPECT_THAT(capture.Lines(),
                Contains("CZephEngine::CheckDriverSafety(): driver 3, section D3DRGBDriver is safe\n"));

    ASSERT_TRUE(StartRun());
    // The missing software library fails; with Glide found no Direct3D library is tried.
    const char* const results[][2] = {
        {"GlideDriver", "2"}, {"SoftwareDriver", "1"}, {"D3DDriver", "3"}, {"D3DRGBDriver", "3"}};
    for (const auto& [section, result] : results)
    {
        EXPECT_EQ(ResultLastRun(section), result) << section;
        // A failed or untried driver stays allowed. Only a call that did not return says anything
        // against a driver.
        EXPECT_EQ(IniValue(m_Game, STARTUP_INI, section, "Allowed"), "1") << section;
    }
    EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Display", "Message"), "");
    EXPECT_EQ(IniValue(m_Game, PLAYER_INI, "Display", "SoftwareOnly"), "0");
}

TEST_F(ZephCrashGuardTest, ACrashLeftInStartupIniSwitchesItsCulpritOffAtTheNextStart)
{
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    // A run that dies between the "before" and "after" of a library probe.
    const auto dieInProbe = [](int a_Driver)
    { return [a_Driver] { DriverQueryCallBack(true, a_Driver, 99, "kyEngine_Create()"); }; };
    struct Row
    {
        const char* section;
        const char* debug; // Debug section of the crashing run
        std::function<void()> crash;
        const char* messageSection; // of Computer.ini
        const char* message;
        const char* offFile; // the switch the crash leaves behind
        const char* offSection;
        const char* offKey;
        const char* offValue;
        // At the next start:
        const char* check; // trace of the start's check, or null
        const char* allowed;
        const char* result; // the crashed section after the start
        bool started;
    };
    const Row rows[] = {
        // The only driver library there is tried again rather than leaving no driver at all.
        {"GlideDriver", "DebugFakeDriverCrash=1", [this] { EXPECT_FALSE(StartRun()); }, "Display",
         OTHER_GLIDE_DRIVER, PLAYER_INI, "Display", "SoftwareOnly", "0",
         "driver 0 (GlideDriver) is the only driver there: tried again", "1", "2", true},
        {"SoftwareDriver", "", dieInProbe(KY_DRIVERDLL_SOFTWARE), "Display", NO_WORKING_DRIVER, PLAYER_INI,
         "Display", "SoftwareOnly", "0",
         "driver 1 (SoftwareDriver) is known to be UNSAFE but remains allowed (!)", "1", "1", true},
        {"D3DDriver", "", dieInProbe(KY_DRIVERDLL_D3D), "Display", CARD_SWITCHED_OFF, PLAYER_INI, "Display",
         "SoftwareOnly", "1", "driver 2 (D3DDriver) is known to be UNSAFE but remains allowed (!)", "1", "0",
         false},
        {"D3DRGBDriver", "", dieInProbe(KY_DRIVERDLL_D3DRGB), "Display", CARD_SWITCHED_OFF, PLAYER_INI,
         "Display", "SoftwareOnly", "1",
         "driver 3 (D3DRGBDriver) is known to be UNSAFE but remains allowed (!)", "1", "0", false},
        {"Sound", "DebugFakeSoundCrash=1",
         []
         {
             const auto sound = std::make_unique<CZephSoundSystem>();
             EXPECT_WEXASSERT(sound->Init(nullptr), "false");
         },
         "Sound", SOUND_SWITCHED_OFF, COMPUTER_INI, "Sound", "Allowed", "0", nullptr, "1", "0", true},
    };
    // Each row is two runs: the first ends inside its risky call and the checks look at what it
    // left in the files, the second starts from those files. WriteSettings must not be called in
    // between, as it would wipe the traces of the crash.
    for (const Row& row : rows)
    {
        RestartRun();
        WriteSettings(std::string("[Debug]\n") + row.debug + "\n");
        // The driver rows other than Glide only make the call that announces the risk; leaving out
        // the one that ends it gives the same files as a crash. Glide and the sound go through
        // their real start with a debug switch that fakes the crash.
        row.crash();
        EXPECT_EQ(ResultLastRun(row.section), "0") << row.section;
        EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, row.messageSection, "Message"), row.message) << row.section;
        EXPECT_EQ(IniValue(m_Game, row.offFile, row.offSection, row.offKey), row.offValue) << row.section;

        RestartRun();
        // The debug switch would make the second run crash as well, so the default settings are
        // emptied. The other files stay as the crash left them.
        m_Game.WriteFile(DEFAULT_INI, "");
        CWexTraceCapture capture;
        // The check has to come before StartRun, because it decides from the results of the last
        // run which drivers the start may load, and the start then writes new results over them.
        ZephCheckAllowedDrivers();
        if (row.check)
        {
            EXPECT_THAT(capture.Lines(), Contains(HasSubstr(row.check))) << row.section;
        }
        EXPECT_EQ(IniValue(m_Game, STARTUP_INI, row.section, "Allowed"), row.allowed) << row.section;
        // The error log is added to the failure text, as the test's files are the only place where
        // the reason for a failed start can be read.
        EXPECT_EQ(StartRun(), row.started) << row.section << m_Game.ReadFile("ZephError01.log").value_or("");
        // Glide is tried again and ends at 2. The software library is missing, so its new try
        // gives 1 and Glide carries the start. After a Direct3D crash SoftwareOnly is still 1,
        // which leaves only the missing software library: the start fails and the old 0 is not
        // replaced. The sound keeps its 0 because StartRun starts the engine and no sound.
        EXPECT_EQ(ResultLastRun(row.section), row.result) << row.section;
        if (!row.started)
        {
            EXPECT_EQ(IniValue(m_Game, COMPUTER_INI, "Display", "Message"), NO_WORKING_DRIVER) << row.section;
        }
    }
}

TEST_F(ZephCrashGuardTest, ADisabledGlideLibraryStaysOutOfEveryLaterStartWhileAnotherDriverIsThere)
{
    WriteSettings();
    // An empty file is enough here: the check only needs to find a second driver library, and this
    // test never starts the engine that would load it. Without it Glide would be the only driver
    // and would be tried again.
    m_Game.WriteFile("swraster.so", "");
    m_Game.WriteFile(STARTUP_INI, "[GlideDriver]\nAllowed=0\nResultLastRun=0\n");
    // The second round runs on the files the first one left, which shows that the check keeps the
    // ban and does not use it up.
    for (int start = 0; start < 2; ++start)
    {
        RestartRun();
        CWexTraceCapture capture;
        ZephCheckAllowedDrivers();
        EXPECT_FALSE(kySystem_IsDriverDllEnabled(KY_DRIVERDLL_GLIDE)) << start;
        EXPECT_TRUE(kySystem_IsDriverDllEnabled(KY_DRIVERDLL_SOFTWARE)) << start;
        EXPECT_THAT(capture.Lines(),
                    Contains(HasSubstr("disable driver 0 (GlideDriver) (wasn't allowed anyway)")))
            << start;
        EXPECT_THAT(capture.Lines(),
                    Contains(HasSubstr("To try it again, remove the section [GlideDriver] from "
                                       ".\\Settings\\Startup.INI.")))
            << start;
        EXPECT_EQ(IniValue(m_Game, STARTUP_INI, "GlideDriver", "Allowed"), "0") << start;
    }
    EXPECT_FALSE(CZephEngine::CheckDriverSafety(KY_DRIVERDLL_GLIDE, true));
    // The second argument decides whether the stored ban counts: the same driver is refused with
    // true and accepted with false.
    EXPECT_TRUE(CZephEngine::CheckDriverSafety(KY_DRIVERDLL_GLIDE, false));
}
} // namespace

namespace
{
// A kill anywhere in a start, the driver probe's guarded section included, never locks
// the player out: with the one driver library there, the next start tries it again.
TEST_F(ZephCrashGuardTest, AKillAtAnyRenameOfAStartIsFollowedByAStartThatPlays)
{
    using testing_support::KilledStepEnd;
    if (!InstallGlide())
        GTEST_SKIP() << "fxraster.so is not built";
    if (!testing_support::CanKillAtRename())
        GTEST_SKIP() << "strace is not installed";
    KilledStepEnd end = KilledStepEnd::Killed;
    int killsInProbe = 0;
    // Round n kills a fresh start at its nth rename. The number of renames need not be known: once
    // n is larger than what a start makes, the run gets to its end, the result is no longer Killed
    // and the loop stops.
    for (int rename = 1; end == KilledStepEnd::Killed; ++rename)
    {
        RestartRun();
        // Each round starts from the same files, so that the rename number alone decides where the
        // kill falls.
        WriteSettings();
        end = testing_support::RunKilledAtRename(rename,
                                                 [this]
                                                 {
                                                     ZephCheckAllowedDrivers();
                                                     // The result is dropped: this start is there to be
                                                     // killed, and the one that counts is made after it.
                                                     StartRun();
                                                 });
        if (end != KilledStepEnd::Killed)
            break;
        // The comparison adds 1 when the killed run was last inside the Glide section. It must be
        // read before the next start, which enters sections of its own and overwrites the entry.
        killsInProbe += IniValue(m_Game, STARTUP_INI, "Status", "LastSectionEntered") == "GlideDriver";
        // The settings are not written again here; the next start has to cope with the files just
        // as the kill left them, half way through a change or not.
        RestartRun();
        ZephCheckAllowedDrivers();
        EXPECT_TRUE(StartRun()) << "after a kill at rename " << rename;
        EXPECT_EQ(ResultLastRun("GlideDriver"), "2") << "after a kill at rename " << rename;
    }
    // The loop also ends on any result that is neither Killed nor Finished, and then not every
    // rename has been covered.
    EXPECT_EQ(end, KilledStepEnd::Finished);
    // Without at least one kill inside the probe the rounds would pass without having touched the
    // case this test is about.
    EXPECT_GT(killsInProbe, 0);
}
} // namespace

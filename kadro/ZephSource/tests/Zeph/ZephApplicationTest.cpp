// The application object: creation through the game's factory, its factory operations,
// its settings, the shutdown and the reporters.
#include "ZephApplication.h"
#include "ZephEngineTest.h"
#include "ZephTestApplication.h"

#include "WexMainWindow.h"
#include "WexTraceCapture.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephInput.h"

#include <gmock/gmock.h>

#include <cfloat>

namespace
{
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using zeph_engine_test::IniValue;

// Settings are read from these when an application is constructed and written back when it is
// deleted, so a test writes them before the first and checks them after the second.
constexpr const char* DEFAULT_INI = "VEDUZUV.INI";
constexpr const char* PLAYER_INI = "Settings/Player1.ini";
constexpr const char* GAME_INI = "Settings/GAME.INI";

using ZephApplicationTest = zeph_engine_test::CZephEngineTest;

// A game that counts its deletions.
int MODULE_GamesDeleted = 0;
class CCountedGame : public CZephTestGame
{
public:
    // The counter is shared by the whole module, so a test that checks it sets it to zero first.
    ~CCountedGame() override { ++MODULE_GamesDeleted; }
};

// Asks for the application while it is being initialised.
CZephApplication* MODULE_SeenDuringInit = nullptr;
class CCuriousApplication : public CZephTestApplication
{
protected:
    // Runs inside the first Instance() call, before that call has returned. The game it returns
    // belongs to the application, whose shutdown deletes it.
    CZephGame* DoCreateGame() override
    {
        MODULE_SeenDuringInit = CZephApplication::Instance();
        return new CCountedGame();
    }
};

TEST_F(ZephApplicationTest, CreationRunsTheFactoryOperationsInOrderOncePerRun)
{
    // The first call creates and initialises the application; later calls return the same object.
    CZephApplication* application = CZephApplication::Instance();
    EXPECT_THAT(ZephTestApplicationCalls(),
                ElementsAre("ZephCreateApplication", "DoCreateGame", "DoCreateInput", "DoOnInitialized"));
    EXPECT_EQ(CZephApplication::Instance(), application);
    EXPECT_NE(application->GetGame(), nullptr);
    EXPECT_NE(application->GetInput(), nullptr);
    EXPECT_EQ(application->GetEngine(), CZephEngine::FindInstance());
    EXPECT_EQ(application->GetMainWindow(), CWexMainWindow::FindInstance());
    EXPECT_TRUE(application->GetConsole().HasInputHandle());

    CZephApplication::FreeInstance(*application);
    // FindInstance() answers null where Instance() would try to create, so it is the one to ask
    // after the end.
    EXPECT_EQ(CZephApplication::FindInstance(), nullptr);
    EXPECT_EQ(CZephEngine::FindInstance(), nullptr) << "the shutdown frees the engine wrapper";
    EXPECT_EQ(CWexMainWindow::FindInstance(), nullptr);
    // One creation per run is allowed, and freeing the object does not lift that. Tests needing
    // another application call RestartRun() first.
    EXPECT_WEXASSERT(CZephApplication::Instance(), "!m_Created");
}

TEST_F(ZephApplicationTest, TheMainWindowMayBeDeletedBeforeTheApplication)
{
    CZephApplication* application = CZephApplication::Instance();
    CWexMainWindow::DeleteInstance(*CWexMainWindow::FindInstance());
    // The application notices the deletion and answers null instead of keeping a dangling pointer,
    // and the freeing below has to manage without a window.
    EXPECT_EQ(application->GetMainWindow(), nullptr);

    CZephApplication::FreeInstance(*application);
    EXPECT_EQ(CZephApplication::FindInstance(), nullptr);
}

TEST_F(ZephApplicationTest, InstanceDuringInitialisationIsTheObjectUnderConstruction)
{
    // The factory has to be set before the first Instance() call, which is the one that uses it.
    ZephSetApplicationFactory([]() -> CZephApplication* { return new CCuriousApplication(); });
    CZephApplication* application = CZephApplication::Instance();
    // Both calls give one object, so the instance must be known before its initialisation ends;
    // otherwise the nested call would find none and start a second creation.
    EXPECT_EQ(MODULE_SeenDuringInit, application);
}

TEST_F(ZephApplicationTest, FactoryFailuresAssert)
{
    ZephSetApplicationFactory([]() -> CZephApplication* { return nullptr; });
    EXPECT_WEXASSERT(CZephApplication::Instance(), "m_Instance");

    // The failed attempt above has already used up the run's creation, so the state is reset
    // before another application is built.
    ZephResetApplicationForTests();
    // Leaves DoCreateGame() alone, so that initialisation reaches the base version, which asserts.
    class CNoGameApplication : public CZephApplication
    {
    public:
        CNoGameApplication() : CZephApplication("Kadro") {}

    protected:
        CZephInput* DoCreateInput() override { return nullptr; }
    };
    // Built on the stack without the factory, so Initialize() has to be called by hand.
    CNoGameApplication application;
    // Caught by hand because the message is checked as well as the expression, which is a bare
    // "false".
    try
    {
        application.Initialize();
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "false");
        EXPECT_EQ(assertion.GetMessage(), "CZephApplication::DoCreateGame() must be overridden");
    }
    // The application on the stack still exists here, and a second one may not be constructed
    // beside it.
    EXPECT_WEXASSERT(CZephTestApplication("Second"), "m_Instance==0");
}

TEST_F(ZephApplicationTest, ConstructionReadsGammaAndWindowSize)
{
    struct Row
    {
        const char* player;
        const char* windowed;
        float gamma;
        int width;
        int height;
    };
    // Empty files give the defaults. A gamma of 5 is cut to 3, while 0.5 lies within the range and
    // stays.
    const Row rows[] = {
        {"", "", 1.0f, 640, 480},
        {"[Display]\nGamma=5\n", "[Windowed Mode]\nWidth=800\nHeight=600\n", 3.0f, 800, 600},
        {"[Display]\nGamma=0.5\n", "", 0.5f, 640, 480},
    };
    for (const Row& row : rows)
    {
        RestartRun();
        // Written before the constructor runs, since that is where the values are read.
        m_Game.WriteFile(PLAYER_INI, row.player);
        m_Game.WriteFile(DEFAULT_INI, row.windowed);
        // Only constructed, never initialised. It is destroyed at the end of each pass, which
        // writes its settings back.
        CZephTestApplication application;
        EXPECT_FLOAT_EQ(application.GetGamma(), row.gamma) << row.player;
        EXPECT_EQ(application.GetWindowWidth(), row.width) << row.windowed;
        EXPECT_EQ(application.GetWindowHeight(), row.height) << row.windowed;
        EXPECT_EQ(application.GetWindowTitle(), "Kadro");
    }
    // These are the last row's values. The width was not in its file, so the default 640 has been
    // written out.
    EXPECT_EQ(IniValue(m_Game, PLAYER_INI, "Display", "Gamma"), "0.5");
    EXPECT_EQ(IniValue(m_Game, DEFAULT_INI, "Windowed Mode", "Width"), "640");
}

TEST_F(ZephApplicationTest, SettingsReachTheirFilesWhenTheApplicationIsDeleted)
{
    m_Game.WriteFile(GAME_INI, "[Run]\nIsLowEndPC=0\n");
    CZephApplication* application = CZephApplication::Instance();
    application->GetLastFileNameUsed().SetValue("Levels\\box.bsp");
    application->GetConsoleSetting().SetValue("1");
    // The setting reads 1 although the file says 0, and the file keeps its old value until the
    // application is freed.
    EXPECT_EQ(application->GetIsLowEndPC().GetValue(), "1");
    EXPECT_EQ(IniValue(m_Game, GAME_INI, "Run", "IsLowEndPC"), "0") << "not before the end";
    EXPECT_FLOAT_EQ(application->GetGeneralWorldScale(), 32.0f);

    CZephApplication::FreeInstance(*application);
    // Settings the test never touched are written too, with their defaults, so the file ends up
    // complete.
    const std::pair<const char*, const char*> keys[] = {
        {"ClockSpeed", "1"},   {"GeneralWorldScale", "32.000000"},
        {"RenderAIInfo", "0"}, {"RenderBoundingBoxes", "0"},
        {"Console", "1"},      {"LastFileNameUsed", "Levels\\box.bsp"}};
    for (const auto& [key, value] : keys)
        EXPECT_EQ(IniValue(m_Game, DEFAULT_INI, "Application", key), value) << key;
    EXPECT_EQ(IniValue(m_Game, GAME_INI, "Run", "IsLowEndPC"), "1");
}

TEST_F(ZephApplicationTest, TheClockSpeedComesFromTheSettingAndGoesBackFormatted)
{
    m_Game.WriteFile(DEFAULT_INI, "[Application]\nClockSpeed=0.5\n");
    CZephApplication* application = CZephApplication::Instance();
    EXPECT_FLOAT_EQ(ZephGetGameClock().GetClockSpeed(), 0.5f);
    application->SetClockSpeed(2.0f);
    EXPECT_FLOAT_EQ(application->GetClockSpeed(), 2.0f);
    CZephApplication::FreeInstance(*application);
    // A speed set through SetClockSpeed() is stored with six decimals, whereas an untouched
    // setting keeps its text, "1" in the test above.
    EXPECT_EQ(IniValue(m_Game, DEFAULT_INI, "Application", "ClockSpeed"), "2.000000");

    // A negative number and a text that is no number are treated alike: the clock runs at 1 and
    // exactly one data error is counted.
    for (const char* wrong : {"-1", "fast"})
    {
        RestartRun();
        m_Game.WriteFile(DEFAULT_INI, std::string("[Application]\nClockSpeed=") + wrong + "\n");
        application = CZephApplication::Instance();
        EXPECT_FLOAT_EQ(ZephGetGameClock().GetClockSpeed(), 1.0f) << wrong;
        EXPECT_EQ(application->GetDataErrorCount(), 1) << wrong;
    }
}

TEST_F(ZephApplicationTest, TheConsoleIsAllowedByThePlayerOrTheSecretCommands)
{
    struct Row
    {
        const char* player;
        const char* debug;
        bool allowed;
    };
    // Either source is enough: in the last row the player's setting says no and the secret
    // commands still open the console.
    const Row rows[] = {{"", "", false},
                        {"[General]\nConsole=1\n", "", true},
                        {"[General]\nConsole=0\n", "[Debug]\nDebugSecretCommands=1\n", true}};
    for (const Row& row : rows)
    {
        RestartRun();
        m_Game.WriteFile(PLAYER_INI, row.player);
        m_Game.WriteFile(DEFAULT_INI, row.debug);
        EXPECT_EQ(CZephApplication::Instance()->GetConsoleAllowed(), row.allowed) << row.player << row.debug;
    }
}

TEST_F(ZephApplicationTest, TheShutdownRunsOnceAndMayBeSkipped)
{
    MODULE_GamesDeleted = 0;
    ZephSetApplicationFactory([]() -> CZephApplication* { return new CCuriousApplication(); });
    // With this switch the shutdown traces its steps, which is what the capture below looks for.
    m_Game.WriteFile(DEFAULT_INI, "[Debug]\nDebugCleanup=1\n");
    CZephApplication* application = CZephApplication::Instance();
    CWexTraceCapture capture;
    application->Shutdown();
    // The second call must do nothing; deleting the game again would raise the count to 2.
    application->Shutdown();
    EXPECT_EQ(MODULE_GamesDeleted, 1);
    EXPECT_TRUE(application->GetShutdownDone());
    EXPECT_EQ(CZephEngine::FindInstance(), nullptr);
    EXPECT_THAT(capture.Lines(), Contains("m_Engine.RemoveAllSubLevels()\n"));
    // The game is gone, and asking for it asserts instead of returning null.
    EXPECT_WEXASSERT(application->GetGame(), "m_Game");
    CZephApplication::FreeInstance(*application);
    EXPECT_EQ(MODULE_GamesDeleted, 1);

    // Skipped after an error: game and engine wrapper are left as they are.
    RestartRun();
    ZephSetApplicationFactory([]() -> CZephApplication* { return new CCuriousApplication(); });
    application = CZephApplication::Instance();
    application->SkipShutdown();
    // Both pointers are fetched now, because the application cannot be asked once it has been
    // freed.
    CZephEngine* engine = CZephEngine::FindInstance();
    CZephGame* game = application->GetGame();
    CZephApplication::FreeInstance(*application);
    EXPECT_EQ(MODULE_GamesDeleted, 1);
    EXPECT_EQ(CZephEngine::FindInstance(), engine);
    // With the shutdown skipped nobody else deletes the game, so the test does. This raises the
    // counter too, hence the check before it.
    delete game;
}

TEST_F(ZephApplicationTest, TracesReachTheConsoleUntilTheShutdown)
{
    CZephApplication* application = CZephApplication::Instance();
    WexTrace("first line");
    EXPECT_THAT(application->GetConsole().GetLines(), Contains("first line"));
    application->Shutdown();
    WexTrace("after the end");
    // The console can still be read, since the shutdown leaves the application object alive until
    // it is freed; it merely receives no more traces.
    EXPECT_THAT(application->GetConsole().GetLines(), ::testing::Not(Contains("after the end")));
}

TEST_F(ZephApplicationTest, ReportersLogAndGoOn)
{
    // The reporters are static and are called here without creating an application.
    CZephApplication::ReportWarning("a warning");
    CZephApplication::ReportError("an error");
    CZephApplication::ReportDataError("level.cpp", 12, "bad data");
    // A missing log becomes an empty text, so the checks below fail with a message.
    const std::string log = m_Game.ReadFile("ZephError01.log").value_or("");
    // Warnings and errors name the source file of the reporter, with a line number the test leaves
    // open, while a data error names the file and line it was given.
    EXPECT_THAT(log, HasSubstr("ZephApplication.cpp ("));
    EXPECT_THAT(log, HasSubstr(") : a warning\n"));
    EXPECT_THAT(log, HasSubstr(") : an error\n"));
    EXPECT_THAT(log, HasSubstr("level.cpp (12) : bad data\n"));

    std::string reply;
    EXPECT_WEXASSERT(ZephCmdFakeAssertion(reply), "false");
    // The reply was filled in before the assertion was thrown, so it survives.
    EXPECT_EQ(reply, "K-BOOM!");
}

TEST_F(ZephApplicationTest, SetQuitTracesWithTheWindowsMessageSwitch)
{
    m_Game.WriteFile(DEFAULT_INI, "[Debug]\nDebugWindowsMessage=1\n");
    CZephApplication* application = CZephApplication::Instance();
    CWexTraceCapture capture;
    application->SetQuit(true);
    EXPECT_TRUE(application->GetQuit());
    // The new value is 1 and m_Quit is still 0, so the trace is written before the member changes.
    EXPECT_THAT(capture.Text(), HasSubstr("CZephApplication::SetQuit( 1 ) (m_Quit 0)"));
    EXPECT_FALSE(application->DecideUseLowQualitySound(false));
    EXPECT_TRUE(application->DecideUseLowQualitySound(true));
}
} // namespace

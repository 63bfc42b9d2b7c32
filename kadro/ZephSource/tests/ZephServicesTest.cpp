/*
 * Checks the services around the application object, the engine wrapper and the debug switches,
 * mostly through the files and trace lines they leave behind. Settings are read on first use, so a
 * test that wants other values writes the ini file before it touches the object.
 */
#include "WexTest.h"
#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephTestApplication.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using ZephServicesTest = CWexTest;

TEST_F(ZephServicesTest, SetQuitStoresTheFlagAndTracesWithDebugWindowsMessage)
{
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugWindowsMessage=1\n");
    CZephTestApplication application;
    EXPECT_EQ(CZephApplication::FindInstance(), &application);
    CWexTraceCapture capture;
    application.SetQuit(true);
    EXPECT_TRUE(application.GetQuit());
    // The bracket shows the old value, so the line is traced before the new flag is stored.
    EXPECT_THAT(capture.Lines(), ElementsAre("CZephApplication::SetQuit( 1 ) (m_Quit 0)\n"));
}

TEST_F(ZephServicesTest, DataErrorsAreLoggedAndCountedWhileTheApplicationExists)
{
    // The application writes to the game settings file of the settings folder.
    std::filesystem::create_directories(m_Game.HostPath("Settings"));
    // Logged without an application, but not counted: the count below is 1, for the second error
    // alone.
    CZephApplication::ReportDataError("data.cpp", 3, "before");
    {
        CZephTestApplication application;
        CZephApplication::ReportDataError("data.cpp", 4, "during");
        EXPECT_EQ(application.GetDataErrorCount(), 1);
        // Only one application may exist at a time, and the inner scope keeps the first alive for
        // this check.
        EXPECT_WEXASSERT(CZephTestApplication("Second"), "m_Instance==0");
    }
    EXPECT_EQ(CZephApplication::FindInstance(), nullptr);
    EXPECT_EQ(m_Game.ReadFile("ZephError01.log"), "data.cpp (3) : before\ndata.cpp (4) : during\n");
}

TEST_F(ZephServicesTest, TheEngineWrapperIsCreatedOncePerRun)
{
    CZephEngine* engine = CZephEngine::Instance();
    EXPECT_EQ(CZephEngine::Instance(), engine);
    EXPECT_EQ(engine->GetUseDirectInput().GetInt(), 1);
    CZephEngine::FreeInstance(*engine);
    EXPECT_EQ(CZephEngine::FindInstance(), nullptr);
    // The mark of creation survives FreeInstance, so a freed engine cannot be created again in the
    // same run.
    EXPECT_WEXASSERT(CZephEngine::CreateInstance(), "! m_Created");
    // The wrapper keeps its settings' write-back off: the default reaches the file at its end.
    EXPECT_THAT(m_Game.ReadFile("VEDUZUV.INI").value_or(""), HasSubstr("\r\nUseDirectInput=1\r\n"));
}

TEST_F(ZephServicesTest, UseDirectInputIsReadFromTheDefaultFile)
{
    m_Game.WriteFile("VEDUZUV.INI", "[Engine]\nUseDirectInput=0\n");
    EXPECT_EQ(CZephEngine::Instance()->GetUseDirectInput().GetInt(), 0);
}

TEST_F(ZephServicesTest, DebugSwitchesAreWrittenWithTheirDefaultOnFirstUse)
{
    EXPECT_EQ(GET_GLOBAL_SETTING_DebugCleanup().GetInt(), 0);
    EXPECT_EQ(GET_GLOBAL_SETTING_DebugMouse().GetInt(), 0);
    // Each switch is one object, so repeated calls return the same address.
    EXPECT_EQ(&GET_GLOBAL_SETTING_DebugCleanup(), &GET_GLOBAL_SETTING_DebugCleanup());
    const std::string file = m_Game.ReadFile("VEDUZUV.INI").value_or("");
    EXPECT_THAT(file, HasSubstr("[Debug]\r\nDebugCleanup=0\r\nDebugMouse=0\r\n"));
    // A switch enters the file when it is first asked for; this one was not used, so it must be
    // absent.
    EXPECT_THAT(file, ::testing::Not(HasSubstr("DebugDInput")));
}

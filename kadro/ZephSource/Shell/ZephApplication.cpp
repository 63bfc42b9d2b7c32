/*
 * Builds the application singleton, brings up the game, input and console, and takes them down
 * again. The constructor registers the object and reads its settings; Initialize then creates the
 * game first and calls the derived class's hook last. While the application runs, trace lines flow
 * through ZephConsoleTraceOutput into the console. Shutdown deletes the game before the engine and
 * leaves the input object and the window to the destructor. The static instance pointer ties the
 * parts together, and a one-way flag keeps the shutdown from running twice.
 */
#include "ZephApplication.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "WexIniBatch.h"
#include "WexLog.h"
#include "WexMainWindow.h"
#include "WexTrace.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephInput.h"
#include "ZephKeyWords.h"
#include "ZephPlayerFile.h"
#include "ZephText.h"

#include "win32/Message.h"
#include "win32/Window.h"

#include <cfloat>

namespace
{
constexpr const char* MODULE_Section = "Application";
constexpr float MODULE_NoGamma = FLT_MIN;
constexpr float MODULE_MaxGamma = 3.0f;
// The main window's size and place once the run is over: small, on the desktop's centre.
constexpr int MODULE_ShutdownWidth = 320;
constexpr int MODULE_ShutdownHeight = 200;
} // namespace

CZephApplication* CZephApplication::m_Instance = nullptr;
bool CZephApplication::m_Created = false;

// The shutdown runs before the destructor, which runs it again to no effect: a failed
// assertion of the shutdown leaves through the error path instead of out of a destructor.
void CZephApplication::FreeInstance(CZephApplication& a_Application)
{
    WEXASSERT(&a_Application==m_Instance);
    if (m_Instance == nullptr)
        return;
    m_Instance->Shutdown();
    delete m_Instance;
    m_Instance = nullptr;
}

void CZephApplication::ResetForTests()
{
    delete m_Instance;
    m_Instance = nullptr;
    m_Created = false;
}

CZephApplication::CZephApplication(const std::string& a_Name)
    : m_Gamma(MODULE_NoGamma),
      m_MainWindow(CWexMainWindow::FindInstance() ? CWexMainWindow::FindInstance()
                                                  : CWexMainWindow::CreateInstance()),
      m_WindowTitle(a_Name), m_Name(a_Name), m_Engine(CZephEngine::Instance()),
      m_ClockSpeed("ClockSpeed", MODULE_Section, "1"),
      m_GeneralWorldScale("GeneralWorldScale", MODULE_Section, 32.0f),
      m_IsLowEndPC("IsLowEndPC", "Run", 0, ZephGetGameIniFileName()),
      m_RenderAIInfo("RenderAIInfo", MODULE_Section, 0),
      m_RenderBoundingBoxes("RenderBoundingBoxes", MODULE_Section, 0),
      m_ConsoleSetting("Console", MODULE_Section, 0),
      m_LastFileNameUsed("LastFileNameUsed", MODULE_Section, "")
{
    // Assigned here, not just by the factory's caller, so that code run by a derived constructor
    // can already find the application.
    WEXASSERT(m_Instance==0);
    m_Instance = this;
    m_IsLowEndPC.SetValue("1");
    m_Gamma = CWexFloatSetting("Gamma", "Display", 1.0f, 0.0f, MODULE_MaxGamma, ZephGetPlayerIniFileName())
                  .GetFloat();
    m_WindowWidth = CWexSetting("Width", "Windowed Mode", 640).GetInt();
    m_WindowHeight = CWexSetting("Height", "Windowed Mode", 480).GetInt();
}

CZephApplication::~CZephApplication()
{
    Shutdown();
    // The console got its handle from the main window, so both input handles are given back before
    // that window is deleted below.
    m_Console.ReleaseInputHandle();
    if (m_Input)
    {
        m_Input->ReleaseInputHandle();
        delete m_Input;
        m_Input = nullptr;
    }
    if (CWexMainWindow* window = CWexMainWindow::FindInstance())
        CWexMainWindow::DeleteInstance(*window);
    // The game texts need the application.
    ZephSetKeyWordFunction(nullptr);
    if (m_Instance == this)
        m_Instance = nullptr;
}

void CZephApplication::Initialize()
{
    m_Game = DoCreateGame();
    WEXASSERT(m_Game!=0);
    ZephInstallTextKeyWords();
    bool failed = false;
    const float clockSpeed = CWexSetting::StringToFloat(m_ClockSpeed.GetValue(), failed);
    // The negated comparison also rejects NaN, which a plain "clockSpeed < 0" would let through. A
    // speed of 0 is accepted.
    if (failed || !(clockSpeed >= 0.0f))
        ReportDataError(__FILE__, __LINE__,
                        WexFormat("Application ClockSpeed '%s' is no speed; the clock keeps its speed",
                                  m_ClockSpeed.GetValue().c_str()));
    else
        ZephGetGameClock().SetClockSpeed(clockSpeed);
    m_Input = DoCreateInput();
    WEXASSERT(m_Input != 0);
    m_Input->Init();
    m_Console.Init();
    // The console is ready by now, so from here traced lines are kept in it until Shutdown removes
    // this output.
    WexAddTraceOutput(ZephConsoleTraceOutput);
    m_ConsoleAllowed = CWexSetting("Console", "General", 0, ZephGetPlayerIniFileName()).GetInt() != 0;
    // The debug switch can only add permission; it never takes away what the player's file grants.
    if (GET_GLOBAL_SETTING_DebugSecretCommands().GetInt() != 0)
        m_ConsoleAllowed = true;
    DoOnInitialized();
}

void CZephApplication::Shutdown()
{
    if (m_ShutdownDone)
        return;
    // Set before the work begins: if a step below fails halfway, the destructor's call returns at
    // once instead of repeating a partial shutdown.
    m_ShutdownDone = true;
    // What the game and the engine write as they go reaches each file in one replacement.
    CWexIniBatch shutdown;
    WexRemoveTraceOutput(ZephConsoleTraceOutput);
    if (CZephEngine* engine = CZephEngine::FindInstance())
    {
        if (GET_GLOBAL_SETTING_DebugCleanup().GetInt() != 0)
            WexTraceString("m_Engine.RemoveAllSubLevels()");
        // The engine lets go of its sub levels while the game still exists; the game is deleted
        // next.
        engine->RemoveAllSubLevels();
    }
    delete m_Game;
    m_Game = nullptr;
    // Looked up afresh, because the game's destructor has run since the first lookup.
    if (CZephEngine* engine = CZephEngine::FindInstance())
        CZephEngine::FreeInstance(*engine);
    m_Engine = nullptr;
    if (HWND window = MainWindowHandle())
    {
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        // On a 1920 by 1080 desktop the centre is (960, 540), which puts the window's corner at
        // (800, 440).
        const int centreX = (desktop.left + desktop.right) / 2;
        const int centreY = (desktop.top + desktop.bottom) / 2;
        SetWindowPos(window, nullptr, centreX - MODULE_ShutdownWidth / 2, centreY - MODULE_ShutdownHeight / 2,
                     MODULE_ShutdownWidth, MODULE_ShutdownHeight, SWP_NOCOPYBITS | SWP_NOZORDER);
    }
    ClearKeyMessage();
    // Comes last, so that what the game and the engine wrote while being deleted is part of the
    // batch.
    shutdown.Commit();
}

CZephGame* CZephApplication::DoCreateGame()
{
    WEXASSERT_MSG(false, "CZephApplication::DoCreateGame() must be overridden");
    return nullptr;
}

CZephGame* CZephApplication::GetGame() const
{
    // Fails before Initialize has created the game and again after Shutdown, which sets the
    // pointer to null.
    WEXASSERT(m_Game);
    return m_Game;
}

CZephInput* CZephApplication::GetInput() const
{
    // The input object outlives Shutdown; it goes in the destructor.
    WEXASSERT(m_Input != 0);
    return m_Input;
}

void CZephApplication::SetQuit(bool a_Quit)
{
    // Traced before the assignment, so that the line shows both the requested and the previous
    // value.
    if (GET_GLOBAL_SETTING_DebugWindowsMessage().GetInt() != 0)
        WexTraceWithScopes(
            WexFormat("CZephApplication::SetQuit( %d ) (m_Quit %d)", a_Quit ? 1 : 0, m_Quit ? 1 : 0));
    m_Quit = a_Quit;
}

void CZephApplication::SetClockSpeed(float a_ClockSpeed)
{
    WEXASSERT(m_Game != 0);
    ZephGetGameClock().SetClockSpeed(a_ClockSpeed);
    // Stores what the clock reports rather than the argument, so the setting agrees with the
    // clock. A speed of 0.5 is written as "0.500000", which Initialize can parse.
    m_ClockSpeed.SetValue(WexFormat("%f", GetClockSpeed()));
}

float CZephApplication::GetClockSpeed() const
{
    WEXASSERT(m_Game != 0);
    return ZephGetGameClock().GetClockSpeed();
}

CWexMainWindow* CZephApplication::GetMainWindow() const
{
    // The window may be deleted before the application.
    return CWexMainWindow::FindInstance() == m_MainWindow ? m_MainWindow : nullptr;
}

HWND CZephApplication::MainWindowHandle() const
{
    const CWexMainWindow* window = GetMainWindow();
    return window ? window->GetHWnd() : nullptr;
}

void CZephApplication::ClearKeyMessage()
{
    if (HWND window = MainWindowHandle())
    {
        MSG message;
        // PeekMessage does not wait: with no key message pending, the call returns at once and
        // nothing changes.
        PeekMessageA(&message, window, KEY_FIRST_MESSAGE, KEY_LAST_MESSAGE, PM_REMOVE);
    }
}

void CZephApplication::ReportDataError(const char* a_File, int a_Line, const std::string& a_Message)
{
    // Without an application the error is still logged, just not counted.
    if (m_Instance)
        ++m_Instance->m_DataErrorCount;
    WexLogError(a_File, a_Line, a_Message);
}

void CZephApplication::ReportWarning(const std::string& a_Message)
{
    // The log shows this place, not the caller's, and the data error count stays as it is.
    WexLogError(__FILE__, __LINE__, a_Message);
}

void CZephApplication::ReportError(const std::string& a_Message)
{
    WexLogError(__FILE__, __LINE__, a_Message);
}

void ZephConsoleTraceOutput(const char* a_Line)
{
    // Uses FindInstance because Instance would create an application merely to print a trace line.
    if (CZephApplication* application = CZephApplication::FindInstance())
        application->GetConsole().Print(a_Line);
}

bool ZephCmdFakeAssertion(std::string& a_Reply)
{
    a_Reply = "K-BOOM!";
    WEXASSERT_MSG(false, std::string());
    return true;
}

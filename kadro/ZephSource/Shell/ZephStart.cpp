// The application's run: the main window, the engine, the level structure and the
// files, the intro, the main loop, and the orderly end that follows every way out.
#include "ZephApplication.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexMainWindow.h"
#include "WexSourceFile.h"
#include "WexTrace.h"
#include "ZephDebugKeyCommands.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephGameState.h"
#include "ZephInput.h"
#include "ZephQuitException.h"

#include "Engine/kyEngine.h"
#include "win32/Keyboard.h"
#include "win32/MessageBox.h"

#include <cfloat>
#include <exception>

namespace
{
constexpr const char* MODULE_ErrorBoxText =
    "Er is een onverwachte fout opgetreden in %s.\n"
    "Controleer met Wex-Service of er een oplossing is voor dit probleem.\n"
    "Ga daarvoor in Windows naar het menu Start, en kies Programma's/Harlowe.\n";
// The high bit of GetAsyncKeyState: the key is down now.
constexpr SHORT MODULE_KeyDown = static_cast<SHORT>(0x8000);

bool IsOn(CWexSetting& a_Switch)
{
    return a_Switch.GetInt() != 0;
}

// The console shown or hidden as a_Visible says, drawing itself on every printed line
// while it is shown for the loading.
void ShowLoadingConsole(CZephConsole& a_Console, bool a_Visible)
{
    if (!IsOn(GET_GLOBAL_SETTING_DebugUseConsole()) || a_Console.IsVisible() == a_Visible)
        return;
    std::string reply;
    ZephCmdToggleConsole(reply);
    a_Console.SetDrawOnPrint(a_Visible);
}
} // namespace

void OnActivateApplication()
{
    CZephApplication* application = CZephApplication::FindInstance();
    if (application == nullptr)
        return;
    const CWexMainWindow* window = application->GetMainWindow();
    const bool active = window != nullptr && window->IsApplicationActive();
    WexTrace("OnActivateApplication() : active %d", active);
    const CZephEngine* engine = CZephEngine::FindInstance();
    if (engine != nullptr && engine->HasEngine())
        kyEngine_Activate(engine->GetEngine(), active);
}

void CZephApplication::Start()
{
    WEXASSERT(!m_FlagStarted);
    m_FlagStarted = true;
    // The reason a run fails is the last error logged before its exception came here.
    std::string reason;
    const auto fail = [this, &reason](const std::string& a_Caught)
    {
        reason = WexGetLastLoggedError();
        WexLogError(__FILE__, __LINE__, a_Caught);
        if (reason.empty())
            reason = WexGetLastLoggedError();
        m_EndedByError = true;
    };
    RegisterDebugKeys();
    InitWindow();
    if ((GetAsyncKeyState(VK_SHIFT) & MODULE_KeyDown) != 0)
    {
        CZephEngine::SetAutoSelectDriverAllowed(false);
        if (IsOn(GET_GLOBAL_SETTING_DebugDriver()))
            WexTraceString("CZephApplication::Start(): SHIFT pressed, disable AutoSelectDriver");
    }
    const int assertMode = WexGetAssertMode();
    WexSetAssertMode(1);
    try
    {
        bool cancelled = false;
        InitEngine(cancelled);
        if (!cancelled)
            Run();
    }
    catch (const CZephQuitException&)
    {
        WexTraceString("Caught CZephQuitException");
    }
    catch (const CWexException& e)
    {
        fail(WexFormat("CZephApplication::Start() caught CWexException: %s", e.GetText().c_str()));
    }
    catch (const std::exception& e)
    {
        fail(WexFormat("CZephApplication::Start() caught VC/RTL exception: %s",
                       e.what() ? e.what() : "no info"));
    }
    catch (...)
    {
        fail("CZephApplication::Start() caught unknown type exception");
    }
    if (m_Engine != nullptr && m_Engine->HasEngine())
        kyEngine_ShutdownDriver(m_Engine->GetEngine());
    if (m_EndedByError)
    {
        WexReportFatalError(m_Name, reason);
        WexRemoveTraceOutput(ZephConsoleTraceOutput);
        MessageBoxA(MainWindowHandle(), WexFormat(MODULE_ErrorBoxText, m_Name.c_str()).c_str(), "",
                    MB_ICONERROR);
    }
    // Every way out ends in the orderly shutdown, so that the game writes what it keeps
    // and the run frees what it made.
    Shutdown();
    WexSetAssertMode(assertMode);
}

void CZephApplication::InitWindow()
{
    CWexMainWindow* window = GetMainWindow();
    WEXASSERT(window != 0);
    window->SetRestrictMouse(true);
    window->SetActivateCallback(OnActivateApplication);
    // Full screen; a driver that runs in a window switches it to windowed later.
    const bool result = window->Create(m_InstanceHandle, m_WindowTitle, m_WindowWidth, m_WindowHeight, false);
    WEXASSERT_MSG(result, "Cannot initialize window.");
}

void CZephApplication::InitEngine(bool& a_Cancelled)
{
    a_Cancelled = false;
    const bool result = m_Engine->Init(m_InstanceHandle, *GetMainWindow(), a_Cancelled);
    if (result)
    {
        if (m_Gamma != FLT_MIN)
            m_Engine->SetGamma(m_Gamma);
        WEXASSERT(m_Game!=0);
        if (m_Engine->GetUseBackGroundBitmap().GetInt() == 0)
            m_Engine->SetUseBackground(false);
        const int displayMode = m_Engine->GetDisplayMode();
        m_IsLowEndPC.SetValue(displayMode == 0 || displayMode == 1 ? "1" : "0");
    }
    else if (!a_Cancelled)
        WEXASSERT_MSG(result, "Cannot initialize engine.");
}

void CZephApplication::Run()
{
    m_Game->Init();
    GetMainWindow()->SetActiveInputHandle(GetInput()->GetInputHandle());
    ShowLoadingConsole(m_Console, true);
    m_Console.Print("Loading...");
    InitializeLevelStructure();
    InitializeMultimediaFiles();
    ShowLoadingConsole(m_Console, false);
    m_Game->PlayIntro();
    if (IsOn(GET_GLOBAL_SETTING_DebugGameState()))
        WexTrace("%s (%d) : SetCurrentState( GS_GAME )", WexSourceFileName(__FILE__), __LINE__);
    m_Game->SetCurrentState(GS_GAME);
    GetMainWindow()->ClearMouseMovements();
    MainLoop();
}

void CZephApplication::MainLoop()
{
    if (IsOn(GET_GLOBAL_SETTING_DebugUseConsole()) &&
        (m_ConsoleSetting.GetInt() != 0) != m_Console.IsVisible())
    {
        std::string reply;
        ZephCmdToggleConsole(reply);
    }
    std::string replyText;
    while (!m_Quit)
    {
        ProcessMessages(true, replyText);
        if (m_Quit)
            break;
        DispatchDebugKeys(nullptr, replyText);
        if (GetMainWindow()->IsApplicationActive())
        {
            m_Game->GetState(m_Game->GetCurrentState())->SetMessageText(replyText);
            m_Game->HandleCurrentState();
            m_Game->ChangeToRequestedSubLevel();
        }
        // Play draws without a frame limit; a state that only waits sleeps.
        m_Game->GetState(m_Game->GetCurrentState())->WaitForNextFrame();
    }
    m_ConsoleSetting.SetValue(WexFormat("%d", m_Console.IsVisible() ? 1 : 0));
}

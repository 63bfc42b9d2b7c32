// The program entry: prepares the process-wide services (log numbering, trace
// outputs, the default settings file, the assertion handler, the random seed),
// writes the start of the run, runs the application's main window until it is
// closed, releases what is left at its end and writes the end of the run. Every
// exception that escapes is logged and shown in one error box.

#include "KdHeroTuning.h"
#include "WexAssert.h"
#include "WexException.h"
#include "WexFormat.h"
#include "WexGlobalSetting.h"
#include "WexIniFileSystem.h"
#include "WexLog.h"
#include "WexMainWindow.h"
#include "WexObject.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephGlobalSetting.h"

#include "crt/Rand.h"
#include "host/Host.h"
#include "win32/Message.h"
#include "win32/MessageBox.h"
#include "win32/Module.h"
#include "win32/Types.h"

#include <ctime>
#include <exception>
#include <string>

namespace
{
constexpr int LOG_GENERATIONS = 5;
constexpr unsigned int RANDOM_SEED = 4238;
constexpr const char* DEFAULT_SETTINGS_FILE = ".\\VEDUZUV.INI";
constexpr const char* APPLICATION_NAME = "Kadro";
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
constexpr const char* ERROR_BOX_TEXT =
    "Er is een onverwachte fout opgetreden in Kadro Nachtmoor.\n"
    "Controleer met Wex-Service of er een oplossing is voor dit probleem.\n"
    "Ga daarvoor in Windows naar het menu Start, en kies Programma's/Harlowe.\n";

// The runtime's text of the current time; it ends in a newline of its own.
std::string TimeText()
{
    const std::time_t now = std::time(nullptr);
    return std::ctime(&now);
}

// The logs of the last five runs are kept: 1, 2, 3, 4, 5, 1, ...
void AdvanceLogGeneration()
{
    int number = WexGetDebugFileNumber() + 1;
    if (number > LOG_GENERATIONS || number < 1)
        number = 1;
    WexSetDebugFileNumber(number);
}

void ZephTraceStartRun()
{
    const std::string text = WexFormat("Start run %s\n", TimeText().c_str());
    WexWriteErrorLog(text.c_str());
    WexTraceString(text);
}

void ZephTraceEndRun()
{
    WexTraceString(WexFormat("End run %s", TimeText().c_str()));
}

void StartRun()
{
    AdvanceLogGeneration();
    if (GET_GLOBAL_SETTING_DebugStartup().GetInt() != 0)
        WexTraceScopesOn();
    WexAddTraceOutput(WexWriteDebugLog);
    WexAddTraceOutput(WexTraceToConsole);
    WexAddTraceOutput(WexTraceToDebugger);
    CWexSetting::SetDefaultIniFileName(DEFAULT_SETTINGS_FILE);
    WexSetAssertFunction(WexTraceAssertFunction);
    crt::srand(RANDOM_SEED);
    ZephTraceStartRun();
    // Read once, before the application exists: the run keeps these values.
    KdGetHeroTuning();
}

// The application's window, windowed where there is a desktop, pumped until the
// application is told to quit (the window is closed).
void RunMainWindow(HINSTANCE a_Instance)
{
    WEXTRACE_SCOPE();
    CZephApplication* application = CZephApplication::Instance();
    CWexMainWindow* window = application->GetMainWindow();
    const bool windowed = !host::GetHost().IsHeadless();
    if (window->Create(a_Instance, APPLICATION_NAME, WINDOW_WIDTH, WINDOW_HEIGHT, windowed))
    {
        MSG message;
        while (!application->GetQuit())
        {
            while (window->ProcessMessage(message))
            {
            }
            window->ReadInputDevices();
            if (!application->GetQuit())
                WaitMessage();
        }
    }
    CZephApplication::FreeInstance(*application);
}

void EndRun()
{
    // The release steps are always traced scope by scope.
    WexTraceScopesOn();
    CZephGlobalSetting::DeleteAll();
    CWexGlobalSetting::DeleteAll();
    CWexIniFileSystem::DeleteInstance();
    CWexObject::MemReport(false, "WinMain() after CWexIniFileSystem::DeleteInstance()");
    WexTrace("** WinMain() cleanup finished **");
}
} // namespace

int WinMain(HINSTANCE a_Instance, HINSTANCE, LPSTR, int)
{
    std::string error;
    try
    {
        StartRun();
        RunMainWindow(a_Instance);
        EndRun();
    }
    catch (const CWexException& e)
    {
        error = WexFormat("WinMain() caught CWexException: %s", e.GetText().c_str());
    }
    catch (const std::exception& e)
    {
        error = WexFormat("WinMain() caught VC/RTL exception: %s", e.what() ? e.what() : "no info");
    }
    catch (...)
    {
        error = "WinMain() caught unknown type exception";
    }
    if (!error.empty())
    {
        WexLogError(__FILE__, __LINE__, error);
        MessageBoxA(nullptr, ERROR_BOX_TEXT, "", MB_ICONERROR);
    }
    ZephTraceEndRun();
    return 0;
}

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), 0);
}

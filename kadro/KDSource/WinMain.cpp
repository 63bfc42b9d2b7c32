// The program entry: prepares the process-wide services (log numbering, trace
// outputs, the default settings file, the assertion handler, the random seed),
// writes the start of the run, checks the display and driver settings, creates the
// application, hands it the command line and runs it, releases what is left at its
// end and writes the end of the run. Every exception that escapes is logged and shown
// in one error box.

#include "KdHeroTuning.h"
#include "KdItemSettings.h"
#include "WexAssert.h"
#include "WexException.h"
#include "WexFormat.h"
#include "WexIniFileSystem.h"
#include "WexLog.h"
#include "WexObject.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephStartRun.h"

#include "crt/Rand.h"
#include "host/Host.h"
#include "win32/MessageBox.h"
#include "win32/Module.h"
#include "win32/Types.h"
#include "World/kyWorldRender.h"

#include <exception>
#include <string>

namespace
{
constexpr int LOG_GENERATIONS = 5;
constexpr unsigned int RANDOM_SEED = 4238;
constexpr const char* DEFAULT_SETTINGS_FILE = ".\\VEDUZUV.INI";
constexpr const char* ERROR_BOX_TEXT =
    "Er is een onverwachte fout opgetreden in Kadro Nachtmoor.\n"
    "Controleer met Wex-Service of er een oplossing is voor dit probleem.\n"
    "Ga daarvoor in Windows naar het menu Start, en kies Programma's/Harlowe.\n";

// The logs of the last five runs are kept: 1, 2, 3, 4, 5, 1, ...
void AdvanceLogGeneration()
{
    const int last = WexGetDebugFileNumber();
    WexSetDebugFileNumber(last >= 1 && last < LOG_GENERATIONS ? last + 1 : 1);
}

// The mirror views need nothing of the game.
void IgnoreMirrorView()
{
}

void StartRun()
{
    kyWorld_SetMirrorCallback(IgnoreMirrorView);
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
    KdGetItemSettings();
}

// The application with the command line; the viewer asks for its world file first and
// ends without a game when none is chosen. False when the run ended with an error.
bool RunApplication(HINSTANCE a_Instance, const std::string& a_CommandLine)
{
    CZephApplication* application = CZephApplication::Instance();
    application->SetCommandLine(a_CommandLine);
    application->SetInstance(a_Instance);
    application->ProcessCommandLine();
    if (application->GetIsViewer() && application->GetWorldFileName().empty() &&
        !application->SelectLevelFile())
        WexTraceString("No .BSP file selected: quitting");
    else
        application->Start();
    return !application->GetEndedByError();
}

void EndRun()
{
    // The release steps are always traced scope by scope.
    WexTraceScopesOn();
    ZephReleaseRun();
    CWexIniFileSystem::DeleteInstance();
    CWexObject::MemReport(false, "WinMain() after CWexIniFileSystem::DeleteInstance()");
    WexTrace("** WinMain() cleanup finished **");
}
} // namespace

int WinMain(HINSTANCE a_Instance, HINSTANCE, LPSTR a_CommandLine, int)
{
    std::string error;
    bool played = false;
    try
    {
        // The defaults of missing keys go to disk at the end of each sub-level change and of the run.
        const CWexIniDeferredDefaults deferredDefaults;
        StartRun();
        ZephCanStart();
        played = RunApplication(a_Instance, a_CommandLine ? a_CommandLine : "");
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
        const std::string reason = WexGetLastLoggedError();
        WexLogError(__FILE__, __LINE__, error);
        WexReportFatalError("Kadro", reason.empty() ? error : reason);
        MessageBoxA(nullptr, ERROR_BOX_TEXT, "", MB_ICONERROR);
    }
    ZephTraceEndRun();
    // A run that ended with an error ends the process with a failure status.
    return error.empty() && played ? 0 : 1;
}

int main(int argc, char** argv)
{
    // Without a sound device, sounds still end as they would on one.
    host::PlayHeadlessAudioOut();
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), 0);
}

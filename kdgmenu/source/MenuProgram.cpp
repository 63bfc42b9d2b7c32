#include "MenuProgram.h"

#include "AgentHelp.h"
#include "CoolBug.h"
#include "Data.h"
#include "ExceptionLogger.h"
#include "FormAgent.h"
#include "MainForm.h"
#include "MenuStrings.h"
#include "MenuUtils.h"
#include "ReqMessage.h"

#include "App.h"
#include "DbDAOModule.h"
#include "Finalize.h"

#include "vcl/Forms.h"
#include "vcl/IniFiles.h"
#include "win32/MessageBox.h"

namespace
{
// The object framework's application, the agent's files, the exception handler, the
// main form and the data module; then the main form is shown and the message loop
// runs. False, with nothing shown, when the data module could not be made whole (its
// error was handled already).
bool RunForms()
{
    CreateApp();
    SetHelpContextFile(AppPath() + "Agent\\Kadro.ghc");
    GetAgent()->SetDatabaseFile(AppPath() + "Agent\\Kadro.adb");
    GetAgent()->SetHelpFile(AppPath() + "Agent\\Kadro.HLP");
    InstallExceptionLogger();
    vcl::Application().CreateForm(frmMain);
    vcl::Application().CreateForm(Data);
    if (!Data->Created())
    {
        SetEndedByError();
        return false;
    }
    vcl::Application().CreateForm(frmReqMessage);
    frmMain->Show();
    vcl::Application().Run();
    return true;
}

// A start that failed: the error shown and traced, the display back, then the agent,
// the data module (which hands a quit over, or the quit is written without it) and the
// main form go.
void EndFailedStart(const std::exception& a_Error)
{
    Debug().WriteError(std::string("start-up failed: ") + a_Error.what());
    SetEndedByError();
    vcl::Application().ShowException(vcl::Exception(a_Error.what()));
    RestoreDisplayMode();
    FreeAgent();
    vcl::FreeComponent(frmReqMessage);
    frmReqMessage = nullptr;
    if (Data == nullptr)
        TryQuitHandOver();
    vcl::FreeComponent(Data);
    Data = nullptr;
    vcl::FreeComponent(frmMain);
    frmMain = nullptr;
}

// The end of the program: the forms the application owns, last made first.
void DestroyForms()
{
    vcl::TApplication& application = vcl::Application();
    for (int count = application.ComponentCount(); count > 0 && application.ComponentCount() == count;
         --count)
    {
        try
        {
            vcl::FreeComponent(application.Components(application.ComponentCount() - 1));
        }
        catch (const std::exception& a_Error)
        {
            Debug().WriteError(std::string("shutdown: ") + a_Error.what());
        }
    }
    frmReqMessage = nullptr;
    Data = nullptr;
    frmMain = nullptr;
}
} // namespace

bool IsWindowed()
{
    vcl::TIniFile file(AppPath() + MENU_INI_NAME);
    return file.ReadBool("GENERAL", "Windowed", false);
}

void RunMenuProgram()
{
    LoadMenuStrings();
    SetDebugFileName(AppPath() + "\\MenuTrac.log");
    vcl::Application().SetTitle(APPLICATION_TITLE);
    if (HasSwitch("/FIRSTTIME"))
    {
        Debug().ClearFile();
        Debug().WriteMessage(GetVersionText());
    }
    else if (!HasSwitch("/DEFAULT"))
    {
        vcl::Application().MessageBox(MenuString(MENU_STRING_NO_SWITCH), vcl::Application().Title(), MB_OK);
        ClearMenuStrings();
        FinalizeDebug();
        return;
    }
    if (!IsWindowed())
        SwitchTo800x600();
    try
    {
        StartDAOModule();
        RunForms();
        RestoreDisplayMode();
    }
    catch (const std::exception& a_Error)
    {
        EndFailedStart(a_Error);
    }
    DestroyForms();
    TFinalizationList::Finalize();
    EndDAOModule();
    ClearMenuStrings();
    FinalizeDebug();
}

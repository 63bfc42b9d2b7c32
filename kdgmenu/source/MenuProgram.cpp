#include "MenuProgram.h"

#include "CoolBug.h"
#include "MainForm.h"
#include "MenuStrings.h"
#include "MenuUtils.h"

#include "App.h"
#include "Finalize.h"

#include "vcl/Forms.h"
#include "vcl/IniFiles.h"
#include "win32/MessageBox.h"

#include <memory>

namespace
{
// The object framework's application, then the main form, shown and run until the
// application ends.
void RunForms(std::unique_ptr<TfrmMain>& a_MainForm)
{
    CreateApp();
    a_MainForm = std::make_unique<TfrmMain>(vcl::Application().Title());
    vcl::Application().SetHandle(a_MainForm->Handle());
    a_MainForm->Show();
    RunMessageLoop();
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
    std::unique_ptr<TfrmMain> mainForm;
    try
    {
        RunForms(mainForm);
    }
    catch (...)
    {
        // A failed start ends the program without a message.
    }
    RestoreDisplayMode();
    vcl::Application().SetHandle(nullptr);
    mainForm.reset();
    TFinalizationList::Finalize();
    ClearMenuStrings();
    FinalizeDebug();
}

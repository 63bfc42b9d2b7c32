/*
 * Shows the driver table in two drop-down lists and returns the user's choice as table indices.
 * ZephRunSelectDeviceDialog puts the starting row and mode into two module variables, runs the
 * modal dialog and reads the same variables back. Between those steps the dialog procedure fills
 * the lists at the start, refills the mode list when another driver is picked and writes the
 * variables on OK. List positions are used directly as rows and mode indices, so the entries must
 * stay in table order, and ZephQueryDrivers must have filled the table before.
 */
#include "ZephDriverSelectDialog.h"

#include "ZephDriverSelect.h"
#include "ZephEngine.h"

#include "win32/Dialog.h"

namespace
{
// These carry the choice into and out of the dialog procedure, which is static and gets no object.
// -1 stands for no driver chosen, or for the row's preferred mode.
int MODULE_DialogResultDriver = -1;
int MODULE_DialogResultMode = -1;

// The template is built on the first call, and later calls return the same object. The labels
// share the id -1 because no code addresses them.
const DialogTemplate& SelectDeviceTemplate()
{
    static const DialogTemplate dialog{
        "Beeldschermaansturing kiezen",
        245,
        125,
        {
            {ZEPH_SELECT_DEVICE_OK, DialogItemKind::DefaultButton, "OK", 129, 101, 51, 17},
            {ZEPH_SELECT_DEVICE_CANCEL, DialogItemKind::Button, "Annuleren", 187, 101, 51, 17},
            {ZEPH_SELECT_DEVICE_DRIVER_LIST, DialogItemKind::DropDownList, "", 7, 18, 231, 90},
            {ZEPH_SELECT_DEVICE_MODE_LIST, DialogItemKind::DropDownList, "", 7, 48, 231, 78},
            {-1, DialogItemKind::Label, "Kies &stuurprogramma", 7, 7, 231, 10},
            {-1, DialogItemKind::Label, "Kies &modus", 7, 37, 231, 10},
        }};
    return dialog;
}

LRESULT SendToList(HWND a_Dialog, int a_List, UINT a_Message, WPARAM a_WParam = 0, LPARAM a_LParam = 0)
{
    return SendDlgItemMessageA(a_Dialog, a_List, a_Message, a_WParam, a_LParam);
}

void AddEntry(HWND a_Dialog, int a_List, const std::string& a_Text)
{
    SendToList(a_Dialog, a_List, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a_Text.c_str()));
}

// Adds the rows in ascending order without gaps, so the position in the list equals the table row.
void ZephDialogFillDriverList(HWND a_Dialog)
{
    SendToList(a_Dialog, ZEPH_SELECT_DEVICE_DRIVER_LIST, CB_RESETCONTENT);
    for (int row = 0; row < ZephGetDriverCount(); ++row)
        AddEntry(a_Dialog, ZEPH_SELECT_DEVICE_DRIVER_LIST, ZephGetDriverInfo(row).m_DriverName);
}

// a_Row must be a valid row, as ZephGetDriverInfo asserts it; callers sort out -1 beforehand.
void ZephDialogFillModeList(HWND a_Dialog, int a_Row)
{
    SendToList(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_RESETCONTENT);
    const CZephDriverInfo& driver = ZephGetDriverInfo(a_Row);
    for (int mode = 0; mode < driver.m_NrModes; ++mode)
        AddEntry(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, driver.m_ModeName[mode]);
}

// The list is refilled before the selection is set, because the reset in the fill clears the
// selection along with the entries.
void ShowRow(HWND a_Dialog, int a_Row, int a_Mode)
{
    ZephDialogFillModeList(a_Dialog, a_Row);
    SendToList(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_SETCURSEL,
               static_cast<WPARAM>(a_Mode != -1 ? a_Mode : ZephDialogPreferredMode(a_Row)));
}

void Initialise(HWND a_Dialog)
{
    SendToList(a_Dialog, ZEPH_SELECT_DEVICE_DRIVER_LIST, CB_RESETCONTENT);
    SendToList(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_RESETCONTENT);
    ZephDialogFillDriverList(a_Dialog);
    // A row of -1 clears the selection, so the dialog then opens with no driver shown and an empty
    // mode list.
    SendToList(a_Dialog, ZEPH_SELECT_DEVICE_DRIVER_LIST, CB_SETCURSEL,
               static_cast<WPARAM>(MODULE_DialogResultDriver));
    // Setting the selection from code sends no notification to the dialog, so the mode list has to
    // be filled here explicitly.
    if (MODULE_DialogResultDriver != -1)
        ShowRow(a_Dialog, MODULE_DialogResultDriver, MODULE_DialogResultMode);
    SetFocus(GetDlgItem(a_Dialog, ZEPH_SELECT_DEVICE_OK));
}

// A new driver brings up its preferred mode, as the old mode index belongs to another driver's
// list. A choice in the mode list needs no work here, since OK reads it.
void ListChoiceMade(HWND a_Dialog, int a_List)
{
    const auto selection = static_cast<int>(SendToList(a_Dialog, a_List, CB_GETCURSEL));
    if (selection == CB_ERR)
        return;
    if (a_List == ZEPH_SELECT_DEVICE_DRIVER_LIST)
        ShowRow(a_Dialog, selection, -1);
}

} // namespace

INT_PTR CZephEngine::SelectDeviceDialogProc(HWND a_Dialog, UINT a_Message, WPARAM a_WParam, LPARAM)
{
    switch (a_Message)
    {
    case WM_INITDIALOG:
        Initialise(a_Dialog);
        return TRUE;
    case WM_COMMAND:
        // A command carries the notification code in the high word and the control's id in the low
        // word. List choices are picked out by their code before the button ids are compared.
        if (HIWORD(a_WParam) == CBN_SELENDOK)
        {
            ListChoiceMade(a_Dialog, LOWORD(a_WParam));
            return TRUE;
        }
        if (LOWORD(a_WParam) == ZEPH_SELECT_DEVICE_OK)
        {
            // Both selections are read while the dialog's controls still exist. A list without a
            // selection gives CB_ERR, which is -1.
            MODULE_DialogResultDriver =
                static_cast<int>(SendToList(a_Dialog, ZEPH_SELECT_DEVICE_DRIVER_LIST, CB_GETCURSEL));
            MODULE_DialogResultMode =
                static_cast<int>(SendToList(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_GETCURSEL));
            EndDialog(a_Dialog, 1);
            return TRUE;
        }
        if (LOWORD(a_WParam) == ZEPH_SELECT_DEVICE_CANCEL)
        {
            // The module variables stay untouched, so the caller gets back the row and mode it
            // passed in.
            EndDialog(a_Dialog, -1);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        DestroyWindow(a_Dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

bool ZephRunSelectDeviceDialog(HINSTANCE a_Instance, HWND a_Owner, int& a_Driver, int& a_Mode)
{
    // Registered before the dialog runs, under the same id that the call below names.
    RegisterDialogTemplate(ZEPH_SELECT_DEVICE_DIALOG, SelectDeviceTemplate());
    MODULE_DialogResultDriver = a_Driver;
    MODULE_DialogResultMode = a_Mode;
    const INT_PTR result = DialogBoxParamA(a_Instance, MAKEINTRESOURCEA(ZEPH_SELECT_DEVICE_DIALOG), a_Owner,
                                           CZephEngine::SelectDeviceDialogProc, 0);
    a_Driver = MODULE_DialogResultDriver;
    a_Mode = MODULE_DialogResultMode;
    // OK ends the dialog with 1 and cancel with -1. DialogBoxParam also gives -1 when it cannot
    // create the dialog, so that counts as a cancel.
    return result != -1;
}

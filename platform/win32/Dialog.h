#pragma once
// Modal dialogs built from templates that the program registers under a resource id:
// a captioned pop-up with push buttons, drop-down lists and labels as child windows,
// run in a nested message loop until the dialog procedure ends it. Return picks the
// default button. Tests (and a host without a person in front of it) answer through a
// responder, which runs once the dialog is initialised; a dialog the responder leaves
// open on such a host takes its default button.

#include "win32/DialogDrawing.h"
#include "win32/Message.h"
#include "win32/Types.h"
#include "win32/Window.h"

#include <functional>
#include <string>
#include <vector>

using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;

// Drop-down list messages and notification.
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr LRESULT CB_ERR = -1;
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD BN_CLICKED = 0;

inline LPCSTR MAKEINTRESOURCEA(int a_Id)
{
    return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(a_Id)));
}

enum class DialogItemKind
{
    Button,
    DefaultButton,
    DropDownList,
    Label,
};

// Positions and sizes in dialog units (a quarter of the font's mean width across, an
// eighth of its height down).
struct DialogItem
{
    int Id; // -1 for a label
    DialogItemKind Kind;
    std::string Text;
    int X, Y, Width, Height;
};

struct DialogTemplate
{
    std::string Title;
    int Width, Height;
    std::vector<DialogItem> Items;
};

// The program's dialog resource of that id.
void RegisterDialogTemplate(int a_Id, const DialogTemplate& a_Template);

// The value passed to EndDialog; -1 when the template is missing, the window cannot be
// made, or the dialog window was destroyed without EndDialog.
INT_PTR DialogBoxParamA(HINSTANCE a_Instance, LPCSTR a_TemplateName, HWND a_Owner, DLGPROC a_DialogProc,
                        LPARAM a_InitParam);
BOOL EndDialog(HWND a_Dialog, INT_PTR a_Result);
HWND GetDlgItem(HWND a_Dialog, int a_Id);
// The labels' and buttons' captions of a running dialog, and every entry of its lists
// in the room its closed box leaves left of the arrow.
std::vector<win32::dialogdraw::Caption> GetDialogCaptions(HWND a_Dialog);
LRESULT SendDlgItemMessageA(HWND a_Dialog, int a_Id, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);

// Runs with the dialog window once it is initialised.
using DialogResponder = std::function<void(HWND a_Dialog)>;
void SetDialogResponder(DialogResponder a_Responder);

// Tests: no templates, no responder.
void ResetDialogsForTests();

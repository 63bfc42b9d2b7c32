#include "win32/Dialog.h"

#include "host/Host.h"
#include "win32/Keyboard.h"
#include "win32/MessageBox.h"

#include <map>
#include <memory>

namespace
{
constexpr const char* DIALOG_CLASS = "KadroDialog";
constexpr const char* LIST_CLASS = "KadroDropDownList";
constexpr const char* CONTROL_CLASS = "KadroDialogControl";

std::map<int, DialogTemplate> MODULE_Templates;
DialogResponder MODULE_Responder;

struct DialogState
{
    DLGPROC Procedure = nullptr;
    int DefaultId = IDOK;
    bool Ended = false;
    INT_PTR Result = -1;
    std::map<int, HWND> Items;
};

struct ListState
{
    std::vector<std::string> Entries;
    int Selection = -1;
};

template <class T> T* StateOf(HWND a_Window)
{
    return reinterpret_cast<T*>(GetWindowLongA(a_Window, GWL_USERDATA));
}

LRESULT DialogWindowProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    DialogState* state = StateOf<DialogState>(a_Window);
    if (state && state->Procedure(a_Window, a_Message, a_WParam, a_LParam))
        return 0;
    return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
}

LRESULT SelectEntry(ListState& a_List, WPARAM a_Index)
{
    const auto index = static_cast<intptr_t>(a_Index);
    if (index < 0 || index >= static_cast<intptr_t>(a_List.Entries.size()))
    {
        a_List.Selection = -1;
        return CB_ERR;
    }
    a_List.Selection = static_cast<int>(index);
    return index;
}

LRESULT ListWindowProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    ListState* list = StateOf<ListState>(a_Window);
    if (!list)
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    const auto entry = static_cast<size_t>(a_WParam);
    switch (a_Message)
    {
    case CB_ADDSTRING:
        list->Entries.emplace_back(a_LParam ? reinterpret_cast<const char*>(a_LParam) : "");
        return static_cast<LRESULT>(list->Entries.size() - 1);
    case CB_GETCOUNT:
        return static_cast<LRESULT>(list->Entries.size());
    case CB_GETCURSEL:
        return list->Selection;
    case CB_SETCURSEL:
        return SelectEntry(*list, a_WParam);
    case CB_GETLBTEXTLEN:
        return entry < list->Entries.size() ? static_cast<LRESULT>(list->Entries[entry].size()) : CB_ERR;
    case CB_GETLBTEXT:
        if (entry >= list->Entries.size() || a_LParam == 0)
            return CB_ERR;
        // The caller's buffer holds CB_GETLBTEXTLEN characters and the terminator.
        list->Entries[entry].copy(reinterpret_cast<char*>(a_LParam), list->Entries[entry].size());
        reinterpret_cast<char*>(a_LParam)[list->Entries[entry].size()] = '\0';
        return static_cast<LRESULT>(list->Entries[entry].size());
    case CB_RESETCONTENT:
        list->Entries.clear();
        list->Selection = -1;
        return 0;
    case WM_NCDESTROY:
        SetWindowLongA(a_Window, GWL_USERDATA, 0);
        delete list;
        return 0;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
}

void RegisterOnce(const char* a_Name, WNDPROC a_Procedure)
{
    WNDCLASSA existing{};
    if (GetClassInfoA(nullptr, a_Name, &existing))
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = a_Procedure;
    windowClass.lpszClassName = a_Name;
    RegisterClassA(&windowClass);
}

// Dialog units of an 8-point face: 6 by 13 pixels per 4 by 8 units.
int ToPixelsX(int a_Units)
{
    return a_Units * 6 / 4;
}
int ToPixelsY(int a_Units)
{
    return a_Units * 13 / 8;
}

HWND CreateDialogWindow(const DialogTemplate& a_Template, HWND a_Owner, HINSTANCE a_Instance,
                        DialogState& a_State)
{
    const int width = ToPixelsX(a_Template.Width);
    const int height = ToPixelsY(a_Template.Height);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    HWND dialog =
        CreateWindowExA(WS_EX_TOPMOST, DIALOG_CLASS, a_Template.Title.c_str(), WS_POPUP | WS_CAPTION, x, y,
                        width, height, a_Owner, nullptr, a_Instance, nullptr);
    if (!dialog)
        return nullptr;
    for (const DialogItem& item : a_Template.Items)
    {
        const bool isList = item.Kind == DialogItemKind::DropDownList;
        HWND control =
            CreateWindowExA(0, isList ? LIST_CLASS : CONTROL_CLASS, item.Text.c_str(),
                            WS_CHILD | WS_VISIBLE | (isList ? WS_VSCROLL | WS_TABSTOP : 0), ToPixelsX(item.X),
                            ToPixelsY(item.Y), ToPixelsX(item.Width), ToPixelsY(item.Height), dialog,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(item.Id)), a_Instance, nullptr);
        if (control)
            a_State.Items[item.Id] = control;
        if (control && isList)
            SetWindowLongA(control, GWL_USERDATA, reinterpret_cast<LONG_PTR>(new ListState()));
    }
    return dialog;
}

int DefaultButtonOf(const DialogTemplate& a_Template)
{
    for (const DialogItem& item : a_Template.Items)
        if (item.Kind == DialogItemKind::DefaultButton)
            return item.Id;
    return IDOK;
}

void Press(HWND a_Dialog, int a_Id)
{
    SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(a_Id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(a_Dialog, a_Id)));
}

bool IsOpen(HWND a_Dialog, const DialogState& a_State)
{
    return !a_State.Ended && IsWindow(a_Dialog);
}

// Until the dialog is ended or destroyed; a quit request is left for the outer loop.
void RunModalLoop(HWND a_Dialog, const DialogState& a_State)
{
    MSG message{};
    while (IsOpen(a_Dialog, a_State))
    {
        if (GetMessageA(&message, nullptr, 0, 0) <= 0)
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN)
            Press(a_Dialog, a_State.DefaultId);
        else
            DispatchMessageA(&message);
    }
}
} // namespace

void RegisterDialogTemplate(int a_Id, const DialogTemplate& a_Template)
{
    MODULE_Templates[a_Id] = a_Template;
}

INT_PTR DialogBoxParamA(HINSTANCE a_Instance, LPCSTR a_TemplateName, HWND a_Owner, DLGPROC a_DialogProc,
                        LPARAM a_InitParam)
{
    const auto found = MODULE_Templates.find(static_cast<int>(reinterpret_cast<uintptr_t>(a_TemplateName)));
    if (found == MODULE_Templates.end() || !a_DialogProc)
        return -1;
    RegisterOnce(DIALOG_CLASS, DialogWindowProc);
    RegisterOnce(LIST_CLASS, ListWindowProc);
    RegisterOnce(CONTROL_CLASS, DefWindowProcA);
    DialogState state;
    state.Procedure = a_DialogProc;
    state.DefaultId = DefaultButtonOf(found->second);
    HWND dialog = CreateDialogWindow(found->second, a_Owner, a_Instance, state);
    if (!dialog)
        return -1;
    SetWindowLongA(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    const bool ownerWasEnabled = a_Owner && IsWindowEnabled(a_Owner);
    if (ownerWasEnabled)
        EnableWindow(a_Owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    SendMessageA(dialog, WM_INITDIALOG, 0, a_InitParam);
    if (MODULE_Responder && IsOpen(dialog, state))
        MODULE_Responder(dialog);
    if (host::GetHost().IsHeadless() && IsOpen(dialog, state))
        Press(dialog, state.DefaultId);
    RunModalLoop(dialog, state);
    if (IsWindow(dialog))
    {
        SetWindowLongA(dialog, GWL_USERDATA, 0);
        DestroyWindow(dialog);
    }
    if (ownerWasEnabled)
        EnableWindow(a_Owner, TRUE);
    return state.Ended ? state.Result : -1;
}

BOOL EndDialog(HWND a_Dialog, INT_PTR a_Result)
{
    DialogState* state = IsWindow(a_Dialog) ? StateOf<DialogState>(a_Dialog) : nullptr;
    if (!state)
        return FALSE;
    state->Ended = true;
    state->Result = a_Result;
    return TRUE;
}

HWND GetDlgItem(HWND a_Dialog, int a_Id)
{
    const DialogState* state = IsWindow(a_Dialog) ? StateOf<DialogState>(a_Dialog) : nullptr;
    if (!state)
        return nullptr;
    const auto found = state->Items.find(a_Id);
    return found != state->Items.end() && IsWindow(found->second) ? found->second : nullptr;
}

LRESULT SendDlgItemMessageA(HWND a_Dialog, int a_Id, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    HWND item = GetDlgItem(a_Dialog, a_Id);
    return item ? SendMessageA(item, a_Message, a_WParam, a_LParam) : 0;
}

void SetDialogResponder(DialogResponder a_Responder)
{
    MODULE_Responder = std::move(a_Responder);
}

void ResetDialogsForTests()
{
    MODULE_Templates.clear();
    MODULE_Responder = nullptr;
}

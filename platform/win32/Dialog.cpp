/*
 * Runs modal dialogs from registered templates, drawing the items itself and keeping their state
 * in child windows. DialogBoxParamA holds the DialogState on its stack, ties it to the window
 * through GWL_USERDATA and loops until EndDialog marks it ended or the window is gone. Messages go
 * first to the caller's procedure, then to the painting and mouse handling here; key presses are
 * tried by HandleDialogKey before dispatch. Each list window owns its entries and choice, while
 * the dialog knows which list is focused or dropped down.
 */
#include "win32/Dialog.h"

#include "host/Host.h"
#include "win32/DialogDrawing.h"
#include "win32/GdiPaint.h"
#include "win32/GdiText.h"
#include "win32/Keyboard.h"
#include "win32/MessageBox.h"
#include "win32/PlatformClass.h"
#include "win32/Window.h"

#include <algorithm>
#include <map>
#include <memory>

namespace
{
constexpr const char* DIALOG_CLASS = "KadroDialog";
constexpr const char* LIST_CLASS = "KadroDropDownList";
constexpr const char* CONTROL_CLASS = "KadroDialogControl";

// A running dialog points at its entry here. Adding other templates leaves that entry in place, as
// map nodes do not move.
std::map<int, DialogTemplate> MODULE_Templates;
// Called with the window of a dialog that is still open after WM_INITDIALOG, before the modal loop
// starts.
DialogResponder MODULE_Responder;

// A closed drop-down list is one line high, whatever height the template gives it
// dropped down.
constexpr int CLOSED_LIST_UNITS = 13;
// The rows of a dropped-down list, in pixels.
constexpr int DROP_ROW_HEIGHT = 16;
// Rows scrolled for one notch of the mouse wheel.
constexpr int WHEEL_ROWS = 3;

// The state of one running dialog. It lives on the stack of DialogBoxParamA, so the window must
// not keep its pointer after that returns.
struct DialogState
{
    DLGPROC Procedure = nullptr;
    const DialogTemplate* Template = nullptr;
    HFONT Font = nullptr;
    int DefaultId = IDOK;
    // The list the arrow keys move in.
    int FocusedList = -1;
    // The list dropped down (-1 for none), its first row shown and the row under the
    // mouse or the arrow keys.
    int DroppedList = -1;
    int DropTop = 0;
    int DropHot = -1;
    // Set by EndDialog, which leaves the window standing; the modal loop looks at it before
    // waiting for another message.
    bool Ended = false;
    INT_PTR Result = -1;
    // The control windows by item identifier; of two items with the same identifier only the later
    // window is kept.
    std::map<int, HWND> Items;
};

// Entries and choice of one list, allocated with its window and deleted on WM_NCDESTROY. Selection
// is -1 while nothing is chosen.
struct ListState
{
    std::vector<std::string> Entries;
    int Selection = -1;
};

// The cast is unchecked: T has to be DialogState for a dialog window and ListState for a list. The
// result is null until the state is attached and after it is taken off.
template <class T> T* StateOf(HWND a_Window)
{
    return reinterpret_cast<T*>(GetWindowLongA(a_Window, GWL_USERDATA));
}

// Dialog units of an 8-point face: 6 by 13 pixels per 4 by 8 units.
int ToPixelsX(int a_Units)
{
    // Integer division drops the fraction: 7 units give 42 / 4 = 10 pixels.
    return a_Units * 6 / 4;
}
int ToPixelsY(int a_Units)
{
    return a_Units * 13 / 8;
}

// Painting, hit testing and the child windows all take an item's place from here, so they agree.
// Position and size are rounded apart: X 7 and width 50 give left 10 and right 10 + 75 = 85.
RECT ItemRect(const DialogItem& a_Item)
{
    const int height = a_Item.Kind == DialogItemKind::DropDownList ? CLOSED_LIST_UNITS : a_Item.Height;
    const int left = ToPixelsX(a_Item.X);
    const int top = ToPixelsY(a_Item.Y);
    return RECT{left, top, left + ToPixelsX(a_Item.Width), top + ToPixelsY(height)};
}

// Null when no window is recorded under the identifier or the window has no list state, so callers
// can pass the identifier of a list that may not be there.
ListState* ListOf(const DialogState& a_State, int a_Id)
{
    const auto found = a_State.Items.find(a_Id);
    return found != a_State.Items.end() ? StateOf<ListState>(found->second) : nullptr;
}

const DialogItem* ItemOf(const DialogState& a_State, int a_Id)
{
    for (const DialogItem& item : a_State.Template->Items)
        if (item.Id == a_Id)
            return &item;
    return nullptr;
}

bool Inside(const RECT& a_Rect, int a_X, int a_Y)
{
    // Right and bottom are outside, so of two items that touch only one takes a point on their
    // border.
    return a_X >= a_Rect.left && a_X < a_Rect.right && a_Y >= a_Rect.top && a_Y < a_Rect.bottom;
}

// The rows a dropped list shows at once: as many as its template height gives below
// the closed box, at least one.
int DropRows(const DialogItem& a_Item)
{
    // The 2 pixels are the frame above and below the rows. A template height of 60 leaves 47
    // units, or 76 pixels, and 74 / 16 gives 4 rows.
    const int below = ToPixelsY(a_Item.Height - CLOSED_LIST_UNITS) - 2;
    return std::max(1, below / DROP_ROW_HEIGHT);
}

// The dropped-down part under the closed box: a framed column of rows.
RECT DropRect(const DialogItem& a_Item, const ListState& a_List)
{
    const RECT box = ItemRect(a_Item);
    // A short list shrinks the column and an empty one still gets a row: with room for 4 rows, 2
    // entries make it 2 * 16 + 2 = 34 pixels high.
    const int rows = std::min(DropRows(a_Item), std::max(1, static_cast<int>(a_List.Entries.size())));
    return RECT{box.left, box.bottom, box.right, box.bottom + rows * DROP_ROW_HEIGHT + 2};
}

RECT ArrowRect(const RECT& a_Box)
{
    // A square 2 pixels inside the box: a closed list is 21 pixels high, so the arrow's side is
    // 17.
    const int side = a_Box.bottom - a_Box.top - 4;
    return RECT{a_Box.right - 2 - side, a_Box.top + 2, a_Box.right - 2, a_Box.bottom - 2};
}

void PaintList(HDC a_Dc, const DialogState& a_State, const DialogItem& a_Item)
{
    const ListState* list = ListOf(a_State, a_Item.Id);
    const bool chosen = list && list->Selection >= 0;
    const RECT box = ItemRect(a_Item);
    win32::dialogdraw::DrawBox(a_Dc, box, chosen ? list->Entries[static_cast<size_t>(list->Selection)] : "",
                               false);
    // The arrow button inside the sunken edge, pushed while the list is down.
    RECT arrow = ArrowRect(box);
    const bool dropped = a_Item.Id == a_State.DroppedList;
    DrawFrameControl(a_Dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (dropped ? DFCS_PUSHED : 0));
    if (a_Item.Id == a_State.FocusedList)
    {
        const RECT focus{box.left + 3, box.top + 3, arrow.left - 1, box.bottom - 3};
        FrameRect(a_Dc, &focus, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
}

void PaintDropped(HDC a_Dc, const DialogState& a_State)
{
    const DialogItem* item = ItemOf(a_State, a_State.DroppedList);
    const ListState* list = ListOf(a_State, a_State.DroppedList);
    // With no list down the lookups find nothing and nothing is painted.
    if (!item || !list)
        return;
    const RECT drop = DropRect(*item, *list);
    FillRect(a_Dc, &drop, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(a_Dc, &drop, GetSysColorBrush(COLOR_WINDOWTEXT));
    const int count = static_cast<int>(list->Entries.size());
    for (int row = 0; row < DropRows(*item) && a_State.DropTop + row < count; ++row)
    {
        const int index = a_State.DropTop + row;
        RECT line{drop.left + 1, drop.top + 1 + row * DROP_ROW_HEIGHT, drop.right - 1,
                  drop.top + 1 + (row + 1) * DROP_ROW_HEIGHT};
        const bool hot = index == a_State.DropHot;
        if (hot)
            FillRect(a_Dc, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(a_Dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // Moved in only after the highlight has filled the whole row.
        line.left += 2;
        DrawTextA(a_Dc, list->Entries[static_cast<size_t>(index)].c_str(), -1, &line,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

void PaintDialog(HWND a_Dialog, const DialogState& a_State)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(a_Dialog, &paint);
    RECT client{};
    GetClientRect(a_Dialog, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ oldFont = SelectObject(dc, a_State.Font);
    SetBkMode(dc, TRANSPARENT);
    for (const DialogItem& item : a_State.Template->Items)
    {
        const RECT rect = ItemRect(item);
        const std::string text = win32::dialogdraw::ShownText(item.Text);
        switch (item.Kind)
        {
        case DialogItemKind::Label:
            win32::dialogdraw::DrawLabel(dc, rect, text.c_str());
            break;
        case DialogItemKind::DefaultButton:
        {
            win32::dialogdraw::DrawButton(dc, rect, text.c_str());
            FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWTEXT));
            break;
        }
        case DialogItemKind::Button:
            win32::dialogdraw::DrawButton(dc, rect, text.c_str());
            break;
        case DialogItemKind::DropDownList:
            PaintList(dc, a_State, item);
            break;
        }
    }
    // Painted last, so that the open list covers the items beneath it.
    PaintDropped(dc, a_State);
    // The dialog's font must not stay selected, since DialogBoxParamA deletes it later.
    SelectObject(dc, oldFont);
    EndPaint(a_Dialog, &paint);
}

void Press(HWND a_Dialog, int a_Id)
{
    // The dialog procedure has run by the time this returns, so the dialog may be ended or gone;
    // callers test IsOpen before going on with it.
    SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(a_Id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(a_Dialog, a_Id)));
}

// Moves the list's choice by a_Step, wrapping, and tells the dialog as a closed-up choice.
void StepList(HWND a_Dialog, DialogState& a_State, int a_Id, int a_Step)
{
    HWND window = GetDlgItem(a_Dialog, a_Id);
    ListState* list = window ? StateOf<ListState>(window) : nullptr;
    if (!list || list->Entries.empty())
        return;
    const int count = static_cast<int>(list->Entries.size());
    // Adding count turns a negative remainder into an index: with 3 entries, a step of -1 from 0
    // gives (-1 + 3) % 3 = 2. With nothing chosen, either direction picks the first entry.
    list->Selection = list->Selection < 0 ? 0 : ((list->Selection + a_Step) % count + count) % count;
    a_State.FocusedList = a_Id;
    SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(a_Id, CBN_SELENDOK), reinterpret_cast<LPARAM>(window));
    InvalidateRect(a_Dialog, nullptr, FALSE);
}

// The dropped list's first row shown := a_Top, kept inside the list.
void ScrollDropped(DialogState& a_State, int a_Top)
{
    const DialogItem* item = ItemOf(a_State, a_State.DroppedList);
    const ListState* list = ListOf(a_State, a_State.DroppedList);
    if (!item || !list)
        return;
    const int count = static_cast<int>(list->Entries.size());
    // With 10 entries and 4 rows the top stays within 0 to 6; a list that fits whole stays at 0.
    a_State.DropTop = std::clamp(a_Top, 0, std::max(0, count - DropRows(*item)));
}

// The hot row := a_Row, scrolled into view.
void SetDropHot(DialogState& a_State, int a_Row)
{
    const DialogItem* item = ItemOf(a_State, a_State.DroppedList);
    const ListState* list = ListOf(a_State, a_State.DroppedList);
    if (!item || !list || list->Entries.empty())
        return;
    // The row is held at either end and does not wrap, unlike the choice of a closed list in
    // StepList.
    a_State.DropHot = std::clamp(a_Row, 0, static_cast<int>(list->Entries.size()) - 1);
    // Scrolls just far enough. With 4 rows from row 2 on, a hot row of 7 moves the top to 7 - 4 +
    // 1 = 4, so that it becomes the last row shown.
    if (a_State.DropHot < a_State.DropTop)
        ScrollDropped(a_State, a_State.DropHot);
    else if (a_State.DropHot >= a_State.DropTop + DropRows(*item))
        ScrollDropped(a_State, a_State.DropHot - DropRows(*item) + 1);
}

// Drops a_Id's list down with its choice hot, as the platform's drop-down lists do.
void DropDown(HWND a_Dialog, DialogState& a_State, int a_Id)
{
    const ListState* list = ListOf(a_State, a_Id);
    if (!list || list->Entries.empty())
        return;
    // Set before SetDropHot, which finds the list through it.
    a_State.DroppedList = a_Id;
    a_State.FocusedList = a_Id;
    a_State.DropTop = 0;
    // Starting from top row 0, this scrolls down to the choice when it lies further on; with
    // nothing chosen the first row is hot.
    SetDropHot(a_State, std::max(0, list->Selection));
    InvalidateRect(a_Dialog, nullptr, FALSE);
}

// Closes the dropped list; with a_Take its hot row becomes the choice, told to the
// dialog as a closed-up choice.
void CloseUp(HWND a_Dialog, DialogState& a_State, bool a_Take)
{
    const int id = a_State.DroppedList;
    ListState* list = ListOf(a_State, id);
    // Closed before WM_COMMAND goes out, so that the dialog procedure finds no list down; the
    // identifier is kept in a local for the message.
    a_State.DroppedList = -1;
    InvalidateRect(a_Dialog, nullptr, FALSE);
    if (!list || !a_Take || a_State.DropHot < 0)
        return;
    // Stored before the message, so that a procedure asking for CB_GETCURSEL gets the new choice.
    list->Selection = a_State.DropHot;
    SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(GetDlgItem(a_Dialog, id)));
}

// The row of the dropped list at a point of the dialog; -1 outside its rows.
int DroppedRowAt(const DialogState& a_State, int a_X, int a_Y)
{
    const DialogItem* item = ItemOf(a_State, a_State.DroppedList);
    const ListState* list = ListOf(a_State, a_State.DroppedList);
    if (!item || !list)
        return -1;
    const RECT drop = DropRect(*item, *list);
    // The top frame line needs its own test: there the offset is -1, which division would round to
    // row 0.
    if (!Inside(drop, a_X, a_Y) || a_Y < drop.top + 1)
        return -1;
    // A point 40 pixels below the top gives 39 / 16 = 2, and with the list scrolled to row 3 that
    // is entry 5.
    const int index = a_State.DropTop + (a_Y - drop.top - 1) / DROP_ROW_HEIGHT;
    return index < static_cast<int>(list->Entries.size()) ? index : -1;
}

void FocusNextList(DialogState& a_State)
{
    std::vector<int> lists;
    for (const DialogItem& item : a_State.Template->Items)
        if (item.Kind == DialogItemKind::DropDownList)
            lists.push_back(item.Id);
    if (lists.empty())
        return;
    // Goes in template order and from the last list back to the first; with no list focused it
    // starts at the first.
    const auto current = std::find(lists.begin(), lists.end(), a_State.FocusedList);
    a_State.FocusedList =
        current == lists.end() || current + 1 == lists.end() ? lists.front() : *(current + 1);
}

// A click while a list is down chooses a row of it or closes it; otherwise a list
// drops down and a button is pressed.
void OnDialogClick(HWND a_Dialog, DialogState& a_State, int a_X, int a_Y)
{
    if (a_State.DroppedList != -1)
    {
        const int row = DroppedRowAt(a_State, a_X, a_Y);
        // A click need not follow a mouse move, so the row under it is made hot first; CloseUp
        // takes the hot row.
        if (row >= 0)
            a_State.DropHot = row;
        CloseUp(a_Dialog, a_State, row >= 0);
        return;
    }
    for (const DialogItem& item : a_State.Template->Items)
    {
        // The first item in template order that holds the point ends the search, so a label there
        // takes the click and does nothing.
        if (!Inside(ItemRect(item), a_X, a_Y))
            continue;
        if (item.Kind == DialogItemKind::DropDownList)
            DropDown(a_Dialog, a_State, item.Id);
        else if (item.Kind != DialogItemKind::Label)
            Press(a_Dialog, item.Id);
        return;
    }
}

LRESULT DialogWindowProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    // Null while the window is being created, so those messages go to the default handling and not
    // to the caller's procedure.
    DialogState* state = StateOf<DialogState>(a_Window);
    // A nonzero answer ends the handling, so the caller's procedure can replace even painting and
    // clicks.
    if (state && state->Procedure(a_Window, a_Message, a_WParam, a_LParam))
        return 0;
    if (state && a_Message == WM_PAINT)
    {
        PaintDialog(a_Window, *state);
        return 0;
    }
    // Reports the background as erased, because PaintDialog fills the whole client area itself.
    if (state && a_Message == WM_ERASEBKGND)
        return 1;
    if (state && a_Message == WM_LBUTTONDOWN)
    {
        OnDialogClick(a_Window, *state, GET_X_LPARAM(a_LParam), GET_Y_LPARAM(a_LParam));
        return 0;
    }
    if (state && state->DroppedList != -1 && a_Message == WM_MOUSEMOVE)
    {
        const int row = DroppedRowAt(*state, GET_X_LPARAM(a_LParam), GET_Y_LPARAM(a_LParam));
        // Repaints only when the row changes; a mouse outside the rows leaves the last one hot.
        if (row >= 0 && row != state->DropHot)
        {
            state->DropHot = row;
            InvalidateRect(a_Window, nullptr, FALSE);
        }
        return 0;
    }
    if (state && state->DroppedList != -1 && a_Message == WM_MOUSEWHEEL)
    {
        // One notch up is 120 / 120 * 3, so the top moves back 3 rows; a turn of less than a notch
        // divides to 0 and scrolls nothing.
        ScrollDropped(*state, state->DropTop - GET_WHEEL_DELTA_WPARAM(a_WParam) / WHEEL_DELTA * WHEEL_ROWS);
        InvalidateRect(a_Window, nullptr, FALSE);
        return 0;
    }
    return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
}

LRESULT SelectEntry(ListState& a_List, WPARAM a_Index)
{
    // Read as signed, so that an index of -1 clears the choice; that also answers CB_ERR, as an
    // index past the end does.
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
    // Messages sent during creation arrive before the list state is attached.
    if (!list)
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    // Unsigned, so a negative index becomes a huge one and fails the comparison with the entry
    // count.
    const auto entry = static_cast<size_t>(a_WParam);
    switch (a_Message)
    {
    case CB_ADDSTRING:
        // Null text adds an empty entry; the answer is the index of the new entry.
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
        // The copy above writes no terminator of its own.
        reinterpret_cast<char*>(a_LParam)[list->Entries[entry].size()] = '\0';
        return static_cast<LRESULT>(list->Entries[entry].size());
    case CB_RESETCONTENT:
        list->Entries.clear();
        list->Selection = -1;
        return 0;
    case WM_NCDESTROY:
        // The pointer is cleared before the state goes, so that a later message finds null and
        // takes the default path.
        SetWindowLongA(a_Window, GWL_USERDATA, 0);
        delete list;
        return 0;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
}

HWND CreateDialogWindow(const DialogTemplate& a_Template, HWND a_Owner, HINSTANCE a_Instance,
                        DialogState& a_State)
{
    // The template gives the client area; the window adds its caption.
    HWND dialog = win32::dialogdraw::CreateCenteredDialogWindow(
        DIALOG_CLASS, a_Template.Title.c_str(), ToPixelsX(a_Template.Width), ToPixelsY(a_Template.Height),
        a_Owner, a_Instance);
    if (!dialog)
        return nullptr;
    for (const DialogItem& item : a_Template.Items)
    {
        // The dialog draws its items; their windows keep their state and answer messages.
        const bool isList = item.Kind == DialogItemKind::DropDownList;
        const RECT rect = ItemRect(item);
        // Created without WS_VISIBLE: the controls stay hidden, and the mouse messages over them
        // go to the dialog.
        HWND control = CreateWindowExA(
            0, isList ? LIST_CLASS : CONTROL_CLASS, item.Text.c_str(), WS_CHILD | (isList ? WS_TABSTOP : 0),
            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
            reinterpret_cast<HMENU>(static_cast<intptr_t>(item.Id)), a_Instance, nullptr);
        // An item whose window could not be made is left out, and GetDlgItem then gives null for
        // it.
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

bool IsOpen(HWND a_Dialog, const DialogState& a_State)
{
    // Both tests are needed: EndDialog leaves the window in place, while a procedure may destroy
    // the window without calling EndDialog.
    return !a_State.Ended && IsWindow(a_Dialog);
}

// Return presses the default button, Escape closes the dialog, Tab moves between the
// lists and the arrow keys move the focused list's choice.
bool HandleDialogKey(HWND a_Dialog, DialogState& a_State, WPARAM a_Key)
{
    if (a_State.DroppedList != -1)
    {
        // A list that is down takes the keys: the arrows move its hot row, Return takes
        // it, Escape and F4 close it unchanged.
        switch (a_Key)
        {
        case VK_UP:
        case VK_DOWN:
            SetDropHot(a_State, a_State.DropHot + (a_Key == VK_UP ? -1 : 1));
            InvalidateRect(a_Dialog, nullptr, FALSE);
            return true;
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_F4:
            CloseUp(a_Dialog, a_State, a_Key == VK_RETURN);
            return true;
        default:
            // Tab is swallowed so that the focus cannot leave an open list; other keys are
            // dispatched as usual.
            return a_Key == VK_TAB;
        }
    }
    switch (a_Key)
    {
    case VK_RETURN:
        Press(a_Dialog, a_State.DefaultId);
        return true;
    case VK_ESCAPE:
        // Sent to the dialog procedure first, which can end the dialog with a result of its own.
        SendMessageA(a_Dialog, WM_CLOSE, 0, 0);
        return true;
    case VK_TAB:
        FocusNextList(a_State);
        InvalidateRect(a_Dialog, nullptr, FALSE);
        return true;
    case VK_UP:
    case VK_DOWN:
        // The first arrow key therefore both focuses the first list and moves its choice. In a
        // dialog without lists the identifier stays -1 and StepList does nothing.
        if (a_State.FocusedList == -1)
            FocusNextList(a_State);
        StepList(a_Dialog, a_State, a_State.FocusedList, a_Key == VK_UP ? -1 : 1);
        return true;
    case VK_F4:
        if (a_State.FocusedList == -1)
            FocusNextList(a_State);
        DropDown(a_Dialog, a_State, a_State.FocusedList);
        return true;
    default:
        return false;
    }
}

// Until the dialog is ended or destroyed; a quit request is left for the outer loop.
void RunModalLoop(HWND a_Dialog, DialogState& a_State)
{
    MSG message{};
    while (IsOpen(a_Dialog, a_State))
    {
        // GetMessageA has taken the quit message off the queue, so it is posted again with its
        // exit code in wParam; otherwise the outer loop would not see it.
        if (GetMessageA(&message, nullptr, 0, 0) <= 0)
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // Key presses are tried here whatever window they are meant for. Messages for windows
        // outside the dialog are dispatched too, so those keep painting while it is open.
        if (message.message != WM_KEYDOWN || !HandleDialogKey(a_Dialog, a_State, message.wParam))
            DispatchMessageA(&message);
    }
}
} // namespace

void RegisterDialogTemplate(int a_Id, const DialogTemplate& a_Template)
{
    // Registering a number again replaces its template in place.
    MODULE_Templates[a_Id] = a_Template;
}

INT_PTR DialogBoxParamA(HINSTANCE a_Instance, LPCSTR a_TemplateName, HWND a_Owner, DLGPROC a_DialogProc,
                        LPARAM a_InitParam)
{
    // The name carries a number in the pointer itself and is not read as text.
    const auto found = MODULE_Templates.find(static_cast<int>(reinterpret_cast<uintptr_t>(a_TemplateName)));
    if (found == MODULE_Templates.end() || !a_DialogProc)
        return -1;
    win32::RegisterPlatformClass(DIALOG_CLASS, DialogWindowProc);
    win32::RegisterPlatformClass(LIST_CLASS, ListWindowProc);
    win32::RegisterPlatformClass(CONTROL_CLASS, DefWindowProcA);
    DialogState state;
    state.Procedure = a_DialogProc;
    state.Template = &found->second;
    state.DefaultId = DefaultButtonOf(found->second);
    HWND dialog = CreateDialogWindow(found->second, a_Owner, a_Instance, state);
    if (!dialog)
        return -1;
    state.Font = win32::dialogdraw::CreateDialogFont();
    // From here on messages reach the caller's procedure. The controls and the font exist by now,
    // and the state has to be attached before WM_INITDIALOG so that GetDlgItem works inside it.
    SetWindowLongA(dialog, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    // An owner that was already disabled, for example by another dialog, is not enabled
    // afterwards.
    const bool ownerWasEnabled = a_Owner && IsWindowEnabled(a_Owner);
    if (ownerWasEnabled)
        EnableWindow(a_Owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    SendMessageA(dialog, WM_INITDIALOG, 0, a_InitParam);
    // The procedure may have ended the dialog during WM_INITDIALOG, and the responder may end it
    // too, so IsOpen is asked before each step.
    if (MODULE_Responder && IsOpen(dialog, state))
        MODULE_Responder(dialog);
    // A headless host has no user to answer, so the default button is pressed. If the procedure
    // does not end the dialog on it, the loop below still waits for messages.
    if (host::GetHost().IsHeadless() && IsOpen(dialog, state))
        Press(dialog, state.DefaultId);
    RunModalLoop(dialog, state);
    if (IsWindow(dialog))
    {
        // Taken off first, so that the messages sent by DestroyWindow do not reach the caller's
        // procedure.
        SetWindowLongA(dialog, GWL_USERDATA, 0);
        DestroyWindow(dialog);
    }
    if (ownerWasEnabled)
        EnableWindow(a_Owner, TRUE);
    if (state.Font)
        DeleteObject(state.Font);
    // The answer is -1 when a quit request or the loss of the window ended the loop without
    // EndDialog.
    return state.Ended ? state.Result : -1;
}

BOOL EndDialog(HWND a_Dialog, INT_PTR a_Result)
{
    DialogState* state = IsWindow(a_Dialog) ? StateOf<DialogState>(a_Dialog) : nullptr;
    if (!state)
        return FALSE;
    // Only marks the dialog; DialogBoxParamA destroys the window once its loop sees the mark, so
    // the caller's code can go on using it until it returns.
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
    // The recorded window may have been destroyed meanwhile, so it is tested before it is given
    // out.
    return found != state->Items.end() && IsWindow(found->second) ? found->second : nullptr;
}

std::vector<win32::dialogdraw::Caption> GetDialogCaptions(HWND a_Dialog)
{
    // Pairs each text with the room it is drawn in. A list gives all its entries and not just the
    // chosen one, because any of them may come to stand in the closed box.
    std::vector<win32::dialogdraw::Caption> captions;
    const DialogState* state = StateOf<DialogState>(a_Dialog);
    if (!state)
        return captions;
    for (const DialogItem& item : state->Template->Items)
    {
        const RECT rect = ItemRect(item);
        switch (item.Kind)
        {
        case DialogItemKind::Label:
            captions.push_back({win32::dialogdraw::ShownText(item.Text), rect});
            break;
        case DialogItemKind::Button:
        case DialogItemKind::DefaultButton:
            captions.push_back(
                {win32::dialogdraw::ShownText(item.Text), win32::dialogdraw::ButtonTextRoom(rect)});
            break;
        case DialogItemKind::DropDownList:
            if (const ListState* list = ListOf(*state, item.Id))
                for (const std::string& entry : list->Entries)
                    captions.push_back(
                        {entry, RECT{rect.left + 4, rect.top, ArrowRect(rect).left, rect.bottom}});
            break;
        }
    }
    return captions;
}

LRESULT SendDlgItemMessageA(HWND a_Dialog, int a_Id, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    HWND item = GetDlgItem(a_Dialog, a_Id);
    // A missing item answers 0, which cannot be told from a 0 that the item itself returned.
    return item ? SendMessageA(item, a_Message, a_WParam, a_LParam) : 0;
}

void SetDialogResponder(DialogResponder a_Responder)
{
    MODULE_Responder = std::move(a_Responder);
}

void ResetDialogsForTests()
{
    // Not to be called while a dialog runs, since its state points at a template in this map.
    MODULE_Templates.clear();
    MODULE_Responder = nullptr;
}

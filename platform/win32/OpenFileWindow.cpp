/*
 * Runs the open-file dialog as a modal window with a child window for the list. RunOpenFileWindow
 * builds the state on its stack, hangs a pointer to it on both windows and pumps messages until a
 * result is set. The window procedures turn input into calls on the chooser, bring the view in
 * line with the selection and ask for a redraw; painting just reads the state. Both pointers must
 * be cleared before that state goes away.
 */
#include "win32/OpenFileWindow.h"

#include "win32/DialogDrawing.h"
#include "win32/Gdi.h"
#include "win32/GdiPaint.h"
#include "win32/GdiText.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/OpenFileChooser.h"
#include "win32/PlatformClass.h"
#include "win32/Rect.h"
#include "win32/ScrollBars.h"
#include "win32/SystemWords.h"
#include "win32/Time.h"
#include "win32/Window.h"

#include <algorithm>
#include <utility>

namespace
{
using win32::dialogdraw::DrawBox;
using win32::dialogdraw::DrawButton;
using win32::dialogdraw::DrawLabel;
using win32::openfile::CChooser;
using win32::words::Text;
using win32::words::Word;

constexpr const char* WINDOW_CLASS = "KadroOpenFileDialog";
constexpr const char* LIST_CLASS = "KadroOpenFileList";
constexpr int CLIENT_WIDTH = 460;
constexpr int CLIENT_HEIGHT = 316;
constexpr int ROW_HEIGHT = 18;
constexpr DWORD DOUBLE_CLICK_MS = 500;
constexpr int WHEEL_ROWS = 3;

// The rectangles are left, top, right, bottom in the dialog's client area. Drawing and hit tests
// share them, and LIST_BOX places the child window, so a control moves as a whole when its
// rectangle changes.
constexpr RECT FOLDER_LABEL{10, 10, 90, 30};
constexpr RECT FOLDER_BOX{90, 10, 450, 30};
constexpr RECT LIST_BOX{10, 38, 450, 218};
constexpr RECT PROBLEM_LINE{10, 220, 450, 238};
constexpr RECT NAME_LABEL{10, 242, 116, 264};
constexpr RECT NAME_BOX{116, 242, 350, 264};
constexpr RECT FILTER_LABEL{10, 276, 116, 298};
constexpr RECT FILTER_BOX{116, 276, 350, 298};
constexpr RECT OK_BUTTON{360, 242, 450, 264};
constexpr RECT CANCEL_BUTTON{360, 276, 450, 298};

int VisibleRows()
{
    // Whole rows only: 218 - 38 - 4 leaves 176, and 176 / 18 gives 9.
    return (LIST_BOX.bottom - LIST_BOX.top - 4) / ROW_HEIGHT;
}

// The modal loop runs while the result is Open; leaving it in that state, as a quit request does,
// counts as no choice.
enum class Outcome
{
    Open,
    Chosen,
    Cancelled,
};

struct DialogState
{
    explicit DialogState(CChooser a_Chooser) : Chooser(std::move(a_Chooser)) {}

    CChooser Chooser;
    int TopRow = 0;
    Outcome Result = Outcome::Open;
    std::string Chosen;
    // -1 matches no row, so the next click cannot complete a double click.
    int LastClickedRow = -1;
    DWORD LastClickTime = 0;
    HFONT Font = nullptr;
    // The list: a child window with the standard vertical scroll bar.
    HWND List = nullptr;
};

DialogState* StateOf(HWND a_Window)
{
    // Null until RunOpenFileWindow has stored the pointer, so messages sent during creation find
    // no state.
    return reinterpret_cast<DialogState*>(GetWindowLongA(a_Window, GWL_USERDATA));
}

bool Inside(const RECT& a_Rect, int a_X, int a_Y)
{
    const POINT point{a_X, a_Y};
    // PtInRect leaves out the right and bottom edges: the OK button takes x from 360 to 449.
    return PtInRect(&a_Rect, point) != FALSE;
}

int EntryCount(const DialogState& a_State)
{
    return static_cast<int>(a_State.Chooser.GetEntries().size());
}

// The first row shown := a_TopRow, kept inside the list; the scroll bar follows.
void ScrollTo(DialogState& a_State, int a_TopRow)
{
    const int rows = VisibleRows();
    // With 12 entries and 9 rows the top row runs from 0 to 3; a list shorter than the view stays
    // at 0.
    a_State.TopRow = std::clamp(a_TopRow, 0, std::max(0, EntryCount(a_State) - rows));
    if (a_State.List == nullptr)
        return;
    // The range ends at the last entry's index, not at the last top row. The scroll bar takes the
    // page off itself: for 12 entries and 9 rows, 11 - 9 + 1 gives 3 as the furthest position, the
    // same limit as the clamp above.
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, EntryCount(a_State) - 1),
                    static_cast<UINT>(rows),
                    a_State.TopRow,
                    0};
    SetScrollInfo(a_State.List, SB_VERT, &info, TRUE);
    InvalidateRect(a_State.List, nullptr, FALSE);
}

// Keeps the selected row in view.
void Scroll(DialogState& a_State)
{
    const int selection = a_State.Chooser.GetSelection();
    int top = a_State.TopRow;
    if (selection >= 0 && selection < top)
        top = selection;
    // Moves just far enough to make the selection the last visible row: selection 12 with 9 rows
    // gives top row 4, showing 4 to 12.
    if (selection >= top + VisibleRows())
        top = selection - VisibleRows() + 1;
    // Called even when the top row stays the same, because a new folder or filter may have changed
    // the number of entries that the scroll bar shows.
    ScrollTo(a_State, top);
}

// The wheel moves the view, not the selection.
void OnWheel(DialogState& a_State, WPARAM a_WParam)
{
    // A positive delta means away from the user, hence the minus. The division comes first and
    // counts whole notches: a delta of -240 gives -2 and moves the view six rows down.
    ScrollTo(a_State, a_State.TopRow - GET_WHEEL_DELTA_WPARAM(a_WParam) / WHEEL_DELTA * WHEEL_ROWS);
}

void OnScrollRequest(DialogState& a_State, int a_Request, int a_ThumbPosition)
{
    const int rows = VisibleRows();
    // The cases need no bounds checks of their own, since ScrollTo keeps the row inside the list.
    switch (a_Request)
    {
    case SB_LINEUP:
        ScrollTo(a_State, a_State.TopRow - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(a_State, a_State.TopRow + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(a_State, a_State.TopRow - rows);
        break;
    case SB_PAGEDOWN:
        ScrollTo(a_State, a_State.TopRow + rows);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(a_State, a_ThumbPosition);
        break;
    case SB_TOP:
        ScrollTo(a_State, 0);
        break;
    case SB_BOTTOM:
        // Past the furthest top row on purpose; the clamp brings it back to the last full page.
        ScrollTo(a_State, EntryCount(a_State));
        break;
    default:
        break;
    }
}

void Activate(DialogState& a_State)
{
    // False means that a folder was opened, the name was empty or a problem was noted; the result
    // then stays Open and the dialog goes on.
    if (a_State.Chooser.Activate(a_State.Chosen))
        a_State.Result = Outcome::Chosen;
}

// The rows in the list window's client area.
void PaintList(HWND a_List, const DialogState& a_State)
{
    // BeginPaint and EndPaint must come as a pair: they mark the area as drawn, and without them
    // WM_PAINT would keep coming.
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(a_List, &paint);
    RECT client{};
    GetClientRect(a_List, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ oldFont = SelectObject(dc, a_State.Font);
    SetBkMode(dc, TRANSPARENT);
    const auto& entries = a_State.Chooser.GetEntries();
    const int rows = VisibleRows();
    for (int row = 0; row < rows; ++row)
    {
        const int index = a_State.TopRow + row;
        // A short list leaves the rows below it in the window colour filled in above.
        if (index >= static_cast<int>(entries.size()))
            break;
        const auto& entry = entries[static_cast<size_t>(index)];
        const int top = row * ROW_HEIGHT;
        RECT line{0, top, client.right, top + ROW_HEIGHT};
        const bool selected = index == a_State.Chooser.GetSelection();
        if (selected)
            FillRect(dc, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const std::string text = entry.IsFolder ? "[" + entry.Name + "]" : entry.Name;
        // Indents the text alone; the highlight has already been filled over the full width.
        line.left += 4;
        DrawTextA(dc, text.c_str(), -1, &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    // The font must not be selected in a device context when RunOpenFileWindow deletes it.
    SelectObject(dc, oldFont);
    EndPaint(a_List, &paint);
}

void Paint(HWND a_Window, const DialogState& a_State)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(a_Window, &paint);
    RECT client{};
    GetClientRect(a_Window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ oldFont = SelectObject(dc, a_State.Font);
    SetBkMode(dc, TRANSPARENT);
    const CChooser& chooser = a_State.Chooser;
    DrawLabel(dc, FOLDER_LABEL, Text(Word::LookIn));
    DrawBox(dc, FOLDER_BOX, chooser.GetFolder(), false);
    if (!chooser.GetProblem().empty())
    {
        // DrawTextA takes a rectangle it may change, so it gets a copy of the constant.
        RECT problem = PROBLEM_LINE;
        SetTextColor(dc, RGB(192, 0, 0));
        DrawTextA(dc, chooser.GetProblem().c_str(), -1, &problem, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    DrawLabel(dc, NAME_LABEL, Text(Word::FileName));
    DrawBox(dc, NAME_BOX, chooser.GetName(), true);
    DrawLabel(dc, FILTER_LABEL, Text(Word::FilesOfType));
    const auto& filter = chooser.GetFilter();
    DrawBox(dc, FILTER_BOX, filter.Description + " (" + filter.Patterns + ")", false);
    DrawButton(dc, OK_BUTTON, Text(Word::Ok));
    DrawButton(dc, CANCEL_BUTTON, Text(Word::Cancel));
    SelectObject(dc, oldFont);
    EndPaint(a_Window, &paint);
}

void OnKey(DialogState& a_State, WPARAM a_Key)
{
    CChooser& chooser = a_State.Chooser;
    switch (a_Key)
    {
    case VK_UP:
        chooser.MoveSelection(-1);
        break;
    case VK_DOWN:
        chooser.MoveSelection(1);
        break;
    case VK_PRIOR:
        // A page is as many entries as the view has rows; the chooser stops at either end of the
        // list.
        chooser.MoveSelection(-VisibleRows());
        break;
    case VK_NEXT:
        chooser.MoveSelection(VisibleRows());
        break;
    case VK_HOME:
        chooser.Select(0);
        break;
    case VK_END:
        // An empty list gives -1 here, which is harmless because Select ignores calls on an empty
        // list.
        chooser.Select(static_cast<int>(chooser.GetEntries().size()) - 1);
        break;
    case VK_RETURN:
        Activate(a_State);
        break;
    case VK_ESCAPE:
        a_State.Result = Outcome::Cancelled;
        break;
    case VK_BACK:
        chooser.Backspace();
        break;
    case VK_F4:
        chooser.NextFilter();
        break;
    default:
        // Leaves before Scroll, so that typing a letter does not pull a view moved by the wheel
        // back to the selection.
        return;
    }
    Scroll(a_State);
}

// a_Y in the list window's client area.
void OnListClick(DialogState& a_State, int a_Y)
{
    const int row = a_Y / ROW_HEIGHT;
    const int index = a_State.TopRow + row;
    // A click in the blank space below the last entry changes nothing.
    if (row < 0 || index >= static_cast<int>(a_State.Chooser.GetEntries().size()))
        return;
    const DWORD now = timeGetTime();
    // The unsigned difference stays right when the clock wraps between the two clicks.
    const bool second = index == a_State.LastClickedRow && now - a_State.LastClickTime <= DOUBLE_CLICK_MS;
    // Selecting makes the list the last thing used, which is what lets Activate open a folder row
    // instead of going by the name field.
    a_State.Chooser.Select(index);
    // Forgotten after a double click, so a quick third click starts a new pair. Otherwise it could
    // activate the row at the same place in a folder just opened.
    a_State.LastClickedRow = second ? -1 : index;
    a_State.LastClickTime = now;
    if (second)
        Activate(a_State);
    Scroll(a_State);
}

void OnClick(DialogState& a_State, int a_X, int a_Y)
{
    if (Inside(OK_BUTTON, a_X, a_Y))
        Activate(a_State);
    else if (Inside(CANCEL_BUTTON, a_X, a_Y))
        a_State.Result = Outcome::Cancelled;
    else if (Inside(FILTER_BOX, a_X, a_Y))
        a_State.Chooser.NextFilter();
    // Runs for a click anywhere on the dialog, so the selection comes back into view; after a
    // filter change it also fits the scroll bar to the new entries.
    Scroll(a_State);
}

LRESULT WindowProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    DialogState* state = StateOf(a_Window);
    if (state == nullptr)
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    switch (a_Message)
    {
    case WM_PAINT:
        Paint(a_Window, *state);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as done, since Paint fills the whole client area itself; erasing
        // first would flicker.
        return 1;
    case WM_KEYDOWN:
        OnKey(*state, a_WParam);
        break;
    case WM_CHAR:
        // Enter, Backspace and Escape also arrive as characters below the space, but OnKey has
        // already acted on their key-down. The upper limit keeps the value within one char.
        if (a_WParam >= ' ' && a_WParam < 0x100)
            state->Chooser.Type(static_cast<char>(a_WParam));
        break;
    case WM_LBUTTONDOWN:
        OnClick(*state, GET_X_LPARAM(a_LParam), GET_Y_LPARAM(a_LParam));
        break;
    case WM_MOUSEWHEEL:
        OnWheel(*state, a_WParam);
        break;
    case WM_CLOSE:
        // Default handling would destroy the window here. Setting the result ends the modal loop
        // instead, and RunOpenFileWindow then takes the window down in its own order.
        state->Result = Outcome::Cancelled;
        return 0;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
    // Handled input ends up here: a key may change the folder, the name and the rows together, so
    // both windows are redrawn.
    InvalidateRect(a_Window, nullptr, FALSE);
    if (state->List != nullptr)
        InvalidateRect(state->List, nullptr, FALSE);
    return 0;
}

// The list window: its rows, the mouse on them and on its scroll bar, and the wheel;
// the keys stay with the dialog window, which keeps the focus.
LRESULT ListProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    DialogState* state = StateOf(a_Window);
    if (state == nullptr)
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    switch (a_Message)
    {
    case WM_PAINT:
        PaintList(a_Window, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        OnListClick(*state, GET_Y_LPARAM(a_LParam));
        // The dialog window handles the keys, so it must have the focus again after a click on the
        // list.
        SetFocus(GetParent(a_Window));
        break;
    case WM_VSCROLL:
        // The high word carries a position just for the thumb requests; OnScrollRequest ignores it
        // for the others.
        OnScrollRequest(*state, LOWORD(a_WParam), static_cast<short>(HIWORD(a_WParam)));
        break;
    case WM_MOUSEWHEEL:
        OnWheel(*state, a_WParam);
        break;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
    InvalidateRect(a_Window, nullptr, FALSE);
    return 0;
}

HWND CreateDialogWindow(const OPENFILENAMEA& a_Request)
{
    const char* title = a_Request.lpstrTitle != nullptr ? a_Request.lpstrTitle : Text(Word::Open);
    return win32::dialogdraw::CreateCenteredDialogWindow(WINDOW_CLASS, title, CLIENT_WIDTH, CLIENT_HEIGHT,
                                                         a_Request.hwndOwner, a_Request.hInstance);
}

// Until the dialog is answered or its window goes; a quit request is left for the caller.
void RunModalLoop(HWND a_Window, const DialogState& a_State)
{
    MSG message{};
    // The window check ends the loop when something other than the dialog's own buttons has
    // destroyed the window.
    while (a_State.Result == Outcome::Open && IsWindow(a_Window))
    {
        if (GetMessageA(&message, nullptr, 0, 0) <= 0)
        {
            // GetMessageA has taken the quit request off the queue, so it is posted again with its
            // exit code for the loop outside.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // Makes the WM_CHAR messages that fill the name field; without it just the OnKey keys
        // would work.
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
} // namespace

namespace win32::openfile
{
bool RunOpenFileWindow(const OPENFILENAMEA& a_Request, std::string& a_Chosen)
{
    // Both classes must be registered before a window of either is created.
    win32::RegisterPlatformClass(WINDOW_CLASS, WindowProc);
    win32::RegisterPlatformClass(LIST_CLASS, ListProc);
    const std::string offered = a_Request.lpstrFile != nullptr ? a_Request.lpstrFile : "";
    // The request counts its filters from 1; 0 (a custom filter) is not offered.
    const size_t filterIndex = a_Request.nFilterIndex > 0 ? a_Request.nFilterIndex - 1 : 0;
    // The chooser lists its first folder here, before there is a window, so the first paint
    // already has entries to show.
    DialogState state(CChooser(ReadFilters(a_Request.lpstrFilter), filterIndex,
                               FolderOf(a_Request.lpstrInitialDir), offered,
                               (a_Request.Flags & OFN_FILEMUSTEXIST) != 0));
    HWND window = CreateDialogWindow(a_Request);
    if (window == nullptr)
        return false;
    state.Font = win32::dialogdraw::CreateDialogFont();
    state.List = CreateWindowExA(WS_EX_CLIENTEDGE, LIST_CLASS, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                                 LIST_BOX.left, LIST_BOX.top, LIST_BOX.right - LIST_BOX.left,
                                 LIST_BOX.bottom - LIST_BOX.top, window, nullptr, nullptr, nullptr);
    // The state must outlive these pointers; it is a local of this method, and they are cleared
    // below before it ends.
    SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    if (state.List != nullptr)
        SetWindowLongA(state.List, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    // Needs state.List set, as it gives the new scroll bar its first range and brings an offered
    // file's row into view.
    Scroll(state);
    const HWND owner = a_Request.hwndOwner;
    // Remembered so that an owner that was already disabled is not enabled at the end.
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    RunModalLoop(window, state);
    if (IsWindow(window))
    {
        // With the pointers gone, messages sent during the destruction take the default path
        // instead of reaching the dialog's state.
        SetWindowLongA(window, GWL_USERDATA, 0);
        if (state.List != nullptr && IsWindow(state.List))
            SetWindowLongA(state.List, GWL_USERDATA, 0);
        DestroyWindow(window);
    }
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    // Deleted after the windows, which draw with it.
    if (state.Font != nullptr)
        DeleteObject(state.Font);
    if (state.Result != Outcome::Chosen)
        return false;
    // Written on success alone, so a cancelled dialog leaves the caller's text as it was.
    a_Chosen = state.Chosen;
    return true;
}

// Pairs the fixed captions with the room they are drawn in, using the rectangles that Paint uses,
// so a check of text against room follows a layout change. A caption added to Paint needs a line
// here too.
std::vector<win32::dialogdraw::Caption> OpenFileCaptions()
{
    using win32::dialogdraw::ButtonTextRoom;
    return {{Text(Word::LookIn), FOLDER_LABEL},
            {Text(Word::FileName), NAME_LABEL},
            {Text(Word::FilesOfType), FILTER_LABEL},
            {Text(Word::Ok), ButtonTextRoom(OK_BUTTON)},
            {Text(Word::Cancel), ButtonTextRoom(CANCEL_BUTTON)}};
}
} // namespace win32::openfile

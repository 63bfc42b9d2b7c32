/*
 * Owns the window and class records and answers questions about their order, visibility and place
 * on the screen. Records refer to each other by handle, not by pointer, so each step along a
 * Parent, Child or Owner link goes through LookUp and may find nothing. Add gives a record its
 * handle, LinkToParent then puts it in its parent's Children, and PlaceInZOrder and RaiseTopLevel
 * reorder that list. The rectangle functions turn a record's Rect and Frame into client and screen
 * coordinates. All of it works on one shared state without locking.
 */
#include "win32/WindowTree.h"

#include "crt/Compare.h"
#include "win32/DisplaySettings.h"

#include <algorithm>
#include <unordered_map>

namespace win32::tree
{
namespace
{
// The desktop's number lies below the first one handed out, so the counter, going 0x10000, 0x10002
// and so on, does not meet it.
constexpr uintptr_t kDesktopHandle = 0x10;
constexpr uintptr_t kFirstHandle = 0x10000;
constexpr uintptr_t kHandleStep = 2;

struct TreeState
{
    // Records live on the heap, so pointers from LookUp and the reference from Add survive later
    // additions; they end with Remove or Reset.
    std::unordered_map<uintptr_t, std::unique_ptr<WindowRecord>> Windows;
    std::vector<std::shared_ptr<ClassRecord>> Classes;
    uintptr_t NextHandle = kFirstHandle;
    WindowRecord DesktopWindow;
};

TreeState& State()
{
    static TreeState state;
    return state;
}

uintptr_t HandleNumber(HWND a_Window)
{
    return reinterpret_cast<uintptr_t>(a_Window);
}

void Unlink(WindowRecord& a_Window)
{
    // Uses the Parent stored in the record and leaves that field as it is. A window with no parent
    // yet finds none and nothing happens.
    WindowRecord* parent = LookUp(a_Window.Parent);
    if (parent != nullptr)
    {
        std::erase(parent->Children, a_Window.Handle);
    }
}
} // namespace

WindowRecord& Desktop()
{
    // Handle, style and rectangle are written afresh on each call, so a new display mode shows at
    // the next look at the desktop. Children is left alone and persists.
    WindowRecord& desktop = State().DesktopWindow;
    desktop.Handle = reinterpret_cast<HWND>(kDesktopHandle);
    desktop.Style = WS_VISIBLE;
    // The desktop is the screen in the display mode set for the run.
    const win32::DisplayMode mode = win32::GetCurrentDisplayMode();
    desktop.Rect = RECT{0, 0, static_cast<LONG>(mode.Width), static_cast<LONG>(mode.Height)};
    return desktop;
}

WindowRecord* LookUp(HWND a_Window)
{
    const uintptr_t number = HandleNumber(a_Window);
    if (number == kDesktopHandle)
    {
        return &Desktop();
    }
    auto found = State().Windows.find(number);
    return found == State().Windows.end() ? nullptr : found->second.get();
}

bool IsTopLevel(const WindowRecord& a_Window)
{
    return HandleNumber(a_Window.Parent) == kDesktopHandle;
}

bool IsShowing(HWND a_Window)
{
    // Only reaching the desktop counts as showing: a chain that breaks at an unknown parent ends
    // in false. The desktop passes the style test because Desktop sets WS_VISIBLE.
    for (WindowRecord* window = LookUp(a_Window); window != nullptr; window = LookUp(window->Parent))
    {
        if ((window->Style & WS_VISIBLE) == 0)
        {
            return false;
        }
        if (HandleNumber(window->Handle) == kDesktopHandle)
        {
            return true;
        }
    }
    return false;
}

HWND TopLevelOf(HWND a_Window)
{
    for (WindowRecord* window = LookUp(a_Window); window != nullptr; window = LookUp(window->Parent))
    {
        if (IsTopLevel(*window))
        {
            return window->Handle;
        }
    }
    return nullptr;
}

WindowRecord& Add(std::unique_ptr<WindowRecord> a_Window)
{
    TreeState& state = State();
    a_Window->Handle = reinterpret_cast<HWND>(state.NextHandle);
    state.NextHandle += kHandleStep;
    // Taken before the pointer is moved into the map; a_Window is empty afterwards, but the record
    // stays where it is.
    WindowRecord& window = *a_Window;
    state.Windows.emplace(HandleNumber(window.Handle), std::move(a_Window));
    return window;
}

void Remove(HWND a_Window)
{
    auto found = State().Windows.find(HandleNumber(a_Window));
    if (found == State().Windows.end())
    {
        return;
    }
    // Must run while the record still exists, as it needs its Parent and Handle. Children are not
    // removed along with it: they keep the dead handle as Parent, and IsShowing is then false for
    // them.
    Unlink(*found->second);
    if (found->second->Class)
    {
        // RemoveClass refuses a class while this count is above 0.
        --found->second->Class->WindowCount;
    }
    State().Windows.erase(found);
}

void LinkToParent(WindowRecord& a_Window, HWND a_Parent)
{
    // Has to come before Parent is overwritten, since Unlink finds the old parent through it. The
    // window then enters its new parent's list at the front.
    Unlink(a_Window);
    a_Window.Parent = a_Parent;
    if (WindowRecord* parent = LookUp(a_Parent))
    {
        parent->Children.insert(parent->Children.begin(), a_Window.Handle);
    }
}

void PlaceInZOrder(WindowRecord& a_Window, HWND a_InsertAfter)
{
    WindowRecord* parent = LookUp(a_Window.Parent);
    // Behind itself means staying put. Without this test the window would be taken out of the
    // list, not be found as its own sibling, and land at the front.
    if (parent == nullptr || a_InsertAfter == a_Window.Handle)
    {
        return;
    }
    // These two change only the style bit; the window still goes to the front of the list like
    // HWND_TOP, and the list itself does not keep topmost windows ahead of others.
    if (a_InsertAfter == HWND_TOPMOST)
    {
        a_Window.ExStyle |= WS_EX_TOPMOST;
    }
    else if (a_InsertAfter == HWND_NOTOPMOST)
    {
        a_Window.ExStyle &= ~WS_EX_TOPMOST;
    }
    std::vector<HWND>& siblings = parent->Children;
    std::erase(siblings, a_Window.Handle);
    // Taken after the erase, which would have made an earlier iterator invalid. Placing C behind A
    // in {A, B, C} leaves {A, B} first and then gives {A, C, B}; an unknown sibling means the
    // front.
    auto place = siblings.begin();
    if (a_InsertAfter == HWND_BOTTOM)
    {
        place = siblings.end();
    }
    else if (a_InsertAfter != HWND_TOP && a_InsertAfter != HWND_TOPMOST && a_InsertAfter != HWND_NOTOPMOST)
    {
        auto sibling = std::find(siblings.begin(), siblings.end(), a_InsertAfter);
        place = sibling == siblings.end() ? siblings.begin() : sibling + 1;
    }
    siblings.insert(place, a_Window.Handle);
}

bool RaiseTopLevel(HWND a_Window)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || !IsTopLevel(*window))
    {
        return false;
    }
    std::vector<HWND>& siblings = Desktop().Children;
    std::vector<HWND> front;
    // Collects the directly owned windows in their present order. With {B, D, A} and D owned by A,
    // raising A makes front {D, A}; the list starts {B, D}, so it becomes {D, A, B}. Raising A
    // again finds the start equal and returns false.
    for (HWND sibling : siblings)
    {
        const WindowRecord* record = LookUp(sibling);
        if (record != nullptr && record->Owner == a_Window)
        {
            front.push_back(sibling);
        }
    }
    front.push_back(a_Window);
    if (std::equal(front.begin(), front.end(), siblings.begin(), siblings.begin() + std::ssize(front)))
    {
        return false;
    }
    std::erase_if(siblings,
                  [&](HWND a_Sibling) { return std::ranges::find(front, a_Sibling) != front.end(); });
    siblings.insert(siblings.begin(), front.begin(), front.end());
    return true;
}

std::shared_ptr<ClassRecord> FindClass(LPCSTR a_Name)
{
    if (a_Name == nullptr)
    {
        return nullptr;
    }
    for (const std::shared_ptr<ClassRecord>& windowClass : State().Classes)
    {
        if (crt::EqualNoCase(windowClass->Name, a_Name))
        {
            return windowClass;
        }
    }
    return nullptr;
}

bool AddClass(std::shared_ptr<ClassRecord> a_Class)
{
    // Uses the same comparison as every lookup by name, so two names that FindClass takes as equal
    // cannot both be registered.
    if (FindClass(a_Class->Name.c_str()))
    {
        return false;
    }
    State().Classes.push_back(std::move(a_Class));
    return true;
}

bool RemoveClass(LPCSTR a_Name)
{
    std::shared_ptr<ClassRecord> windowClass = FindClass(a_Name);
    if (!windowClass || windowClass->WindowCount > 0)
    {
        return false;
    }
    std::erase(State().Classes, windowClass);
    return true;
}

RECT WindowRect(int a_X, int a_Y, int a_Width, int a_Height)
{
    constexpr int LIMIT = 32767;
    // Position and size are limited separately, so the far edge may pass the limit: x 40000 with
    // width 50000 gives left 32767 and right 65534, which a LONG holds easily.
    const int x = std::clamp(a_X, -LIMIT, LIMIT);
    const int y = std::clamp(a_Y, -LIMIT, LIMIT);
    return RECT{x, y, x + std::clamp(a_Width, 0, LIMIT), y + std::clamp(a_Height, 0, LIMIT)};
}

RECT FrameInsets(DWORD a_Style)
{
    // Only one frame style counts, the first that matches in this order, and its horizontal metric
    // serves all four sides.
    int frame = 0;
    if ((a_Style & WS_THICKFRAME) != 0)
    {
        frame = GetSystemMetrics(SM_CXFRAME);
    }
    else if ((a_Style & WS_DLGFRAME) != 0)
    {
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    }
    else if ((a_Style & WS_BORDER) != 0)
    {
        frame = GetSystemMetrics(SM_CXBORDER);
    }
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a test for
    // nonzero would give a plain bordered window a caption.
    const int caption = (a_Style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    return RECT{frame, frame + caption, frame, frame};
}

RECT NonClientInsets(const WindowRecord& a_Window)
{
    RECT insets = FrameInsets(a_Window.Style);
    if ((a_Window.Style & WS_CHILD) != 0 && (a_Window.ExStyle & WS_EX_CLIENTEDGE) != 0)
    {
        const int edgeX = GetSystemMetrics(SM_CXEDGE);
        const int edgeY = GetSystemMetrics(SM_CYEDGE);
        insets = RECT{insets.left + edgeX, insets.top + edgeY, insets.right + edgeX, insets.bottom + edgeY};
    }
    if ((a_Window.Style & WS_VSCROLL) != 0)
    {
        insets.right += GetSystemMetrics(SM_CXVSCROLL);
    }
    if ((a_Window.Style & WS_HSCROLL) != 0)
    {
        insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    }
    return insets;
}

RECT ClientRectInParent(const WindowRecord& a_Window)
{
    // Reads the insets stored in the record rather than working them out from the styles, so a
    // style change has no effect here until Frame is updated. Rect {10, 10, 110, 60} with Frame
    // {3, 21, 3, 3} gives {13, 31, 107, 57}.
    const RECT& insets = a_Window.Frame;
    RECT client{a_Window.Rect.left + insets.left, a_Window.Rect.top + insets.top,
                a_Window.Rect.right - insets.right, a_Window.Rect.bottom - insets.bottom};
    // A window smaller than its frame gets an empty client area instead of one with a negative
    // size.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

POINT ParentOriginOnScreen(const WindowRecord& a_Window)
{
    const WindowRecord* parent = LookUp(a_Window.Parent);
    if (parent == nullptr || HandleNumber(parent->Handle) == kDesktopHandle)
    {
        return POINT{0, 0};
    }
    return ClientOriginOnScreen(*parent);
}

POINT ClientOriginOnScreen(const WindowRecord& a_Window)
{
    if (HandleNumber(a_Window.Handle) == kDesktopHandle)
    {
        return POINT{0, 0};
    }
    // This and ParentOriginOnScreen call each other up to the desktop, adding one client offset
    // per level: a child's client at {10, 5} in a parent whose client starts at {103, 124} lies at
    // {113, 129}.
    const POINT parentOrigin = ParentOriginOnScreen(a_Window);
    const RECT client = ClientRectInParent(a_Window);
    return POINT{parentOrigin.x + client.left, parentOrigin.y + client.top};
}

void Reset()
{
    // NextHandle keeps counting, so handles from before the reset do not come to name new windows.
    TreeState& state = State();
    state.Windows.clear();
    state.Classes.clear();
    state.DesktopWindow.Children.clear();
}

} // namespace win32::tree

/*
 * Creates, destroys and finds windows. CreateWindowExA builds a hidden record, links it into the
 * tree, then runs WM_NCCREATE, the frame calculation, WM_CREATE and the size messages before
 * showing it. DestroyWindow takes owned windows first, marks the whole subtree, moves activation
 * away, then sends WM_DESTROY downwards and WM_NCDESTROY upwards, dropping each record after its
 * last message. Any handler may destroy windows, so code keeps handles across messages and looks
 * records up again.
 */
#include "crt/Compare.h"
#include "win32/Message.h"
#include "win32/MessageQueue.h"
#include "win32/MessageTimer.h"
#include "win32/WindowActivation.h"
#include "win32/WindowFrame.h"
#include "win32/WindowHost.h"
#include "win32/WindowRegion.h"
#include "win32/WindowSurface.h"
#include "win32/WindowTree.h"

#include <algorithm>

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

// Where a top-level window goes when its creator leaves the choice to the system.
constexpr int kDefaultX = 32;
constexpr int kDefaultY = 32;

RECT InitialRect(DWORD a_Style, int a_X, int a_Y, int a_Width, int a_Height)
{
    const bool child = (a_Style & WS_CHILD) != 0;
    // a_X alone decides: with CW_USEDEFAULT there, whatever a_Y holds is ignored. The width
    // governs the height below in the same way.
    if (a_X == CW_USEDEFAULT)
    {
        a_X = child ? 0 : kDefaultX;
        a_Y = child ? 0 : kDefaultY;
    }
    if (a_Width == CW_USEDEFAULT)
    {
        const RECT& screen = win32::tree::Desktop().Rect;
        // On a 1024 by 768 screen this gives 768 by 576. A child gets an empty size instead and
        // relies on its parent to size it later.
        a_Width = child ? 0 : (screen.right - screen.left) * 3 / 4;
        a_Height = child ? 0 : (screen.bottom - screen.top) * 3 / 4;
    }
    return win32::tree::WindowRect(a_X, a_Y, a_Width, a_Height);
}

void SendCreationSize(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    // The WM_CREATE handler may have destroyed its own window.
    if (window == nullptr)
    {
        return;
    }
    const RECT client = win32::tree::ClientRectInParent(*window);
    SendMessageA(a_Window, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(client.right - client.left, client.bottom - client.top));
    SendMessageA(a_Window, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
}

// Marks the whole subtree before any teardown message. From then on DestroyWindow refuses these
// windows, activation, focus and capture cannot go to them, and no window can be created under
// them.
void MarkDestroying(WindowRecord& a_Window)
{
    a_Window.Destroying = true;
    for (HWND child : a_Window.Children)
    {
        if (WindowRecord* record = LookUp(child))
        {
            MarkDestroying(*record);
        }
    }
}

// Returns a copy, so the recursive walks below stay valid while handlers and Remove change the
// real list. A window already gone yields an empty list.
std::vector<HWND> ChildrenOf(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    return window != nullptr ? window->Children : std::vector<HWND>{};
}

// WM_DESTROY goes to a window before its children.
void SendDestroy(HWND a_Window)
{
    SendMessageA(a_Window, WM_DESTROY, 0, 0);
    // Read after the window's own WM_DESTROY, so children that its handler removed are not
    // visited.
    for (HWND child : ChildrenOf(a_Window))
    {
        SendDestroy(child);
    }
}

// WM_NCDESTROY goes to children first; each window is forgotten after its own.
void SendNcDestroyAndForget(HWND a_Window)
{
    for (HWND child : ChildrenOf(a_Window))
    {
        SendNcDestroyAndForget(child);
    }
    SendMessageA(a_Window, WM_NCDESTROY, 0, 0);
    win32::timers::Forget(a_Window);
    win32::queue::Forget(a_Window);
    win32::hostlink::Forget(a_Window);
    win32::regions::Forget(a_Window);
    win32::surface::NoteMoved(a_Window);
    win32::surface::Forget(a_Window);
    // The record goes last, so that the calls above can still look the window up by its handle.
    win32::tree::Remove(a_Window);
}

std::vector<HWND> OwnedWindows(HWND a_Owner)
{
    std::vector<HWND> owned;
    // Collected into a separate list because destroying an owned window changes the desktop's
    // children.
    for (HWND topLevel : win32::tree::Desktop().Children)
    {
        const WindowRecord* window = LookUp(topLevel);
        if (window != nullptr && window->Owner == a_Owner && !window->Destroying)
        {
            owned.push_back(topLevel);
        }
    }
    return owned;
}
} // namespace

HWND CreateWindowExA(DWORD a_ExStyle, LPCSTR a_ClassName, LPCSTR a_WindowName, DWORD a_Style, int a_X,
                     int a_Y, int a_Width, int a_Height, HWND a_Parent, HMENU a_Menu, HINSTANCE a_Instance,
                     LPVOID a_Param)
{
    std::shared_ptr<win32::tree::ClassRecord> windowClass = win32::tree::FindClass(a_ClassName);
    if (!windowClass)
    {
        return nullptr;
    }
    const bool child = (a_Style & WS_CHILD) != 0;
    const WindowRecord* parent = LookUp(a_Parent);
    // A child needs a real parent other than the desktop. A top-level window may have none, but a
    // parent that is given must exist and must not be going away.
    if ((child && (parent == nullptr || parent == &win32::tree::Desktop())) ||
        (a_Parent != nullptr && (parent == nullptr || parent->Destroying)))
    {
        return nullptr;
    }

    auto record = std::make_unique<WindowRecord>();
    record->Class = windowClass;
    record->Procedure = windowClass->Class.lpfnWndProc;
    record->Instance = a_Instance;
    // Visibility is held back until ShowWindow below, so handlers run during creation find the
    // window hidden.
    record->Style = a_Style & ~WS_VISIBLE;
    record->ExStyle = a_ExStyle;
    // An owner is a top-level window: if a_Parent is a child, the window above it becomes the
    // owner.
    record->Owner = child ? nullptr : win32::tree::TopLevelOf(a_Parent);
    // For a child the menu argument carries its control id.
    record->Id = child ? reinterpret_cast<LONG_PTR>(a_Menu) : 0;
    record->Text = a_WindowName != nullptr ? a_WindowName : "";
    record->Extra.resize(static_cast<size_t>(windowClass->Class.cbWndExtra));
    record->Rect = InitialRect(a_Style, a_X, a_Y, a_Width, a_Height);
    record->ScrollBarStyles = a_Style & (WS_VSCROLL | WS_HSCROLL);
    // Provisional insets derived from the styles; Recalculate replaces them once the window can
    // answer WM_NCCALCSIZE.
    record->Frame = win32::tree::NonClientInsets(*record);
    ++windowClass->WindowCount;
    WindowRecord& window = win32::tree::Add(std::move(record));
    // The handle is kept because the reference dangles if a handler destroys the window.
    const HWND handle = window.Handle;
    win32::tree::LinkToParent(window, child ? a_Parent : win32::tree::Desktop().Handle);

    // The members run height before width and top before left. They hold the resolved rectangle,
    // so handlers do not see CW_USEDEFAULT for the position or size it replaced.
    CREATESTRUCTA create{a_Param,
                         a_Instance,
                         a_Menu,
                         a_Parent,
                         window.Rect.bottom - window.Rect.top,
                         window.Rect.right - window.Rect.left,
                         window.Rect.top,
                         window.Rect.left,
                         static_cast<LONG>(a_Style),
                         a_WindowName,
                         a_ClassName,
                         a_ExStyle};
    const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    const bool made = SendMessageA(handle, WM_NCCREATE, 0, createParam) != 0;
    if (made)
    {
        win32::frame::Recalculate(handle);
    }
    // WM_NCCREATE refuses with 0 and WM_CREATE with -1. After the first refusal WM_CREATE is not
    // sent, but both paths clean up through DestroyWindow, as the record is already in the tree.
    if (!made || SendMessageA(handle, WM_CREATE, 0, createParam) == -1)
    {
        DestroyWindow(handle);
        return nullptr;
    }
    SendCreationSize(handle);
    if ((a_Style & WS_VISIBLE) != 0)
    {
        ShowWindow(handle, SW_SHOW);
    }
    // The size and show handlers may have destroyed the window, and the caller must not get a dead
    // handle.
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND a_Window)
{
    WindowRecord* window = LookUp(a_Window);
    if (window == nullptr || window == &win32::tree::Desktop() || window->Destroying)
    {
        return FALSE;
    }
    for (HWND owned : OwnedWindows(a_Window))
    {
        DestroyWindow(owned);
    }
    // Destroying the owned windows ran handlers that may have destroyed this one too; the caller's
    // wish is then met, hence TRUE.
    window = LookUp(a_Window);
    if (window == nullptr || window->Destroying)
    {
        return TRUE;
    }
    MarkDestroying(*window);
    if ((window->Style & WS_VISIBLE) != 0)
    {
        // Cleared before the host is synchronised and before activation looks for a successor, so
        // both find the window hidden.
        window->Style &= ~WS_VISIBLE;
        win32::hostlink::Sync(a_Window);
    }
    // Runs before WM_DESTROY, so the windows losing capture, focus or activation are told while
    // their records still exist.
    win32::activation::LeaveWindow(a_Window);
    SendDestroy(a_Window);
    SendNcDestroyAndForget(a_Window);
    return TRUE;
}

BOOL IsWindow(HWND a_Window)
{
    return LookUp(a_Window) != nullptr ? TRUE : FALSE;
}

BOOL IsChild(HWND a_Parent, HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    // The climb ends at the first window without WS_CHILD, so ownership is not followed and a
    // window is not its own child.
    while (window != nullptr && (window->Style & WS_CHILD) != 0)
    {
        if (window->Parent == a_Parent)
        {
            return TRUE;
        }
        window = LookUp(window->Parent);
    }
    return FALSE;
}

HWND GetParent(HWND a_Window)
{
    const WindowRecord* window = LookUp(a_Window);
    if (window == nullptr)
    {
        return nullptr;
    }
    return (window->Style & WS_CHILD) != 0 ? window->Parent : window->Owner;
}

HWND GetDesktopWindow()
{
    return win32::tree::Desktop().Handle;
}

HWND FindWindowA(LPCSTR a_ClassName, LPCSTR a_WindowName)
{
    for (HWND candidate : win32::tree::Desktop().Children)
    {
        const WindowRecord* window = LookUp(candidate);
        if (window == nullptr || window->Destroying)
            continue;
        // Class names match without regard to case, the window text exactly. A null argument
        // matches anything, and the frontmost match wins.
        if (a_ClassName != nullptr && !crt::EqualNoCase(window->Class->Name, a_ClassName))
            continue;
        if (a_WindowName == nullptr || window->Text == a_WindowName)
            return candidate;
    }
    return nullptr;
}

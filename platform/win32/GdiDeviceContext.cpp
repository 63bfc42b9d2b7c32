/*
 * Keeps the table of device contexts behind HDC handles, with each one's selected objects and text
 * settings. A handle is a number looked up in that table, so an ended one is simply not found.
 * Objects carry a count of the contexts that have them selected, raised when a context starts or
 * selects them and lowered when it replaces them or ends. Drawing code asks DrawingTarget for the
 * pixels to work on and DrawingBox for the part it may change.
 */
#include "win32/GdiDeviceContext.h"

#include "win32/GdiFreeType.h"
#include "win32/GdiObjects.h"
#include "win32/GdiState.h"
#include "win32/Window.h"
#include "win32/WindowSurface.h"

#include <unordered_map>

namespace
{
constexpr uintptr_t kFirstDeviceContext = 0x100000;

using win32::gdi::DeviceContext;
using win32::gdi::Object;
using win32::gdi::ObjectKind;

struct DeviceContextState
{
    std::unordered_map<uintptr_t, DeviceContext> DeviceContexts;
    uintptr_t NextDeviceContext = kFirstDeviceContext;
};

DeviceContextState MODULE_DeviceContexts;

uintptr_t Number(HDC a_DeviceContext)
{
    return reinterpret_cast<uintptr_t>(a_DeviceContext);
}

// A handle with no object behind it is passed over, so callers need not test their slots first.
void CountSelection(HGDIOBJ a_Object, int a_Change)
{
    if (Object* object = win32::gdi::FindObject(a_Object))
    {
        object->Selections += a_Change;
    }
}

// The stock objects a context starts with are counted like any other selection, because
// EndDeviceContext later lowers the count of whatever the four slots hold. Only a memory context
// gets a bitmap.
HDC AddDeviceContext(HWND a_Window, bool a_Memory)
{
    DeviceContext context;
    context.Window = a_Window;
    context.Memory = a_Memory;
    context.Brush = win32::gdi::StockBrush();
    context.Font = win32::gdi::StockFont();
    context.Bitmap = a_Memory ? win32::gdi::StockBitmap() : nullptr;
    context.Pen = win32::gdi::StockPen();
    for (HGDIOBJ selected : {context.Brush, context.Font, context.Bitmap, context.Pen})
    {
        CountSelection(selected, 1);
    }
    // Numbers only go up, also across ResetDeviceContexts, so an old handle cannot reach a newer
    // context.
    const uintptr_t number = MODULE_DeviceContexts.NextDeviceContext++;
    MODULE_DeviceContexts.DeviceContexts.emplace(number, context);
    return reinterpret_cast<HDC>(number);
}

// Ends a context of the wanted kind, giving back what it has selected.
bool EndDeviceContext(HDC a_DeviceContext, bool a_Memory)
{
    auto found = MODULE_DeviceContexts.DeviceContexts.find(Number(a_DeviceContext));
    // The kind must match, so ReleaseDC cannot end a memory context nor DeleteDC a window's.
    if (found == MODULE_DeviceContexts.DeviceContexts.end() || found->second.Memory != a_Memory)
    {
        return false;
    }
    // Done before the erase, since the handles are read from the entry itself.
    for (HGDIOBJ selected :
         {found->second.Brush, found->second.Font, found->second.Bitmap, found->second.Pen})
    {
        CountSelection(selected, -1);
    }
    MODULE_DeviceContexts.DeviceContexts.erase(found);
    return true;
}

// Picks the slot by the object's kind. Null, for a region or for a bitmap meant for a window
// context, makes SelectObject fail.
HGDIOBJ* SlotFor(DeviceContext& a_Context, const Object& a_Object)
{
    switch (a_Object.Kind)
    {
    case ObjectKind::Brush:
        return &a_Context.Brush;
    case ObjectKind::Font:
        return &a_Context.Font;
    case ObjectKind::Pen:
        return &a_Context.Pen;
    case ObjectKind::Bitmap:
        return a_Context.Memory ? &a_Context.Bitmap : nullptr;
    case ObjectKind::Region:
        return nullptr;
    }
    return nullptr;
}
} // namespace

namespace win32::gdi
{
// An unordered_map leaves its elements in place when it grows, so the pointer holds until the
// context is ended or the table cleared.
DeviceContext* FindDeviceContext(HDC a_DeviceContext)
{
    auto found = MODULE_DeviceContexts.DeviceContexts.find(Number(a_DeviceContext));
    return found == MODULE_DeviceContexts.DeviceContexts.end() ? nullptr : &found->second;
}

FontRecord* SelectedFont(HDC a_DeviceContext)
{
    const DeviceContext* context = FindDeviceContext(a_DeviceContext);
    Object* font = context != nullptr ? FindObject(context->Font) : nullptr;
    return font != nullptr ? FontOf(*font) : nullptr;
}

DibSection* DrawingTarget(const DeviceContext& a_DeviceContext)
{
    if (!a_DeviceContext.Memory)
    {
        DibSection* surface = a_DeviceContext.NonClient ? surface::FrameOf(a_DeviceContext.Window)
                                                        : surface::Of(a_DeviceContext.Window);
        // The surface is marked when its pixels are asked for, before anything is drawn, so
        // drawing code need not report changes itself. A transfer that only reads a window as its
        // source marks it too.
        if (surface != nullptr)
        {
            surface::MarkChanged();
        }
        return surface;
    }
    Object* bitmap = FindObject(a_DeviceContext.Bitmap);
    return bitmap != nullptr ? bitmap->Pixels.get() : nullptr;
}

// A 640 x 480 target with the clip (600, 400, 700, 500) gives (600, 400, 640, 480).
RECT DrawingBox(const DeviceContext& a_DeviceContext, const DibSection& a_Target)
{
    RECT box{0, 0, a_Target.Width, a_Target.Height};
    if (a_DeviceContext.Clip)
    {
        IntersectRect(&box, &box, &*a_DeviceContext.Clip);
    }
    return box;
}

Object* SelectedBrush(const DeviceContext& a_DeviceContext)
{
    return FindObject(a_DeviceContext.Brush);
}

Object* SelectedPen(const DeviceContext& a_DeviceContext)
{
    return FindObject(a_DeviceContext.Pen);
}

void ResetDeviceContexts()
{
    MODULE_DeviceContexts.DeviceContexts.clear();
}

// Clearing the contexts does not lower the selection counts, so the objects are reset along with
// them.
void Reset()
{
    ResetDeviceContexts();
    ResetObjects();
    ResetFreeType();
}
} // namespace win32::gdi

HDC GetDC(HWND a_Window)
{
    if (a_Window != nullptr && !IsWindow(a_Window))
    {
        return nullptr;
    }
    return AddDeviceContext(a_Window, false);
}

HDC GetWindowDC(HWND a_Window)
{
    if (!IsWindow(a_Window))
    {
        return nullptr;
    }
    const HDC context = AddDeviceContext(a_Window, false);
    // The context was added just above, so the lookup finds it. The flag makes DrawingTarget
    // choose the frame pixels.
    win32::gdi::FindDeviceContext(context)->NonClient = true;
    return context;
}

HDC GetDCEx(HWND a_Window, HGDIOBJ, DWORD a_Flags)
{
    return (a_Flags & DCX_WINDOW) != 0 ? GetWindowDC(a_Window) : GetDC(a_Window);
}

int ReleaseDC(HWND, HDC a_DeviceContext)
{
    return EndDeviceContext(a_DeviceContext, false) ? 1 : 0;
}

HWND WindowFromDC(HDC a_DeviceContext)
{
    const DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    return context == nullptr ? nullptr : context->Window;
}

HDC CreateCompatibleDC(HDC a_DeviceContext)
{
    // The given context is only checked; none of its settings or selections carry over.
    if (a_DeviceContext != nullptr && win32::gdi::FindDeviceContext(a_DeviceContext) == nullptr)
    {
        return nullptr;
    }
    return AddDeviceContext(nullptr, true);
}

BOOL DeleteDC(HDC a_DeviceContext)
{
    return EndDeviceContext(a_DeviceContext, true) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC a_DeviceContext, HGDIOBJ a_Object)
{
    DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    Object* object = win32::gdi::FindObject(a_Object);
    HGDIOBJ* slot = context != nullptr && object != nullptr ? SlotFor(*context, *object) : nullptr;
    if (slot == nullptr)
    {
        return nullptr;
    }
    const HGDIOBJ previous = *slot;
    // Must come before the bitmap test: a bitmap already in this context has a count of 1 and
    // would be refused as if another context held it.
    if (previous == a_Object)
    {
        return previous;
    }
    // The stock bitmap is exempt because every new memory context starts with it. Brushes, fonts
    // and pens may be shared among contexts.
    const bool bitmapElsewhere =
        object->Kind == ObjectKind::Bitmap && !object->Stock && object->Selections > 0;
    if (bitmapElsewhere)
    {
        return nullptr;
    }
    // Counts change only once every check has passed, so a refused call leaves the context and
    // both objects as they were. A fresh bitmap goes from 0 to 1 here, and selecting the returned
    // handle later brings it back to 0.
    CountSelection(previous, -1);
    object->Selections += 1;
    *slot = a_Object;
    return previous;
}

// This colour also replaces black when a monochrome source is transferred into the context, and
// the one from SetBkColor replaces white.
COLORREF SetTextColor(HDC a_DeviceContext, COLORREF a_Color)
{
    DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    if (context == nullptr)
    {
        return CLR_INVALID;
    }
    const COLORREF previous = context->TextColor;
    context->TextColor = a_Color;
    return previous;
}

COLORREF SetBkColor(HDC a_DeviceContext, COLORREF a_Color)
{
    DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    if (context == nullptr)
    {
        return CLR_INVALID;
    }
    const COLORREF previous = context->BkColor;
    context->BkColor = a_Color;
    return previous;
}

int SetBkMode(HDC a_DeviceContext, int a_Mode)
{
    DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    // The modes are 1 and 2, so a result of 0 can only mean failure.
    if (context == nullptr || (a_Mode != TRANSPARENT && a_Mode != OPAQUE))
    {
        return 0;
    }
    const int previous = context->BkMode;
    context->BkMode = a_Mode;
    return previous;
}

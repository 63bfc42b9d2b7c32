/*
 * Gives out plain numbers as handles for stock objects, the application icon and device contexts;
 * none of them points at memory. Stock objects and the icon have fixed numbers, while GetDC draws
 * from a counter and records the window in a table that WindowFromDC reads and ReleaseDC shrinks.
 */
#include "win32/Gdi.h"

#include "win32/GdiState.h"
#include "win32/Window.h"

#include <unordered_map>

namespace
{
constexpr uintptr_t kFirstStockObject = 0x100;
// Six objects, 0 to NULL_BRUSH (5), get the handles 0x100 to 0x105; pens and SYSTEM_FONT (13) give
// null.
constexpr int kStockObjectCount = NULL_BRUSH + 1;
constexpr uintptr_t kApplicationIcon = 0x200;
constexpr uintptr_t kFirstDeviceContext = 0x100000;

struct DeviceContext
{
    HWND Window = nullptr;
};

struct GdiState
{
    std::unordered_map<uintptr_t, DeviceContext> DeviceContexts;
    uintptr_t NextDeviceContext = kFirstDeviceContext;
};

GdiState MODULE_Gdi;

// An identifier travels in the pointer itself, so it is told by its value and never read as a
// string.
bool IsIntegerResource(LPCSTR a_Name)
{
    return reinterpret_cast<uintptr_t>(a_Name) <= 0xFFFF;
}
} // namespace

HGDIOBJ GetStockObject(int a_Object)
{
    if (a_Object < 0 || a_Object >= kStockObjectCount)
    {
        return nullptr;
    }
    return reinterpret_cast<HGDIOBJ>(kFirstStockObject + static_cast<uintptr_t>(a_Object));
}

HICON LoadIconA(HINSTANCE a_Instance, LPCSTR a_Name)
{
    if (a_Instance != nullptr || !IsIntegerResource(a_Name) || a_Name != IDI_APPLICATION)
    {
        return nullptr;
    }
    return reinterpret_cast<HICON>(kApplicationIcon);
}

HDC GetDC(HWND a_Window)
{
    if (a_Window != nullptr && !IsWindow(a_Window))
    {
        return nullptr;
    }
    const uintptr_t number = MODULE_Gdi.NextDeviceContext++;
    MODULE_Gdi.DeviceContexts.emplace(number, DeviceContext{a_Window});
    return reinterpret_cast<HDC>(number);
}

int ReleaseDC(HWND, HDC a_DeviceContext)
{
    return MODULE_Gdi.DeviceContexts.erase(reinterpret_cast<uintptr_t>(a_DeviceContext)) != 0 ? 1 : 0;
}

HWND WindowFromDC(HDC a_DeviceContext)
{
    auto found = MODULE_Gdi.DeviceContexts.find(reinterpret_cast<uintptr_t>(a_DeviceContext));
    return found == MODULE_Gdi.DeviceContexts.end() ? nullptr : found->second.Window;
}

namespace win32::gdi
{
void Reset()
{
    // The counter runs on, so a handle from before the reset cannot name a later context.
    MODULE_Gdi.DeviceContexts.clear();
}
} // namespace win32::gdi

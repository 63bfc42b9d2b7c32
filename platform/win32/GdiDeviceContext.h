#pragma once
// The device contexts behind the handles: what each draws into and its text settings.

#include "win32/Gdi.h"

namespace win32::gdi
{
struct FontRecord;
struct DibSection;

struct DeviceContext
{
    HWND Window = nullptr;
    bool Memory = false;
    HGDIOBJ Brush = nullptr;
    HGDIOBJ Font = nullptr;
    HGDIOBJ Bitmap = nullptr; // memory contexts only
    COLORREF TextColor = RGB(0, 0, 0);
    COLORREF BkColor = RGB(255, 255, 255);
    int BkMode = OPAQUE;
};

DeviceContext* FindDeviceContext(HDC a_DeviceContext);
// The selected font's record; null when the context is unknown or its font unusable.
FontRecord* SelectedFont(HDC a_DeviceContext);
// The pixels that drawing into the context changes; null when there are none.
DibSection* DrawingTarget(const DeviceContext& a_DeviceContext);
void ResetDeviceContexts();
} // namespace win32::gdi

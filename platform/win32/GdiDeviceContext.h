#pragma once
// The device contexts behind the handles: what each draws into and its text settings.

#include "win32/Gdi.h"
#include "win32/Rect.h"

#include <optional>

namespace win32::gdi
{
struct FontRecord;
struct DibSection;
struct Object;

struct DeviceContext
{
    HWND Window = nullptr;
    bool Memory = false;
    bool NonClient = false; // a window context: draws into the window's frame pixels
    HGDIOBJ Brush = nullptr;
    HGDIOBJ Font = nullptr;
    HGDIOBJ Bitmap = nullptr; // memory contexts only
    HGDIOBJ Pen = nullptr;
    COLORREF TextColor = RGB(0, 0, 0);
    COLORREF BkColor = RGB(255, 255, 255);
    int BkMode = OPAQUE;
    UINT TextAlign = 0;       // TA_ bits of TextOutA
    POINT Position{};         // where LineTo starts
    int Rop2 = 13;            // R2_ mix of lines with what lies under them
    std::optional<RECT> Clip; // the part drawing may change (a paint's update area)
};

DeviceContext* FindDeviceContext(HDC a_DeviceContext);
// The selected font's record; null when the context is unknown or its font unusable.
FontRecord* SelectedFont(HDC a_DeviceContext);
// The pixels that drawing into the context changes: a memory context's bitmap or a
// window's client pixels (its frame pixels for a window context); null when there are none.
DibSection* DrawingTarget(const DeviceContext& a_DeviceContext);
// The part of the target that drawing may change: its whole, cut to the context's clip.
RECT DrawingBox(const DeviceContext& a_DeviceContext, const DibSection& a_Target);
// The context's selected brush or pen; null when unknown.
Object* SelectedBrush(const DeviceContext& a_DeviceContext);
Object* SelectedPen(const DeviceContext& a_DeviceContext);
void ResetDeviceContexts();
} // namespace win32::gdi

#pragma once
// Display modes of the primary display: the list the display offers, the mode set
// for this run and the return to the stored mode. The host's screen is not resized:
// a mode change is recorded here, and the screen size the programs ask for
// (GetSystemMetrics) is the current mode's.

#include "win32/Types.h"

#include <vector>

constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;

constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;
constexpr DWORD ENUM_REGISTRY_SETTINGS = 0xFFFFFFFEu;

struct DEVMODEA
{
    WORD dmSize;
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFrequency;
};

// Mode a_Index of the primary display (null device name), or the current or stored
// mode; FALSE past the last mode.
BOOL EnumDisplaySettingsA(LPCSTR a_DeviceName, DWORD a_ModeNumber, DEVMODEA* a_Mode);
// Switches to the fields of a_Mode that dmFields marks (only for this run: flags 0);
// a null mode returns to the stored mode. DISP_CHANGE_BADMODE for a mode the display
// does not offer.
LONG ChangeDisplaySettingsA(DEVMODEA* a_Mode, DWORD a_Flags);

namespace win32
{
struct DisplayMode
{
    DWORD Width;
    DWORD Height;
    DWORD BitsPerPixel;
    DWORD Frequency;
};
// The modes the display offers; the first is the stored mode. By default the host's
// screen size at 32 bits and the common sizes below it at 16, 24 and 32 bits.
void SetDisplayModes(const std::vector<DisplayMode>& a_Modes);
DisplayMode GetCurrentDisplayMode();
// Tests: the default mode list and the stored mode as current.
void ResetDisplaySettings();
} // namespace win32

/*
 * Keeps one shared record of the offered display modes and the current one. It is built from the
 * host's screen size on first use, unless SetDisplayModes has put a list in place before.
 * Enumeration reads the record and a mode change picks an entry from it, so the current mode is a
 * copy of a listed one. ResetDisplaySettings drops the record, and the next query builds it again.
 */
#include "win32/DisplaySettings.h"

#include "host/Host.h"

#include <optional>

namespace
{
struct DisplayState
{
    std::vector<win32::DisplayMode> Modes;
    win32::DisplayMode Current;
};

std::optional<DisplayState> MODULE_Display;

std::vector<win32::DisplayMode> DefaultModes()
{
    const host::Host& screen = host::GetHost();
    const auto width = static_cast<DWORD>(screen.GetScreenWidth());
    const auto height = static_cast<DWORD>(screen.GetScreenHeight());
    std::vector<win32::DisplayMode> modes{{width, height, 32, 60}};
    constexpr DWORD SIZES[][2] = {{640, 480}, {800, 600}, {1024, 768}};
    for (const auto& size : SIZES)
    {
        // A size must fit in both directions, and an equal one passes. A 1024 x 768 host therefore
        // lists that size at 32 bits twice, as the first and the last of ten modes.
        if (size[0] > width || size[1] > height)
            continue;
        for (const DWORD bits : {16u, 24u, 32u})
            modes.push_back({size[0], size[1], bits, 60});
    }
    return modes;
}

DisplayState& Display()
{
    if (!MODULE_Display)
    {
        std::vector<win32::DisplayMode> modes = DefaultModes();
        // Copied before the list is moved from, since front() on the emptied vector would be
        // invalid.
        const win32::DisplayMode stored = modes.front();
        MODULE_Display = DisplayState{std::move(modes), stored};
    }
    return *MODULE_Display;
}

void Fill(const win32::DisplayMode& a_Mode, DEVMODEA* a_Out)
{
    *a_Out = DEVMODEA{sizeof(DEVMODEA),    DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY,
                      a_Mode.BitsPerPixel, a_Mode.Width,
                      a_Mode.Height,       a_Mode.Frequency};
}
} // namespace

BOOL EnumDisplaySettingsA(LPCSTR a_DeviceName, DWORD a_ModeNumber, DEVMODEA* a_Mode)
{
    const DisplayState& display = Display();
    if (a_DeviceName != nullptr || a_Mode == nullptr)
        return FALSE;
    if (a_ModeNumber == ENUM_CURRENT_SETTINGS)
        Fill(display.Current, a_Mode);
    else if (a_ModeNumber == ENUM_REGISTRY_SETTINGS)
        Fill(display.Modes.front(), a_Mode);
    else if (a_ModeNumber < display.Modes.size())
        Fill(display.Modes[a_ModeNumber], a_Mode);
    else
        return FALSE;
    return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* a_Mode, DWORD a_Flags)
{
    DisplayState& display = Display();
    // Handled before the flags are looked at, so a null mode returns to the stored one whatever
    // they are.
    if (a_Mode == nullptr)
    {
        display.Current = display.Modes.front();
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (a_Flags != 0)
        return DISP_CHANGE_FAILED;
    // Fields that are not marked keep their current value: from 800 x 600 at 32 bits, marking only
    // the depth with 16 asks for 800 x 600 at 16 bits.
    win32::DisplayMode wanted = display.Current;
    if (a_Mode->dmFields & DM_PELSWIDTH)
        wanted.Width = a_Mode->dmPelsWidth;
    if (a_Mode->dmFields & DM_PELSHEIGHT)
        wanted.Height = a_Mode->dmPelsHeight;
    if (a_Mode->dmFields & DM_BITSPERPEL)
        wanted.BitsPerPixel = a_Mode->dmBitsPerPel;
    for (const win32::DisplayMode& mode : display.Modes)
    {
        // The frequency is not compared, so the first entry of that size and depth wins and brings
        // its own. Without a match the current mode stays as it was.
        if (mode.Width == wanted.Width && mode.Height == wanted.Height &&
            mode.BitsPerPixel == wanted.BitsPerPixel)
        {
            display.Current = mode;
            return DISP_CHANGE_SUCCESSFUL;
        }
    }
    return DISP_CHANGE_BADMODE;
}

namespace win32
{
void SetDisplayModes(const std::vector<DisplayMode>& a_Modes)
{
    // An empty list is ignored and the old record stays, because the stored mode is read with
    // front() and needs at least one entry.
    if (a_Modes.empty())
        return;
    MODULE_Display = DisplayState{a_Modes, a_Modes.front()};
}

DisplayMode GetCurrentDisplayMode()
{
    return Display().Current;
}

void ResetDisplaySettings()
{
    MODULE_Display.reset();
}
} // namespace win32

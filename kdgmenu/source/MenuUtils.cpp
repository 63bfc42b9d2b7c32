#include "MenuUtils.h"

#include "crt/Compare.h"
#include "vcl/CommandLine.h"
#include "vcl/IniFiles.h"
#include "vcl/SysUtils.h"
#include "win32/DisplaySettings.h"

#include <array>

namespace
{
// The product version the build gives the program, most significant part first.
#ifdef KDGMENU_PRODUCT_VERSION
constexpr std::array<int, 4> PRODUCT_VERSION{KDGMENU_PRODUCT_VERSION};
#endif
} // namespace

std::string AppPath()
{
    return ".\\";
}

bool HasSwitch(const std::string& a_Text)
{
    for (int n = 1; n <= vcl::ParamCount(); ++n)
    {
        if (crt::EqualNoCase(vcl::ParamStr(n), a_Text))
            return true;
    }
    return false;
}

std::string GetVersionText()
{
#ifdef KDGMENU_PRODUCT_VERSION
    return vcl::Format("Version %d/%d/%d/%d", PRODUCT_VERSION[0], PRODUCT_VERSION[1], PRODUCT_VERSION[2],
                       PRODUCT_VERSION[3]);
#else
    return {};
#endif
}

bool ChangeDisplayMode(uint16_t a_Width, uint16_t a_Height, uint16_t a_BitsPerPixel)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    for (DWORD index = 0; EnumDisplaySettingsA(nullptr, index, &mode); ++index)
    {
        if (mode.dmPelsWidth != a_Width || mode.dmPelsHeight != a_Height ||
            mode.dmBitsPerPel != a_BitsPerPixel)
            continue;
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
        if (ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_SUCCESSFUL)
            return true;
    }
    return false;
}

bool SwitchTo800x600()
{
    for (const uint16_t bits : {24, 16, 15, 32})
    {
        if (ChangeDisplayMode(800, 600, bits))
            return true;
    }
    return false;
}

bool RestoreDisplayMode()
{
    return ChangeDisplaySettingsA(nullptr, 0) == DISP_CHANGE_SUCCESSFUL;
}

int32_t GetContextId(const std::string& a_Section)
{
    vcl::TIniFile file(AppPath() + "Settings\\" + "agent.ini");
    if (!file.ValueExists(a_Section, "ContextId"))
        file.WriteInteger(a_Section, "ContextId", 0);
    return file.ReadInteger(a_Section, "ContextId", 0);
}

std::string SaveGameFileName(int32_t a_Slot)
{
    return "SaveGame" + std::to_string(a_Slot) + "." + "KDR";
}

// The communicator's layout.
#include "ZephCommLayout.h"

#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "ZephCountSetting.h"
#include "ZephFileSystem.h"

namespace
{
constexpr const char* MODULE_Section = "Communicator";
// One pixel of a 640 x 480 screen as a fraction of its width and height.
constexpr float MODULE_PixelX = 0.0015625f;
constexpr float MODULE_PixelY = 0.0020833334f;
// The screen sizes are also the upper limits of the values read by ReadX and ReadY.
constexpr float MODULE_ScreenWidth = 640.0f;
constexpr float MODULE_ScreenHeight = 480.0f;
// More pieces than any panel is drawn with.
constexpr int MODULE_MaxAssets = 64;

// Reads from the HUD file with a lower limit of 0, so a negative entry comes out as 0.
float ReadFloat(const std::string& a_Key, const std::string& a_Section, float a_Default, float a_Max)
{
    return CWexFloatSetting(a_Key, a_Section, a_Default, 0.0f, a_Max, ZephGetHUDIniFileName()).GetFloat();
}

float ReadX(const std::string& a_Key, const std::string& a_Section)
{
    return ReadFloat(a_Key, a_Section, 0.0f, MODULE_ScreenWidth);
}

float ReadY(const std::string& a_Key, const std::string& a_Section)
{
    return ReadFloat(a_Key, a_Section, 0.0f, MODULE_ScreenHeight);
}

// Each piece has a section of its own, numbered from 0: "CommunicatorAsset0", "CommunicatorAsset1"
// and so on. The screen rectangle stays in 640 x 480 units here, unlike the rectangles of
// ReadRect.
SZephCommAsset ReadAsset(int a_Number)
{
    const std::string section = WexFormat("CommunicatorAsset%d", a_Number);
    SZephCommAsset asset;
    asset.ScreenLeft = ReadX("SCREENRECT_LEFT", section);
    asset.ScreenRight = ReadX("SCREENRECT_RIGHT", section);
    asset.ScreenTop = ReadY("SCREENRECT_TOP", section);
    asset.ScreenBottom = ReadY("SCREENRECT_BOTTOM", section);
    // The cast drops any fraction, so 12.7 becomes 12. The bitmap rectangle goes through the same
    // readers as the screen rectangle and so cannot reach beyond 640 across or 480 down.
    asset.UV.Left = static_cast<int>(ReadX("UVRECT_LEFT", section));
    asset.UV.Right = static_cast<int>(ReadX("UVRECT_RIGHT", section));
    asset.UV.Top = static_cast<int>(ReadY("UVRECT_TOP", section));
    asset.UV.Bottom = static_cast<int>(ReadY("UVRECT_BOTTOM", section));
    return asset;
}

// "<prefix>_LEFT" and its siblings as fractions of the screen.
SZephCommRect ReadRect(const std::string& a_Prefix)
{
    // The file holds pixels of a 640 x 480 screen: a left of 320 becomes 0.5 of the width, and a
    // top of 240 becomes 0.5 of the height.
    SZephCommRect rect;
    rect.Left = ReadX(a_Prefix + "_LEFT", MODULE_Section) * MODULE_PixelX;
    rect.Right = ReadX(a_Prefix + "_RIGHT", MODULE_Section) * MODULE_PixelX;
    rect.Top = ReadY(a_Prefix + "_TOP", MODULE_Section) * MODULE_PixelY;
    rect.Bottom = ReadY(a_Prefix + "_BOTTOM", MODULE_Section) * MODULE_PixelY;
    return rect;
}
} // namespace

std::string ZephGetHUDIniFileName()
{
    return ZEPH_SETTINGS_FOLDER.GetPath() + "\\HUD.ini";
}

SZephCommLayout ZephReadCommLayout()
{
    const std::string file = ZephGetHUDIniFileName();
    SZephCommLayout layout;
    // The count decides which sections are read: 3 means sections 0 to 2. Their order is kept, as
    // it is the drawing order.
    const int assets = ZephReadCountSetting("ASSETS", MODULE_Section, file, MODULE_MaxAssets);
    for (int number = 0; number < assets; ++number)
        layout.Assets.push_back(ReadAsset(number));
    // The key says speed but the value is used as a time, so a larger number makes the panel
    // slower. It is limited to ten seconds.
    layout.PopupTime = ReadFloat("POPUP_SPEED", MODULE_Section, 0.0f, 10000.0f);
    // Not multiplied by MODULE_PixelY, so it stays in units of the 480-high screen while the
    // rectangles below become fractions.
    layout.Bottom = ReadY("BOTTOM", MODULE_Section);
    layout.Text = ReadRect("TEXTRECT");
    layout.Portrait = ReadRect("PORTRAITRECT");
    layout.FontName = CWexSetting("FONTNAME", MODULE_Section, "Arial", file).GetValue();
    // The limits of 8 and 64 apply to the pixel value, before scaling. The default of 18 gives
    // 0.028125 of the screen width.
    layout.FontSize =
        CWexFloatSetting("FONTSIZE", MODULE_Section, 18.0f, 8.0f, 64.0f, file).GetFloat() * MODULE_PixelX;
    layout.FontXSpace = ReadX("FONTXSPACE", MODULE_Section) * MODULE_PixelX;
    layout.FontYSpace = ReadY("FONTYSPACE", MODULE_Section) * MODULE_PixelY;
    // Read as a number: 0 turns it off, any other value turns it on.
    layout.FontAntialiased = CWexSetting("FONTANTIALIASED", MODULE_Section, 1, file).GetInt() != 0;
    return layout;
}

/*
 * Reports installed font families to a callback, walking a fixed list of face names. A name is
 * passed on when it fits the wanted face and character set and its regular font file exists; the
 * walk ends early once the callback answers 0.
 */
#include "win32/GdiFontFamilies.h"

#include "win32/GdiFaces.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <strings.h>

namespace
{
// Each installed family by a face name of its own and a classic face that maps onto it.
constexpr std::array<const char*, 6> MODULE_Families = {
    "DejaVu Sans", "Arial", "DejaVu Serif", "Times New Roman", "DejaVu Sans Mono", "Courier New"};

bool IsInstalled(const char* a_FaceName)
{
    std::error_code error;
    // The overload with an error code does not throw; a failed lookup counts as not installed.
    return std::filesystem::exists(win32::gdi::FaceFile(a_FaceName, FW_NORMAL), error);
}

bool Matches(const LOGFONTA& a_Wanted, const char* a_FaceName)
{
    // Fonts are reported as ANSI_CHARSET only, so a request for another specific set matches
    // nothing.
    const bool anyCharSet = a_Wanted.lfCharSet == DEFAULT_CHARSET || a_Wanted.lfCharSet == ANSI_CHARSET;
    const bool anyFace = a_Wanted.lfFaceName[0] == '\0';
    return anyCharSet && (anyFace || strncasecmp(a_Wanted.lfFaceName, a_FaceName, LF_FACESIZE) == 0);
}
} // namespace

int EnumFontFamiliesExA(HDC a_DeviceContext, LOGFONTA* a_Font, FONTENUMPROCA a_Proc, LPARAM a_Data, DWORD)
{
    if (a_DeviceContext == nullptr || a_Font == nullptr || a_Proc == nullptr)
        return 0;
    int answer = 1;
    for (const char* faceName : MODULE_Families)
    {
        if (!Matches(*a_Font, faceName) || !IsInstalled(faceName))
            continue;
        LOGFONTA found{};
        found.lfWeight = FW_NORMAL;
        found.lfCharSet = static_cast<BYTE>(ANSI_CHARSET);
        // The copy stops one byte short of the zeroed field, so the name always ends in a zero.
        std::strncpy(found.lfFaceName, faceName, LF_FACESIZE - 1);
        const TEXTMETRICA metrics{16, FW_NORMAL};
        answer = a_Proc(&found, &metrics, TRUETYPE_FONTTYPE, a_Data);
        if (answer == 0)
            break;
    }
    return answer;
}

#pragma once
// Enumeration of the installed font families. The installed families are the DejaVu
// families whose files are present and, for each, the classic face that maps onto it
// ("Arial" sans, "Times New Roman" serif, "Courier New" monospaced).

#include "win32/GdiText.h"

constexpr BYTE DEFAULT_PITCH = 0;
constexpr int LF_FACESIZE = 32;
constexpr DWORD TRUETYPE_FONTTYPE = 4;

// The fields of a logical font that the enumeration reads and fills.
struct LOGFONTA
{
    LONG lfHeight;
    LONG lfWeight;
    BYTE lfCharSet;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

// The metrics handed to the enumeration callback.
struct TEXTMETRICA
{
    LONG tmHeight;
    LONG tmWeight;
};

// Answers 0 to stop the enumeration.
using FONTENUMPROCA = int (*)(const LOGFONTA* a_Font, const TEXTMETRICA* a_Metrics, DWORD a_FontType,
                              LPARAM a_Data);

// Calls a_Proc once per installed family whose face name matches a_Font's (letter case
// ignored; every family for an empty name) and character set (any for DEFAULT_CHARSET).
// Answers the last callback's answer, 1 when it was never called, 0 for a null context,
// font or callback.
int EnumFontFamiliesExA(HDC a_DeviceContext, LOGFONTA* a_Font, FONTENUMPROCA a_Proc, LPARAM a_Data,
                        DWORD a_Flags);

/*
 * Finds installed faces through GDI and wraps engine fonts in counted handles. CreateAlways
 * settles on a face that exists, calls Create for the handle and then adds the characters; Create
 * itself adds none, so its callers have to do so before they print characters the font does not
 * hold yet. Create reuses a matching engine font where there is one, so several handles may point
 * to the same kyFont.
 */
#include "ZephFont.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"

#include "Engine/kyFont.h"
#include "win32/GdiFontFamilies.h"
#include "win32/Window.h"

#include <array>

namespace
{
// ø, ß, é, ö, ä, ü and Ä in the Western code page, added in this order.
constexpr std::array<unsigned char, 7> MODULE_HighCharacters = {248, 223, 233, 246, 228, 252, 196};

bool TracesFonts()
{
    return GET_GLOBAL_SETTING_DebugFont().GetInt() != 0;
}

// Carries the wanted name into the GDI callback and the answer back out, by way of the LPARAM.
struct SFamilySearch
{
    const std::string* FaceName;
    bool Found;
};

int StopAtFace(const LOGFONTA* a_Font, const TEXTMETRICA*, DWORD, LPARAM a_Search)
{
    auto* search = reinterpret_cast<SFamilySearch*>(a_Search);
    // Found is overwritten for each face, which is sound because the enumeration ends at the first
    // match: returning 0 stops GDI, and 1 asks for the next face.
    search->Found = WexCompareNoCase(*search->FaceName, a_Font->lfFaceName) == CR_EQUAL;
    return search->Found ? 0 : 1;
}
} // namespace

CZephFont::CZephFont(const std::string& a_FontName, kyFont* a_Font) : m_KyrrexFont(a_Font), m_Name(a_FontName)
{
    WEXASSERT_MSG(a_Font!=NULL, WexFormat("Cannot construct font '%s' without kyFont*", a_FontName.c_str()));
}

CZephFont::~CZephFont()
{
    WEXTRACE_SCOPE();
}

bool CZephFont::FontExists(const std::string& a_FontName)
{
    HWND desktop = GetDesktopWindow();
    HDC hdc = GetDC(desktop);
    WEXASSERT(hdc);
    // The request names no face and DEFAULT_CHARSET admits all character sets, so GDI offers the
    // installed families one by one and StopAtFace does the comparing.
    LOGFONTA every{};
    every.lfCharSet = static_cast<BYTE>(DEFAULT_CHARSET);
    every.lfPitchAndFamily = DEFAULT_PITCH;
    SFamilySearch search{&a_FontName, false};
    // The enumeration is finished when this call returns, so a search record on the stack lives
    // long enough.
    EnumFontFamiliesExA(hdc, &every, StopAtFace, reinterpret_cast<LPARAM>(&search), 0);
    // Has to name the same window as GetDC, and runs before the return whether or not the face was
    // found.
    ReleaseDC(desktop, hdc);
    return search.Found;
}

CZephFont::FontPointer CZephFont::Create(const std::string& a_FontName, int a_Size, int a_Weight,
                                         bool a_Antialiased)
{
    WEXASSERT(! (bool) GET_GLOBAL_SETTING_DebugSkipFonts());
    WEXTRACE_SCOPE();
    if (TracesFonts())
        WexTrace("CZephFont::Create( %s, %i, %i, %s )", a_FontName.c_str(), a_Size, a_Weight,
                 a_Antialiased ? "antialiased" : "aliased");
    WEXASSERT_MSG(CZephFont::FontExists( a_FontName ), WexFormat("Font '%s' does not exist", a_FontName.c_str()));
    bool antialiased = a_Antialiased;
    // The switch is applied before the lookup because antialiasing is part of what kyFont_Find
    // matches; applied later, it could return an antialiased font.
    if (antialiased && GET_GLOBAL_SETTING_DebugFontNoAntialias().GetInt() != 0)
    {
        antialiased = false;
        if (TracesFonts())
            WexTrace("Font not using antialiasing due to ini setting 'DebugFontNoAntialias'.");
    }
    // The engine keeps its fonts to its end: one of a face, size and weight serves every
    // caller, so that fonts made anew with each sub level add no glyph pages.
    kyEngine* engine = CZephEngine::Instance()->GetEngine();
    kyFont* font = kyFont_Find(engine, a_FontName.c_str(), a_Size, a_Weight, antialiased);
    if (font == nullptr)
        font = kyFont_Create(engine, a_FontName.c_str(), a_Size, a_Weight, antialiased);
    WEXASSERT_MSG(font!=NULL, WexFormat("kyFont_Create() fails for font '%s'", a_FontName.c_str()));
    // The handle is new on each call, even when the engine font behind it was found and not made.
    FontPointer result(new CZephFont(a_FontName, font));
    if (TracesFonts())
        WexTrace("CZephFont::Create ...leaving...");
    return result;
}

CZephFont::FontPointer CZephFont::CreateAlways(const std::string& a_FontName, int a_Size, int a_Weight,
                                               bool a_Antialiased)
{
    WEXTRACE_SCOPE();
    std::string fontName = a_FontName;
    // Create asserts that the face exists, so a missing one is swapped for the fallback
    // beforehand, and the fallback is checked in turn.
    if (!FontExists(fontName))
    {
        fontName = FALLBACK_FONT_NAME;
        WexLogError(__FILE__, __LINE__,
                    WexFormat("CZephFont::CreateAlways() : font '%s' not found, trying '%s'.",
                              a_FontName.c_str(), fontName.c_str()));
        WEXASSERT_MSG(CZephFont::FontExists( fontName ),
                      WexFormat("Font '%s' does not exist and neither does '%s'", a_FontName.c_str(),
                                fontName.c_str()));
    }
    FontPointer font = Create(fontName, a_Size, a_Weight, a_Antialiased);
    WEXASSERT_MSG(font.IsNotNull( ), WexFormat("Could not create font '%s'.", fontName.c_str()));
    // Codes 32 to 126, the printable ASCII range.
    font->AddCharacters(' ', '~');
    // The high letters have scattered codes, so each is added as a range of one character.
    if (GET_GLOBAL_SETTING_DebugSkipHighASCIIValues().GetInt() == 0)
        for (const unsigned char character : MODULE_HighCharacters)
            font->AddCharacters(character, character);
    return font;
}

kyFont* CZephFont::GetKyrrexFont() const
{
    WEXASSERT(m_KyrrexFont!=0);
    return m_KyrrexFont;
}

bool CZephFont::AddCharacters(unsigned char a_First, unsigned char a_Last)
{
    WEXTRACE_SCOPE();
    if (TracesFonts())
    {
        WexTrace("CZephFont::AddCharacters( '%c' (%i), '%c' (%i) )", a_First, a_First, a_Last, a_Last);
        WexTrace("kyFont_AddCharacters( \"%s\", '%c' (%i), '%c' (%i) )", m_Name.c_str(), a_First, a_First,
                 a_Last, a_Last);
    }
    const bool res = kyFont_AddCharacters(GetKyrrexFont(), a_First, a_Last);
    // A failure shows up in this assertion and not in the return value, which is true in any case.
    WEXASSERT_MSG(res, WexFormat("Couldn't add characters '%c'...'%c' to font '%s'.", a_First, a_Last,
                                 m_Name.c_str()));
    if (TracesFonts())
        WexTrace("CZephFont::AddCharacters ...leaving...");
    return true;
}

std::string ZephReplaceHighASCII(const std::string& a_Text)
{
    std::string result = a_Text;
    for (char& character : result)
    {
        // Plain char may be signed, where 248 would read as -8 and match neither test below. As
        // unsigned, the codes 98, 248, 228 become "bo.", with the length unchanged.
        const auto code = static_cast<unsigned char>(character);
        if (code == 248)
            character = 'o';
        else if (code >= 128)
            character = '.';
    }
    return result;
}

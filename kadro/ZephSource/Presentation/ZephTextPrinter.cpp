/*
 * Prints text from a sheet of glyphs that are drawn once and then copied to the screen. The
 * constructor makes the font and the sheet, AddCharacters fills the sheet row by row,
 * PrintTextToScreen breaks a text into a list of characters, and PrintCharacters draws such a
 * list. Layout and drawing are separate, so a list can be drawn again without a new layout. The
 * lists point to characters the printer owns and must not outlive it.
 */
#include "ZephTextPrinter.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephTextCharacterNewline.h"

#include "Bitmap/kyPalette.h"
#include "Engine/kyPixelFormat.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr kyRGBA MODULE_SheetColor{127.0f, 127.0f, 255.0f, 255.0f};
// A power of two: the sheet is 1 << 8, or 256, pixels wide and high.
constexpr int MODULE_SheetSize = 8;
// Pixels left free after every glyph on the sheet, across and down.
constexpr int MODULE_GlyphGap = 5;

// Character codes compare as signed 8-bit numbers.
int Code(char a_Character)
{
    // The cast gives one order whether plain char is signed or not: the byte 0xE9 counts as -23
    // and sorts before 'A', which is 65.
    return static_cast<signed char>(a_Character);
}

bool FontsSkipped()
{
    return GET_GLOBAL_SETTING_DebugSkipFonts().GetInt() != 0;
}
} // namespace

int ZephFontSizeToPixels(float a_Size)
{
    const int height = std::clamp(CZephEngine::Instance()->GetHeight(), 240, 480);
    return static_cast<int>(a_Size * static_cast<float>(height));
}

// The side is two to the power of a_Size, from 1 pixel for 0 to 256 for 8. A name the manager
// already knows may bring back an existing bitmap, so a caller that wants its own sheet needs a
// name of its own. A current sub level must exist.
CZephBitmap::BitmapPointer ZephCreateCharactersBitmap(const std::string& a_Name, int a_Size, bool a_WithAlpha)
{
    WEXASSERT_MSG((0<=a_Size) && (a_Size<=8), WexFormat("! ( 0 <= a_Size (%i) <= 8 )", a_Size));
    kyBitmap_Info info{};
    info.Width = info.Height = info.Stride = 1 << a_Size;
    info.Format = KY_PIXELFORMAT_8BIT_PAL;
    // The engine derives no palette from the empty bitmap; the sheet gets its own, which
    // Clear fills. Ours is let go however the making ends: a run can be stopped inside it.
    const auto destroy = [](kyPalette* a_Palette) { kyPalette_Destroy(&a_Palette); };
    const std::unique_ptr<kyPalette, decltype(destroy)> palette(kyPalette_Create(KY_PIXELFORMAT_24BIT_RGB, 256),
                                                              destroy);
    info.Palette = palette.get();
    CZephBitmap::BitmapPointer result =
        CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmap(a_Name, info, a_WithAlpha);
    WEXASSERT(result.IsNotNull( ));
    const CZephGame::SubLevelPointer& subLevel =
        CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    WEXASSERT(subLevel.IsNotNull());
    if (!subLevel->GetBitmapHasBeenAdded(result))
        WEXASSERT(subLevel->AddBitmap( result ));
    return result;
}

// The character list is ordered by code, and both functions given to it must use the same Code.
// The font comes before the sheet, whose name contains the face, and the sheet before the colour,
// which fills it. While fonts are skipped the printer still gets a sheet, but no characters, so
// its layouts stay empty.
CZephTextPrinter::CZephTextPrinter(const std::string& a_FontName, float a_Size, float a_CharacterSpacing,
                                   float a_LineSpacing, bool a_Antialiased)
    : m_Characters([](const int& a_Code, CZephTextCharacter* const& a_Character)
                   { return WexCompareInt(a_Code, Code(a_Character->GetCharacter())); },
                   [](CZephTextCharacter* const& a_Character) { return Code(a_Character->GetCharacter()); }),
      m_CharacterSpacing(a_CharacterSpacing), m_LineSpacing(a_LineSpacing)
{
    const int pixelSize = ZephFontSizeToPixels(a_Size);
    if (FontsSkipped())
    {
        if (GET_GLOBAL_SETTING_DebugFont().GetInt() != 0)
            WexTrace("CZephTextPrinter: didn't create font because of DebugSkipFont");
    }
    else
    {
        m_FontHandle = CZephFont::CreateAlways(a_FontName, pixelSize, 0, a_Antialiased);
        WEXASSERT(m_FontHandle.IsNotNull());
    }
    // A sheet of its own: printers of one face must not erase each other's glyphs.
    const std::string face = m_FontHandle.IsNotNull() ? m_FontHandle->GetName() : "NoFont";
    m_CharactersBitmapHandle = ZephCreateCharactersBitmap(
        WexFormat("%s's Characters %d %d", face.c_str(), pixelSize, GetSerialNumber()), MODULE_SheetSize,
        true);
    WEXASSERT(m_CharactersBitmapHandle.IsNotNull());
    SetTextColor(MODULE_SheetColor);
}

CZephTextPrinter::~CZephTextPrinter()
{
    for (CZephTextCharacter* character : m_Characters)
        delete character;
    // Takes the deleted pointers out before the list itself is destroyed.
    m_Characters.RemoveAll();
}

// Belongs before the glyphs are added: Clear fills the whole sheet, and AddCharacters skips
// characters it already has instead of drawing them again. The newline is added here because every
// layout needs it, and it takes no room on the sheet.
void CZephTextPrinter::SetTextColor(const kyRGBA& a_Color)
{
    m_CharactersBitmapHandle->Clear(a_Color.R, a_Color.G, a_Color.B, a_Color.A);
    AddCharacters('\n', '\n');
}

// Both ends are included and may come in either order. Codes already present are skipped, so
// ranges may overlap.
void CZephTextPrinter::AddCharacters(char a_First, char a_Last)
{
    if (m_FontHandle.IsNull())
    {
        CZephApplication::ReportError(
            "CZephTextPrinter::AddCharacters : Can't add characters to text printer if there is no font.");
        return;
    }
    const int first = std::min(Code(a_First), Code(a_Last));
    const int last = std::max(Code(a_First), Code(a_Last));
    // Counting in int lets the loop end after 127, where a signed 8-bit counter would wrap round.
    for (int code = first; code <= last; ++code)
    {
        if (m_Characters.Exists(code))
            continue;
        CZephTextCharacter* character = nullptr;
        if (code == '\n')
            character = new CZephTextCharacterNewline();
        else
        {
            character = new CZephTextCharacter(static_cast<char>(code));
            // A glyph that would cross the right edge starts a new row. On a sheet of 256, a glyph
            // 12 wide at 240 ends at 252 and still fits; the cursor moves to 257, so the next
            // glyph goes to 0, lower by its height plus the gap.
            if (m_CharactersBitmapHandle->GetWidth() < m_CursorX + character->GetPixelWidth(m_FontHandle))
            {
                m_CursorX = 0;
                m_CursorY += character->GetPixelHeight(m_FontHandle) + MODULE_GlyphGap;
            }
            character->Place(m_CharactersBitmapHandle, m_FontHandle, m_CursorX, m_CursorY);
            m_CursorX += character->GetPixelWidth(m_FontHandle) + MODULE_GlyphGap;
        }
        m_Characters.Add(character);
    }
}

CZephTextCharacter* CZephTextPrinter::FindCharacter(char a_Character) const
{
    bool exist = false;
    const int index = m_Characters.FindIndex(Code(a_Character), exist);
    return exist ? m_Characters[index] : nullptr;
}

// The insertion succeeds only for a code not yet in the set, so a text printed again and again
// reports a missing character once.
bool CZephTextPrinter::FirstReportOf(int a_Code) const
{
    return m_ReportedCodes.insert(a_Code).second;
}

CZephTextCharacter* CZephTextPrinter::GetCharacter(char a_Character, CZephTextCharacter* a_Blank) const
{
    if (CZephTextCharacter* character = FindCharacter(a_Character))
        return character;
    if (FirstReportOf(Code(a_Character)))
        CZephApplication::ReportError(
            WexFormat("CZephTextPrinter::PrintTextToScreen : Character %d is not in "
                      "the text printer; a blank is printed instead.",
                      Code(a_Character)));
    return a_Blank;
}

// Works word by word, where a word ends at a blank, a newline or the end of the text. An empty
// text passes through the loop once with an empty word. When the area is full, the result keeps
// what was laid out before the word that did not fit.
void CZephTextPrinter::PrintTextToScreen(const std::string& a_Text, float a_Left, float a_Right, float a_Top,
                                         float a_Bottom, CharacterList& a_Result) const
{
    a_Result = CharacterList();
    CZephTextCharacter* const newline = FindCharacter('\n');
    CZephTextCharacter* const space = FindCharacter(' ');
    if (!newline || !space)
    {
        if (FirstReportOf(Code(space ? '\n' : ' ')))
            CZephApplication::ReportError(
                "CZephTextPrinter::PrintTextToScreen : The text printer has no blank "
                "or newline; nothing is printed.");
        return;
    }
    float x = a_Left;
    float y = a_Top;
    size_t position = 0;
    do
    {
        // Without a further separator the search gives the largest size_t, which the minimum turns
        // into the text's length.
        const size_t end = std::min(a_Text.find_first_of(" \n", position), a_Text.size());
        CharacterList word;
        float wordWidth = 0.0f;
        float wordHeight = 0.0f;
        for (size_t i = position; i < end; ++i)
        {
            CZephTextCharacter* character = GetCharacter(a_Text[i], space);
            word.Add(character);
            wordWidth += character->GetWidth() + m_CharacterSpacing;
            wordHeight = std::max(wordHeight, character->GetHeight());
        }
        // The width includes the spacing after the last character. With x at 0.8 and the right
        // edge at 0.9, a word of 0.15 would reach 0.95 and goes to the next line. A word wider
        // than the whole area is not split here; PrintCharacters wraps it between characters.
        if (wordWidth + x > a_Right)
        {
            a_Result.Add(newline);
            x = a_Left;
            y += wordHeight + m_LineSpacing;
        }
        if (wordHeight + y > a_Bottom)
        {
            CZephApplication::ReportWarning(WexFormat("CZephTextPrinter::PrintTextToScreen : Text is too "
                                                      "long to fit in area. Part that still fits: \"%s\"",
                                                      a_Text.substr(0, position).c_str()));
            return;
        }
        for (CZephTextCharacter* character : word)
            a_Result.Add(character);
        position = end + 1;
        // The blank is left out at the end of the text and where it would cross the right edge.
        if (position < a_Text.size() && space->GetWidth() + wordWidth + x <= a_Right)
        {
            a_Result.Add(space);
            x += wordWidth + space->GetWidth() + m_CharacterSpacing;
        }
        else
            x += wordWidth;
        if (end < a_Text.size() && a_Text[end] == '\n')
        {
            a_Result.Add(newline);
            x = a_Left;
        }
    } while (position < a_Text.size());
}

// Expects the edges the list was laid out with, as it wraps by itself. The bottom edge is not
// tested here; the layout has cut the text to it.
void CZephTextPrinter::PrintCharacters(CZephEngine& a_Engine, const CharacterList& a_Characters, float a_Left,
                                       float a_Right, float a_Top, float, int a_Alpha) const
{
    float x = a_Left;
    float y = a_Top;
    for (int i = 0; i < a_Characters.Count(); ++i)
    {
        CZephTextCharacter* character = a_Characters[i];
        const float width = character->GetWidth();
        // A newline needs no case of its own: its huge width pushes x past the right edge, so the
        // character after it wraps and brings the drop by its height.
        if (width + x > a_Right)
        {
            x = a_Left;
            y += character->GetHeight() + m_LineSpacing;
        }
        character->Render(a_Engine, m_CharactersBitmapHandle, x, y, a_Alpha);
        x += width + m_CharacterSpacing;
    }
}

/*
 * Turns Windows virtual-key codes into DirectInput key codes. TranslateKey looks in a table of
 * special keys first and falls back on rules for the keys whose codes run in sequence.
 * GetNrTranslations stores the results in a lookup of 256 entries on a key's first request, and
 * GetTranslation merely reads that lookup. So GetNrTranslations has to be called for a key before
 * GetTranslation.
 */
#include "WexMainWindowKeys.h"

#include "WexAssert.h"

#include "dinput/DirectInput.h"
#include "win32/Keyboard.h"

#include <cstring>

namespace
{
constexpr int NO_TRANSLATION = -1;

struct SDIKLookup
{
    // Zero means the entry is not filled yet; a filled entry holds 1 or 2, even for a key that has
    // no code.
    int m_NrTranslations = 0;
    int m_Translations[2] = {NO_TRANSLATION, NO_TRANSLATION};
};

SDIKLookup MODULE_DIKLookup[256];

struct SKeyTranslation
{
    int Key;
    int First;
    int Second; // NO_TRANSLATION for keys with one translation.
};

// Keys that break the sequences or have two codes. The table must be searched before the key rows:
// VK_RIGHT, for example, has the same value as the apostrophe character and would otherwise be
// found in the row that starts with A.
constexpr SKeyTranslation MODULE_KeyTable[] = {
    {VK_BACK, DIK_BACK, NO_TRANSLATION},
    {VK_TAB, DIK_TAB, NO_TRANSLATION},
    {VK_RETURN, DIK_RETURN, DIK_NUMPADENTER},
    {VK_SHIFT, DIK_LSHIFT, DIK_RSHIFT},
    {VK_CONTROL, DIK_LCONTROL, DIK_RCONTROL},
    {VK_MENU, DIK_LMENU, DIK_RMENU},
    {VK_PAUSE, DIK_PAUSE, NO_TRANSLATION},
    {VK_CAPITAL, DIK_CAPITAL, NO_TRANSLATION},
    {VK_ESCAPE, DIK_ESCAPE, NO_TRANSLATION},
    {VK_SPACE, DIK_SPACE, NO_TRANSLATION},
    {VK_PRIOR, DIK_PRIOR, DIK_NUMPAD9},
    {VK_NEXT, DIK_NEXT, DIK_NUMPAD3},
    {VK_END, DIK_END, DIK_NUMPAD1},
    {VK_HOME, DIK_HOME, DIK_NUMPAD7},
    {VK_LEFT, DIK_LEFT, DIK_NUMPAD4},
    {VK_UP, DIK_UP, DIK_NUMPAD8},
    {VK_RIGHT, DIK_RIGHT, DIK_NUMPAD6},
    {VK_DOWN, DIK_DOWN, DIK_NUMPAD2},
    {VK_SNAPSHOT, DIK_SYSRQ, NO_TRANSLATION},
    {VK_INSERT, DIK_INSERT, DIK_NUMPAD0},
    {VK_DELETE, DIK_DELETE, DIK_DECIMAL},
    {VK_MULTIPLY, DIK_MULTIPLY, NO_TRANSLATION},
    {VK_ADD, DIK_EQUALS, DIK_ADD},
    {VK_SUBTRACT, DIK_MINUS, DIK_SUBTRACT},
    {VK_DECIMAL, DIK_PERIOD, DIK_DECIMAL},
    {VK_DIVIDE, DIK_SLASH, DIK_DIVIDE},
    {VK_F11, DIK_F11, NO_TRANSLATION},
    {VK_F12, DIK_F12, NO_TRANSLATION},
    {VK_NUMLOCK, DIK_NUMLOCK, NO_TRANSLATION},
    {VK_SCROLL, DIK_SCROLL, NO_TRANSLATION},
    {VK_LSHIFT, DIK_LSHIFT, NO_TRANSLATION},
    {VK_RSHIFT, DIK_RSHIFT, NO_TRANSLATION},
    {VK_LCONTROL, DIK_LCONTROL, NO_TRANSLATION},
    {VK_RCONTROL, DIK_RCONTROL, NO_TRANSLATION},
    {VK_LMENU, DIK_LMENU, NO_TRANSLATION},
    {VK_RMENU, DIK_RMENU, NO_TRANSLATION},
    {VK_OEM_1, DIK_SEMICOLON, NO_TRANSLATION},
    {VK_OEM_PLUS, DIK_EQUALS, NO_TRANSLATION},
    {VK_OEM_COMMA, DIK_COMMA, NO_TRANSLATION},
    {VK_OEM_MINUS, DIK_MINUS, NO_TRANSLATION},
    {VK_OEM_PERIOD, DIK_PERIOD, NO_TRANSLATION},
    {VK_OEM_2, DIK_SLASH, NO_TRANSLATION},
    {VK_OEM_3, DIK_GRAVE, NO_TRANSLATION},
    {VK_OEM_4, DIK_LBRACKET, NO_TRANSLATION},
    {VK_OEM_5, DIK_BACKSLASH, NO_TRANSLATION},
    {VK_OEM_6, DIK_RBRACKET, NO_TRANSLATION},
    {VK_OEM_7, DIK_APOSTROPHE, NO_TRANSLATION},
};

// The rows of the main block, each with the key code of its first key.
struct SKeyRow
{
    const char* Keys;
    int FirstCode;
};

// DirectInput numbers the keys of a row from left to right, so a key's code is the first code plus
// its position. Virtual-key codes of digits and letters equal their ASCII characters, which allows
// a search by character. 'E' stands at position 2 of the second row and gives DIK_Q + 2, which is
// DIK_E.
constexpr SKeyRow MODULE_KeyRows[] = {
    {"1234567890", DIK_1},
    {"QWERTYUIOP", DIK_Q},
    {"ASDFGHJKL;'", DIK_A},
    {"ZXCVBNM", DIK_Z},
};

const SKeyTranslation* FindInTable(int a_Key)
{
    for (const SKeyTranslation& translation : MODULE_KeyTable)
    {
        if (translation.Key == a_Key)
        {
            return &translation;
        }
    }
    return nullptr;
}

// Number 0 picks the first code and number 1 the second. Callers must stay below the key's count,
// or an assertion fires.
int TranslateByTable(const SKeyTranslation& a_Translation, int a_TranslationNr)
{
    if (a_Translation.Second == NO_TRANSLATION)
    {
        WEXASSERT(a_TranslationNr == 0);
        return a_Translation.First;
    }
    if (a_TranslationNr == 0)
    {
        return a_Translation.First;
    }
    if (a_TranslationNr == 1)
    {
        return a_Translation.Second;
    }
    WEXASSERT(false);
    return NO_TRANSLATION;
}

int TranslateByRules(int a_Key)
{
    // F11 and F12 do not follow F10 in DirectInput's numbering, so they are in the table instead.
    if (a_Key >= VK_F1 && a_Key <= VK_F10)
    {
        return DIK_F1 + (a_Key - VK_F1);
    }
    // DirectInput numbers the numeric pad by rows from the top, 7 to 9, then 4 to 6, then 1 to 3,
    // with other keys in between. Each row therefore needs its own range.
    if (a_Key >= VK_NUMPAD7 && a_Key <= VK_NUMPAD9)
    {
        return DIK_NUMPAD7 + (a_Key - VK_NUMPAD7);
    }
    if (a_Key >= VK_NUMPAD4 && a_Key <= VK_NUMPAD6)
    {
        return DIK_NUMPAD4 + (a_Key - VK_NUMPAD4);
    }
    if (a_Key >= VK_NUMPAD1 && a_Key <= VK_NUMPAD3)
    {
        return DIK_NUMPAD1 + (a_Key - VK_NUMPAD1);
    }
    for (const SKeyRow& row : MODULE_KeyRows)
    {
        // Zero has to be kept out, since strchr would find the string's terminator and report a
        // position past the last key.
        const char* found = a_Key > 0 && a_Key < 128 ? std::strchr(row.Keys, a_Key) : nullptr;
        if (found != nullptr)
        {
            return row.FirstCode + static_cast<int>(found - row.Keys);
        }
    }
    return NO_TRANSLATION;
}

bool HasTwoTranslations(int a_Key)
{
    const SKeyTranslation* translation = FindInTable(a_Key);
    return translation != nullptr && translation->Second != NO_TRANSLATION;
}
} // namespace

int TranslateKey(int a_Key, int a_TranslationNr)
{
    if (const SKeyTranslation* translation = FindInTable(a_Key))
    {
        return TranslateByTable(*translation, a_TranslationNr);
    }
    WEXASSERT(a_TranslationNr == 0);
    return TranslateByRules(a_Key);
}

// Fills the key's entry on the first call and returns the stored count afterwards. A key with no
// code counts as one translation of -1, so it is not searched for again and callers have to check
// the code itself.
int GetNrTranslations(int a_Key)
{
    WEXASSERT(a_Key >= 0 && a_Key < 256);
    SDIKLookup& lookup = MODULE_DIKLookup[a_Key];
    if (lookup.m_NrTranslations == 0)
    {
        const int count = HasTwoTranslations(a_Key) ? 2 : 1;
        for (int translationNr = 0; translationNr < count; ++translationNr)
        {
            lookup.m_Translations[translationNr] = TranslateKey(a_Key, translationNr);
        }
        lookup.m_NrTranslations = count;
    }
    WEXASSERT(MODULE_DIKLookup[ a_Key ].m_NrTranslations > 0 && MODULE_DIKLookup[ a_Key ].m_NrTranslations <= 2);
    return lookup.m_NrTranslations;
}

// Reads without filling, so an entry that GetNrTranslations has not prepared trips the assertion.
int GetTranslation(int a_Key, int a_TranslationNr)
{
    WEXASSERT(a_Key >= 0 && a_Key < 256);
    WEXASSERT(MODULE_DIKLookup[ a_Key ].m_NrTranslations > 0);
    WEXASSERT(a_TranslationNr >= 0 && a_TranslationNr < 2);
    return MODULE_DIKLookup[a_Key].m_Translations[a_TranslationNr];
}

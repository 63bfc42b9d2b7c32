/*
 * Checks how Windows virtual keys are turned into DirectInput key codes, where one virtual key can
 * stand for two physical keys. GetNrTranslations has to be called for a key before GetTranslation,
 * since it fills the lookup entry that GetTranslation reads. A key with no DirectInput code still
 * counts as one translation, whose value is -1.
 */
#include "WexMainWindowKeys.h"

#include "WexTest.h"

#include "dinput/DirectInput.h"
#include "win32/Keyboard.h"

using WexMainWindowKeysTest = CWexTest;

TEST_F(WexMainWindowKeysTest, VirtualKeysTranslateToOneOrTwoKeyCodes)
{
    struct Case
    {
        int Key;
        int First;
        int Second; // -1: one translation only.
    };
    const Case cases[] = {
        {VK_SHIFT, 42, 54},
        {VK_RETURN, DIK_RETURN, DIK_NUMPADENTER},
        {VK_ADD, DIK_EQUALS, DIK_ADD},
        {VK_DELETE, DIK_DELETE, DIK_DECIMAL},
        {VK_LEFT, DIK_LEFT, DIK_NUMPAD4},
        {VK_ESCAPE, DIK_ESCAPE, -1},
        {VK_OEM_3, DIK_GRAVE, -1},
        {VK_F1, DIK_F1, -1},
        {VK_F10, DIK_F10, -1},
        {VK_F12, DIK_F12, -1},
        {VK_NUMPAD7, DIK_NUMPAD7, -1},
        {VK_NUMPAD5, DIK_NUMPAD5, -1},
        {VK_NUMPAD1, DIK_NUMPAD1, -1},
        {'1', DIK_1, -1},
        {'0', DIK_0, -1},
        {'P', DIK_P, -1},
        {'L', DIK_L, -1},
        {'M', DIK_M, -1},
        {VK_NUMPAD0, -1, -1},
        {VK_LWIN, -1, -1},
        {VK_APPS, -1, -1},
        {VK_F13, -1, -1},
        {0, -1, -1},
    };
    for (const Case& c : cases)
    {
        const int count = GetNrTranslations(c.Key);
        // Second decides the count: VK_RETURN has DIK_NUMPADENTER there and gives 2, VK_ESCAPE has
        // -1 and gives 1. VK_LWIN also gives 1, with -1 as its translation.
        EXPECT_EQ(count, c.Second == -1 ? 1 : 2) << c.Key;
        EXPECT_EQ(GetTranslation(c.Key, 0), c.First) << c.Key;
        if (count == 2)
        {
            EXPECT_EQ(GetTranslation(c.Key, 1), c.Second) << c.Key;
        }
    }
}

TEST_F(WexMainWindowKeysTest, OutOfRangeKeysAndTranslationNumbersAssert)
{
    EXPECT_WEXASSERT(GetNrTranslations(256), "a_Key >= 0 && a_Key < 256");
    EXPECT_WEXASSERT(GetNrTranslations(-1), "a_Key >= 0 && a_Key < 256");
    // VK_F5 has not been counted here, so its entry still holds no translations.
    EXPECT_WEXASSERT(GetTranslation(VK_F5, 0), "MODULE_DIKLookup[ a_Key ].m_NrTranslations > 0");
    // Counting fills the entry for Shift, so the next call gets past the check above and fails on
    // the translation number.
    GetNrTranslations(VK_SHIFT);
    EXPECT_WEXASSERT(GetTranslation(VK_SHIFT, 2), "a_TranslationNr >= 0 && a_TranslationNr < 2");
    // Keys with a single code accept number 0 alone, special keys and letters alike. Shift has
    // numbers 0 and 1, and 2 falls through to the final assertion.
    EXPECT_WEXASSERT(TranslateKey(VK_ESCAPE, 1), "a_TranslationNr == 0");
    EXPECT_WEXASSERT(TranslateKey('Q', 1), "a_TranslationNr == 0");
    EXPECT_WEXASSERT(TranslateKey(VK_SHIFT, 2), "false");
}

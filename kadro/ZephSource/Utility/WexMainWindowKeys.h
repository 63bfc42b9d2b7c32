#pragma once
// The translation of Windows virtual-key codes into DirectInput key codes: one or
// two codes per key (VK_SHIFT is either shift key), -1 where there is none. A key's
// entry is filled the first time it is asked for.

// a_Key 0 to 255; the count is 1 or 2.
int GetNrTranslations(int a_Key);
// a_TranslationNr 0 or 1, below the key's count.
int GetTranslation(int a_Key, int a_TranslationNr);
// Computes one translation; -1 when the key has none.
int TranslateKey(int a_Key, int a_TranslationNr);

#pragma once
// The platform's own words, the captions of the buttons and labels it draws itself, in the
// system's language. The system language is the game folder's language setting,
// ".\Settings\GAME.INI" [General] Language: "NL" gives Dutch, anything else (or no
// such setting) English.

namespace win32::words
{
enum class Word
{
    Ok,
    Cancel,
    Abort,
    Retry,
    Ignore,
    Yes,
    No,
    Close,
    Open,
    LookIn,
    FileName,
    FilesOfType
};

// The word in the system language, read from the setting at each call.
const char* Text(Word a_Word);
} // namespace win32::words

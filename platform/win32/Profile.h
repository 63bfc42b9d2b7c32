#pragma once
// Profile (INI) writes. Synchronous and write-through: each call writes a new file
// beside the old one and renames it into place.

#include "win32/Types.h"

// Writes Key=Value into Section of the file named File (a game-folder name). A
// missing section is appended, a missing key is appended to its section, an
// existing key's value is replaced. A null Key deletes the section, a null Value
// deletes the key. Sections and keys match without regard to case. Refused with
// FALSE, changing nothing: CR or LF anywhere, "]" in a section, "=" in a key, a null
// or empty section.
BOOL WritePrivateProfileStringA(LPCSTR a_Section, LPCSTR a_Key, LPCSTR a_Value, LPCSTR a_File);

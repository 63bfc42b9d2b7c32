#pragma once
// The text edit of one profile write, on the content of an INI file. Sections and
// keys are found as the game's INI reader finds them: a header is "[" name "]"
// after leading white space, with white space at the end of the name dropped; a
// key line is a line with "=", not starting with ";" or "[", whose key is the text
// before the "=" without white space at its ends; names match without regard to
// case, the first match wins. Lines the edit does not touch stay as they are; the
// file's line end (CR LF or LF) is kept, CR LF for a new file.

#include <optional>
#include <string>
#include <string_view>

namespace win32
{
// Whether a write names a section and key that the reader finds again: no line
// breaks, no "]" in the section, no "=" in the key, and no key that would read as
// a comment or a section header.
bool IsWritableProfileEntry(std::string_view a_Section, std::optional<std::string_view> a_Key,
                            std::optional<std::string_view> a_Value);

// No key deletes the section, no value deletes the key; otherwise the key's line
// becomes key=value, appended to its section (itself appended when missing). Names
// are taken as the reader sees them: the section without white space at its end,
// the key without white space at its ends.
std::string EditProfileText(std::string_view a_Text, std::string_view a_Section,
                            std::optional<std::string_view> a_Key, std::optional<std::string_view> a_Value);
} // namespace win32

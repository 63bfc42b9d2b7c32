#pragma once
// The text edit of one profile write, on the content of an INI file. Sections and
// keys are found as the game's INI reader finds them: a header is "[" name "]"
// after leading white space, with white space at the end of the name dropped; a
// key line is a line with "=", not starting with ";" or "[", whose key is the text
// before the "=" without white space at its ends; names match without regard to
// case, the first match wins. A UTF-8 byte-order mark before the first line is
// skipped and kept. Every byte outside the edited line stays as it is, line ends
// included; a new line ends as the first line does, CR LF in a new file, and a file
// without a final line end stays without one.

#include <optional>
#include <string>
#include <string_view>

namespace win32
{
// The text without the UTF-8 byte-order mark that may stand before its first line.
std::string_view SkipByteOrderMark(std::string_view a_Text);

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

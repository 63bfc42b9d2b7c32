#pragma once
// The help file: topics found by their context number, each with a title and a text.
//
// A help file is text in the code page the windows draw in, lines ended by CR LF or LF:
//   HELPFILE 1                     the first line, exactly
//   ; a comment                    skipped anywhere
//   TOPIC <number> <title>         starts a topic: a context number 0 .. 2147483647,
//                                  one blank, the title (the rest of the line, trimmed)
//   <text lines>                   the topic's text up to the next TOPIC line; lines
//                                  are joined with line breaks, blank lines at the
//                                  topic's ends are dropped
// Text before the first topic, a second topic with a number already used, a TOPIC
// line without a number or title, a file over 1 MiB or without the first line make
// the file unreadable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32::help
{
struct Topic
{
    uint32_t Context = 0;
    std::string Title;
    std::string Text;
};

struct HelpFile
{
    // In file order.
    std::vector<Topic> Topics;

    // Null when no topic has that number.
    const Topic* Find(uint32_t a_Context) const;
};

// No result for a text that breaks the rules above.
std::optional<HelpFile> ParseHelpFile(std::string_view a_Text);
// Reads a file of the game folder; no result when it is missing or unreadable.
std::optional<HelpFile> ReadHelpFile(const std::string& a_FileName);
} // namespace win32::help

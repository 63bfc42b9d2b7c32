#pragma once
// Writes help files in the layout the platform's help call reads (platform/win32/HelpFile.h):
// the signature line, then each topic's line and its text.

#include <cstdint>
#include <string>
#include <vector>

namespace helpfiles
{
struct TopicSource
{
    uint32_t Context = 0;
    std::string Title;
    // Lines of the text; an empty one parts paragraphs.
    std::vector<std::string> Lines;
};

// The file's bytes, lines ended by CR LF. Throws std::invalid_argument for a title with a
// line break or a text line the reader would take for a topic line or a comment.
std::string WriteHelpFile(const std::vector<TopicSource>& a_Topics);
} // namespace helpfiles

/*
 * Prepares text for drawing: removes prefix marks, expands tabs, splits text into lines and
 * shortens lines that are too wide. LayOut cuts at newlines and passes each paragraph to
 * BreakParagraph if words may wrap. The lines it returns are views into the caller's text, which
 * must outlive them, while the other public string functions return new strings. Widths are sums
 * of single glyph advances throughout.
 */
#include "win32/GdiTextLayout.h"

#include "win32/GdiGlyph.h"

namespace
{
using win32::gdi::FontRecord;

constexpr std::string_view kEllipsis = "...";
constexpr size_t kTabColumns = 8;

std::string_view TrimmedRight(std::string_view a_Text)
{
    const size_t end = a_Text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : a_Text.substr(0, end + 1);
}

// Breaks a paragraph between words where it would pass a_Width; a word wider than the
// line stays whole on a line of its own.
void BreakParagraph(const FontRecord& a_Font, std::string_view a_Paragraph, int a_Width,
                    std::vector<std::string_view>* a_Lines)
{
    size_t start = 0;
    for (;;)
    {
        int x = 0;
        size_t position = start;
        size_t lastSpace = std::string_view::npos;
        for (; position < a_Paragraph.size(); ++position)
        {
            const int advance =
                win32::gdi::GlyphAdvance(a_Font, static_cast<unsigned char>(a_Paragraph[position]));
            // A space does not itself cause a break, so spaces may hang past the width. Breaking
            // needs an earlier space on the same line, which is what keeps an overlong word whole.
            if (a_Paragraph[position] == ' ')
            {
                lastSpace = position;
            }
            else if (x + advance > a_Width && lastSpace != std::string_view::npos)
            {
                break;
            }
            x += advance;
        }
        if (position == a_Paragraph.size())
        {
            // An empty paragraph also ends up here and yields one empty line.
            a_Lines->push_back(a_Paragraph.substr(start));
            return;
        }
        // With every character 1 wide and a width of 5, "aa bb cc" stops at the first c with
        // lastSpace 5, giving "aa bb" and a new start at 6.
        a_Lines->push_back(TrimmedRight(a_Paragraph.substr(start, lastSpace - start)));
        // The loop stopped at a non-space after lastSpace, so the search finds one and the next
        // line begins with a word.
        start = a_Paragraph.find_first_not_of(' ', lastSpace);
    }
}

} // namespace

namespace win32::gdi
{
int TextWidth(const FontRecord& a_Font, std::string_view a_Text)
{
    int width = 0;
    for (char character : a_Text)
    {
        width += GlyphAdvance(a_Font, static_cast<unsigned char>(character));
    }
    return width;
}

std::string StripPrefixes(std::string_view a_Text, size_t& a_Underlined)
{
    std::string stripped;
    a_Underlined = std::string::npos;
    for (size_t position = 0; position < a_Text.size(); ++position)
    {
        // "a&&b&c" becomes "a&bc" with a_Underlined 3, an index into the stripped text. With
        // several marks the last one wins, and a lone "&" at the end is dropped.
        if (a_Text[position] == '&' && position + 1 < a_Text.size())
        {
            ++position;
            if (a_Text[position] != '&')
            {
                a_Underlined = stripped.size();
            }
        }
        else if (a_Text[position] == '&')
        {
            continue;
        }
        stripped += a_Text[position];
    }
    return stripped;
}

std::string ExpandTabs(std::string_view a_Text)
{
    std::string expanded;
    size_t column = 0;
    for (char character : a_Text)
    {
        if (character == '\t')
        {
            // Adds at least one space: column 3 gets 5, column 8 gets 8. Columns count characters,
            // not pixels, and restart after a newline.
            const size_t spaces = kTabColumns - column % kTabColumns;
            expanded.append(spaces, ' ');
            column += spaces;
            continue;
        }
        expanded += character;
        column = character == '\n' ? 0 : column + 1;
    }
    return expanded;
}

std::vector<std::string_view> LayOut(const FontRecord& a_Font, std::string_view a_Text, int a_Width,
                                     bool a_WordBreak)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;)
    {
        const size_t end = a_Text.find('\n', start);
        std::string_view paragraph = a_Text.substr(start, end == std::string_view::npos ? end : end - start);
        // Drops the carriage return of a "\r\n" pair so that it is neither measured nor drawn.
        if (!paragraph.empty() && paragraph.back() == '\r')
        {
            paragraph.remove_suffix(1);
        }
        if (a_WordBreak)
        {
            BreakParagraph(a_Font, paragraph, a_Width, &lines);
        }
        else
        {
            lines.push_back(paragraph);
        }
        if (end == std::string_view::npos)
        {
            return lines;
        }
        // May equal the text's size, which substr accepts; text ending in a newline therefore gets
        // a final empty line.
        start = end + 1;
    }
}

std::string Ellipsized(const FontRecord& a_Font, std::string_view a_Line, int a_Width, bool a_KeepEnd)
{
    if (TextWidth(a_Font, a_Line) <= a_Width)
    {
        return std::string(a_Line);
    }
    const size_t lastPart = a_Line.rfind('\\');
    // The kept part includes its backslash. Without one, the line is shortened at its end even if
    // a_KeepEnd is set.
    const std::string_view end =
        a_KeepEnd && lastPart != std::string_view::npos ? a_Line.substr(lastPart) : std::string_view();
    std::string_view start = a_Line.substr(0, a_Line.size() - end.size());
    const int fixed = TextWidth(a_Font, kEllipsis) + TextWidth(a_Font, end);
    // With every character 1 wide and a width of 9, "C:\dir\file" keeps "\file", so 8 are fixed
    // and the start shrinks to "C", giving "C...\file". If the fixed part alone is too wide, the
    // start runs empty and the result still exceeds a_Width.
    while (!start.empty() && TextWidth(a_Font, start) + fixed > a_Width)
    {
        start.remove_suffix(1);
    }
    return std::string(start) + std::string(kEllipsis) + std::string(end);
}
} // namespace win32::gdi

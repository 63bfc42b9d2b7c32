/*
 * Edits one entry of a profile held as text and leaves the other lines byte for byte as they were.
 * EditProfileText splits the text into lines that keep their own endings, finds the section and
 * key, changes the line list and joins it again. Nothing here touches a file.
 * IsWritableProfileEntry is the separate check for names and values that would not read back as
 * written; EditProfileText does not call it.
 */
#include "win32/ProfileText.h"

#include "crt/Compare.h"

#include <vector>

namespace win32
{
namespace
{
struct ProfileLine
{
    std::string Text;
    // The line's own end as the file has it: the carriage returns and the line feed,
    // or less on a last line without one.
    std::string End;
};

struct ProfileLines
{
    // Kept apart from the lines so that a section header on the first line still starts with "[",
    // and put back by Join.
    std::string Mark;
    std::vector<ProfileLine> Lines;
    // The end of a new line: the first line's, CR LF for a file without one.
    std::string LineEnd = "\r\n";
};

// Joining the result unchanged gives the input back. "[A]", CR CR LF, "k=1" becomes the line "[A]"
// ending in CR CR LF and the line "k=1" with an empty end; new lines then get CR LF.
ProfileLines SplitLines(std::string_view a_Text)
{
    ProfileLines result;
    const std::string_view lines = SkipByteOrderMark(a_Text);
    result.Mark = a_Text.substr(0, a_Text.size() - lines.size());
    a_Text = lines;
    bool lineEndKnown = false;
    while (!a_Text.empty())
    {
        const size_t feed = a_Text.find('\n');
        const size_t next = feed == std::string_view::npos ? a_Text.size() : feed + 1;
        std::string_view text = a_Text.substr(0, feed);
        // Carriage returns at a line's end belong to its line end, however many.
        const size_t returns = text.size() - (text.find_last_not_of('\r') + 1);
        text.remove_suffix(returns);
        if (!lineEndKnown && feed != std::string_view::npos)
        {
            result.LineEnd = returns > 0 ? "\r\n" : "\n";
            lineEndKnown = true;
        }
        result.Lines.push_back(
            {std::string(text), std::string(a_Text.substr(text.size(), next - text.size()))});
        a_Text.remove_prefix(next);
    }
    return result;
}

bool EndsWithLineFeed(const ProfileLine& a_Line)
{
    return a_Line.End.ends_with('\n');
}

// Inserts a line before line a_At. After a last line without a line feed, that line
// gets the file's line end and the new line takes its ending, so that the file still
// ends as it did.
void InsertLine(ProfileLines& a_Lines, size_t a_At, std::string a_Text)
{
    std::string end = a_Lines.LineEnd;
    if (a_At > 0 && !EndsWithLineFeed(a_Lines.Lines[a_At - 1]))
    {
        // Adding "b=2" after a final "a=1" that has no line feed gives "a=1" the file's line end
        // and leaves "b=2" without one.
        std::swap(end, a_Lines.Lines[a_At - 1].End);
    }
    a_Lines.Lines.insert(a_Lines.Lines.begin() + static_cast<ptrdiff_t>(a_At), {std::move(a_Text), end});
}

std::string_view Trim(std::string_view a_Text)
{
    const size_t first = a_Text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
    {
        return {};
    }
    return a_Text.substr(first, a_Text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string_view> SectionName(std::string_view a_Line)
{
    // On a blank line the search returns npos, which the minimum turns into the line's size,
    // giving an empty view instead of an exception.
    const std::string_view line = a_Line.substr(std::min(a_Line.size(), a_Line.find_first_not_of(" \t")));
    const size_t close = line.find(']');
    if (line.empty() || line.front() != '[' || close == std::string_view::npos)
    {
        return std::nullopt;
    }
    std::string_view name = line.substr(1, close - 1);
    // Only trailing blanks are cut and text after the bracket is ignored, so "[ A ] x" is named "
    // A" with its leading space.
    return name.substr(0, name.find_last_not_of(" \t") + 1);
}

// A line such as "=1" has an empty key name, which is a result; comments, headers and lines
// without "=" have none.
std::optional<std::string_view> KeyName(std::string_view a_Line)
{
    const std::string_view line = Trim(a_Line);
    const size_t equals = line.find('=');
    if (line.empty() || line.front() == ';' || line.front() == '[' || equals == std::string_view::npos)
    {
        return std::nullopt;
    }
    return Trim(line.substr(0, equals));
}

// With duplicate sections the first one wins, so later ones are neither searched nor changed.
std::optional<size_t> FindSection(const std::vector<ProfileLine>& a_Lines, std::string_view a_Section)
{
    for (size_t i = 0; i < a_Lines.size(); ++i)
    {
        const std::optional<std::string_view> name = SectionName(a_Lines[i].Text);
        if (name && crt::EqualNoCase(*name, a_Section))
        {
            return i;
        }
    }
    return std::nullopt;
}

std::string Join(const ProfileLines& a_Lines)
{
    std::string text = a_Lines.Mark;
    for (const ProfileLine& line : a_Lines.Lines)
    {
        text += line.Text;
        text += line.End;
    }
    return text;
}

std::string KeyLine(std::string_view a_Key, std::string_view a_Value)
{
    std::string line(a_Key);
    line += '=';
    line += a_Value;
    return line;
}

void AppendSection(ProfileLines& a_Lines, std::string_view a_Section, std::string_view a_Key,
                   std::string_view a_Value)
{
    // A blank line sets the new section off, unless the file is empty or already ends with a blank
    // line.
    if (!a_Lines.Lines.empty() && !Trim(a_Lines.Lines.back().Text).empty())
    {
        InsertLine(a_Lines, a_Lines.Lines.size(), "");
    }
    std::string header = "[";
    header += a_Section;
    header += ']';
    InsertLine(a_Lines, a_Lines.Lines.size(), std::move(header));
    InsertLine(a_Lines, a_Lines.Lines.size(), KeyLine(a_Key, a_Value));
}

bool HasLineBreak(std::string_view a_Text)
{
    return a_Text.find_first_of("\r\n") != std::string_view::npos;
}
} // namespace

std::string_view SkipByteOrderMark(std::string_view a_Text)
{
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    return a_Text.starts_with(BYTE_ORDER_MARK) ? a_Text.substr(BYTE_ORDER_MARK.size()) : a_Text;
}

bool IsWritableProfileEntry(std::string_view a_Section, std::optional<std::string_view> a_Key,
                            std::optional<std::string_view> a_Value)
{
    if (a_Section.empty() || HasLineBreak(a_Section) || a_Section.find(']') != std::string_view::npos)
    {
        return false;
    }
    if (a_Value && HasLineBreak(*a_Value))
    {
        return false;
    }
    if (!a_Key)
    {
        return true;
    }
    // A key starting with ";" or "[" would be read back as a comment or a header. Blanks are
    // trimmed first because KeyName trims them too.
    const std::string_view key = Trim(*a_Key);
    return !HasLineBreak(*a_Key) && a_Key->find('=') == std::string_view::npos &&
           (key.empty() || (key.front() != ';' && key.front() != '['));
}

std::string EditProfileText(std::string_view a_Text, std::string_view a_Section,
                            std::optional<std::string_view> a_Key, std::optional<std::string_view> a_Value)
{
    // Trimmed at the end only, just as SectionName does with headers, so both sides compare alike.
    const std::string_view sectionName = a_Section.substr(0, a_Section.find_last_not_of(" \t") + 1);
    const std::optional<std::string_view> keyName =
        a_Key ? std::optional<std::string_view>(Trim(*a_Key)) : std::nullopt;
    ProfileLines lines = SplitLines(a_Text);
    std::vector<ProfileLine>& text = lines.Lines;
    const std::optional<size_t> headerLine = FindSection(text, sectionName);
    if (!headerLine)
    {
        if (!keyName || !a_Value)
        {
            return std::string(a_Text);
        }
        AppendSection(lines, sectionName, *keyName, *a_Value);
        return Join(lines);
    }
    const size_t header = *headerLine;
    size_t end = header + 1;
    // Starts at the header so that the first key of an empty section goes right below it. With the
    // header at 0, a key at 1, a blank line at 2 and the next header at 3, a new key goes in at 2,
    // ahead of the blank line.
    size_t lastKey = header;
    std::optional<size_t> found;
    // Runs on after a match, because end must reach the next header or the end of the text for a
    // section delete.
    for (; end < text.size() && !SectionName(text[end].Text); ++end)
    {
        const std::optional<std::string_view> key = KeyName(text[end].Text);
        if (!key)
        {
            continue;
        }
        lastKey = end;
        // Only the first of several equal keys is taken; a delete or a replacement leaves the
        // others.
        if (!found && keyName && crt::EqualNoCase(*key, *keyName))
        {
            found = end;
        }
    }
    if (!keyName)
    {
        // Comments and blank lines up to the next header go with the section.
        text.erase(text.begin() + static_cast<ptrdiff_t>(header), text.begin() + static_cast<ptrdiff_t>(end));
    }
    else if (found && !a_Value)
    {
        text.erase(text.begin() + static_cast<ptrdiff_t>(*found));
    }
    else if (found)
    {
        // The key keeps the file's spelling but loses the blanks around it: "  Key = 1" set to 2
        // becomes "Key=2". KeyLine builds a new string before the assignment, as the name is a
        // view into the text being replaced.
        text[*found].Text = KeyLine(*KeyName(text[*found].Text), *a_Value);
    }
    else if (a_Value)
    {
        InsertLine(lines, lastKey + 1, KeyLine(*keyName, *a_Value));
    }
    else
    {
        // Deleting a key that is not there leaves the text as it was.
        return std::string(a_Text);
    }
    return Join(lines);
}
} // namespace win32

#include "win32/ProfileText.h"

#include "crt/Compare.h"

#include <vector>

namespace win32
{
namespace
{
struct ProfileLines
{
    std::vector<std::string> Lines;
    std::string LineEnd = "\r\n";
};

ProfileLines SplitLines(std::string_view a_Text)
{
    ProfileLines result;
    bool lineEndKnown = false;
    while (!a_Text.empty())
    {
        const size_t end = a_Text.find('\n');
        std::string_view line = a_Text.substr(0, end);
        // Carriage returns at a line's end belong to its line end, however many.
        const size_t returns = line.size() - (line.find_last_not_of('\r') + 1);
        const bool endsWithReturn = returns > 0;
        line.remove_suffix(returns);
        if (!lineEndKnown && end != std::string_view::npos)
        {
            result.LineEnd = endsWithReturn ? "\r\n" : "\n";
            lineEndKnown = true;
        }
        result.Lines.emplace_back(line);
        a_Text.remove_prefix(end == std::string_view::npos ? a_Text.size() : end + 1);
    }
    return result;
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
    const std::string_view line = a_Line.substr(std::min(a_Line.size(), a_Line.find_first_not_of(" \t")));
    const size_t close = line.find(']');
    if (line.empty() || line.front() != '[' || close == std::string_view::npos)
    {
        return std::nullopt;
    }
    std::string_view name = line.substr(1, close - 1);
    return name.substr(0, name.find_last_not_of(" \t") + 1);
}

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

std::optional<size_t> FindSection(const std::vector<std::string>& a_Lines, std::string_view a_Section)
{
    for (size_t i = 0; i < a_Lines.size(); ++i)
    {
        const std::optional<std::string_view> name = SectionName(a_Lines[i]);
        if (name && crt::EqualNoCase(*name, a_Section))
        {
            return i;
        }
    }
    return std::nullopt;
}

std::string Join(const ProfileLines& a_Lines)
{
    std::string text;
    for (const std::string& line : a_Lines.Lines)
    {
        text += line;
        text += a_Lines.LineEnd;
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
    if (!a_Lines.Lines.empty() && !Trim(a_Lines.Lines.back()).empty())
    {
        a_Lines.Lines.emplace_back();
    }
    std::string header = "[";
    header += a_Section;
    header += ']';
    a_Lines.Lines.push_back(std::move(header));
    a_Lines.Lines.push_back(KeyLine(a_Key, a_Value));
}
bool HasLineBreak(std::string_view a_Text)
{
    return a_Text.find_first_of("\r\n") != std::string_view::npos;
}
} // namespace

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
    const std::string_view key = Trim(*a_Key);
    return !HasLineBreak(*a_Key) && a_Key->find('=') == std::string_view::npos &&
           (key.empty() || (key.front() != ';' && key.front() != '['));
}

std::string EditProfileText(std::string_view a_Text, std::string_view a_Section,
                            std::optional<std::string_view> a_Key, std::optional<std::string_view> a_Value)
{
    const std::string_view sectionName = a_Section.substr(0, a_Section.find_last_not_of(" \t") + 1);
    const std::optional<std::string_view> keyName =
        a_Key ? std::optional<std::string_view>(Trim(*a_Key)) : std::nullopt;
    ProfileLines lines = SplitLines(a_Text);
    std::vector<std::string>& text = lines.Lines;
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
    size_t lastKey = header;
    std::optional<size_t> found;
    for (; end < text.size() && !SectionName(text[end]); ++end)
    {
        const std::optional<std::string_view> key = KeyName(text[end]);
        if (!key)
        {
            continue;
        }
        lastKey = end;
        if (!found && keyName && crt::EqualNoCase(*key, *keyName))
        {
            found = end;
        }
    }
    if (!keyName)
    {
        text.erase(text.begin() + static_cast<ptrdiff_t>(header), text.begin() + static_cast<ptrdiff_t>(end));
    }
    else if (found && !a_Value)
    {
        text.erase(text.begin() + static_cast<ptrdiff_t>(*found));
    }
    else if (found)
    {
        text[*found] = KeyLine(*KeyName(text[*found]), *a_Value);
    }
    else if (a_Value)
    {
        text.insert(text.begin() + static_cast<ptrdiff_t>(lastKey + 1), KeyLine(*keyName, *a_Value));
    }
    else
    {
        return std::string(a_Text);
    }
    return Join(lines);
}
} // namespace win32

/*
 * Turns the text of a help file into a list of topics, or into no result at the first broken rule.
 * ReadHelpFile loads the whole file and hands it to ParseHelpFile, which takes line after line off
 * the front of a view. Text lines are added to the newest topic, and FinishText trims that topic
 * once the next one starts or the input ends.
 */
#include "win32/HelpFile.h"

#include "win32/File.h"

#include <charconv>
#include <limits>

namespace win32::help
{
namespace
{
constexpr std::string_view SIGNATURE = "HELPFILE 1";
constexpr std::string_view TOPIC_WORD = "TOPIC ";
constexpr DWORD MAX_FILE_SIZE = 1 << 20;

std::string_view Trim(std::string_view a_Text)
{
    const size_t first = a_Text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return a_Text.substr(first, a_Text.find_last_not_of(" \t") - first + 1);
}

// Takes one line off the front of a_Text, without its CR LF or LF.
std::string_view NextLine(std::string_view& a_Text)
{
    // Without a line feed end is npos: substr then takes all that is left and the view becomes
    // empty, which ends the parser's loop.
    const size_t end = a_Text.find('\n');
    std::string_view line = a_Text.substr(0, end);
    a_Text.remove_prefix(end == std::string_view::npos ? a_Text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// "<number> <title>" after the word TOPIC.
std::optional<Topic> ReadTopicLine(std::string_view a_Rest)
{
    Topic topic;
    const auto [end, error] = std::from_chars(a_Rest.data(), a_Rest.data() + a_Rest.size(), topic.Context);
    // from_chars skips no blanks and takes no minus sign for an unsigned number, so both fail
    // here, as does a number too large for 32 bits.
    if (error != std::errc() || end == a_Rest.data() ||
        topic.Context > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    const std::string_view rest(end, static_cast<size_t>(a_Rest.data() + a_Rest.size() - end));
    // For "12 Opening" the number ends before the blank and the title is "Opening"; "12x" and "12
    // " are refused.
    if (rest.empty() || rest.front() != ' ' || Trim(rest).empty())
        return std::nullopt;
    topic.Title = Trim(rest);
    return topic;
}

// Strips line breaks and blanks at both ends, so an indent on the topic's first text line goes
// too, while blank lines in the middle stay.
void FinishText(Topic& a_Topic)
{
    const size_t first = a_Topic.Text.find_first_not_of("\r\n \t");
    if (first == std::string::npos)
    {
        a_Topic.Text.clear();
        return;
    }
    const size_t last = a_Topic.Text.find_last_not_of("\r\n \t");
    a_Topic.Text = a_Topic.Text.substr(first, last - first + 1);
}
} // namespace

const Topic* HelpFile::Find(uint32_t a_Context) const
{
    for (const Topic& topic : Topics)
        if (topic.Context == a_Context)
            return &topic;
    return nullptr;
}

std::optional<HelpFile> ParseHelpFile(std::string_view a_Text)
{
    if (Trim(NextLine(a_Text)) != SIGNATURE)
        return std::nullopt;
    HelpFile file;
    while (!a_Text.empty())
    {
        const std::string_view line = NextLine(a_Text);
        if (!line.empty() && line.front() == ';')
            continue;
        if (line.substr(0, TOPIC_WORD.size()) == TOPIC_WORD)
        {
            std::optional<Topic> topic = ReadTopicLine(line.substr(TOPIC_WORD.size()));
            // Find searches the topics entered so far, so the second use of a number is what
            // fails.
            if (!topic || file.Find(topic->Context) != nullptr)
                return std::nullopt;
            // The previous topic is trimmed before push_back, while it is still the last one.
            if (!file.Topics.empty())
                FinishText(file.Topics.back());
            file.Topics.push_back(std::move(*topic));
            continue;
        }
        if (file.Topics.empty())
        {
            if (!Trim(line).empty())
                return std::nullopt;
            continue;
        }
        std::string& text = file.Topics.back().Text;
        // The break goes before a line rather than after it, and leading blank lines add nothing:
        // "A", "" and "B" become "A", two breaks and "B".
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    if (!file.Topics.empty())
        FinishText(file.Topics.back());
    return file;
}

std::optional<HelpFile> ReadHelpFile(const std::string& a_FileName)
{
    const HANDLE handle =
        CreateFileA(a_FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const DWORD size = GetFileSize(handle, nullptr);
    std::string text;
    // The size is checked before the buffer is allocated.
    bool read = size != INVALID_FILE_SIZE && size <= MAX_FILE_SIZE;
    if (read)
    {
        text.resize(size);
        DWORD got = 0;
        read = ReadFile(handle, text.data(), size, &got, nullptr) != FALSE && got == size;
    }
    // Reached on success and failure alike, so the handle is closed before either return.
    CloseHandle(handle);
    if (!read)
        return std::nullopt;
    return ParseHelpFile(text);
}
} // namespace win32::help

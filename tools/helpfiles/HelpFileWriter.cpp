/*
 * Turns topics into one string, checking each topic's title and lines before adding them, so a bad
 * topic throws and no partial text is returned.
 */
#include "HelpFileWriter.h"

#include <stdexcept>

namespace helpfiles
{
std::string WriteHelpFile(const std::vector<TopicSource>& a_Topics)
{
    std::string text = "HELPFILE 1\r\n";
    for (const TopicSource& topic : a_Topics)
    {
        if (topic.Title.empty() || topic.Title.find_first_of("\r\n") != std::string::npos)
            throw std::invalid_argument("help topic title: " + topic.Title);
        // Only the start of a line is tested, so "see TOPIC 5" passes; an empty line passes too,
        // as it parts paragraphs.
        for (const std::string& line : topic.Lines)
            if (line.rfind("TOPIC ", 0) == 0 || line.rfind(';', 0) == 0 ||
                line.find_first_of("\r\n") != std::string::npos)
                throw std::invalid_argument("help text line: " + line);
        text += "TOPIC " + std::to_string(topic.Context) + " " + topic.Title + "\r\n";
        for (const std::string& line : topic.Lines)
            text += line + "\r\n";
        text += "\r\n";
    }
    return text;
}
} // namespace helpfiles

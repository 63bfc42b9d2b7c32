/*
 * Answers help requests by recording them and then showing a topic or closing the help window.
 * WinHelpA passes the bare file name to ShowTopic, which reads the file afresh, picks a topic
 * through TopicOf and hands its title and text to the window. The list of calls grows until
 * ClearHelpCalls empties it.
 */
#include "win32/Help.h"

#include "win32/DebugOutput.h"
#include "win32/HelpFile.h"
#include "win32/HelpWindow.h"

#include <string>

namespace
{
constexpr const char* PROBLEM_TITLE = "Help";

std::vector<HelpCall> MODULE_Calls;

// The file's name without the window name after ">".
std::string FileOfHelpName(const std::string& a_Name)
{
    // Without a ">" find gives npos, and substr then returns the whole name.
    return a_Name.substr(0, a_Name.find('>'));
}

const win32::help::Topic* TopicOf(const win32::help::HelpFile& a_File, UINT a_Command, UINT_PTR a_Data)
{
    if (a_Command == HELP_CONTENTS)
        return a_File.Topics.empty() ? nullptr : &a_File.Topics.front();
    // A number over 32 bits is refused, since the cast would cut it down to another topic's
    // number: 0x100000005 would find topic 5.
    return a_Data <= UINT32_MAX ? a_File.Find(static_cast<uint32_t>(a_Data)) : nullptr;
}

BOOL ShowTopic(const std::string& a_FileName, UINT a_Command, UINT_PTR a_Data)
{
    const std::optional<win32::help::HelpFile> file = win32::help::ReadHelpFile(a_FileName);
    if (!file)
    {
        win32::help::ShowHelpWindow(PROBLEM_TITLE, "The help file " + a_FileName + " cannot be read.");
        return FALSE;
    }
    const win32::help::Topic* topic = TopicOf(*file, a_Command, a_Data);
    if (topic == nullptr)
    {
        win32::help::ShowHelpWindow(PROBLEM_TITLE, "The help file " + a_FileName + " has no topic " +
                                                       std::to_string(a_Data) + ".");
        return FALSE;
    }
    // The topic points into the local file object, so the window has to keep copies of both
    // strings.
    return win32::help::ShowHelpWindow(topic->Title, topic->Text) != nullptr;
}
} // namespace

BOOL WinHelpA(HWND, LPCSTR a_HelpFile, UINT a_Command, UINT_PTR a_Data)
{
    const std::string name = a_HelpFile != nullptr ? a_HelpFile : "";
    // Recorded before the command is examined, so refused commands are listed too, with the file
    // name as given.
    MODULE_Calls.push_back({name, a_Command, a_Data});
    OutputDebugStringA(("WinHelp " + name + " command " + std::to_string(a_Command) + " data " +
                        std::to_string(a_Data) + "\n")
                           .c_str());
    switch (a_Command)
    {
    case HELP_QUIT:
        win32::help::CloseHelpWindow();
        return TRUE;
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
    case HELP_CONTENTS:
        return ShowTopic(FileOfHelpName(name), a_Command, a_Data);
    default:
        return FALSE;
    }
}

namespace win32
{
const std::vector<HelpCall>& HelpCalls()
{
    return MODULE_Calls;
}

void ClearHelpCalls()
{
    MODULE_Calls.clear();
    help::CloseHelpWindow();
}
} // namespace win32

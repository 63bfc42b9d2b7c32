/*
 * Parses a text of named numbers into a list held for the whole module and looks topic numbers up
 * in it for the help pop-up. SetHelpContextFile has to succeed before GetHelpContext or
 * ShowHelpPopup can find a topic, since a lookup without a list throws. The file name and the list
 * are the shared state, and FreeHelpContexts clears both so that a file can be set again.
 * Functions with a handler report their name to AddExceptionContext and rethrow, so the caller
 * still receives the failure.
 */
#include "AgentHelp.h"

#include "Finalize.h"
#include "WexObj.h"

#include "vcl/FileInfo.h"
#include "vcl/Forms.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "win32/Help.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace
{
constexpr const char* kPrefix = "GLOBAL CONST";
// Must equal the length of kPrefix, because the name is cut out from this index on.
constexpr std::string::size_type kPrefixLength = 12;

std::string MODULE_HelpContextFile;
std::unique_ptr<THelpContextList> MODULE_HelpContexts;

std::string UpperCase(std::string a_Text)
{
    // The character goes through unsigned char because std::toupper is undefined for negative
    // values other than EOF.
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(),
                   [](unsigned char a_Char) { return static_cast<char>(std::toupper(a_Char)); });
    return a_Text;
}

std::string Trim(const std::string& a_Text)
{
    const auto first = a_Text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return {};
    }
    return a_Text.substr(first, a_Text.find_last_not_of(" \t\r") - first + 1);
}

std::string ReadWholeFile(const std::string& a_FileName)
{
    vcl::TFileStream stream(a_FileName, vcl::TFileMode::fmOpenRead);
    std::string text(static_cast<size_t>(stream.Size()), '\0');
    stream.ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
    return text;
}
} // namespace

void ReadHelpContexts(THelpContextList& a_List, const std::string& a_Text)
try
{
    std::istringstream lines(a_Text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber)
    {
        line = UpperCase(line);
        // getline leaves the carriage return of a CRLF line end; it is removed before the empty
        // check so that a blank CRLF line is skipped.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.empty() || line.rfind("REM", 0) == 0)
        {
            continue;
        }
        VCL_ASSERT(line.rfind(kPrefix, 0) == 0, vcl::Format("No prefix on line %d", lineNumber));
        const auto equals = line.find('=');
        // An equals sign at index 12 or earlier leaves no room for a name and would make the
        // length passed to substr below wrong.
        VCL_ASSERT(equals != std::string::npos && equals > kPrefixLength,
                   vcl::Format("No separator on line %d", lineNumber));
        // The character after the equals sign is its blank; the rest is the number, or
        // the conversion error.
        const std::string number = equals + 2 <= line.size() ? line.substr(equals + 2) : std::string();
        // For "GLOBAL CONST HELP = 42" the equals sign is at 18, so the number starts at 20 and
        // the name is cut from 12 to 17, then trimmed to "HELP".
        const int value = vcl::StrToInt(Trim(number));
        a_List.emplace_back(Trim(line.substr(kPrefixLength, equals - kPrefixLength)), value);
    }
}
catch (...)
{
    AddExceptionContext("", "ReadHelpContexts", "");
    throw;
}

void SetHelpContextFile(const std::string& a_FileName)
try
{
    VCL_ASSERT(MODULE_HelpContextFile.empty(), "Help context file already set");
    // Stored before the file is checked, so after a failure further calls are refused until
    // FreeHelpContexts has run.
    MODULE_HelpContextFile = a_FileName;
    ActivateFinalizeProcedure(&FreeHelpContexts);
    VCL_ASSERT(vcl::FileExists(a_FileName), "Help context file not found");
    VCL_ASSERT(MODULE_HelpContexts == nullptr, "Help contexts already set");
    MODULE_HelpContexts = std::make_unique<THelpContextList>();
    ReadHelpContexts(*MODULE_HelpContexts, ReadWholeFile(a_FileName));
}
catch (...)
{
    AddExceptionContext("", "SetHelpContextFile", "");
    throw;
}

const std::string& HelpContextFile()
{
    return MODULE_HelpContextFile;
}

int FindHelpContext(const THelpContextList* a_List, const std::string& a_Name)
try
{
    VCL_ASSERT(a_List != nullptr, "No help context file set");
    const std::string name = UpperCase(a_Name);
    // Entries were upper-cased when read, so an exact comparison is enough; of duplicate names the
    // first in the file wins.
    const auto found = std::find_if(a_List->begin(), a_List->end(),
                                    [&](const auto& a_Entry) { return a_Entry.first == name; });
    return found == a_List->end() ? 0 : found->second;
}
catch (...)
{
    AddExceptionContext("", "FindHelpContext", "");
    throw;
}

int GetHelpContext(const std::string& a_Name)
{
    return FindHelpContext(MODULE_HelpContexts.get(), a_Name);
}

void ShowHelpPopup(const std::string& a_HelpFile, const std::string& a_ContextName)
try
{
    vcl::TApplication& application = vcl::Application();
    const std::string previous = application.HelpFile();
    application.SetHelpFile(a_HelpFile);
    try
    {
        // The lookup happens inside the try block, so the previous help file is restored even when
        // no list is set. An unknown name is passed on as topic 0.
        application.HelpCommand(HELP_CONTEXTPOPUP, static_cast<UINT_PTR>(GetHelpContext(a_ContextName)));
    }
    catch (...)
    {
        application.SetHelpFile(previous);
        throw;
    }
    application.SetHelpFile(previous);
}
catch (...)
{
    AddExceptionContext("", "ShowHelpPopup", "");
    throw;
}

void FreeHelpContexts()
{
    MODULE_HelpContexts.reset();
    MODULE_HelpContextFile.clear();
}

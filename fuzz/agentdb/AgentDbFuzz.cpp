// Fuzz target for the help agent's balloon database: the input is the rows the file
// holds (one object a line, as the database writer takes them), written into a fresh
// database; the menu's agent then builds the balloon of every context the rows name
// and follows each of its links. Rows the database refuses, and balloons the agent
// cannot use, fail through the menu's own exceptions only; a balloon never shows
// more links than its limit.
#include "AgentHelp.h"
#include "FormAgent.h"
#include "FormBalloon.h"
#include "FuzzScratchFolder.h"
#include "ModelDatabase.h"
#include "WexLinkLabel.h"

#include "AgentDBModel.h"
#include "App.h"
#include "DbDAOClasses.h"
#include "Finalize.h"

#include "FuzzGameFolder.h"
#include "vcl/SysUtils.h"
#include "win32/GameFolder.h"
#include "win32/Help.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// The most contexts of one input the agent is asked for.
constexpr size_t MAXIMUM_CONTEXTS = 8;

// A game folder of this process with the agent's help files; the database is made anew
// for each input.
const std::filesystem::path& AgentFolder()
{
    static const FuzzScratchFolder folder("fuzz_agentdb");
    static const std::filesystem::path agent = []
    {
        const std::filesystem::path path = folder.Path() / "Agent";
        std::filesystem::create_directories(path);
        UseAsFuzzGameFolder(folder.Path());
        std::ofstream(path / "Kadro.ghc") << "GLOBAL CONST HELP_MAIN = 12\r\n";
        std::ofstream(path / "Kadro.HLP") << "help";
        return path;
    }();
    return agent;
}

void WriteDatabase(const std::string& a_Rows)
{
    std::filesystem::remove(AgentFolder() / "Kadro.adb");
    try
    {
        TAppDAODatabase database(GetAgentDBModel());
        database.FileName = ".\\Agent\\Kadro.adb";
        BuildModelDatabase(database);
        FillModelDatabase(database, a_Rows);
    }
    catch (const vcl::Exception&)
    {
    }
    TFinalizationList::Finalize();
}

// The context numbers the rows give their balloons, in order.
std::vector<int> ContextsOf(const std::string& a_Rows)
{
    static const std::string key = "AgentContextMode=";
    std::vector<int> contexts;
    for (size_t at = a_Rows.find(key); at != std::string::npos && contexts.size() < MAXIMUM_CONTEXTS;
         at = a_Rows.find(key, at + 1))
    {
        const char* first = a_Rows.data() + at + key.size();
        int context = 0;
        if (std::from_chars(first, a_Rows.data() + a_Rows.size(), context).ec == std::errc())
            contexts.push_back(context);
    }
    return contexts;
}

std::vector<TWexLinkLabel*> LinksOf(const TfrmAgent& a_Agent)
{
    std::vector<TWexLinkLabel*> links;
    TfrmBalloon* balloon = a_Agent.Balloon();
    for (int index = 0; index < balloon->ControlCount(); ++index)
    {
        if (auto* link = dynamic_cast<TWexLinkLabel*>(balloon->Controls(index)))
            links.push_back(link);
    }
    return links;
}

void ShowAndFollow(TfrmAgent& a_Agent, int a_Context, bool a_AllContexts)
{
    try
    {
        a_Agent.PushContext(a_Context, a_AllContexts);
    }
    catch (const vcl::Exception&)
    {
    }
    const std::vector<TWexLinkLabel*> links = LinksOf(a_Agent);
    if (links.size() > static_cast<size_t>(TfrmAgent::MAX_LINKS))
        std::abort();
    for (TWexLinkLabel* link : links)
    {
        try
        {
            link->Click();
        }
        catch (const vcl::Exception&)
        {
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    const std::string rows(reinterpret_cast<const char*>(a_Data), a_Size);
    WriteDatabase(rows);
    CreateApp();
    SetHelpContextFile(".\\Agent\\Kadro.ghc");
    TfrmAgent* agent = GetAgent();
    agent->SetDatabaseFile(".\\Agent\\Kadro.adb");
    agent->SetHelpFile(".\\Agent\\Kadro.HLP");
    const std::vector<int> contexts = ContextsOf(rows);
    for (size_t index = 0; index < contexts.size(); ++index)
        ShowAndFollow(*agent, contexts[index], index + 1 == contexts.size());
    TFinalizationList::Finalize();
    win32::ClearHelpCalls();
    return 0;
}

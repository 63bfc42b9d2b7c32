// Fuzz target for the help agent's balloon database as file bytes: the input is the
// database file. The database layer reads the balloons' context numbers from it, and the
// menu's agent builds the balloon of each and follows its links. A damaged file fails
// through the database layer's or the menu's own exceptions only.
#include "FormAgent.h"
#include "FormBalloon.h"
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"
#include "WexLinkLabel.h"

#include "AgentHelp.h"
#include "App.h"
#include "Finalize.h"
#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlError.h"
#include "sqlite/SqlStatement.h"
#include "vcl/SysUtils.h"
#include "win32/Help.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace
{
// The most contexts of one input the agent is asked for.
constexpr size_t MAXIMUM_CONTEXTS = 8;

// A game folder of this process with the agent's help files; the input is its database.
const std::filesystem::path& DatabasePath()
{
    static const FuzzScratchFolder folder("fuzz_agentdbfile");
    static const std::filesystem::path file = []
    {
        const std::filesystem::path agent = folder.Path() / "Agent";
        std::filesystem::create_directories(agent);
        UseAsFuzzGameFolder(folder.Path());
        std::ofstream(agent / "Kadro.ghc") << "GLOBAL CONST HELP_MAIN = 12\r\n";
        std::ofstream(agent / "Kadro.HLP") << "help";
        return agent / "Kadro.adb";
    }();
    return file;
}

int CompareTexts(std::string_view a_Left, std::string_view a_Right)
{
    return a_Left.compare(a_Right);
}

// The context numbers of the file's balloons, as far as the file can be read.
std::vector<int> ContextsOf(const std::filesystem::path& a_File)
{
    std::vector<int> contexts;
    try
    {
        sqlite::Database database(a_File.string(), sqlite::OpenMode::ReadOnly, CompareTexts);
        const auto query = database.Prepare("SELECT AgentContextMode FROM AgentBln");
        while (contexts.size() < MAXIMUM_CONTEXTS && query->Step())
        {
            const sqlite::Value value = query->Column(0);
            if (const auto* number = std::get_if<int64_t>(&value);
                number != nullptr && *number >= std::numeric_limits<int>::min() &&
                *number <= std::numeric_limits<int>::max())
                contexts.push_back(static_cast<int>(*number));
        }
    }
    catch (const sqlite::Error&)
    {
    }
    return contexts;
}

void ShowAndFollow(TfrmAgent& a_Agent, int a_Context)
{
    try
    {
        a_Agent.PushContext(a_Context, false);
    }
    catch (const vcl::Exception&)
    {
        return;
    }
    std::vector<TWexLinkLabel*> links;
    TfrmBalloon* balloon = a_Agent.Balloon();
    for (int index = 0; index < balloon->ControlCount(); ++index)
        if (auto* link = dynamic_cast<TWexLinkLabel*>(balloon->Controls(index)))
            links.push_back(link);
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
    if (a_Size > 1 << 20)
        return 0;
    {
        std::ofstream file(DatabasePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
    }
    std::vector<int> contexts = ContextsOf(DatabasePath());
    contexts.push_back(0);
    CreateApp();
    SetHelpContextFile(".\\Agent\\Kadro.ghc");
    TfrmAgent* agent = GetAgent();
    agent->SetDatabaseFile(".\\Agent\\Kadro.adb");
    agent->SetHelpFile(".\\Agent\\Kadro.HLP");
    for (const int context : contexts)
        ShowAndFollow(*agent, context);
    TFinalizationList::Finalize();
    win32::ClearHelpCalls();
    return 0;
}

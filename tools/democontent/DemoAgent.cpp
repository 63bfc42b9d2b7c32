// The menu's help agent: its balloon database "Agent\Kadro.adb" (written through the
// balloon model), the help-context file "Agent\Kadro.ghc", stand-ins for the help files
// "Agent\Kadro.HLP" and "Menu.hlp" (whose presence enables the help buttons), the
// agent's picture and the screens' context numbers in "Settings\agent.ini". Each is
// written only when missing.
#include "DemoContent.h"

#include "AgentDBModel.h"
#include "BmpWriter.h"
#include "ModelDatabase.h"

#include "DbDAOClasses.h"
#include "Finalize.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace democontent
{
namespace
{
struct ScreenHelp
{
    const char* ClassName;
    int ContextId;
    const char* Caption;
    // Links of kind 1, each naming a help topic.
    std::vector<std::pair<const char*, const char*>> Topics;
};

// The screens and dialogs with their balloons. The start-game screen pushes 40 for an
// adventure and 50 for quick play whatever its own number says.
const std::vector<ScreenHelp>& Screens()
{
    static const std::vector<ScreenHelp> screens = {
        {"TfrmMainScreen",
         10,
         "Welkom! Waar kan ik je mee helpen?",
         {{"Hoe begin ik een spel?", "HELP_START"}, {"Wie is Kadro?", "HELP_STORY"}}},
        {"TfrmPlayer", 20, "Spelers", {{"Een nieuwe speler maken", "HELP_PLAYERS"}}},
        {"TfrmPlayerName", 21, "Je naam", {{"Welke namen mogen?", "HELP_NAME"}}},
        {"TfrmOptions", 30, "Opties", {{"Geluid en beeld", "HELP_OPTIONS"}}},
        {"TfrmKeyConfig", 31, "Toetsen", {{"Een toets kiezen", "HELP_KEYS"}}},
        {"TfrmStartGame", 40, "Het avontuur", {{"Hoe speel ik?", "HELP_PLAY"}, {"Opslaan", "HELP_SAVE"}}},
        {"TfrmDifficulty", 45, "Moeilijkheid", {{"Welke moeilijkheid past bij mij?", "HELP_DIFFICULTY"}}},
        {"TfrmQuickPlay", 50, "Snel spelen", {{"Wat is snel spelen?", "HELP_QUICKPLAY"}}},
        {"TfrmHighScore", 60, "De beste scores", {{"Hoe kom ik in de lijst?", "HELP_SCORES"}}},
        {"TfrmReqMessage", 70, "Een vraag", {{"Wat betekent deze vraag?", "HELP_QUESTION"}}},
    };
    return screens;
}

std::string AgentIni()
{
    std::string text;
    for (const ScreenHelp& screen : Screens())
        text += "[" + std::string(screen.ClassName) + "]\r\nContextId=" + std::to_string(screen.ContextId) +
                "\r\n\r\n";
    return text;
}

std::string HelpContextFile()
{
    std::string text = "REM Help topics of the agent's balloons\r\n";
    int topic = 1;
    for (const ScreenHelp& screen : Screens())
        for (const auto& link : screen.Topics)
            text += "GLOBAL CONST " + std::string(link.second) + " = " + std::to_string(topic++) + "\r\n";
    return text;
}

// Rows for modeldb: one balloon per screen (numbered in order from 1), its caption and
// links, and a link that opens nothing.
std::string BalloonRows()
{
    std::string rows = "# The agent's balloons\n";
    for (const ScreenHelp& screen : Screens())
        rows += "TAgentBln\tAgentContextMode=" + std::to_string(screen.ContextId) + "\tDialogKind=0\n";
    int balloon = 1;
    for (const ScreenHelp& screen : Screens())
    {
        const std::string item = "TAgentBlnItem\tFKAgentBlnID=" + std::to_string(balloon++);
        rows += item + "\tDisplayText=" + screen.Caption + "\tBlnItemKind=5\n";
        for (const auto& link : screen.Topics)
            rows +=
                item + "\tDisplayText=" + link.first + "\tBlnItemKind=1\tActionText=" + link.second + "\n";
        rows += item + "\tDisplayText=Nee, dank je\tBlnItemKind=2\tActionText=NONE\n";
    }
    return rows;
}

bool WriteBalloonDatabase()
{
    if (GameFileExists(".\\Agent\\Kadro.adb"))
        return true;
    bool ok = true;
    try
    {
        TAppDAODatabase database(GetAgentDBModel());
        database.FileName = ".\\Agent\\Kadro.adb";
        BuildModelDatabase(database);
        FillModelDatabase(database, BalloonRows());
    }
    catch (const std::exception& a_Error)
    {
        std::fprintf(stderr, "democontent: Agent\\Kadro.adb: %s\n", a_Error.what());
        ok = false;
    }
    TFinalizationList::Finalize();
    return ok;
}

// The agent at rest, 44 x 66: a round head over a cloak, on white.
std::vector<unsigned char> AgentPicture()
{
    constexpr int width = 44;
    constexpr int height = 66;
    bmp::Image image;
    image.Width = width;
    image.Height = height;
    image.TopDown = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int dx = x - width / 2;
            const int headY = y - 14;
            const bool head = dx * dx + headY * headY <= 100;
            const bool cloak = y >= 24 && y < 64 && std::abs(dx) <= (y - 20) / 2;
            const bool eye = (y == 12) && (dx == -4 || dx == 4);
            uint8_t blue = 255, green = 255, red = 255;
            if (eye)
                blue = green = red = 0;
            else if (head)
                blue = 150, green = 200, red = 240;
            else if (cloak)
                blue = 160, green = 60, red = 40;
            image.Pixels.insert(image.Pixels.end(), {blue, green, red});
        }
    return bmp::Write(image);
}

std::vector<unsigned char> TextBytes(const std::string& a_Text)
{
    return {a_Text.begin(), a_Text.end()};
}
} // namespace

bool WriteHelpAgent()
{
    bool ok = WriteIfMissing(".\\Settings\\agent.ini", [] { return TextBytes(AgentIni()); });
    ok &= WriteIfMissing(".\\Agent\\Kadro.ghc", [] { return TextBytes(HelpContextFile()); });
    ok &= WriteBalloonDatabase();
    for (const char* helpFile : {".\\Agent\\Kadro.HLP", ".\\Menu.hlp"})
        ok &= WriteIfMissing(helpFile,
                             [] { return TextBytes("Help file stand-in: topics are shown by number.\r\n"); });
    ok &= WriteIfMissing(".\\Agent\\AgentRest.bmp", [] { return AgentPicture(); });
    return ok;
}
} // namespace democontent

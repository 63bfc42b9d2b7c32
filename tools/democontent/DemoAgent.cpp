// The menu's help agent: its balloon database "Agent\Kadro.adb" (written through the
// balloon model), the help-context file "Agent\Kadro.ghc", the help files
// "Agent\Kadro.HLP" (the agent's topics) and "Menu.hlp" (the menu's own topics; its
// presence enables the help buttons), the agent's picture and the screens' context
// numbers in "Settings\agent.ini". Each is written only when missing.
#include "DemoContent.h"

#include "AgentDBModel.h"
#include "BmpWriter.h"
#include "HelpFileWriter.h"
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
// One row describes one screen or dialog and its balloon. The same rows feed agent.ini, the
// context file, the help topics and the balloon database, which keeps the names and numbers in
// those four in step.
struct ScreenHelp
{
    // Becomes the section name in agent.ini.
    const char* ClassName;
    // Written twice: as the screen's ContextId in agent.ini and as its balloon's AgentContextMode.
    // The two must be equal, as this number is what the screen and its balloon have in common.
    int ContextId;
    const char* Caption;
    // Links of kind 1, each naming a help topic.
    std::vector<std::pair<const char*, const char*>> Topics;
};

// The screens and dialogs with their balloons. The start-game screen pushes 40 for an
// adventure and 50 for quick play whatever its own number says.
const std::vector<ScreenHelp>& Screens()
{
    // The order counts, because links get their topic numbers and screens their balloon numbers
    // from their place here. HELP_START is topic 1, HELP_STORY 2 and HELP_PLAYERS 3, while
    // TfrmPlayer is balloon 2. A link put in the middle shifts the number of each topic after it,
    // so the context file and the help file have to come from the same list.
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
    // Builds one section per screen, for example [TfrmPlayer] with ContextId=20, closed by an
    // empty line.
    std::string text;
    for (const ScreenHelp& screen : Screens())
        text += "[" + std::string(screen.ClassName) + "]\r\nContextId=" + std::to_string(screen.ContextId) +
                "\r\n\r\n";
    return text;
}

// Calls a_Visit with each link's context name and its topic number, numbered from 1 in
// the order of the screens.
template <typename Visit> void ForEachTopic(Visit a_Visit)
{
    // The numbers are not stored in the tables. The context file and the help file each count them
    // in a walk of their own, and agree because both walks go through here. A context name used by
    // two links would get two numbers.
    uint32_t topic = 1;
    for (const ScreenHelp& screen : Screens())
        for (const auto& link : screen.Topics)
            a_Visit(std::string(link.second), topic++);
}

std::string HelpContextFile()
{
    // Gives lines such as GLOBAL CONST HELP_NAME = 4, since that link is the fourth in the order
    // of the screens.
    std::string text = "REM Help topics of the agent's balloons\r\n";
    ForEachTopic([&](const std::string& a_Name, uint32_t a_Topic)
                 { text += "GLOBAL CONST " + a_Name + " = " + std::to_string(a_Topic) + "\r\n"; });
    return text;
}

// The text of one help topic. It holds no number: that comes from the link with the same context
// name.
struct TopicText
{
    // Must equal the second half of a link in Screens() to the letter, as AgentHelpFile joins the
    // two by comparing text.
    const char* ContextName;
    const char* Title;
    std::vector<std::string> Lines;
};

// The agent's topics by context name (texts in Windows-1252).
const std::vector<TopicText>& AgentTopicTexts()
{
    // The order here is free, because topics are looked up by name and numbered by their links.
    static const std::vector<TopicText> texts = {
        {"HELP_START",
         "Een spel beginnen",
         {"Kies in het hoofdmenu of je het avontuur speelt of snel speelt, en klik dan op Volgende.", "",
          "Bij het avontuur kies je eerst de moeilijkheid. Bij snel spelen kies je een level dat je al "
          "eens hebt gehaald."}},
        {"HELP_STORY",
         "Wie is Kadro?",
         {"Kadro is een jonge held uit een dorp aan de rand van het grote moeras. Toen de bewoners "
          "van het dorp een voor een verdwenen, trok hij erop uit om ze terug te vinden.",
          "", "Zijn tocht voert door vijf levels, elk met een eigen gebied en eigen vijanden.", "",
          "Onderweg vindt hij geld, medicijnen en sleutels. Geld geeft punten; een medicijn geeft "
          "gezondheid terug. Een sleutel opent een deur die anders dicht blijft.",
          "",
          "Elk level heeft een eindbaas. Pas als die verslagen is, gaat de weg verder naar het "
          "volgende level.",
          "",
          "Lukt het Kadro om alle bewoners terug te brengen, dan staat zijn naam in de lijst met "
          "de beste scores."}},
        {"HELP_PLAYERS",
         "Spelers",
         {"Elke speler heeft een eigen naam, eigen instellingen en een eigen voortgang in het "
          "avontuur.",
          "", "Klik op Nieuw om een speler te maken, of kies een speler uit de lijst en klik op OK."}},
        {"HELP_NAME",
         "Welke namen mogen?",
         {"Een naam heeft hoogstens 12 tekens. Letters met accenten, zoals \xE9 en \xEB, mogen ook.", "",
          "Twee spelers kunnen niet dezelfde naam hebben."}},
        {"HELP_OPTIONS",
         "Geluid en beeld",
         {"Op de pagina's van de opties stel je het volume van de effecten en de muziek in, en de "
          "helderheid en de grootte van het beeld.",
          "", "Annuleren zet alles terug zoals het was."}},
        {"HELP_KEYS",
         "Een toets kiezen",
         {"Klik op een handeling en druk daarna op de toets die je ervoor wilt gebruiken.", "",
          "Een toets die al bij een andere handeling hoort, kan niet nog eens gekozen worden."}},
        {"HELP_PLAY",
         "Hoe speel ik?",
         {"Loop, spring en sla met de toetsen die bij de opties zijn ingesteld. Bij de opties zie "
          "je ook welke toets bij welke handeling hoort."}},
        {"HELP_SAVE",
         "Opslaan",
         {"Het spel wordt bewaard bij elk bewaarpunt dat je aanzet. Als je daarna verliest, begin "
          "je weer bij het laatste bewaarpunt."}},
        {"HELP_DIFFICULTY",
         "Welke moeilijkheid past bij mij?",
         {"Makkelijk: de vijanden zijn langzaam en je hebt veel gezondheid.",
          "Normaal: zoals het spel bedoeld is.", "Moeilijk: voor wie het avontuur al kent."}},
        {"HELP_QUICKPLAY",
         "Wat is snel spelen?",
         {"Bij snel spelen speel je een level dat je in het avontuur al hebt gehaald, zonder dat "
          "je voortgang verandert."}},
        {"HELP_SCORES",
         "Hoe kom ik in de lijst?",
         {"Na het avontuur komt je score in de lijst als hij hoger is dan de laagste score die er "
          "al staat."}},
        {"HELP_QUESTION",
         "Wat betekent deze vraag?",
         {"Het menu vraagt dit voordat het iets doet dat niet terug te draaien is. Kies Ja om door "
          "te gaan of Nee om niets te doen."}},
    };
    return texts;
}

std::string AgentHelpFile()
{
    // Collects the topics in link order, so their numbers run upwards from 1 whatever the order of
    // the texts.
    std::vector<helpfiles::TopicSource> topics;
    ForEachTopic(
        [&](const std::string& a_Name, uint32_t a_Topic)
        {
            // A link whose name has no text here adds no topic and raises no error, though its
            // constant still goes into the context file. Give each new link an entry in both
            // tables.
            for (const TopicText& text : AgentTopicTexts())
                if (a_Name == text.ContextName)
                    topics.push_back({a_Topic, text.Title, text.Lines});
        });
    return helpfiles::WriteHelpFile(topics);
}

// The menu's own topics: its contents and the name dialog's help button (topic 20).
std::string MenuHelpFile()
{
    // These numbers are fixed by hand and belong to Menu.hlp alone. They have nothing to do with
    // the numbers ForEachTopic hands out for the agent's own help file.
    return helpfiles::WriteHelpFile({
        {1,
         "Het menu van Kadro",
         {"In het menu kies je een speler, stel je geluid, beeld en toetsen in en begin je een spel.", "",
          "De helper van elk scherm beantwoordt vragen over dat scherm."}},
        {20,
         "Je naam",
         {"Typ de naam waaronder je speelt, hoogstens 12 tekens, en klik op OK.", "",
          "Je naam staat later bij je score in de lijst met de beste scores."}},
    });
}

// Rows for modeldb: one balloon per screen (numbered in order from 1), its caption and
// links, and a link that opens nothing.
std::string BalloonRows()
{
    std::string rows = "# The agent's balloons\n";
    // Balloons come first, in a pass of their own, so that each one is in the rows before an item
    // refers to it.
    for (const ScreenHelp& screen : Screens())
        rows += "TAgentBln\tAgentContextMode=" + std::to_string(screen.ContextId) + "\tDialogKind=0\n";
    // The items refer to their balloon by its place in the pass above, so both loops must walk the
    // screens in the same order.
    int balloon = 1;
    for (const ScreenHelp& screen : Screens())
    {
        // The counter moves on once per screen, not per item: the caption, the links and the
        // closing item of TfrmPlayer all carry FKAgentBlnID=2.
        const std::string item = "TAgentBlnItem\tFKAgentBlnID=" + std::to_string(balloon++);
        rows += item + "\tDisplayText=" + screen.Caption + "\tBlnItemKind=5\n";
        // ActionText holds the context name, not the topic number. The context file is where that
        // name gets its number.
        for (const auto& link : screen.Topics)
            rows +=
                item + "\tDisplayText=" + link.first + "\tBlnItemKind=1\tActionText=" + link.second + "\n";
        rows += item + "\tDisplayText=Nee, dank je\tBlnItemKind=2\tActionText=NONE\n";
    }
    return rows;
}

bool WriteBalloonDatabase()
{
    // The database is built through the model instead of from ready bytes, so the check for an
    // existing file is made here. This return also skips the finalization below, as nothing has
    // been opened yet.
    if (GameFileExists(".\\Agent\\Kadro.adb"))
        return true;
    bool ok = true;
    try
    {
        // Declared inside the try block so that it is destroyed, on success and on an exception
        // alike, before the finalization runs.
        TAppDAODatabase database(GetAgentDBModel());
        database.FileName = ".\\Agent\\Kadro.adb";
        BuildModelDatabase(database);
        FillModelDatabase(database, BalloonRows());
    }
    catch (const std::exception& a_Error)
    {
        // A failure is reported and turned into a false result, so that WriteHelpAgent can still
        // go on to the remaining files.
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
    // The loops below add the rows from the top of the picture downwards.
    image.TopDown = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int dx = x - width / 2;
            const int headY = y - 14;
            // A disc of radius 10 round column 22, row 14, so it covers rows 4 to 24.
            const bool head = dx * dx + headY * headY <= 100;
            // The half width grows by one every two rows, from 2 at row 24 to 21 at row 63, which
            // just stays inside the 44 columns.
            const bool cloak = y >= 24 && y < 64 && std::abs(dx) <= (y - 20) / 2;
            const bool eye = (y == 12) && (dx == -4 || dx == 4);
            uint8_t blue = 255, green = 255, red = 255;
            // The eyes lie inside the head, so they are tested first. The head comes before the
            // cloak because the two share a pixel in row 24.
            if (eye)
                blue = green = red = 0;
            else if (head)
                blue = 150, green = 200, red = 240;
            else if (cloak)
                blue = 160, green = 60, red = 40;
            // Bytes go in as blue, green, red.
            image.Pixels.insert(image.Pixels.end(), {blue, green, red});
        }
    return bmp::Write(image);
}

std::vector<unsigned char> TextBytes(const std::string& a_Text)
{
    // Copies by length, not up to a zero byte, so a help file held in a string comes through
    // whole.
    return {a_Text.begin(), a_Text.end()};
}
} // namespace

bool WriteHelpAgent()
{
    // The results are joined with &= and not with &&, so each file is tried even after an earlier
    // one has failed. The result is true only if all of them succeeded.
    bool ok = WriteIfMissing(".\\Settings\\agent.ini", [] { return TextBytes(AgentIni()); });
    ok &= WriteIfMissing(".\\Agent\\Kadro.ghc", [] { return TextBytes(HelpContextFile()); });
    ok &= WriteBalloonDatabase();
    ok &= WriteIfMissing(".\\Agent\\Kadro.HLP", [] { return TextBytes(AgentHelpFile()); });
    ok &= WriteIfMissing(".\\Menu.hlp", [] { return TextBytes(MenuHelpFile()); });
    ok &= WriteIfMissing(".\\Agent\\AgentRest.bmp", [] { return AgentPicture(); });
    return ok;
}
} // namespace democontent

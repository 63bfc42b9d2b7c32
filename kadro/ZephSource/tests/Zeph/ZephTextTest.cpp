// The game texts: the built-in tables, the lookup in the language of the game settings
// with the language file on top, the escapes and the key words of the input.
#include "ZephInputTest.h"

#include "ZephApplication.h"
#include "ZephDateTime.h"
#include "ZephGame.h"
#include "ZephGOTest.h"
#include "ZephLanguage.h"
#include "ZephTestApplication.h"
#include "ZephText.h"

#include "WexSetting.h"

#include <set>

namespace
{
// The file name is built from the language code, so the code in the game settings decides which of
// these files is used.
constexpr const char* NL_INI = "Settings/LanguageNL.ini";
constexpr const char* FR_INI = "Settings/LanguageFR.ini";

// StartGame has to come first in a test, since the lookups, the language and the key bindings all
// hang on the application it creates. Tests that need an existing language file write it before
// that call.
class ZephTextTest : public CZephInputTest
{
protected:
    // The game settings name the language file and bind Fire to three keys; then the
    // window and the application with its game and input. The game speaks English until
    // a test selects its language.
    void StartGame(const std::string& a_Language)
    {
        // Written before the application exists, so that its game and input start with these
        // settings. Three keys are bound to Fire so that a test can see that %k names no more than
        // the first two.
        m_Game.WriteFile(GAME_INI, "[General]\r\nLanguage=" + a_Language +
                                       "\r\n[InputActions]\r\nAction1=Fire\r\nNrActions=1\r\n"
                                       "[InputActionDefaults]\r\nFire=LeftControl,Space,Enter\r\n");
        CreateWindow();
        // Called for its effect: the first use creates the application.
        CZephApplication::Instance();
    }
};

TEST(ZephTextTableTest, EveryNumberHasAKeyAndBothTextsAndNothingOutside)
{
    std::set<std::string> keys;
    for (int number = ZEPH_FIRST_TEXT; number <= ZEPH_LAST_TEXT; ++number)
    {
        EXPECT_FALSE(ZephGetEnglishText(number).empty()) << number;
        EXPECT_FALSE(ZephGetDutchText(number).empty()) << number;
        EXPECT_EQ(ZephGetDefaultText(number), ZephGetEnglishText(number)) << number;
        // insert reports false in second when the key was already in the set, which exposes two
        // numbers sharing a key.
        EXPECT_TRUE(keys.insert(ZephGetTextKey(number)).second) << number << " repeats its key";
        // The numbers whose texts take an argument. A percent sign in another text would be read
        // as an escape when that text is looked up.
        const bool mayHoldEscapes = (number >= 24 && number <= 25) || (number >= 28 && number <= 29) ||
                                    (number >= 34 && number <= 35) || (number >= 39 && number <= 40) ||
                                    (number >= 63 && number <= 65);
        // The search goes on two characters further, past the sign and its letter, so the letter
        // itself is not examined as the start of another escape.
        for (const std::string& text : {ZephGetEnglishText(number), ZephGetDutchText(number)})
            for (size_t pos = text.find('%'); pos != std::string::npos; pos = text.find('%', pos + 2))
            {
                EXPECT_TRUE(mayHoldEscapes) << number << ": " << text;
                EXPECT_TRUE(text[pos + 1] == 'a' || text[pos + 1] == 's') << number << ": " << text;
            }
    }
    EXPECT_EQ(ZephGetTextKey(1), "Yes");
    EXPECT_EQ(ZephGetTextKey(117), "MenuControlsWalk");
    // The numbers run from 1 to 117, so 0 and 118 are the nearest ones outside. They give empty
    // strings instead of failing.
    for (const int outside : {0, 118, -1})
    {
        EXPECT_EQ(ZephGetTextKey(outside), "");
        EXPECT_EQ(ZephGetEnglishText(outside), "");
        EXPECT_EQ(ZephGetDutchText(outside), "");
    }
}

TEST(ZephTextTableTest, SharedTextsAndTellingRows)
{
    for (const auto& [first, second] : {std::pair{28, 35}, {45, 86}, {55, 56}})
    {
        EXPECT_EQ(ZephGetEnglishText(first), ZephGetEnglishText(second));
        EXPECT_EQ(ZephGetDutchText(first), ZephGetDutchText(second));
    }
    // Both are "Menu" in Dutch, while the English texts are "Main menu" and "Menu", so the two
    // rows cannot be merged.
    EXPECT_EQ(ZephGetDutchText(74), ZephGetDutchText(85));
    EXPECT_NE(ZephGetEnglishText(74), ZephGetEnglishText(85));
    // The literal is split because a hexadecimal escape takes in as many hexadecimal digits as
    // follow, and the letters "bbe" are such digits.
    EXPECT_EQ(ZephGetEnglishText(50), "Gr\xF8"
                                      "bber Bouncer");
    // The argument's place depends on the language: Dutch puts the side last, as in
    // "MuisknopLinks", and English puts it first, as in "LeftMousebutton".
    EXPECT_EQ(ZephGetDutchText(63), "%sLinks");
    EXPECT_EQ(ZephGetEnglishText(65), "Right%s");
    EXPECT_EQ(ZephGetDutchText(116), "3 - Maximaal");
}

// The labels of the in-game menus, by text number.
TEST(ZephTextTableTest, TheInGameMenusSayTheirLabels)
{
    // The rows run from 74 to 117 but leave out 80 to 84 and 96.
    const struct
    {
        int Number;
        const char* Dutch;
        const char* English;
    } rows[] = {
        {74, "Menu", "Main menu"},
        {75, "Doorgaan met het spel", "Continue the game"},
        {76, "Level herstarten", "Restart level"},
        {77, "Terug naar Menu", "Back to the Menu"},
        {78, "Volgende", "Next"},
        {79, "Spelbesturing", "Controls"},
        {85, "Menu", "Menu"},
        {86, "Pauze", "Pause"},
        {87, "Stoppen", "Quit"},
        {88, "Schieten", "Shoot"},
        {89, "Vooruit", "Forward"},
        {90, "Achteruit", "Backward"},
        {91, "Stap links", "Step left"},
        {92, "Stap rechts", "Step right"},
        {93, "Draai links", "Turn left"},
        {94, "Draai rechts", "Turn right"},
        {95, "Spring", "Jump"},
        {97, "Terug", "Back"},
        {98, "Weergave", "Display"},
        {99, "Helderheid", "Brightness"},
        {100, "Formaat speelscherm", "Screen size"},
        {101, "Geluid", "Sound"},
        {102, "Volume", "Volume"},
        {103, "AAN", "ON"},
        {104, "UIT", "OFF"},
        {105, "Cheats", "Cheats"},
        {106, "Volgende level", "Next level"},
        {107, "Ga naar level", "Go to level"},
        {108, "Door muren vliegen", "Fly through walls"},
        {109, "Godmodus", "Godmode"},
        {110, "Geef alles behalve sleutels", "Give all but keys"},
        {111, "Geef alles", "Give all"},
        {112, "Effecten", "Effects"},
        {113, "0 - Minimaal", "0 - Minimal"},
        {114, "1 - Weinig", "1 - Few"},
        {115, "2 - Medium", "2 - Medium"},
        {116, "3 - Maximaal", "3 - Maximal"},
        {117, "Ontwijken", "Strafe"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(ZephGetDutchText(row.Number), row.Dutch) << row.Number;
        EXPECT_EQ(ZephGetEnglishText(row.Number), row.English) << row.Number;
    }
}

TEST(ZephTextTableTest, OnlyFindsAndPickUpsHaveASayLimit)
{
    // The pairs sit on the edges: 7 and 38 are the ends of the limited range, 6 and 39 their
    // neighbours outside it, and 0 and 118 are no texts at all. A limit of 0 is the answer for the
    // unlimited ones.
    for (const auto& [number, limit] : {std::pair{6, 0}, {7, 3}, {38, 3}, {39, 0}, {0, 0}, {118, 0}})
        EXPECT_EQ(ZephGetTextSayLimit(number), limit) << number;
}

TEST_F(ZephTextTest, ArgumentAndArticleInEnglishAndDutch)
{
    StartGame("EN");
    // The flag picks the article: false gives "a" or "een", true gives "the" or "het". With an
    // empty argument the article is dropped too, which leaves "You picked up .".
    EXPECT_EQ(ZephGetText(24, "Laser", false), "You picked up a Laser.");
    EXPECT_EQ(ZephGetText(24, "Laser", true), "You picked up the Laser.");
    EXPECT_EQ(ZephGetText(24, "", false), "You picked up .");

    // StartGame wrote EN, so the setting is changed before the language is selected, to keep the
    // two in step.
    CWexSetting("Language", "General", "", ".\\Settings\\GAME.INI").SetValue("nl");
    CZephGame::SetLanguage(ZEPH_LANGUAGE_DUTCH);
    EXPECT_EQ(ZephGetText(24, "Laser", false), "Je hebt een Laser opgepakt.");
    EXPECT_EQ(ZephGetText(24, "Laser", true), "Je hebt het Laser opgepakt.");
    // This text takes its argument without an article.
    EXPECT_EQ(ZephGetText(40, "Laser", false), "Je hebt geen Laser.");
}

TEST_F(ZephTextTest, WithoutALanguageFileSelectingTheLanguageWritesEveryDutchText)
{
    StartGame("NL");
    // Starting the game does not create the file; selecting the language does.
    EXPECT_FALSE(m_Game.ReadFile(NL_INI));
    CZephGame::SetLanguage(ZEPH_LANGUAGE_DUTCH);
    const std::vector<std::string> keys = ReadKeys(NL_INI, "Text");
    // The count is asserted before the loop, because the loop indexes the list by number.
    ASSERT_EQ(keys.size(), 117u);
    for (int number = ZEPH_FIRST_TEXT; number <= ZEPH_LAST_TEXT; ++number)
    {
        // The keys are read in file order, so this also checks that they are written by number:
        // text 1 is at index 0.
        EXPECT_EQ(keys[number - 1], ZephGetTextKey(number));
        EXPECT_EQ(ReadValue(NL_INI, "Text", ZephGetTextKey(number)), ZephGetDutchText(number));
    }
}

TEST_F(ZephTextTest, TheLanguageFileReplacesOnlyItsOwnNonEmptyTexts)
{
    // The file covers three situations: a text of its own, a key with an empty value, and a named
    // text with escapes. The other keys are missing from it.
    m_Game.WriteFile(
        FR_INI, "[Text]\r\nDoorNeedsKey=Il faut une cl\xE9.\r\nDoorWontOpen=\r\nTextHello=Salut %s%%\r\n");
    StartGame("FR");
    CZephGame::SetLanguage(ZephGetLanguageNumber("FR"));
    EXPECT_EQ(ZephGetText(5, "", false), "Il faut une cl\xE9.");
    EXPECT_EQ(ZephGetText(4, "", false), "This door won't open right now.")
        << "an empty value counts as absent";
    EXPECT_EQ(ZephGetText(6, "", false), ZephGetEnglishText(6)) << "French falls back to English";
    // An empty value is left as it stands, whereas a missing key is filled in with the English
    // text, as the next check shows.
    EXPECT_EQ(ReadValue(FR_INI, "Text", "DoorWontOpen"), "");
    EXPECT_EQ(ReadValue(FR_INI, "Text", "DoorTouchWontOpen"), ZephGetEnglishText(6));

    // The key is "Text" plus the name. Named texts are expanded with an empty argument, so in
    // "Salut %s%%" the %s vanishes and %% becomes one percent sign.
    EXPECT_EQ(ZephGetNamedText("Hello"), "Salut %");
    EXPECT_EQ(ZephGetNamedText("Absent"), "");
    EXPECT_EQ(ReadValue(FR_INI, "Text", "TextAbsent"), "");
}

TEST_F(ZephTextTest, NamesThatCannotBeKeysOfTheFileGiveNothingAndWriteNothing)
{
    m_Game.WriteFile("Settings/LanguageEN.ini", "[Text]\r\nTextA=1\r\n");
    StartGame("EN");
    // A key ends at the equals sign and a line at its break. Written as it is, "A\r\nTextB=2"
    // would put a second key, TextB, into the file.
    for (const char* name : {"A=B", "A\r\nTextB=2", "A\nB", "Line\r"})
        EXPECT_EQ(ZephGetNamedText(name), "") << name;
    EXPECT_EQ(ReadKeys("Settings/LanguageEN.ini", "Text"), std::vector<std::string>{"TextA"});
    const std::string log = m_Game.ReadFile("ZephError01.log").value_or("");
    EXPECT_NE(log.find("ZephGetNamedText(): 'A=B' cannot name a text"), std::string::npos) << log;
    // No complaint about a failed update shows that the name was turned down before a write was
    // tried.
    EXPECT_EQ(log.find("cannot be updated"), std::string::npos) << log;
}

TEST_F(ZephTextTest, EscapesAndTheirErrorTexts)
{
    StartGame("EN");
    struct SCase
    {
        const char* m_Text;
        const char* m_Expanded;
    };
    // %k finds its action whatever the case, and joins two keys with "of" even in English.
    // Malformed escapes turn into an error text in place: "%kFire" loses "%kF" and keeps "ire",
    // while an unclosed bracket swallows the rest. Where the text ends within an escape, the error
    // text stays without its closing stars.
    const SCase cases[] = {
        {"100%% sure", "100% sure"},
        {"%k(Fire) shoots", "LeftControl of Space shoots"},
        {"%k(fire)", "LeftControl of Space"},
        {"%k(Dance)!", "** Error: Unknown action 'Dance' **!"},
        {"%k()x", "** Error: '%k()' **x"},
        {"%k(Fire and more", "** Error: '%k()' **"},
        {"%kFire", "** Error: '%kF' **ire"},
        {"%k", "** Error: '%k"},
        {"Hi %pn!", "Hi ** Error: No player **!"},
        {"%ph", "** Error: No player **"},
        {"%x%y", "** Error: '%x' **** Error: '%y' **"},
        {"ends in %", "ends in ** Error: '%"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ZephExpandTextEscapes(c.m_Text, "", false), c.m_Expanded) << c.m_Text;
    // The article brings its own blank, so "%a" and "%s" without a space between them still give
    // "the key".
    EXPECT_EQ(ZephExpandTextEscapes("%a%s", "key", true), "the key");
}

TEST_F(ZephTextTest, DateAndTimeEscapesAreTheDutchTexts)
{
    StartGame("EN");
    const std::string expanded = ZephExpandTextEscapes("%D|%d|%t", "", false);
    EXPECT_EQ(expanded,
              ZephGetLongDateString() + "|" + ZephGetDateString() + "|" + ZephGetHourMinuteString());
    // The time may move on between the two calls, so the lengths are compared and not the texts.
    EXPECT_EQ(ZephExpandTextEscapes("%T", "", false).size(), ZephGetTimeString().size());
}

TEST_F(ZephTextTest, KeyWordsSpeakTheGamesLanguageWhileTheApplicationLives)
{
    StartGame("NL");
    CZephGame::SetLanguage(ZEPH_LANGUAGE_DUTCH);
    EXPECT_EQ(CZephInputActions::GetKeyDisplayName("LeftMouse"), "MuisknopLinks");
    EXPECT_EQ(CZephInputActions::GetKeyDisplayName("RightShift"), "ShiftRechts");
    EXPECT_EQ(CZephInputActions::GetKeyDisplayName("Space"), "Spatie");
    // Binding names such as LeftControl are translated for display; the settings file keeps the
    // English names.
    EXPECT_EQ(ZephExpandTextEscapes("%k(Fire)", "", false), "ControlLinks of Spatie");

    // From here on there is no game to ask for its language, and the key words fall back to
    // English.
    ZephResetApplicationForTests();
    EXPECT_EQ(CZephInputActions::GetKeyDisplayName("LeftMouse"), "LeftMousebutton");
}
TEST_F(ZephTextTest, APlainGameObjectAsPlayerHasNoNameOrHealthToShow)
{
    StartGame("EN");
    CZephGame* game = CZephApplication::Instance()->GetGame();
    {
        // The player lives on the stack, so the sub level has to forget it before this block ends.
        CZephTestGO player("Player");
        ZephMakeSubLevelCurrentForTests(new CZephSubLevel("SubLevel1_1"));
        game->GetCurrentSubLevel()->SetPlayer(&player);
        // With a player set the answer is no longer "No player": a plain object has neither name
        // nor health, so its escapes are treated like the unknown %px.
        EXPECT_EQ(ZephExpandTextEscapes("%pn %ph %px", "", false),
                  "** Error: '%pn' ** ** Error: '%ph' ** ** Error: '%px' **");
        game->GetCurrentSubLevel()->SetPlayer(nullptr);
    }
    EXPECT_EQ(ZephExpandTextEscapes("%pn", "", false), "** Error: No player **")
        << "a sub level without player";
    // Lets go of the sub level while the application is still there.
    game->SetCurrentSubLevel(CZephGame::SubLevelPointer());
}
} // namespace

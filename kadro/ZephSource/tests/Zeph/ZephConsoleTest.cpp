// The console: its line store and drawing, the typed commands with their replies,
// the history, the blinking cursor and opening and closing with its input handle.
#include "ZephEngineTest.h"

#include "WexMainWindow.h"
#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephConsole.h"
#include "ZephDebugKeyCommands.h"
#include "ZephDebugSwitches.h"
#include "ZephTestApplication.h"

#include "Engine/kyEngineRecord.h"
#include "win32/Keyboard.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using zeph_engine_test::IniValue;

// The game side of the commands, as calls in the order they came.
class CRecordingGame : public CZephConsoleGame
{
public:
    // A plain flag answers this, so a test can take the sub level away in the middle of a run;
    // "restart" then replies with an error.
    bool HasCurrentSubLevel() const override { return m_HasSubLevel; }
    void ChangeToSubLevel(const std::string& a_Name) override
    {
        // The name is kept exactly as the console passes it on, so the tests can see that the
        // quotes of a typed file name are gone and its backslash is still there.
        m_Calls.push_back("ChangeToSubLevel " + a_Name);
    }
    void SetCheats(bool a_Cheats) override { m_Calls.push_back(a_Cheats ? "SetCheats 1" : "SetCheats 0"); }

    bool m_HasSubLevel = true;
    std::vector<std::string> m_Calls;
};

// Consoles built with FakeTime read this value as their clock. A test moves time by assigning to
// it; nothing advances it otherwise, so the cursor cannot change between two renderings by itself.
DWORD MODULE_Now = 0;
DWORD FakeTime()
{
    return MODULE_Now;
}

// The braces set the members not named here to zero; a key is told to the console by its message
// and code alone.
MSG KeyMessage(UINT a_Message, WPARAM a_Code)
{
    MSG message{};
    message.message = a_Message;
    message.wParam = a_Code;
    return message;
}

class ZephConsoleTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        StartApplication();
    }

    // The application, its console shown over the game's active input handle and linked
    // to the recording game.
    void StartApplication()
    {
        // The game's handle is created and made active before the console is shown, because the
        // console gives the input back to the handle it found active. The game is linked before
        // any command is typed; the console gets a pointer to a member of the fixture, which
        // outlives the application reset in TearDown.
        m_Application = CZephApplication::Instance();
        CWexMainWindow& window = *CWexMainWindow::FindInstance();
        m_GameHandle = window.CreateInputHandle("Game", false);
        window.SetActiveInputHandle(m_GameHandle);
        Console().SetGame(&m_RecordingGame);
        Console().SetVisible(true);
    }

    // The application gives its handles back before the window goes; the game's handle
    // is still the active one.
    void TearDown() override
    {
        ZephResetApplicationForTests();
        CWexMainWindow::ResetForTests();
        // The fixture owns the handle. When a screen test was skipped in SetUp the pointer is
        // still null, and deleting null does nothing.
        delete m_GameHandle;
        CZephEngineTest::TearDown();
    }

    CZephConsole& Console() { return m_Application->GetConsole(); }

    // Types the text and presses Enter; the console's replies without their prefix.
    std::vector<std::string> Enter(const std::string& a_Text)
    {
        // The capture starts before the first key, so it holds whatever the console traces while
        // the text is typed and run. A caller that expects no reply therefore also checks that
        // typing itself traces nothing.
        CWexTraceCapture capture;
        Type(a_Text);
        Console().OnKey(KeyMessage(WM_CHAR, 13));
        std::vector<std::string> replies;
        for (std::string line : capture.Lines())
        {
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            EXPECT_EQ(line.rfind("CONSOLE: ", 0), 0u) << line;
            // The prefix "CONSOLE: " has 9 characters, so "CONSOLE: OK, DebugScript = 1" becomes
            // "OK, DebugScript = 1". The minimum keeps substr from throwing on a line shorter than
            // that: the failed expectation above is then reported and the test goes on.
            replies.push_back(line.substr(std::min(line.size(), size_t(9))));
        }
        return replies;
    }

    void Type(const std::string& a_Text)
    {
        // Without the cast a character above 127 would be widened as a negative number where char
        // is signed, and would arrive as a huge key code.
        for (const char character : a_Text)
            Console().OnKey(KeyMessage(WM_CHAR, static_cast<unsigned char>(character)));
    }

    // The queued texts of the engine as "y text".
    std::vector<std::string> QueuedTexts() const
    {
        const kyEngine* engine = m_Engine->GetEngine();
        std::vector<std::string> texts;
        for (int i = 0; i < engine->NumTexts; ++i)
            texts.push_back(std::to_string(engine->Texts[i].Y) + " " + engine->Texts[i].Text);
        return texts;
    }

    // Renders the console inside a frame of its own; the texts it queued.
    std::vector<std::string> RenderedTexts(CZephConsole& a_Console)
    {
        m_Engine->BeginFrame();
        a_Console.Render();
        // The texts are copied while the frame is still open. They do not pile up over several
        // calls: after two renderings the second list still has just its own 16 entries.
        std::vector<std::string> texts = QueuedTexts();
        m_Engine->EndFrame();
        return texts;
    }

    CZephApplication* m_Application = nullptr;
    CWexInputHandle* m_GameHandle = nullptr;
    CRecordingGame m_RecordingGame;
};

// The console on a started engine: drawing, and the camera's view while it is open.
class ZephConsoleScreenTest : public ZephConsoleTest
{
protected:
    void SetUp() override
    {
        // The fixture's grandparent is called on purpose, since the SetUp of ZephConsoleTest would
        // start the application before the engine. Here the engine has to come first.
        CZephEngineTest::SetUp();
        StartEngine();
        // A skip inside StartEngine only returns from StartEngine, so SetUp must ask for it before
        // it goes on. TearDown still runs after a skip and copes with an application that was
        // never started.
        if (!IsSkipped())
            StartApplication();
    }
};

TEST_F(ZephConsoleTest, TheStoreKeepsTheLastHundredLines)
{
    CZephConsole console;
    console.Print("one\n");
    // A null text adds no line, not even an empty one; the list below goes straight from "one" to
    // "two". It also shows that the line break at the end of "one" is not stored.
    console.Print(nullptr);
    console.Print("two");
    EXPECT_THAT(console.GetLines(), ElementsAre("one", "two"));
    // Together with "one" and "two" this makes 101 printed lines, one more than the store holds,
    // so exactly one line has to go.
    for (int lineNr = 3; lineNr <= 101; ++lineNr)
        console.Print("line " + std::to_string(lineNr));
    ASSERT_EQ(console.GetLines().size(), 100u);
    EXPECT_EQ(console.GetLines().front(), "two") << "the 101st line removes the first";
    EXPECT_EQ(console.GetLines().back(), "line 101");
}

TEST_F(ZephConsoleScreenTest, TheLastFifteenLinesAreDrawnAboveTheInputLine)
{
    CZephConsole console(FakeTime);
    for (const char* line : {"one", "two\nand more", "three"})
        console.Print(line);
    // Rows are 12 units high, so row 1 starts at 12 and the input row at 15 * 12 = 180. A line
    // break inside a line is drawn as a space. Rows without a line are queued too, as empty texts,
    // which is why the count is always 15 rows plus the input row. The clock stands still here, so
    // the cursor stays in its hidden first phase.
    std::vector<std::string> expected = {"0 one", "12 two and more", "24 three"};
    for (int row = 3; row < CZephConsole::SHOWN_LINES; ++row)
        expected.push_back(std::to_string(row * 12) + " ");
    expected.push_back("180 >> ");
    EXPECT_THAT(RenderedTexts(console), ElementsAreArray(expected));

    // Three lines were printed before, so the last one is number 101. The 15 rows then show 101 -
    // 14 = 87 up to 101, oldest at the top.
    for (int lineNr = 4; lineNr <= 101; ++lineNr)
        console.Print("line " + std::to_string(lineNr));
    const std::vector<std::string> texts = RenderedTexts(console);
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts.front(), "0 line 87");
    EXPECT_EQ(texts[14], "168 line 101");
    EXPECT_EQ(texts[15], "180 >> ");
}

TEST_F(ZephConsoleScreenTest, NothingDrawnBeforeTheConsoleShowsThroughItsRows)
{
    constexpr zeph_engine_test::SColor GREEN{40, 200, 40};
    m_Game.WriteFile("Bitmaps/back.bmp", zeph_engine_test::BitmapFile(64, 256, GREEN));
    m_Engine->SetBackgroundBitmap("back.bmp");
    m_Engine->SetUseBackground(true);
    CZephConsole console(FakeTime);
    console.Print("line");
    RenderedTexts(console);
    // The 15 line rows and the input row cover (15 + 1) * 12 = 192 screen rows: row 191 is the
    // last one the console blackens, row 192 the first where the bitmap shows. Most of these rows
    // hold no text, so the black must come from the console's own background.
    const int rowsBottom = (CZephConsole::SHOWN_LINES + 1) * 12;
    EXPECT_TRUE(zeph_engine_test::IsColor(ScreenPixel(60, rowsBottom - 1), {0, 0, 0}));
    EXPECT_TRUE(zeph_engine_test::IsColor(ScreenPixel(60, rowsBottom), GREEN)) << "below the rows";
}

TEST_F(ZephConsoleScreenTest, TheCursorBlinksOnTheSystemTimer)
{
    CZephConsole console(FakeTime);
    MODULE_Now = 5000;
    // Hidden first for 0.1 s, then shown for 0.4 s, at any frame rate.
    const struct
    {
        DWORD now;
        const char* inputRow;
    } rows[] = {{5000, "180 >> "},  {5099, "180 >> "}, {5100, "180 >> |"}, {5300, "180 >> |"},
                {5499, "180 >> |"}, {5500, "180 >> "}, {5599, "180 >> "},  {5600, "180 >> |"}};
    // The times on both sides of each change fix a period of 500 ms: 5099 is hidden and 5100
    // shown, 5499 is shown and 5500 hidden again. The steps between the rows vary from 1 to 200
    // ms, so a cursor that counted frames instead of time would fail.
    for (const auto& row : rows)
    {
        MODULE_Now = row.now;
        EXPECT_EQ(RenderedTexts(console).back(), row.inputRow) << row.now;
    }
}

TEST_F(ZephConsoleScreenTest, DrawOnPrintDrawsEachLineInAFrameOfItsOwnOrTheOpenOne)
{
    // Frames are counted as differences, since the start of the engine may already have drawn
    // some.
    const int framesBefore = m_Host->GetFrameCount();
    Console().Print("quiet");
    EXPECT_EQ(m_Host->GetFrameCount(), framesBefore);
    Console().SetDrawOnPrint(true);
    Console().Print("Loading...");
    EXPECT_EQ(m_Host->GetFrameCount(), framesBefore + 1);

    // In an open frame the line must join that frame. It is the third line of this console after
    // "quiet" and "Loading...", hence row 2 at 2 * 12 = 24, and it can be read from the queue
    // before EndFrame.
    m_Engine->BeginFrame();
    Console().Print("inside");
    EXPECT_THAT(QueuedTexts(), ::testing::Contains("24 inside"));
    m_Engine->EndFrame();
}

TEST_F(ZephConsoleTest, TypedCommandsAnswerThroughTheTrace)
{
    CWexSetting& script = GET_GLOBAL_SETTING_DebugScript();
    // DebugSound is fetched although its result is not used, so that both settings are there:
    // "settings debugscriptx" below has to list the one and leave out the other.
    GET_GLOBAL_SETTING_DebugSound();
    struct Row
    {
        const char* line;
        std::vector<std::string> replies;
    };
    // The rows run in order on one console and depend on each other: the first value shown is 0,
    // and the later assignments must end at 1 for the checks after the loop. Replies use the
    // setting's own spelling, whatever case was typed. Single quotes keep two words together and
    // stay part of the value; without quotes only the first word counts and the rest of the line
    // is dropped. "map" takes its file name only in quotes and, like "restart" and "quit", says
    // nothing when it succeeds.
    const Row rows[] = {
        {"", {"ERROR: Expected a command (type HELP for help)"}},
        {"  DebugScript", {"Current value of DebugScript = 0"}},
        {"debugscript = 1", {"OK, DebugScript = 1"}},
        {"DebugScript =", {"ERROR: Expected DebugScript = <new value>"}},
        {"DebugScript 1", {"ERROR: Syntax error. "}},
        {"DebugScript = 'two words'", {"OK, DebugScript = 'two words'"}},
        {"DebugScript = 1", {"OK, DebugScript = 1"}},
        {"settings debugscriptx", {"DebugScript = 1"}},
        {"map", {"ERROR: command 'map' requires a 'filename'"}},
        {"map Levels\\x.bsp", {"ERROR: Syntax error near '\\'"}},
        {"map x", {"ERROR: 'filename' expected (use quotes!)"}},
        {"map \"Levels\\x.bsp\"", {}},
        {"exec Door.Open", {"ERROR: Unknown command 'exec Door.Open'; type HELP"}},
        {"nosuchthing 1", {"ERROR: Unknown command 'nosuchthing 1'; type HELP"}},
        {"help",
         {"Supported commands are:", "  QUIT", "  RESTART", "  SETTINGS [partial name]",
          "  EXEC WexName.Command", "  <setting> = <new value>"}},
        {"restart", {}},
        {"DebugScript = 1 2 3 4 5 6 7 8 9 10 11 12 !", {"OK, DebugScript = 1"}},
        {"quit", {}},
    };
    for (const Row& row : rows)
    {
        EXPECT_THAT(Enter(row.line), ElementsAreArray(row.replies)) << row.line;
        // The line is emptied after refused commands as well; otherwise the next row would be
        // typed behind the text of this one.
        EXPECT_EQ(Console().GetInputLine(), "") << row.line;
    }
    EXPECT_EQ(script.GetValue(), "1");
    // An assignment reaches the settings file as well as the setting in memory. The value 'two
    // words' of an earlier row has been replaced in both.
    EXPECT_EQ(IniValue(m_Game, "VEDUZUV.INI", "Debug", "DebugScript"), "1");
    // "restart" goes through the same call as "map", with the word itself as the name. The refused
    // "map" rows left no call behind.
    EXPECT_THAT(m_RecordingGame.m_Calls,
                ElementsAre("ChangeToSubLevel Levels\\x.bsp", "ChangeToSubLevel restart"));
    EXPECT_TRUE(m_Application->GetQuit());

    // "quit" only sets a flag on the application, so the console still answers here.
    m_RecordingGame.m_HasSubLevel = false;
    EXPECT_THAT(Enter("restart"), ElementsAre("ERROR: no current sublevel to restart."));
}

TEST_F(ZephConsoleTest, SettingsListsEveryNameThatAgreesOverTheShorterLength)
{
    GET_GLOBAL_SETTING_DebugScript();
    GET_GLOBAL_SETTING_DebugSound();
    int settingCount = 0;
    int debugCount = 0;
    // The expected numbers are counted from the list of settings itself, so the test holds when
    // settings are added or when earlier code has already created some.
    for (CWexSetting* setting = CWexSetting::GetFirst(); setting; setting = setting->GetNextSetting())
    {
        ++settingCount;
        if (WexCompareNoCase(setting->GetName().substr(0, 5), "debug") == CR_EQUAL)
            ++debugCount;
    }
    const std::vector<std::string> debug = Enter("SETTINGS debug");
    EXPECT_THAT(debug, ::testing::Each(::testing::MatchesRegex("[Dd][Ee][Bb][Uu][Gg].* = .*")));
    EXPECT_THAT(debug, ::testing::IsSupersetOf({"DebugScript = 0", "DebugSound = 0"}));
    EXPECT_EQ(static_cast<int>(debug.size()), debugCount);
    // The typed name has 12 characters and DebugScript 11, so 11 are compared and agree.
    // DebugSound differs at its seventh character, which is also where "DEBUGSO" below tells the
    // two apart.
    EXPECT_THAT(Enter("settings debugscriptx"), ElementsAre("DebugScript = 0"));
    EXPECT_THAT(Enter("settings DEBUGSO"), ElementsAre("DebugSound = 0"));
    // With no name given the shorter length is zero, so nothing can differ and the whole list is
    // printed.
    EXPECT_EQ(static_cast<int>(Enter("settings").size()), settingCount);
}

TEST_F(ZephConsoleTest, CheatsAreOffOnlyForZeroFalseOrOff)
{
    const struct
    {
        const char* line;
        bool on;
    } rows[] = {{"cheats OFF", false}, {"cheats 0", false}, {"cheats false", false}, {"CHEATS off", false},
                {"cheats", true},      {"cheats 1", true},  {"cheats yes", true},    {"cheats 'off'", true}};
    // The word is compared without regard to case. The quoted 'off' is not the plain word, so it
    // turns the cheats on, and so does the command without a word.
    for (const auto& row : rows)
    {
        // The recorded calls would otherwise add up over the rows, and ElementsAre accepts exactly
        // one.
        m_RecordingGame.m_Calls.clear();
        EXPECT_THAT(Enter(row.line),
                    ElementsAre(row.on ? "OK, Cheats are turned ON" : "OK, Cheats are turned OFF"))
            << row.line;
        EXPECT_THAT(m_RecordingGame.m_Calls, ElementsAre(row.on ? "SetCheats 1" : "SetCheats 0")) << row.line;
    }
}

TEST_F(ZephConsoleTest, EditingKeysAndTheHistory)
{
    Type("quiz");
    // Code 8 is backspace and removes the z. Code 9, the tab, adds nothing, and neither does a
    // WM_KEYDOWN with a letter: text comes from WM_CHAR alone, so a key that sends both messages
    // is not typed twice.
    Console().OnKey(KeyMessage(WM_CHAR, 8));
    Console().OnKey(KeyMessage(WM_CHAR, 9));
    Console().OnKey(KeyMessage(WM_KEYDOWN, 'A'));
    EXPECT_EQ(Console().GetInputLine(), "qui");
    // Four backspaces meet three characters; the last one finds an empty line and must leave it
    // so.
    for (int i = 0; i < 4; ++i)
        Console().OnKey(KeyMessage(WM_CHAR, 8));
    EXPECT_EQ(Console().GetInputLine(), "");

    Enter("help");
    Enter("cheats 0");
    // Each F3 goes one command further back and replaces the input line instead of adding to it.
    const auto recall = [&]
    {
        Console().OnKey(KeyMessage(WM_KEYDOWN, VK_F3));
        return Console().GetInputLine();
    };
    EXPECT_EQ(recall(), "cheats 0");
    EXPECT_EQ(recall(), "help");
    EXPECT_EQ(recall(), "") << "the ring's empty places come next";

    // The recall before this left the input line empty, so these commands are typed onto a clean
    // line. The ring has 20 places: the 21 commands "cheats 0" to "cheats 20" push out the older
    // ones and also "cheats 0". Entering a command makes the next F3 start at the newest again.
    for (int commandNr = 0; commandNr < 21; ++commandNr)
        Enter("cheats " + std::to_string(commandNr));
    std::vector<std::string> recalled;
    // One recall more than there are places shows the ring going round: the 20th gives the oldest,
    // "cheats 1", and the 21st the newest again.
    for (int i = 0; i < CZephConsole::HISTORY_SIZE + 1; ++i)
        recalled.push_back(recall());
    EXPECT_EQ(recalled.front(), "cheats 20");
    EXPECT_EQ(recalled[19], "cheats 1") << "the oldest places were overwritten";
    EXPECT_EQ(recalled[20], "cheats 20");
}

TEST_F(ZephConsoleScreenTest, ShowingTakesTheInputAndClosingGivesItBack)
{
    CWexMainWindow& window = *CWexMainWindow::FindInstance();
    // The fixture leaves the console open; each row below needs it closed so that the toggle opens
    // it.
    Console().SetVisible(false);
    EXPECT_TRUE(window.HasInput(m_GameHandle));

    struct Row
    {
        const char* name;
        MSG key;
    };
    const Row rows[] = {{"back quote", KeyMessage(WM_CHAR, '`')}, {"Escape", KeyMessage(WM_CHAR, 27)}};
    for (const Row& row : rows)
    {
        // The toggle is a key command with a reply to fill in; it must leave the text it was given
        // alone.
        std::string reply = "kept";
        ZephCmdToggleConsole(reply);
        EXPECT_EQ(reply, "kept");
        EXPECT_TRUE(Console().IsVisible()) << row.name;
        EXPECT_FALSE(window.HasInput(m_GameHandle)) << row.name;
        EXPECT_TRUE(m_Engine->GetCurrentCamera()->GetLowerHalfView()) << row.name;

        Console().OnKey(row.key);
        EXPECT_FALSE(Console().IsVisible()) << row.name;
        EXPECT_TRUE(window.HasInput(m_GameHandle)) << row.name;
        EXPECT_FALSE(m_Engine->GetCurrentCamera()->GetLowerHalfView()) << row.name;
        EXPECT_EQ(Console().GetInputLine(), "") << row.name << ": the key is not typed";
    }
}

TEST_F(ZephConsoleScreenTest, ClosingGivesTheInputBackWhenNoHandleWasActiveBeforeIt)
{
    CWexMainWindow& window = *CWexMainWindow::FindInstance();
    Console().SetVisible(false);
    // With no handle active the console has none to remember when it opens, and must still let go
    // of the input when it closes.
    window.ClearActiveInputHandle();

    std::string reply;
    ZephCmdToggleConsole(reply);
    ASSERT_TRUE(Console().IsVisible());
    EXPECT_FALSE(window.HasInput(m_GameHandle));
    ZephCmdToggleConsole(reply);
    EXPECT_TRUE(window.HasInput(m_GameHandle));
    // The call returns the handle that was active until now, so null proves that the console took
    // its own away. It also makes the game's handle active again, as TearDown expects.
    EXPECT_EQ(window.SetActiveInputHandle(m_GameHandle), nullptr)
        << "the console's handle is not left active";
}

TEST_F(ZephConsoleTest, TheRunMayEndWithTheConsoleOpen)
{
    ASSERT_TRUE(Console().IsVisible());
    EXPECT_THAT(Enter("quit"), ElementsAre());
    // The instance is freed while the console still holds the input. The fixture's pointer to it
    // is dangling from here on, so the check asks the static FindInstance, and the reset in
    // TearDown finds no application.
    CZephApplication::FreeInstance(*m_Application);
    EXPECT_EQ(CZephApplication::FindInstance(), nullptr);
}

TEST_F(ZephConsoleScreenTest, TheBackgroundIsUsedOnlyWhileTheConsoleIsOpen)
{
    m_Engine->GetUseBackGroundBitmap().SetValue("1");
    // The fixture opened the console before the setting was changed. Closing it first gives an
    // opening that comes after the change.
    Console().SetVisible(false);
    std::string reply;
    ZephCmdToggleConsole(reply);
    EXPECT_TRUE(m_Engine->GetUseBackground());
    ZephCmdToggleConsole(reply);
    EXPECT_FALSE(m_Engine->GetUseBackground());
}
} // namespace

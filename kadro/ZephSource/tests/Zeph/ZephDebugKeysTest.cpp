// The debug keys: the table built only with the secret-commands switch, the firing
// rules with their modifiers, release and repeat on a controlled timer, the key listing
// and the trace of unknown keys.
#include "ZephInputTest.h"

#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephDebugKey.h"

#include "dinput/DirectInput.h"
#include "win32/Keyboard.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;

// Drives the debug key table of a real application with held keys and a clock set by hand. A test
// calls Start, holds or releases keys and then dispatches at a chosen time. What fired is read
// from the entries' last firing times, not from the effects of the commands.
class ZephDebugKeysTest : public CZephInputTest
{
protected:
    void SetUp() override
    {
        CZephInputTest::SetUp();
        ZephResetDebugKeysForTests();
        // The timer is replaced after the reset, and from then on the time is whatever s_Now
        // holds, so repeat delays can be checked to the millisecond without waiting.
        ZephSetDebugKeyTimer(FakeTime);
        s_Now = 1000;
    }

    void TearDown() override
    {
        ZephResetDebugKeysForTests();
        CZephInputTest::TearDown();
    }

    // The application on a window with DirectInput, its table registered under these
    // debug switches.
    CZephApplication& Start(const std::string& a_DebugSection = "DebugSecretCommands=1\n")
    {
        // The settings file must exist before the window and the application are created, because
        // a debug switch keeps the value found at its first use.
        m_Game.WriteFile("VEDUZUV.INI", "[Debug]\n" + a_DebugSection);
        m_Window = &CreateWindow();
        m_Application = CZephApplication::Instance();
        m_Application->RegisterDebugKeys();
        return *m_Application;
    }

    // Everything as at the start of a run, for the next row of a table.
    void NewRun()
    {
        // A table-driven test ends its last row here and is then torn down once more by the
        // framework, so SetUp and TearDown have to stay balanced and repeatable.
        TearDown();
        SetUp();
    }

    void Hold(std::initializer_list<int> a_Keys) { Press(*m_Window, a_Keys, true); }
    void Release(std::initializer_list<int> a_Keys) { Press(*m_Window, a_Keys, false); }

    // One main-loop dispatch at that time; the description of the entry that fired (the
    // entry before it for a shared line, marked "+"), "" for none.
    std::string DispatchAt(DWORD a_Now, const MSG* a_Message = nullptr)
    {
        s_Now = a_Now;
        // The firing times are copied first, since a changed time is the only sign of a firing. An
        // entry that fires twice at the same clock value would go unnoticed, so the tests move the
        // clock between firings.
        std::vector<int> before;
        for (const CZephDebugKey& key : m_Application->GetDebugKeys())
            before.push_back(key.m_LastFireTime);
        m_Application->DispatchDebugKeys(a_Message, m_Reply);
        const CWexList<CZephDebugKey>& keys = m_Application->GetDebugKeys();
        for (int index = 0; index < keys.Count(); ++index)
            if (keys[index].m_LastFireTime != before[static_cast<size_t>(index)])
                return Describe(index);
        return "";
    }

    std::string Describe(int a_Index) const
    {
        const CWexList<CZephDebugKey>& keys = m_Application->GetDebugKeys();
        // Twelve characters are enough to tell the entries apart. Index 0 is handled here too,
        // because it has no entry before it to borrow a description from.
        if (!keys[a_Index].m_Description.empty() || a_Index == 0)
            return keys[a_Index].m_Description.substr(0, 12);
        return "+" + keys[a_Index - 1].m_Description.substr(0, 12);
    }

    CWexMainWindow* m_Window = nullptr;
    CZephApplication* m_Application = nullptr;
    std::string m_Reply;
};

TEST_F(ZephDebugKeysTest, TheTableExistsOnlyWithTheSecretCommandsSwitch)
{
    // The secret-commands switch decides whether there is a table at all; the assertion switch
    // alone adds nothing. With both on, one extra entry appears at the front, so the count goes
    // from 43 to 44 and the first key from Z to M.
    const struct
    {
        const char* debug;
        int count;
        int firstKey;
    } rows[] = {{"", 0, 0},
                {"DebugSecretCommands=0\nDebugFakeAssertion=1\n", 0, 0},
                {"DebugSecretCommands=1\n", 43, 'Z'},
                {"DebugSecretCommands=1\nDebugFakeAssertion=1\n", 44, 'M'}};
    for (const auto& row : rows)
    {
        CZephApplication& application = Start(row.debug);
        const CWexList<CZephDebugKey>& keys = application.GetDebugKeys();
        ASSERT_EQ(keys.Count(), row.count) << row.debug;
        if (row.count > 0)
        {
            EXPECT_EQ(keys[0].m_Key, row.firstKey) << row.debug;
            EXPECT_EQ(keys[row.count - 1].m_Key, 'S');
            EXPECT_EQ(keys[row.count - 1].m_ModifierMode, DKM_SHIFT);
            EXPECT_TRUE(keys[row.count - 1].m_AutoRepeat);
        }
        // Holding F9 shows that an empty table also fires nothing, and that the additional entry
        // does not disturb the others.
        Hold({DIK_F9});
        EXPECT_EQ(DispatchAt(1000), row.count > 0 ? "F9      : To" : "") << row.debug;
        NewRun();
    }
}

TEST_F(ZephDebugKeysTest, AHeldRepeatKeyFiresEveryHundredMillisecondsAndFollowsShift)
{
    Start();
    Hold({DIK_S});
    // The first firing is immediate and the next needs a full 100 ms: 1099 is too early, 1100 is
    // not.
    EXPECT_EQ(DispatchAt(1000), "S       : fa");
    EXPECT_EQ(DispatchAt(1050), "");
    EXPECT_EQ(DispatchAt(1099), "");
    EXPECT_EQ(DispatchAt(1100), "S       : fa");
    EXPECT_EQ(DispatchAt(0xFFFFFFFFu), "") << "a timer reading of -1 never fires";
    EXPECT_EQ(DispatchAt(1250), "S       : fa");

    // S stays down while SHIFT joins it. SHIFT+S is a separate entry with its own last firing
    // time, so it fires at 1260 although S fired at 1250, and repeats at 1360.
    Hold({DIK_LSHIFT});
    EXPECT_EQ(DispatchAt(1260), "+S       : fa") << "SHIFT+S takes over without releasing S";
    EXPECT_EQ(DispatchAt(1300), "");
    EXPECT_EQ(DispatchAt(1360), "+S       : fa");
    Release({DIK_LSHIFT});
    // The clock is set back here on purpose. S last fired at 1250, so 1349 is 99 ms later and
    // silent, while 1350 fires; the SHIFT+S firing at 1360 plays no part.
    EXPECT_EQ(DispatchAt(1349), "");
    EXPECT_EQ(DispatchAt(1350), "S       : fa") << "S's repeat is timed from its own last firing";
    EXPECT_EQ(DispatchAt(1380), "");
    Release({DIK_S});
    // This dispatch sees the key up, which ends the repeat wait. The new press then fires at 1391,
    // only 41 ms after the firing at 1350.
    EXPECT_EQ(DispatchAt(1390), "");
    Hold({DIK_S});
    EXPECT_EQ(DispatchAt(1391), "S       : fa") << "a new press fires at once";
}

TEST_F(ZephDebugKeysTest, AKeyWithoutRepeatFiresOncePerPress)
{
    Start();
    Hold({DIK_F9});
    EXPECT_EQ(DispatchAt(1000), "F9      : To");
    for (const DWORD now : {1001u, 1200u, 5000u})
        EXPECT_EQ(DispatchAt(now), "") << now;
    // Release is noticed only by a dispatch. Letting go and pressing again between two dispatches
    // looks like one long press, so nothing fires until a call at 5002 has seen the key up.
    Release({DIK_F9});
    Hold({DIK_F9});
    EXPECT_EQ(DispatchAt(5001), "") << "no dispatch saw the key up";
    Release({DIK_F9});
    EXPECT_EQ(DispatchAt(5002), "");
    Hold({DIK_F9});
    EXPECT_EQ(DispatchAt(5003), "F9      : To");
}

TEST_F(ZephDebugKeysTest, ModifiersChooseTheFirstQualifyingEntry)
{
    Start();
    // An entry for the exact modifier wins, as with F2, and with SHIFT and CONTROL both down the
    // SHIFT entry is taken. F3 and F9 fire their plain entry even with a modifier held, but Z does
    // not fire with CONTROL. The entry whose text begins with the letter O answers to the digit
    // key 0.
    const struct
    {
        std::vector<int> keys;
        const char* fired;
    } rows[] = {
        {{DIK_F2}, "F2      : To"},
        {{DIK_LSHIFT, DIK_LCONTROL, DIK_F2}, "SHIFT+F2: To"},
        {{DIK_LCONTROL, DIK_F2}, "CONTROL+F2: "},
        {{DIK_LSHIFT, DIK_F3}, "F3      : Ju"},
        {{DIK_LCONTROL, DIK_F9}, "F9      : To"},
        {{DIK_LSHIFT, DIK_F9}, "F9      : To"},
        {{DIK_0}, "O       : To"},
        {{DIK_O}, ""},
        {{DIK_LCONTROL, DIK_Z}, ""},
    };
    DWORD now = 1000;
    for (const auto& row : rows)
    {
        // Keys go down in row order, modifiers first, and no dispatch runs until all of them are
        // held.
        for (const int key : row.keys)
            Hold({key});
        std::string keys;
        for (const int key : row.keys)
            keys += std::to_string(key) + " ";
        EXPECT_EQ(DispatchAt(now += 200), row.fired) << keys;
        for (const int key : row.keys)
            Release({key});
        // This dispatch lets the table see the keys up. Without it F2 would still count as held in
        // the next row and would not fire.
        DispatchAt(now += 200);
    }
}

TEST_F(ZephDebugKeysTest, OnlyOneEntryFiresPerCall)
{
    Start();
    // X comes before S in the table, so it gets the first call. S fires at 1001 because X is still
    // waiting, and from there both repeat on their own 100 ms: X at 1100, S at 1101.
    Hold({DIK_S, DIK_X});
    EXPECT_EQ(DispatchAt(1000), "X      : Inc");
    EXPECT_EQ(DispatchAt(1001), "S       : fa") << "reached while X waits for its repeat";
    EXPECT_EQ(DispatchAt(1050), "");
    EXPECT_EQ(DispatchAt(1100), "X      : Inc");
    EXPECT_EQ(DispatchAt(1101), "S       : fa");
}

TEST_F(ZephDebugKeysTest, CommandsWriteTheReplyAndReportTheirResult)
{
    CZephApplication& application = Start();
    Hold({DIK_F2});
    EXPECT_TRUE(application.DispatchDebugKeys(nullptr, m_Reply));
    EXPECT_EQ(m_Reply, "Frame calling is OFF");
    EXPECT_FALSE(application.GetFrameCalling());
    // F2 is still held and does not repeat, so the call returns false and leaves the earlier reply
    // as it was.
    EXPECT_FALSE(application.DispatchDebugKeys(nullptr, m_Reply)) << "nothing fired";
    EXPECT_EQ(m_Reply, "Frame calling is OFF");
}

TEST_F(ZephDebugKeysTest, TheConsolesInputHandleSilencesTheKeys)
{
    CZephApplication& application = Start();
    CWexInputHandle* game = MakeHandle(*m_Window, "Game", false);
    m_Window->SetActiveInputHandle(game);
    application.GetConsole().SetVisible(true);
    // The key goes down while the console is visible. That press is not used up: it fires at the
    // first dispatch after the console is hidden.
    Hold({DIK_F9});
    EXPECT_EQ(DispatchAt(1000), "");
    application.GetConsole().SetVisible(false);
    EXPECT_EQ(DispatchAt(1001), "F9      : To");
}

TEST_F(ZephDebugKeysTest, F1ListsTheDescriptionsAndTheBuildThenClears)
{
    // The 43 entries give 33 lines, because an entry that shares the line of the one before it has
    // no description of its own. The assertion entry adds one line at the top.
    const struct
    {
        const char* debug;
        size_t lines;
        const char* first;
    } rows[] = {{"DebugSecretCommands=1\n", 33, "Z      : Increase ZScale for camera (SHIFT+Z to descrease)"},
                {"DebugSecretCommands=1\nDebugFakeAssertion=1\n", 34, "M      : Test Assertion Fails"}};
    for (const auto& row : rows)
    {
        CZephApplication& application = Start(row.debug);
        std::string reply = "old";
        EXPECT_TRUE(application.ListCommands(reply));
        std::vector<std::string> lines;
        size_t start = 0;
        // Only text ended by a newline counts as a line. The loop leaves start behind the last
        // newline, where the build text begins.
        for (size_t end; (end = reply.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(reply.substr(start, end - start));
        ASSERT_EQ(lines.size(), row.lines) << row.debug;
        EXPECT_EQ(lines.front(), row.first);
        EXPECT_EQ(lines.back(), "S       : faster game objects (SHIFT+S to slow down)");
        // The day of the month may begin with a space, since the compiler's date text pads single
        // digits that way.
        EXPECT_THAT(reply.substr(start),
                    ::testing::MatchesRegex("Build: [A-Z][a-z][a-z] [ 0-9][0-9] [0-9]{4}, "
                                            "[0-9]{2}:[0-9]{2}:[0-9]{2}"));
        // The listing works as a toggle: given a reply that already holds the list, the second
        // call clears it to one space.
        EXPECT_TRUE(application.ListCommands(reply));
        EXPECT_EQ(reply, " ");
        NewRun();
    }
}

TEST_F(ZephDebugKeysTest, UnknownCharactersAreTracedUnderDebugKeys)
{
    MSG character{};
    character.message = WM_CHAR;
    character.wParam = 'a';
    MSG keyDown = character;
    keyDown.message = WM_KEYDOWN;
    // Only a character message is traced, and only with DebugKeys on. The first row has no key
    // table, so tracing does not depend on the secret commands. The trace shows the character, its
    // decimal code 97 and its hexadecimal code 61.
    const struct
    {
        const char* debug;
        const MSG* message;
        bool traced;
    } rows[] = {{"DebugKeys=1\n", &character, true},
                {"DebugKeys=1\nDebugSecretCommands=1\n", &character, true},
                {"DebugKeys=1\nDebugSecretCommands=1\n", &keyDown, false},
                {"DebugKeys=0\nDebugSecretCommands=1\n", &character, false}};
    for (const auto& row : rows)
    {
        Start(row.debug);
        // The capture begins after Start, so traces from creating the window and the application
        // stay out of the compared lines.
        CWexTraceCapture capture;
        DispatchAt(1000, row.message);
        if (row.traced)
            EXPECT_THAT(capture.Lines(), ElementsAre("unknown keypress a 97 (61)\n")) << row.debug;
        else
            EXPECT_THAT(capture.Lines(), ElementsAre()) << row.debug;
        NewRun();
    }
}
} // namespace

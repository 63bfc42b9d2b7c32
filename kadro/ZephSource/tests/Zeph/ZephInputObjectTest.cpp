/*
 * Runs an input object through its life: raw defaults at construction, settings and a window
 * handle gained in Init, queries asked through that handle, and the handle given back at the end.
 * Init needs a main window and an application that already has its game, so most tests build both
 * first. The player file and the ini file system are shared state: a test that rewrites the file
 * drops the file system instance before it has the settings read again. Tests that get through
 * Init with their own object release its handle before the object goes out of scope.
 */
#include "ZephInputTest.h"

#include "ZephInput.h"
#include "ZephTestApplication.h"

#include "WexIniFileSystem.h"
#include "WexMainWindow.h"

#include "dinput/DirectInput.h"

#include <functional>

namespace
{
// The game's side of an input object: Fire and Menu asked as the game asks them.
class CTestInput : public CZephInput
{
public:
    explicit CTestInput(CZephInputActions::TimeFunc a_Time) : CZephInput(a_Time) {}

    // Stands still without a mouse, so no test here depends on movement; the out parameters are
    // still set, as the caller would otherwise read whatever they held.
    kyVec3d ReadMovement(bool& a_Moving) override
    {
        a_Moving = false;
        return {0.0f, 0.0f, 0.0f};
    }
    void GetMouseMove(int& a_DX, int& a_DY, int& a_Buttons) override { a_DX = a_DY = a_Buttons = 0; }

    bool IsFirePressed() override
    {
        // The third argument is false here and true for Menu: Fire reports a held key at the first
        // question, while Menu must first have been asked with its key up.
        return GetInputActions().IsActionActive("Fire", GetInputHandle(), false);
    }
    bool IsMenuPressed(int a_ExtraKey) override
    {
        // The extra key is passed on as a second way to trigger the action, so 'Q' can open the
        // menu without being bound to it; the tests pass -1 when they want none.
        return GetInputActions().IsActionActive("Menu", GetInputHandle(), true, a_ExtraKey);
    }

    using CZephInput::GetInputHandle;
};

// Turns the seven preferences into text on both sides of a comparison, so one EXPECT_EQ covers
// them all and a failure prints the whole set.
class ZephInputObjectTest : public CZephInputTest
{
protected:
    // The main window, and the application with its game and its own input object.
    CWexMainWindow& CreateWindowAndApplication()
    {
        // The window comes first and the application second; Init, called later by the tests,
        // relies on both.
        CWexMainWindow& window = CreateWindow();
        CZephApplication::Instance();
        return window;
    }

    // The seven preferences in the order of the player file.
    static std::vector<std::string> Preferences(const CZephInput& a_Input)
    {
        // to_string writes floats with six decimals and flags as 0 or 1. That rounding absorbs
        // tiny differences from scaling: a computed 0.2 and the literal 0.2f both read "0.200000".
        return {std::to_string(a_Input.GetMouseSensitivity()), std::to_string(a_Input.IsMouseInverse()),
                std::to_string(a_Input.IsMouseLook()),         std::to_string(a_Input.IsMouseAllowed()),
                std::to_string(a_Input.IsAlwaysRun()),         std::to_string(a_Input.GetXLookSensitivity()),
                std::to_string(a_Input.GetYLookSensitivity())};
    }

    // The parameters follow the order of Preferences. Four flags stand side by side, so two
    // swapped arguments still compile and show up as a failed comparison at best.
    static std::vector<std::string> Expected(float a_Sensitivity, bool a_Inverse, bool a_Look, bool a_Allowed,
                                             bool a_AlwaysRun, float a_XLook, float a_YLook)
    {
        return {std::to_string(a_Sensitivity), std::to_string(a_Inverse),   std::to_string(a_Look),
                std::to_string(a_Allowed),     std::to_string(a_AlwaysRun), std::to_string(a_XLook),
                std::to_string(a_YLook)};
    }
};
} // namespace

TEST_F(ZephInputObjectTest, BeforeInitTheRawDefaultsHoldAndQueriesAskForInit)
{
    // No window or application is needed as long as Init is not called. The sensitivities are
    // still on the raw scale here: 50, where the same setting after Init reads 0.5.
    CTestInput input(FakeTime);
    EXPECT_EQ(Preferences(input), Expected(50.0f, false, true, true, true, 50.0f, 50.0f));

    // Recording lets the failed assertion return to the test, so both the null result and the text
    // of the assertion can be checked.
    RecordAssertions();
    EXPECT_EQ(input.GetInputHandle(), nullptr);
    ASSERT_EQ(RecordedAssertions().size(), 1u);
    EXPECT_EQ(RecordedAssertions()[0].m_Expression, "m_InputHandle != NULL");
    EXPECT_EQ(RecordedAssertions()[0].m_Message, "You probably forgot to call CZephInput::Init()");
}

TEST_F(ZephInputObjectTest, TheApplicationsInputReadsAnEmptyPlayerFileAndWritesTheDefaultsBack)
{
    CreateWindowAndApplication();
    const CZephInput& input = *CZephApplication::Instance()->GetInput();
    // Mouse sensitivity comes out as 50 / 100 = 0.5. The look sensitivities do not follow from
    // their raw 50 in that way: with no key in the file they become 0.125, the value 12.5 would
    // give on the same scale.
    EXPECT_EQ(Preferences(input), Expected(0.5f, false, true, true, true, 0.125f, 0.125f));

    // The keys are compared in file order, so this also holds the order in which the missing
    // settings are written.
    EXPECT_EQ(ReadKeys(PLAYER_INI, "Mouse"),
              (std::vector<std::string>{"Sensitivity", "Inverse", "Look", "Allowed"}));
    EXPECT_EQ(ReadKeys(PLAYER_INI, "Keyboard"),
              (std::vector<std::string>{"AlwaysRun", "XLookSensitivity", "YLookSensitivity"}));
    EXPECT_EQ(ReadValue(PLAYER_INI, "Mouse", "Look"), "1");
    EXPECT_EQ(ReadValue(PLAYER_INI, "Keyboard", "AlwaysRun"), "1");
}

TEST_F(ZephInputObjectTest, InitNeedsTheGame)
{
    CreateWindow();
    // An application that has not made its game yet.
    auto* application = new CZephTestApplication();
    CTestInput input(FakeTime);
    // The window exists, so the game is the one thing Init lacks, and the assertion names it.
    EXPECT_WEXASSERT(input.Init(), "m_Game");
    // This application was made with new and not through Instance(), so the test has to free it
    // itself.
    CZephApplication::FreeInstance(*application);
}

TEST_F(ZephInputObjectTest, PlayerPreferencesAreScaledAndClamped)
{
    // Each file names just the keys under test; the expected values of the others show what a
    // missing key gives.
    struct Case
    {
        const char* file;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"[Mouse]\r\nSensitivity=150\r\n", Expected(1.0f, false, true, true, true, 0.125f, 0.125f)},
        {"[Mouse]\r\nSensitivity=-3\r\n", Expected(0.0f, false, true, true, true, 0.125f, 0.125f)},
        {"[Mouse]\r\nSensitivity=20\r\nInverse=1\r\nLook=0\r\nAllowed=0\r\n",
         Expected(0.2f, true, false, false, true, 0.125f, 0.125f)},
        {"[Keyboard]\r\nAlwaysRun=0\r\nXLookSensitivity=40\r\nYLookSensitivity=100\r\n",
         Expected(0.5f, false, true, true, false, 0.4f, 1.0f)},
        // Any number but 0 switches on.
        {"[Mouse]\r\nInverse=7\r\n", Expected(0.5f, true, true, true, true, 0.125f, 0.125f)},
    };
    CreateWindowAndApplication();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.file);
        // The application's own input has already read this file and written defaults to it.
        // Rewriting it and then dropping the file system instance makes the next Init read the new
        // text and not values held from before.
        m_Game.WriteFile(PLAYER_INI, test.file);
        CWexIniFileSystem::DeleteInstance();
        CTestInput input(FakeTime);
        input.Init();
        // Values are divided by 100 and held within 0 to 1: 150 gives 1.5 and is cut to 1, -3 is
        // raised to 0, and 40 gives 0.4.
        EXPECT_EQ(Preferences(input), test.expected);
        // The loop makes a new input object per case, so the handle goes back before the next one
        // asks the same window for its own.
        input.ReleaseInputHandle();
    }
}

TEST_F(ZephInputObjectTest, InitTwiceKeepsTheHandleAndReadsTheSettingsAgain)
{
    CreateWindowAndApplication();
    CTestInput input(FakeTime);
    input.Init();
    // Kept for the comparison after the second Init: the same pointer proves that no second handle
    // was made.
    CWexInputHandle* handle = input.GetInputHandle();
    EXPECT_EQ(handle->GetName(), "CZephInput");
    EXPECT_FALSE(handle->IsExclusive());

    m_Game.WriteFile(PLAYER_INI, "[Mouse]\r\nAllowed=0\r\n");
    CWexIniFileSystem::DeleteInstance();
    input.Init();
    EXPECT_EQ(input.GetInputHandle(), handle);
    // The file turned the mouse off between the two calls, so false can only come from a fresh
    // read.
    EXPECT_FALSE(input.IsMouseAllowed());
    input.ReleaseInputHandle();
}

TEST_F(ZephInputObjectTest, ReleasingTheActiveHandleLeavesNoneActive)
{
    CWexMainWindow& window = CreateWindowAndApplication();
    CTestInput input(FakeTime);
    input.Init();
    // A handle that is not exclusive, needed later just to ask the window which handle was active
    // before it.
    CWexInputHandle* debugKeys = MakeHandle(window, "debug keys", false);
    window.SetActiveInputHandle(input.GetInputHandle());

    RecordAssertions();
    input.ReleaseInputHandle();
    EXPECT_TRUE(RecordedAssertions().empty());
    // SetActiveInputHandle returns the handle it replaces. Null means the release has already
    // cleared the active one, so the window keeps no pointer to a handle that was given back.
    EXPECT_EQ(window.SetActiveInputHandle(debugKeys), nullptr);
}

TEST_F(ZephInputObjectTest, ReleasingGivesTheHandleBackOnce)
{
    CWexMainWindow& window = CreateWindowAndApplication();
    CTestInput input(FakeTime);
    input.Init();
    // An exclusive handle of someone else shuts the input object out ...
    CWexInputHandle* console = MakeHandle(window, "console", true);
    window.SetActiveInputHandle(console);
    EXPECT_FALSE(window.HasInput(input.GetInputHandle()));

    input.ReleaseInputHandle();
    // Recording starts after the first release, so the count begins with the null handle asked for
    // below.
    RecordAssertions();
    EXPECT_EQ(input.GetInputHandle(), nullptr);
    EXPECT_EQ(RecordedAssertions().size(), 1u);
    // A second release does nothing: the count stays at the one assertion from GetInputHandle, so
    // callers may release without checking first.
    input.ReleaseInputHandle();
    EXPECT_EQ(RecordedAssertions().size(), 1u);
}

TEST_F(ZephInputObjectTest, TheBaseAnswersFalseAndTheGameAsksItsActionsThroughTheHandle)
{
    CWexMainWindow& window = CreateWindowAndApplication();
    CTestInput input(FakeTime);
    input.Init();
    // CTestInput overrides Fire and Menu but none of the queries in the list, so the answers are
    // those of CZephInput itself.
    CZephInput& base = input;
    // The name beside each query is there for the failure message. The 27 passed to some of them
    // is the key code of Escape, one of the keys held below, so even a matching extra key must not
    // turn the answer to true.
    const std::pair<const char*, std::function<bool()>> queries[] = {
        {"Jump", [&] { return base.IsJumpPressed(); }},
        {"Spare1", [&] { return base.IsSpareAction1Pressed(); }},
        {"Spare2", [&] { return base.IsSpareAction2Pressed(-1); }},
        {"Spare3", [&] { return base.IsSpareAction3Pressed(); }},
        {"Spare4", [&] { return base.IsSpareAction4Pressed(); }},
        {"Spare5", [&] { return base.IsSpareAction5Pressed(); }},
        {"Scores", [&] { return base.IsScoresPressed(); }},
        {"SizeUp", [&] { return base.IsSizeUpPressed(); }},
        {"SizeDown", [&] { return base.IsSizeDownPressed(); }},
        {"ConsoleFor", [&] { return base.IsToggleConsolePressedFor(nullptr, 27); }},
        {"Console", [&] { return base.IsToggleConsolePressed(); }},
        {"Pause", [&] { return base.IsPausePressed(27); }},
        {"Quit", [&] { return base.IsQuitPressed(); }},
        {"FastKeys", [&] { return base.ToggleFastKeys(); }},
    };
    // Every key that could mean something is held.
    const std::initializer_list<int> keys = {DIK_LCONTROL, DIK_SPACE, DIK_ESCAPE,   DIK_F1,
                                             DIK_GRAVE,    DIK_ADD,   DIK_SUBTRACT, DIK_TAB};
    Press(window, keys);
    for (const auto& [name, query] : queries)
        EXPECT_FALSE(query()) << name;
    // Asked twice because a toggle that kept state would answer differently the second time.
    EXPECT_FALSE(base.ToggleFastKeys()) << "a second toggle";
    // All keys go up again, so that the Menu question that follows sees its key released.
    Press(window, keys, false);

    // Menu repeats: it fires once it has been seen up.
    EXPECT_FALSE(input.IsMenuPressed(-1));
    // The Menu question just before this press is what arms it; without that question the held
    // Escape would not count as a new press.
    Press(window, {DIK_LCONTROL, DIK_ESCAPE});
    EXPECT_TRUE(input.IsFirePressed());
    EXPECT_TRUE(input.IsMenuPressed(-1));
    Press(window, {DIK_LCONTROL, DIK_ESCAPE}, false);
    EXPECT_FALSE(input.IsFirePressed());
    EXPECT_FALSE(input.IsMenuPressed(-1));
    // The extra key counts as the action.
    Press(window, {DIK_Q});
    // The extra key is a character code, 'Q' = 81, while the press is made with the DirectInput
    // code DIK_Q = 16; the handle has to match the two. The false answer just before has armed
    // Menu again.
    EXPECT_TRUE(input.IsMenuPressed('Q'));
    input.ReleaseInputHandle();
}

TEST_F(ZephInputObjectTest, ThePlayersBindingsReachTheActionsOnRequest)
{
    CreateWindowAndApplication();
    CTestInput input(FakeTime);
    input.Init();
    // Written after Init on purpose, so the bindings in use are still the ones from before this
    // file.
    m_Game.WriteFile(PLAYER_INI, "[KeyBinds]\r\nFire=F\r\n");
    CWexIniFileSystem::DeleteInstance();
    // Asked after the file has changed: the old text shows that a new binding has no effect until
    // LoadKeyBinds is called.
    const std::string defaults = input.GetActionKeyText("Fire");
    EXPECT_NE(defaults, "F");
    input.LoadKeyBinds();
    EXPECT_EQ(input.GetActionKeyText("Fire"), "F");
    input.ReleaseInputHandle();
}

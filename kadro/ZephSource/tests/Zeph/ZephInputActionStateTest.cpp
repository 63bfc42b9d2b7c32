/*
 * Checks which actions count as active for given keys, mouse buttons and joystick inputs, and when
 * a held action repeats. Input is posted to the host and takes effect when the window reads its
 * devices; after that the actions object is asked by name. The repeat tests drive a fake timer
 * through s_Now, so the moment of each question matters as much as the key state. Unless a test
 * loads a player's key binds, the built-in bindings apply.
 */
#include "ZephInputTest.h"

#include "dinput/DirectInput.h"
#include "win32/Keyboard.h"

using ZephInputActionStateTest = CZephInputTest;

namespace
{
// The order here is the order of names in the result of ActiveActions, so expected texts must
// follow it: "Fire Jump", not "Jump Fire".
const char* const POLLED[] = {"Fire", "MoveForward", "TurnLeft", "MoveLeft", "Jump", "Walk", "Menu"};

// The polled actions that are down, without repeat.
std::string ActiveActions(CZephInputActions& a_Actions, const CWexInputHandle* a_Handle)
{
    std::string active;
    for (const char* name : POLLED)
        if (a_Actions.IsActionActive(name, a_Handle, false))
            active += std::string(active.empty() ? "" : " ") + name;
    return active;
}
} // namespace

TEST_F(ZephInputActionStateTest, KeysAndMouseButtonsMakeTheirActionsActive)
{
    CWexMainWindow& window = CreateWindow();
    CZephInputActions actions(FakeTime);
    struct Case
    {
        std::vector<int> keys;
        std::vector<host::MouseButton> buttons;
        const char* active;
    };
    // The side-specific keys stand for the general names in the bindings: left Control fires
    // through Control, and right Shift walks through Shift.
    const Case cases[] = {
        {{}, {}, ""},
        {{DIK_LCONTROL}, {}, "Fire"},
        {{}, {host::MouseButton::Left}, "Fire"},
        {{}, {host::MouseButton::Right}, "Jump"},
        {{DIK_SPACE, DIK_RSHIFT}, {}, "Jump Walk"},
        {{DIK_UP}, {}, "MoveForward"},
        {{DIK_LEFT}, {}, "MoveLeft"},
        // The wider combination wins over the one it contains.
        {{DIK_LMENU, DIK_LEFT}, {}, "TurnLeft"},
        {{DIK_ESCAPE}, {}, "Menu"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.active);
        for (const int key : test.keys)
            m_Host->PostKey(key, true);
        for (const host::MouseButton button : test.buttons)
            m_Host->PostMouseButton(button, true);
        window.ReadInputDevices();
        EXPECT_EQ(ActiveActions(actions, nullptr), test.active);
        // The keys are released and the devices read again, so that nothing stays down for the
        // next case.
        for (const int key : test.keys)
            m_Host->PostKey(key, false);
        for (const host::MouseButton button : test.buttons)
            m_Host->PostMouseButton(button, false);
        window.ReadInputDevices();
    }
}

TEST_F(ZephInputActionStateTest, ACombinationWithShiftWinsOverTheKeyAlone)
{
    // Walk is emptied because its default is Shift, which would otherwise show up as active in the
    // last two checks.
    m_Game.WriteFile(PLAYER_INI, "[KeyBinds]\r\nFire=Shift+A\r\nJump=A\r\nWalk=\r\n");
    CWexMainWindow& window = CreateWindow();
    CZephInputActions actions(FakeTime);
    actions.LoadKeyBinds();
    Press(window, {DIK_A});
    EXPECT_EQ(ActiveActions(actions, nullptr), "Jump");
    // A is still held from the press before, so this completes Shift+A; Jump, bound to A alone,
    // gives way.
    Press(window, {DIK_LSHIFT});
    EXPECT_EQ(ActiveActions(actions, nullptr), "Fire");
    Press(window, {DIK_A}, false);
    EXPECT_EQ(ActiveActions(actions, nullptr), "");
}

TEST_F(ZephInputActionStateTest, AnExclusiveHandleTakesKeysAndMouseButNotTheJoystick)
{
    host::JoystickState stick;
    stick.AxisCount = 2;
    stick.ButtonCount = 10;
    m_Host->SetJoystick(0, "Pad", stick);
    CWexMainWindow& window = CreateWindow();
    CZephInputActions actions(FakeTime);
    CWexInputHandle* game = MakeHandle(window, "Game", false);
    CWexInputHandle* console = MakeHandle(window, "Console", true);
    // From here on the exclusive console handle is the active one, and it stays so during the
    // joystick cases.
    window.SetActiveInputHandle(console);

    m_Host->PostKey(DIK_SPACE, true);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    window.ReadInputDevices();
    EXPECT_EQ(ActiveActions(actions, game), "");
    EXPECT_EQ(ActiveActions(actions, console), "Fire Jump");
    // The releases are only posted here; they take effect with the first ReadInputDevices of the
    // loop below.
    m_Host->PostKey(DIK_SPACE, false);
    m_Host->PostMouseButton(host::MouseButton::Left, false);

    // The joystick's inputs are the keys they carry, for every handle: button 1 is
    // Control, button 2 Alt, the stick the cursor keys.
    struct Case
    {
        int x;
        int y;
        uint32_t buttons;
        const char* active;
    };
    // Buttons are a bit mask, so 1 is the first button and 2 the second. Up and left are the
    // negative ends of the axes. The last case holds the stick left with the second button, which
    // makes Alt+Left and so TurnLeft instead of MoveLeft.
    const Case cases[] = {
        {0, 0, 1, "Fire"},
        {0, -32768, 0, "MoveForward"},
        {-32768, 0, 0, "MoveLeft"},
        {-32768, 0, 2, "TurnLeft"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.active);
        stick.Axes[0] = test.x;
        stick.Axes[1] = test.y;
        stick.Buttons = test.buttons;
        m_Host->SetJoystick(0, "Pad", stick);
        window.ReadInputDevices();
        EXPECT_EQ(ActiveActions(actions, game), test.active);
    }
}

TEST_F(ZephInputActionStateTest, RepeatFiresOnThePressAndThenAfterEachDelay)
{
    CWexMainWindow& window = CreateWindow();
    CZephInputActions actions(FakeTime);
    // The very first press after construction fires a frame late: the first frame adds
    // the whole timer value to a held time of 0.
    s_Now = 100000;
    Press(window, {DIK_P});
    EXPECT_FALSE(actions.IsActionActive("Pause", nullptr, true));
    s_Now += 16;
    EXPECT_TRUE(actions.IsActionActive("Pause", nullptr, true));

    struct Step
    {
        int elapsed;
        bool down;
        bool fires;
    };
    // The limit is noticed one question late. In the last row 250 + 51 = 301 ms are past the 300,
    // yet the answer is still no; the question 5 ms later gets the yes.
    const Step steps[] = {
        {100, true, false}, {100, true, false}, {100, true, false}, // 300 held: not yet
        {1, true, false},   {0, true, true},                        // 301 held fires on the next frame
        {50, false, false}, {10, true, true},                       // a new press fires at once
        {250, true, false}, {51, true, false},  {5, true, true},
    };
    for (const Step& step : steps)
    {
        s_Now += static_cast<DWORD>(step.elapsed);
        Press(window, {DIK_P}, step.down);
        // The lower-case name must reach the same action and the same held time as "Pause". The
        // question without repeat that follows must not disturb that time.
        EXPECT_EQ(actions.IsActionActive("pause", nullptr, true), step.fires) << "at " << s_Now;
        EXPECT_EQ(actions.IsActionActive("Pause", nullptr, false), step.down) << "without repeat";
    }
}

TEST_F(ZephInputActionStateTest, RepeatFollowsTheTimerPastTheIntRangeAndItsWrap)
{
    CWexMainWindow& window = CreateWindow();
    CZephInputActions actions(FakeTime);
    // Both starts lie 256 ms before an edge: the first before the timer passes the largest signed
    // int, the second before it wraps to 0.
    for (const DWORD start : {0x7FFFFF00u, 0xFFFFFF00u})
    {
        SCOPED_TRACE(start);
        s_Now = start;
        // A question with the key up comes first, so the late first frame of a new object is spent
        // and the press below fires at once.
        Press(window, {DIK_P}, false);
        EXPECT_FALSE(actions.IsActionActive("Pause", nullptr, true));
        Press(window, {DIK_P});
        EXPECT_TRUE(actions.IsActionActive("Pause", nullptr, true));
        // 0x80 is 128 ms, still before the edge; 0x110 is 272 ms, just past it. At 0x140, 320 ms,
        // the limit has been passed, but the repeat comes with the next question, at 0x150.
        for (const DWORD elapsed : {0x80u, 0x110u, 0x140u})
        {
            s_Now = start + elapsed;
            EXPECT_FALSE(actions.IsActionActive("Pause", nullptr, true)) << elapsed;
        }
        s_Now = start + 0x150u;
        EXPECT_TRUE(actions.IsActionActive("Pause", nullptr, true)) << "320 ms held";
    }
}

TEST_F(ZephInputActionStateTest, AnExtraKeyCountsAsTheAction)
{
    CWexMainWindow& window = CreateWindow();
    CZephInputActions actions(FakeTime);
    Press(window, {DIK_ESCAPE});
    // ToggleConsole is bound to the ` key, so Escape counts through the last argument alone. That
    // argument is a virtual key code, while Press takes DirectInput codes.
    EXPECT_TRUE(actions.IsActionActive("ToggleConsole", nullptr, false, VK_ESCAPE));
    EXPECT_FALSE(actions.IsActionActive("ToggleConsole", nullptr, false));
    // Virtual key codes end below 256, so 300 can match no key and the answer has to be a plain
    // no.
    EXPECT_FALSE(actions.IsActionActive("ToggleConsole", nullptr, false, 300)) << "no such key";
    Press(window, {DIK_GRAVE});
    EXPECT_TRUE(actions.IsActionActive("ToggleConsole", nullptr, false));
}

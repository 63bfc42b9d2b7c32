/*
 * Checks how a joystick's stick and buttons are turned into key presses, with a headless host in
 * place of real hardware. The constructor looks for a joystick and takes its position at that
 * moment as the rest position; Poll then fetches the state from which IsKeyDown answers. A
 * joystick therefore has to be plugged in before the object is made, and a later change shows
 * after the next Poll.
 */
#include "WexJoystick.h"

#include "WexTest.h"
#include "WexTraceCapture.h"

#include "host/HeadlessHost.h"
#include "win32/Keyboard.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

class WexJoystickTest : public CWexTest
{
protected:
    void SetUp() override
    {
        CWexTest::SetUp();
        m_Host = &host::UseFreshHeadlessHost();
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp, the host before the base fixture. m_Host must not
        // be used afterwards.
        host::ResetHost();
        CWexTest::TearDown();
    }

    // Joystick 0 with a stick position on a 0 to 65535 scale and the buttons held.
    void PlugIn(int a_X, int a_Y, uint32_t a_Buttons = 0)
    {
        host::JoystickState state;
        state.AxisCount = 2;
        state.ButtonCount = 10;
        // The host's axes are centred on 0, so 0 becomes -32768, 32767 becomes -1 and 65535
        // becomes 32767.
        state.Axes[0] = a_X - 32768;
        state.Axes[1] = a_Y - 32768;
        state.Buttons = a_Buttons;
        m_Host->SetJoystick(0, "Pad", state);
    }

    host::HeadlessHost* m_Host = nullptr;
};

TEST_F(WexJoystickTest, WithoutAJoystickNothingIsEverDown)
{
    CWexTraceCapture capture;
    CWexJoystick joystick;
    EXPECT_THAT(capture.Lines(), ElementsAre("*-JS No Active Joystick found\n"));
    EXPECT_FALSE(joystick.IsPresent());
    EXPECT_EQ(joystick.GetId(), -1);
    joystick.SetDefaultKeys();
    // Too late to count: the constructor has already searched, so even a Poll with a button held
    // presses nothing.
    PlugIn(0, 0, 1);
    joystick.Poll();
    for (int key : {0, VK_LEFT, VK_UP, VK_CONTROL})
    {
        EXPECT_FALSE(joystick.IsKeyDown(key));
    }
}

TEST_F(WexJoystickTest, DetectionTracesTheJoystickFound)
{
    PlugIn(32767, 32767);
    CWexTraceCapture capture;
    CWexJoystick joystick;
    EXPECT_TRUE(joystick.IsPresent());
    EXPECT_EQ(joystick.GetId(), 0);
    EXPECT_THAT(capture.Lines(),
                ElementsAre("*-JS Active Joystick found : 0\n", "*-JS Xbase : 32767\n",
                            "*-JS Ybase : 32767\n", "*-JS Xmin  : 0\n", "*-JS Xmax  : 65535\n",
                            "*-JS Ymin  : 0\n", "*-JS Ymax  : 65535\n"));
}

TEST_F(WexJoystickTest, TheStickLeavesItsDeadZoneToPressTheCursorKeys)
{
    PlugIn(32767, 32767);
    CWexJoystick joystick;
    joystick.SetDefaultKeys();
    struct Case
    {
        int X;
        int Y;
        std::vector<int> Down;
    };
    // The dead zone is 3276.7 either side of the rest position.
    const Case cases[] = {
        {32767, 32767, {}},         {29491, 36043, {}},      {29490, 32767, {VK_LEFT}},
        {36044, 32767, {VK_RIGHT}}, {32767, 29490, {VK_UP}}, {0, 65535, {VK_LEFT, VK_DOWN}},
    };
    for (const Case& c : cases)
    {
        // Moves the stick only; the rest position stays the 32767 found by the constructor.
        PlugIn(c.X, c.Y);
        joystick.Poll();
        for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        {
            const bool expected = std::find(c.Down.begin(), c.Down.end(), key) != c.Down.end();
            EXPECT_EQ(joystick.IsKeyDown(key), expected) << c.X << "," << c.Y << " key " << key;
        }
    }
}

TEST_F(WexJoystickTest, ButtonsPressTheirKeysAndAFailedReadLetsGo)
{
    PlugIn(0, 0);
    CWexJoystick joystick;
    joystick.SetDefaultKeys();
    joystick.SetKey(CWexJoystick::KEY_BUTTON1 + 9, 'Z');
    // Bits 0, 1, 3 and 9 are set, which holds buttons 1, 2, 4 and 10. Bit 2 is clear, so the space
    // key of button 3 stays up.
    PlugIn(0, 0, 0b1000001011);
    joystick.Poll();
    EXPECT_TRUE(joystick.IsKeyDown(VK_CONTROL));
    EXPECT_TRUE(joystick.IsKeyDown(VK_MENU));
    EXPECT_FALSE(joystick.IsKeyDown(VK_SPACE));
    EXPECT_TRUE(joystick.IsKeyDown(VK_RETURN));
    EXPECT_TRUE(joystick.IsKeyDown('Z'));
    EXPECT_FALSE(joystick.IsKeyDown(VK_LEFT))
        << "a rest position of 0 has no dead zone, and 0 is not below 0";

    m_Host->RemoveJoysticks();
    // The read fails now, and the keys held from the last good one have to be let go, or they
    // would stay down for good.
    joystick.Poll();
    EXPECT_FALSE(joystick.IsKeyDown(VK_CONTROL));
    EXPECT_WEXASSERT(joystick.SetKey(CWexJoystick::NR_KEYS, 'A'), "a_Index >= 0 && a_Index < NR_KEYS");
}

TEST_F(WexJoystickTest, TheSecondJoystickIsUsedWhenTheFirstIsMissing)
{
    host::JoystickState state;
    state.AxisCount = 2;
    state.Axes[0] = 100;
    // Nothing is plugged in as number 0, so the search has to go on to 1.
    m_Host->SetJoystick(1, "Second", state);
    CWexJoystick joystick;
    EXPECT_TRUE(joystick.IsPresent());
    EXPECT_EQ(joystick.GetId(), 1);
}

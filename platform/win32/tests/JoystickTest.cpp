/*
 * Feeds a made-up pad state to the headless host and checks what the Windows joystick calls report
 * from it, and which error codes they give without a pad or with a wrong record. Constructing the
 * fixture brings a fresh host and TearDown resets it, so a pad set in one test doesn't reach the
 * next.
 */
#include "win32/Joystick.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

namespace
{
class Joystick : public ::testing::Test
{
protected:
    void TearDown() override { host::ResetHost(); }

    host::HeadlessHost& m_Host = host::UseFreshHeadlessHost();
};

TEST_F(Joystick, PositionsAreUnsignedAroundTheMiddle)
{
    host::JoystickState state;
    state.AxisCount = 3;
    state.Axes[0] = -32768;
    state.Axes[1] = 0;
    state.Axes[2] = 32767;
    state.ButtonCount = 4;
    state.Buttons = 0b1001;
    // Index 1 is the device read back as JOYSTICKID2, because the ids start at 0.
    m_Host.SetJoystick(1, "Pad", state);

    JOYINFOEX info{};
    info.dwSize = sizeof(info);
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    ASSERT_EQ(joyGetPosEx(JOYSTICKID2, &info), JOYERR_NOERROR);
    // Signed axis values move up by 32768: -32768 reads as 0, and 0 reads as 32768.
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwYpos, 32768u);
    EXPECT_EQ(info.dwZpos, 0u) << "not asked for";
    EXPECT_EQ(info.dwButtons, 0b1001u);
    // This is how many buttons are down: 0b1001 has two bits set.
    EXPECT_EQ(info.dwButtonNumber, 2u);

    JOYCAPSA caps{};
    ASSERT_EQ(joyGetDevCapsA(JOYSTICKID2, &caps, sizeof(caps)), JOYERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Pad");
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wNumAxes, 3u);
    EXPECT_EQ(caps.wNumButtons, 4u);
    EXPECT_EQ(caps.wCaps, JOYCAPS_HASZ);
}

TEST_F(Joystick, MissingJoysticksAndBadRecordsAreErrors)
{
    JOYINFOEX info{};
    info.dwSize = sizeof(info);
    EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), JOYERR_UNPLUGGED);
    // The device count is one past the last id, so this id is out of range, while id 0 is valid
    // but has no pad.
    EXPECT_EQ(joyGetPosEx(joyGetNumDevs(), &info), JOYERR_PARMS);
    info.dwSize = 12;
    EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), MMSYSERR_INVALPARAM);
    EXPECT_EQ(joyGetPosEx(JOYSTICKID1, nullptr), MMSYSERR_INVALPARAM);
    JOYCAPSA caps{};
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof(caps)), JOYERR_UNPLUGGED);
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, 100), MMSYSERR_INVALPARAM);
}
} // namespace

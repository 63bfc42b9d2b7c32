// Display modes: the offered list, changes for the run, refused modes, the screen
// size they give and the return to the stored mode.

#include "win32/DisplaySettings.h"
#include "win32/Window.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

namespace
{
// The mode list and the current mode live outside the fixture, so they are reset before and after
// each test; otherwise a changed mode would carry over into the next one.
class DisplaySettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        win32::ResetDisplaySettings();
    }
    void TearDown() override
    {
        win32::ResetDisplaySettings();
        host::ResetHost();
    }
};

TEST_F(DisplaySettingsTest, DefaultListStartsWithTheScreen)
{
    DEVMODEA mode{};
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, 0, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 1024u);
    EXPECT_EQ(mode.dmPelsHeight, 768u);
    EXPECT_EQ(mode.dmBitsPerPel, 32u);
    DWORD count = 0;
    bool has800x600x16 = false;
    // The call fails for the first index past the list, which ends the loop. The |= keeps a match
    // found earlier when later modes differ.
    while (EnumDisplaySettingsA(nullptr, count, &mode))
    {
        has800x600x16 |= mode.dmPelsWidth == 800 && mode.dmPelsHeight == 600 && mode.dmBitsPerPel == 16;
        ++count;
    }
    EXPECT_TRUE(has800x600x16);
    EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY2", 0, &mode));
}

TEST_F(DisplaySettingsTest, ChangesAreForTheRunAndUndone)
{
    // The first entry serves as the stored mode, to which the null change at the end returns.
    win32::SetDisplayModes({{1280, 1024, 32, 60}, {800, 600, 16, 70}});
    DEVMODEA mode{};
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 600;
    mode.dmBitsPerPel = 24;
    // 800 x 600 is on the list only with 16 bits, so asking for 24 refuses the whole mode instead
    // of picking the nearest.
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, 0), DISP_CHANGE_BADMODE);
    mode.dmBitsPerPel = 16;
    // The mode itself is now valid, so this failure comes from the nonzero flags alone.
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, 1), DISP_CHANGE_FAILED);
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, 0), DISP_CHANGE_SUCCESSFUL);
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmPelsWidth, 800u);
    // The request did not name a frequency in dmFields; 70 comes from the matching list entry.
    EXPECT_EQ(mode.dmDisplayFrequency, 70u);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(win32::GetCurrentDisplayMode().Width, 1280u);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
}
} // namespace

// Scroll information kept per window and bar, contents scrolled by repainting, the
// key state a program sets for the keys it sends itself, the counted beep and the
// sizes of scroll bars and check marks.

#include "WindowTestSupport.h"

#include "win32/Keyboard.h"
#include "win32/MessageBox.h"
#include "win32/ScrollBars.h"

#include <array>

namespace
{
using win32_test::WindowTest;

class ScrollAndKeyStateTest : public WindowTest
{
};

TEST_F(ScrollAndKeyStateTest, ScrollInfoIsKeptWithinItsRange)
{
    const HWND window = CreateTopLevel();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 19, 8, 15, 0};
    // With range 0 to 19 and page 8 the last position is 19 - 8 + 1 = 12, so the requested 15 is
    // cut to 12 and returned.
    EXPECT_EQ(SetScrollInfo(window, SB_VERT, &info, TRUE), 12) << "the position stops at max - page + 1";
    SCROLLINFO read{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &read));
    EXPECT_EQ(read.nMin, 0);
    EXPECT_EQ(read.nMax, 19);
    EXPECT_EQ(read.nPage, 8U);
    EXPECT_EQ(read.nPos, 12);

    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(window, SB_HORZ, &horizontal));
    EXPECT_EQ(horizontal.nPos, 0) << "each bar has its own";

    // Only the page is set, so the range stays 0 to 19 and the page of 50 is cut to its 20 units.
    // That leaves 19 - 20 + 1 = 0 as the last position, and the stored 12 moves to 0.
    SCROLLINFO page{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 50, 0, 0};
    SetScrollInfo(window, SB_VERT, &page, TRUE);
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &read));
    EXPECT_EQ(read.nPage, 20U) << "no larger than the range";
    EXPECT_EQ(read.nPos, 0);

    EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, &info, TRUE), 0);
    EXPECT_FALSE(GetScrollInfo(window, 7, &read));
}

TEST_F(ScrollAndKeyStateTest, ScrollingContentsMarksThemForPainting)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Clears what showing the window marked for painting, so the update area read below comes from
    // the scroll alone.
    ValidateRect(window, nullptr);
    const RECT area{0, 10, 100, 60};
    RECT update{};
    // The result 2 is SIMPLEREGION, one rectangle. The whole area is marked, not just the 13 rows
    // that the scroll uncovers, because the contents are painted anew instead of moved.
    EXPECT_EQ(ScrollWindowEx(window, 0, -13, &area, &area, nullptr, &update, SW_INVALIDATE), 2);
    EXPECT_TRUE(EqualRect(&update, &area));
    RECT marked{};
    EXPECT_TRUE(GetUpdateRect(window, &marked, FALSE));
    EXPECT_TRUE(EqualRect(&marked, &area));
    EXPECT_EQ(ScrollWindowEx(nullptr, 0, 1, nullptr, nullptr, nullptr, nullptr, 0), 0);
}

TEST_F(ScrollAndKeyStateTest, TheKeyboardStateASetsIsWhatGetKeyStateReads)
{
    // The key state outlives this test, so it is saved here and put back at the end; otherwise
    // later tests would see Shift held down.
    std::array<BYTE, 256> saved{};
    ASSERT_TRUE(GetKeyboardState(saved.data()));
    std::array<BYTE, 256> held{};
    // The high bit 0x80 marks a key as down. GetKeyState reports it in the sign bit of its result,
    // hence the checks for values below zero.
    held[VK_SHIFT] = 0x80;
    held[VK_LEFT] = 0x80;
    ASSERT_TRUE(SetKeyboardState(held.data()));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LEFT), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    SetKeyboardState(saved.data());
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(ScrollAndKeyStateTest, SizesAreTheClassicOnes)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXMENUCHECK), 13);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENUCHECK), 13);
}
} // namespace

/*
 * Drives the Win32 cursor calls and checks what the host then reports about visibility, pointer
 * position and grab. Positions are read from two sides: the API answers in screen coordinates,
 * m_Host in coordinates of its window.
 */
#include "WindowTestSupport.h"

namespace
{
using Cursor = win32_test::WindowTest;

TEST_F(Cursor, ShowsWhileTheCountIsNotNegativeAndAShapeIsSet)
{
    EXPECT_TRUE(m_Host->IsCursorShown());
    // The count starts at 0, so one hide takes it to -1 and the cursor disappears; one show brings
    // it back to 0, which is enough to show it again.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(m_Host->IsCursorShown());
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(m_Host->IsCursorShown());

    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursorA(reinterpret_cast<HINSTANCE>(1), IDC_ARROW), nullptr) << "no resources of our own";
    EXPECT_EQ(SetCursor(nullptr), arrow);
    EXPECT_FALSE(m_Host->IsCursorShown());
    EXPECT_EQ(SetCursor(arrow), nullptr);
    EXPECT_TRUE(m_Host->IsCursorShown());
}

TEST_F(Cursor, PositionIsOnTheScreenAndHeldInsideTheClip)
{
    CreateTopLevel(WS_POPUP | WS_VISIBLE, 100, 50, 200, 100);
    ASSERT_TRUE(SetCursorPos(150, 70));
    int x = 0, y = 0;
    m_Host->GetMousePosition(x, y);
    EXPECT_EQ(x, 50) << "the host counts from its window";
    EXPECT_EQ(y, 20);
    POINT point{};
    GetCursorPos(&point);
    EXPECT_EQ(point.x, 150);

    // Right and bottom are exclusive, so setting the clip pulls x from 150 to 139 and leaves y 70
    // alone. Likewise (0, 1000) ends at (120, 79).
    const RECT clip{120, 60, 140, 80};
    ASSERT_TRUE(ClipCursor(&clip));
    EXPECT_TRUE(m_Host->IsMouseGrabbed());
    GetCursorPos(&point);
    EXPECT_EQ(point.x, 139);
    EXPECT_EQ(point.y, 70);
    SetCursorPos(0, 1000);
    GetCursorPos(&point);
    EXPECT_EQ(point.x, 120);
    EXPECT_EQ(point.y, 79);
    RECT current{};
    GetClipCursor(&current);
    EXPECT_TRUE(EqualRect(&current, &clip));

    ClipCursor(nullptr);
    EXPECT_FALSE(m_Host->IsMouseGrabbed());
    GetClipCursor(&current);
    EXPECT_EQ(current.right, host::HeadlessHost::kScreenWidth);
}
} // namespace

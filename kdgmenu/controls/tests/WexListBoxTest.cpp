// The list box: keyboard navigation, scrolling that keeps the rows filling the
// height, the scroll bar, the row under the mouse and the tracked row.

#include "WexListBox.h"

#include "ControlHarness.h"

#include "win32/Keyboard.h"
#include "win32/ScrollBars.h"

namespace
{
using namespace vcl;

// Drives a list box placed on a harness form by key presses, host mouse events and scroll
// messages, then reads back its selected, top and tracked rows. SetUp makes the list exactly five
// rows high, and the expected numbers rest on that. A test calls Fill first when it needs rows.
// Posted mouse events take effect at the next Pump, so Pump stands between a post and the checks
// on it.
class WexListBoxTest : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_List = Place<TWexListBox>(10, 10);
        // The 4 is the border, two pixels above and two below the rows, which is why row n starts
        // at y = 2 + n * ItemHeight() in the mouse test.
        m_List->SetHeight(4 + 5 * m_List->ItemHeight()); // five whole rows
    }
    void Fill(int a_Count)
    {
        for (int index = 0; index < a_Count; ++index)
            m_List->Items().Add("row " + std::to_string(index));
    }

    TWexListBox* m_List = nullptr;
};

TEST_F(WexListBoxTest, NavigationKeysMoveTheSelection)
{
    Fill(20);
    m_List->SetFocus();
    const struct
    {
        // Each step starts from the row the last one left, so their order matters. From no
        // selection (-1) Down gives 0, then 1; a page adds the five visible rows, 1 + 5 = 6; End
        // gives 19, where Down stays; page up gives 19 - 5 = 14; Up at row 0 stays there.
        int Key;
        int Index;
    } steps[] = {{VK_DOWN, 0},  {VK_DOWN, 1},   {VK_NEXT, 6}, {VK_END, 19},
                 {VK_DOWN, 19}, {VK_PRIOR, 14}, {VK_HOME, 0}, {VK_UP, 0}};
    for (const auto& step : steps)
    {
        PressKey(step.Key);
        EXPECT_EQ(m_List->ItemIndex(), step.Index) << step.Key;
        EXPECT_GE(m_List->ItemIndex(), m_List->TopItem());
        EXPECT_LT(m_List->ItemIndex(), m_List->TopItem() + m_List->VisibleRows()) << "kept visible";
    }
}

TEST_F(WexListBoxTest, AnEmptyListKeepsNoSelection)
{
    m_List->SetFocus();
    // With no rows there is no valid index to go to, so even End and Home must leave -1 rather
    // than 0.
    for (const int key : {VK_DOWN, VK_END, VK_NEXT, VK_HOME})
    {
        PressKey(key);
        EXPECT_EQ(m_List->ItemIndex(), -1);
    }
}

TEST_F(WexListBoxTest, EnlargingAListAtItsEndScrollsBack)
{
    Fill(10);
    // 100 is far past the end on purpose: with 10 rows and 5 visible the highest top row is 10 - 5
    // = 5.
    m_List->SetTopItem(100);
    EXPECT_EQ(m_List->TopItem(), 5) << "limited to count - visible rows";
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(m_List->Handle(), SB_VERT, &info));
    // nMax is the last row's index, not the count. The highest position a bar can reach is nMax -
    // nPage + 1, here 9 - 5 + 1 = 5, the same limit as TopItem's.
    EXPECT_EQ(info.nMax, 9);
    EXPECT_EQ(info.nPage, 5U);
    EXPECT_EQ(info.nPos, 5);

    m_List->SetHeight(4 + 8 * m_List->ItemHeight());
    EXPECT_EQ(m_List->TopItem(), 2) << "no empty space below the last row";
}

TEST_F(WexListBoxTest, TheMouseSelectsAndTracksRows)
{
    Fill(10);
    const int row = m_List->ItemHeight();
    // Three pixels into row 2, past the two border pixels. A point above the list, such as y = -3
    // below, belongs to no row and gives -1.
    ClickOn(*m_List, 10, 2 + 2 * row + 3);
    EXPECT_EQ(m_List->ItemIndex(), 2);
    EXPECT_EQ(m_List->ItemAtPos({10, 2 + 4 * row + 1}), 4);
    EXPECT_EQ(m_List->ItemAtPos({10, -3}), -1);

    m_List->SetTracking(true);
    // Posted mouse positions are not relative to the list, so its client origin is added.
    const POINT origin = m_List->ClientOrigin();
    m_Host->PostMouseMove(origin.x + 10, origin.y + 2 + 3 * row + 3);
    Pump();
    EXPECT_EQ(m_List->TrackIndex(), 3);
    EXPECT_EQ(m_List->ItemIndex(), 2) << "moving without the button only tracks";
}

TEST_F(WexListBoxTest, TheScrollBarsRequestsScrollByRows)
{
    Fill(20);
    SendMessageA(m_List->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_List->TopItem(), 1);
    SendMessageA(m_List->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(m_List->TopItem(), 6);
    // A thumb message carries its position in the high word of wParam, hence the shift by 16. The
    // list goes straight to row 12, whatever its top row was.
    SendMessageA(m_List->Handle(), WM_VSCROLL, SB_THUMBTRACK | (12 << 16), 0);
    EXPECT_EQ(m_List->TopItem(), 12);
    SendMessageA(m_List->Handle(), WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(m_List->TopItem(), 11);
}

TEST_F(WexListBoxTest, TheBarLiesRightOfTheRowsAndItsArrowScrolls)
{
    Fill(20);
    m_List->UpdateScrollBar();
    Pump();
    win32::scrollbars::Layout layout;
    ASSERT_TRUE(win32::scrollbars::LayoutOf(m_List->Handle(), SB_VERT, layout));
    EXPECT_TRUE(layout.Enabled);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(m_List->ClientWidth(), m_List->Width() - barWidth);
    // The middle of the square at the bar's lower end, where the down arrow lies. It is beyond
    // ClientWidth(), so the click must not count as one on a row.
    ClickOn(*m_List, m_List->ClientWidth() + barWidth / 2, m_List->ClientHeight() - barWidth / 2);
    EXPECT_EQ(m_List->TopItem(), 1) << "the down arrow";
    EXPECT_EQ(m_List->ItemIndex(), -1) << "the bar's click selects no row";

    m_List->Items().Clear();
    m_List->UpdateScrollBar();
    ASSERT_TRUE(win32::scrollbars::LayoutOf(m_List->Handle(), SB_VERT, layout)) << "kept, greyed";
    EXPECT_FALSE(layout.Enabled);
}
} // namespace

// The list box's vertical scroll bar: shown while the rows overflow, kept in step with
// the items, the size and the top row, and scrolling the rows by its arrows, track and
// thumb and by the mouse wheel; the combo's dropped-down list has the same.

#include "vcl/ComboBox.h"
#include "vcl/ListBox.h"

#include "PaintSupport.h"

#include "win32/ScrollBars.h"
#include "win32/Window.h"
#include "win32/WindowHost.h"

namespace
{
using namespace vcl;

constexpr int kDown = 0x50;
constexpr int kF4 = 0x3E;
constexpr int kRows = 8;

class ListBoxScrollTest : public vcl_test::FormFixture
{
protected:
    // A shown form with a focused list box of 20 items and 8 rows.
    void SetUp() override
    {
        // The base SetUp comes first because it makes the headless host and m_Form, which the rest
        // of this method uses.
        FormFixture::SetUp();
        m_Form->SetBounds(100, 100, 300, 250);
        m_List = new TCustomListBox(m_Form);
        m_List->SetParent(m_Form);
        // The height is a whole number of rows, so exactly 8 fit. With 20 items the last page then
        // starts at row 12, which the tests write as 20 - kRows.
        m_List->SetBounds(10, 10, 120, kRows * m_List->ItemHeight());
        Fill(20);
        m_Form->Show();
        m_List->SetFocus();
        Pump();
    }
    // The list's items become "Row 0" .. a_Count - 1.
    void Fill(int a_Count)
    {
        // Clearing first keeps the texts numbered from 0 on a refill, and the first test expects
        // it to bring the top row back to 0 too.
        m_List->Items().Clear();
        for (int index = 0; index < a_Count; ++index)
        {
            m_List->Items().Add("Row " + std::to_string(index));
        }
    }
    // The vertical bar's range, page and position as the window system holds them. nMax is the
    // last index, not the count: 20 items give 19, and with a page of 8 the highest position is 19
    // - 8 + 1 = 12.
    static SCROLLINFO Bar(HWND a_Window)
    {
        SCROLLINFO info{};
        // GetScrollInfo needs cbSize set beforehand and fills just the fields named in fMask; the
        // others keep their zeroes.
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        GetScrollInfo(a_Window, SB_VERT, &info);
        return info;
    }
    static int ClientWidth(HWND a_Window)
    {
        RECT client{};
        GetClientRect(a_Window, &client);
        return client.right;
    }
    // The screen point in the middle of the bar's part a_Part (window coordinates).
    static POINT OnBar(HWND a_Window, const RECT& a_Part)
    {
        return OnBarAt(a_Window, a_Part, (a_Part.top + a_Part.bottom) / 2);
    }
    // The screen point on the bar a_Y pixels down the window.
    static POINT OnBarAt(HWND a_Window, const RECT& a_Part, int a_Y)
    {
        // The bar lies outside the client area, so its parts count from the window's top left
        // corner. Adding the window's screen position is enough, with no client offset.
        RECT bounds{};
        GetWindowRect(a_Window, &bounds);
        return POINT{bounds.left + (a_Part.left + a_Part.right) / 2, bounds.top + a_Y};
    }
    static win32::scrollbars::Layout LayoutOf(HWND a_Window)
    {
        win32::scrollbars::Layout layout;
        // An ASSERT would not compile in a method that returns a value, so a missing bar is
        // recorded as a failure and the test goes on with the layout as it stands.
        EXPECT_TRUE(win32::scrollbars::LayoutOf(a_Window, SB_VERT, layout));
        return layout;
    }
    // The host's points lie in the client area of its window, the first form's.
    void MoveTo(POINT a_Screen)
    {
        // Screen points lose the host's client origin before they are posted, so the tests can
        // place the form anywhere, here at 100, 100.
        const POINT host = win32::hostlink::HostClientOrigin();
        m_Host->PostMouseMove(a_Screen.x - host.x, a_Screen.y - host.y);
        Pump();
    }
    void Press(bool a_Down)
    {
        m_Host->PostMouseButton(host::MouseButton::Left, a_Down);
        Pump();
    }
    void Click(POINT a_Screen)
    {
        MoveTo(a_Screen);
        Press(true);
        Press(false);
    }
    void Keys(int a_Key, int a_Times)
    {
        for (int time = 0; time < a_Times; ++time)
        {
            m_Host->PostKey(a_Key, true);
            m_Host->PostKey(a_Key, false);
        }
        // Every press is queued before the first is handled. Unlike the fixture's Pump, this loop
        // also translates the messages, so key presses can yield characters as in a real message
        // loop.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // Positive notches scroll towards the first row, negative ones towards the last.
    void Wheel(int a_Notches)
    {
        m_Host->PostMouseWheel(a_Notches);
        Pump();
    }

    TCustomListBox* m_List = nullptr;
};

TEST_F(ListBoxScrollTest, TheBarShowsWhileTheRowsOverflowAndFollowsItemsAndSize)
{
    const HWND window = m_List->Handle();
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    win32::scrollbars::Layout layout;
    // An ASSERT, since the widths and the scroll range checked below make sense only with a bar
    // present.
    ASSERT_TRUE(win32::scrollbars::LayoutOf(window, SB_VERT, layout));
    EXPECT_EQ(ClientWidth(window), 120 - barWidth) << "the rows lie left of the bar";
    SCROLLINFO info = Bar(window);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 19);
    EXPECT_EQ(info.nPage, static_cast<UINT>(kRows));
    EXPECT_EQ(info.nPos, 0);
    EXPECT_EQ(m_List->ItemRect(0).right, 120 - barWidth);
    // A rectangle's right edge is exclusive, so this x is the first column that belongs to the bar
    // rather than to a row.
    EXPECT_EQ(m_List->ItemAtPos(POINT{120 - barWidth, 5}), -1) << "the bar is no row";

    // Scrolling to the last page first gives the refill a top row other than 0 to reset; from row
    // 0 the TopIndex check below would prove nothing.
    m_List->SetTopIndex(12);
    Fill(3);
    EXPECT_FALSE(win32::scrollbars::LayoutOf(window, SB_VERT, layout)) << "three rows fit";
    EXPECT_EQ(m_List->TopIndex(), 0) << "refilled from the first row";
    EXPECT_EQ(ClientWidth(window), 120);
    // Both sides of the limit: 9 items on 8 rows need the bar, and deleting one leaves exactly 8,
    // which fit without it.
    Fill(kRows + 1);
    EXPECT_TRUE(win32::scrollbars::LayoutOf(window, SB_VERT, layout)) << "an added row overflows";
    m_List->Items().Delete(0);
    EXPECT_FALSE(win32::scrollbars::LayoutOf(window, SB_VERT, layout)) << "a removed row fits again";

    Fill(20);
    m_List->SetBounds(10, 10, 120, 20 * m_List->ItemHeight());
    EXPECT_FALSE(win32::scrollbars::LayoutOf(window, SB_VERT, layout)) << "made tall enough for all";
    // The page follows the new height, 5 rows, while the 20 items stay as they were.
    m_List->SetBounds(10, 10, 120, 5 * m_List->ItemHeight());
    EXPECT_EQ(Bar(window).nPage, 5U) << "made smaller";
}

TEST_F(ListBoxScrollTest, AListShorterThanItsRowsHasNoBar)
{
    auto* shortList = new TCustomListBox(m_Form);
    shortList->SetParent(m_Form);
    shortList->SetBounds(150, 10, 120, kRows * shortList->ItemHeight());
    shortList->Items().Add("One");
    shortList->Items().Add("Two");
    shortList->Items().Add("Three");
    Pump();
    win32::scrollbars::Layout layout;
    EXPECT_FALSE(win32::scrollbars::LayoutOf(shortList->Handle(), SB_VERT, layout));
    EXPECT_EQ(ClientWidth(shortList->Handle()), 120);
    EXPECT_EQ(shortList->ItemRect(0).right, 120);
}

TEST_F(ListBoxScrollTest, ThePositionAndThumbFollowTheKeysAndTheTopIndex)
{
    const HWND window = m_List->Handle();
    const int thumbAtStart = LayoutOf(window).Thumb.top;
    // With nothing selected the first press takes row 0, so ten presses end on row 9. For row 9 to
    // be the last of 8 visible rows, the top row must be 9 - 8 + 1 = 2.
    Keys(kDown, 10);
    EXPECT_EQ(m_List->ItemIndex(), 9);
    EXPECT_EQ(m_List->TopIndex(), 2) << "the selection scrolled into view";
    EXPECT_EQ(Bar(window).nPos, 2);
    EXPECT_GT(LayoutOf(window).Thumb.top, thumbAtStart);

    // Row 12 starts the last page, 12 + 8 = 20, so the thumb has to touch the lower end of the
    // track.
    m_List->SetTopIndex(12);
    EXPECT_EQ(Bar(window).nPos, 12);
    EXPECT_EQ(LayoutOf(window).Thumb.bottom, LayoutOf(window).Track.bottom) << "the last page";
}

// Each step goes on from the top row the one before it left: 0, 1, 9, 8, then 0 and 12 by the
// drag, and 9, 3 and 12 by the wheel. Adding or moving a step changes the later numbers.
TEST_F(ListBoxScrollTest, TheArrowTrackThumbAndWheelScrollTheRows)
{
    const HWND window = m_List->Handle();
    Click(OnBar(window, LayoutOf(window).HighArrow));
    EXPECT_EQ(m_List->TopIndex(), 1) << "the down arrow: a row";
    EXPECT_EQ(m_List->ItemIndex(), -1) << "the bar's click chooses no row";
    // Read after the arrow's click, because that click has already moved the thumb. Two pixels
    // below its bottom edge is then a point in the track's lower part.
    const RECT thumb = LayoutOf(window).Thumb;
    Click(OnBarAt(window, LayoutOf(window).Track, thumb.bottom + 2));
    EXPECT_EQ(m_List->TopIndex(), 1 + kRows) << "the track below the thumb: a page";
    Click(OnBar(window, LayoutOf(window).LowArrow));
    EXPECT_EQ(m_List->TopIndex(), kRows);
    EXPECT_EQ(Bar(window).nPos, kRows);

    // The thumb dragged to the track's start, then past its end.
    const win32::scrollbars::Layout layout = LayoutOf(window);
    MoveTo(OnBar(window, layout.Thumb));
    Press(true);
    // The pointer goes 20 pixels above the track while the button is held, so the position must
    // stop at 0 instead of turning negative.
    MoveTo(OnBarAt(window, layout.Thumb, layout.Track.top - 20));
    EXPECT_EQ(m_List->TopIndex(), 0) << "the rows follow the dragged thumb";
    // Still the same drag, now 40 pixels beyond the whole bar. The position stops at 20 - 8 = 12,
    // and the release out there must keep it.
    MoveTo(OnBarAt(window, layout.Thumb, layout.Whole.bottom + 40));
    Press(false);
    EXPECT_EQ(m_List->TopIndex(), 20 - kRows) << "the last row ends the view";
    EXPECT_EQ(Bar(window).nPos, 20 - kRows);

    Wheel(1);
    EXPECT_EQ(m_List->TopIndex(), 20 - kRows - 3) << "a notch up: three rows";
    // Two notches are 2 * 3 = 6 rows, from 9 up to 3. The five notches down that follow would
    // reach 3 + 15 = 18 and are held at 12.
    Wheel(2);
    EXPECT_EQ(m_List->TopIndex(), 20 - kRows - 9);
    Wheel(-5);
    EXPECT_EQ(m_List->TopIndex(), 20 - kRows) << "no further than the last page";
    EXPECT_EQ(Bar(window).nPos, 20 - kRows);
}

TEST_F(ListBoxScrollTest, TheCombosDroppedDownListScrollsByItsBarAndTheWheel)
{
    auto* combo = new TComboBox(m_Form);
    combo->SetParent(m_Form);
    combo->SetBounds(150, 10, 120, 24);
    for (int index = 0; index < 20; ++index)
    {
        combo->Items().Add("Item " + std::to_string(index));
    }
    combo->SetFocus();
    Pump();
    // The list is dropped down by key, which needs the combo to have the focus already.
    Keys(kF4, 1);
    ASSERT_TRUE(combo->DroppedDown());
    TComboBoxList& list = combo->List();
    const HWND window = list.Handle();
    EXPECT_EQ(Bar(window).nPage, 8U) << "eight rows dropped down";
    EXPECT_EQ(ClientWidth(window), 120 - 2 - GetSystemMetrics(SM_CXVSCROLL));

    Click(OnBar(window, LayoutOf(window).HighArrow));
    EXPECT_EQ(list.TopIndex(), 1);
    EXPECT_TRUE(combo->DroppedDown()) << "the bar's click takes no row";
    // One notch down from row 1 moves three rows, to 4, even though the focus was given to the
    // combo and not to its list.
    Wheel(-1);
    EXPECT_EQ(list.TopIndex(), 4) << "the combo's wheel scrolls its list";
    // Row 0 becomes the highlight while row 4 is on top, so the list has to scroll back up to show
    // it.
    Keys(kDown, 1);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(list.TopIndex(), 0) << "the highlight scrolled into view";
}
} // namespace

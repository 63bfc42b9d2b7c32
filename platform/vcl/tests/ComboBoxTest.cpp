/*
 * Drives a drop-down list combo the way a user does: keys and mouse events are posted to the host,
 * the messages are pumped, and then the choice, the highlight, the list window or the painted
 * pixels are checked. The fixture shows a dialog with the combo focused and an edit beside it that
 * can take the focus away. A log attached to the change event holds the index seen at each notice,
 * so a test can tell a user's choice from one made by the program and from a mere move of the
 * highlight.
 */
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"

#include "PaintSupport.h"

#include "win32/Window.h"
#include "win32/WindowHost.h"

#include <memory>

namespace
{
using namespace vcl;

// Scan codes name key positions, not characters, so kB and kZ type those letters only under a
// keyboard layout that has them there.
constexpr int kAlt = 0x38;
constexpr int kUp = 0x48;
constexpr int kDown = 0x50;
constexpr int kHome = 0x47;
constexpr int kEnd = 0x4F;
constexpr int kF4 = 0x3E;
constexpr int kEscape = 0x01;
constexpr int kEnter = 0x1C;
constexpr int kB = 0x30;
constexpr int kZ = 0x2C;

// Counts the combo's change notices and the choice each one saw.
class TChangeLog : public TObject
{
public:
    explicit TChangeLog(TComboBox* a_Combo) : m_Combo(a_Combo) {}
    // Reads the index at the moment of the notice, so the log also proves that the new choice was
    // in place before the handler ran.
    void Changed(TObject*) { Seen.push_back(m_Combo->ItemIndex()); }
    std::vector<int> Seen;

private:
    TComboBox* m_Combo;
};

// A shown dialog with a drop-down list of five items and an edit beside it; the
// combo has the focus.
class ComboBoxTest : public vcl_test::FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        m_Form->SetBounds(100, 100, 300, 200);
        m_Form->SetBorderStyle(TFormBorderStyle::bsDialog); // a frame and a caption above the client area
        m_Combo = new TComboBox(m_Form);
        m_Combo->SetParent(m_Form);
        m_Combo->SetBounds(10, 10, 150, 24);
        for (const char* text : {"(geen)", "Adres", "Bedrag", "Beheer", "Code"})
        {
            m_Combo->Items().Add(text);
        }
        m_Log = std::make_unique<TChangeLog>(m_Combo);
        // The handler keeps a bare pointer to the log, which must therefore live as long as the
        // combo can send notices.
        m_Combo->SetOnChange(TNotifyEvent::Of<&TChangeLog::Changed>(m_Log.get()));
        m_Edit = new TEdit(m_Form);
        m_Edit->SetParent(m_Form);
        m_Edit->SetBounds(10, 100, 100, 21);
        m_Form->Show();
        // Posted keys go to the window with the focus, so this follows Show; without it Keys would
        // not reach the combo.
        m_Combo->SetFocus();
        Pump();
    }
    void TearDown() override { FormFixture::TearDown(); }
    // Each scan code pressed and released in turn, after the held ones, which are
    // released at the end; pumped as the application does.
    void Keys(std::initializer_list<int> a_Keys, std::initializer_list<int> a_Held = {})
    {
        for (const int key : a_Held)
        {
            m_Host->PostKey(key, true);
        }
        for (const int key : a_Keys)
        {
            m_Host->PostKey(key, true);
            m_Host->PostKey(key, false);
        }
        for (const int key : a_Held)
        {
            m_Host->PostKey(key, false);
        }
        MSG message;
        // Runs until the queue is empty, so whatever the keys set off through posted messages is
        // done when Keys returns. TranslateMessage is what makes typed characters out of key
        // presses.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The host's points lie in the client area of its window, the first form's.
    void Click(POINT a_Screen)
    {
        const POINT host = win32::hostlink::HostClientOrigin();
        // The button events carry no position, so the mouse has to be moved to the point first.
        m_Host->PostMouseMove(a_Screen.x - host.x, a_Screen.y - host.y);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        m_Host->PostMouseButton(host::MouseButton::Left, false);
        Pump();
    }
    // The screen point of the combo's client point.
    POINT ComboPoint(int a_X, int a_Y) const
    {
        POINT point{a_X, a_Y};
        ClientToScreen(m_Combo->Handle(), &point);
        return point;
    }
    // The screen point in the middle of row a_Row of the dropped-down list.
    POINT RowPoint(int a_Row) const
    {
        TComboBoxList& list = m_Combo->List();
        // For row 2 this is two and a half row heights down, well inside the row. It holds while
        // the list is not scrolled, as row 0 is taken to be at the top.
        POINT point{20, a_Row * list.ItemHeight() + list.ItemHeight() / 2};
        ClientToScreen(list.Handle(), &point);
        return point;
    }
    int Count(TColor a_Color, RECT a_Box) const
    {
        int count = 0;
        for (int y = a_Box.top; y < a_Box.bottom; ++y)
        {
            for (int x = a_Box.left; x < a_Box.right; ++x)
            {
                // Compares in TColor order, red in the lowest byte, so system colours and cl
                // constants can be passed as they are.
                count += WindowPixel(m_Combo->Handle(), x, y) == a_Color ? 1 : 0;
            }
        }
        return count;
    }

    TComboBox* m_Combo = nullptr;
    TEdit* m_Edit = nullptr;
    std::unique_ptr<TChangeLog> m_Log;
};

TEST_F(ComboBoxTest, KeysChooseWhileClosedAndEachChoiceTellsOnce)
{
    m_Combo->SetItemIndex(0);
    EXPECT_TRUE(m_Log->Seen.empty()) << "the program's choice is no change notice";
    Keys({kDown, kDown});
    EXPECT_EQ(m_Combo->Text(), "Bedrag");
    Keys({kUp, kEnd});
    EXPECT_EQ(m_Combo->ItemIndex(), 4);
    Keys({kEnd, kHome, kUp});
    EXPECT_EQ(m_Combo->ItemIndex(), 0) << "no step beyond either end";
    // Down, Down gives 1 and 2; Up gives 1 and End 4; the second End changes nothing and is
    // silent; Home gives 0, and the last Up is silent again.
    EXPECT_EQ(m_Log->Seen, (std::vector<int>{1, 2, 1, 4, 0}));

    Keys({kB});
    EXPECT_EQ(m_Combo->Text(), "Bedrag") << "the first item with the typed letter";
    // From Bedrag at 2 the first B goes on to Beheer at 3, and the second finds no further item
    // and wraps round to 2.
    Keys({kB, kB});
    EXPECT_EQ(m_Combo->Text(), "Bedrag") << "round through the items with it";
    m_Log->Seen.clear();
    Keys({kZ});
    EXPECT_EQ(m_Combo->Text(), "Bedrag");
    EXPECT_TRUE(m_Log->Seen.empty()) << "no item with Z";
    EXPECT_FALSE(m_Combo->DroppedDown());
}

TEST_F(ComboBoxTest, DroppedDownKeysMoveTheHighlightEnterTakesItEscapeLeavesIt)
{
    m_Combo->SetItemIndex(1);
    Keys({kF4});
    ASSERT_TRUE(m_Combo->DroppedDown());
    TComboBoxList& list = m_Combo->List();
    EXPECT_TRUE(IsWindowVisible(list.Handle()));
    EXPECT_EQ(list.ItemIndex(), 1) << "the choice highlighted";
    EXPECT_EQ(list.Top(), ComboPoint(0, 24).y) << "right below the combo";
    EXPECT_EQ(list.Left(), ComboPoint(0, 0).x);
    EXPECT_EQ(list.Width(), 150);
    EXPECT_EQ(list.Height(), 5 * list.ItemHeight() + 2);

    // Moves the highlight from 1 to 3 while the combo's own choice stays at 1; the single notice
    // comes with Enter.
    Keys({kDown, kDown});
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(m_Combo->ItemIndex(), 1) << "not chosen yet";
    Keys({kEnter});
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_FALSE(IsWindowVisible(list.Handle()));
    EXPECT_EQ(m_Combo->Text(), "Beheer");
    EXPECT_EQ(m_Log->Seen, std::vector<int>{3});

    Keys({kDown}, {kAlt});
    ASSERT_TRUE(m_Combo->DroppedDown()) << "Alt+Down";
    // Moves the highlight from 3 to 0 first, so that Escape has a different row to give up.
    Keys({kHome});
    Keys({kEscape});
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->ItemIndex(), 3) << "Escape leaves the choice";
    EXPECT_EQ(m_Log->Seen.size(), 1U);
    EXPECT_EQ(m_Form->ModalResult(), mrNone) << "the form did not hear the Escape";
}

TEST_F(ComboBoxTest, ClicksOpenTheListAndTakeTheRowReleasedOn)
{
    // The combo is 150 wide, which puts x 140 on the arrow button at the right; x 30 further down
    // is on the text.
    Click(ComboPoint(140, 12));
    ASSERT_TRUE(m_Combo->DroppedDown()) << "a click on the arrow";
    Click(RowPoint(2));
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->Text(), "Bedrag");
    EXPECT_EQ(m_Log->Seen, std::vector<int>{2});
    EXPECT_TRUE(m_Combo->Focused()) << "the list never took the focus";

    Click(ComboPoint(30, 12));
    ASSERT_TRUE(m_Combo->DroppedDown()) << "a click on the text";
    // The size check below shows that closing this way sends no notice: the one entry is from the
    // row clicked before.
    Click(ComboPoint(30, 12));
    EXPECT_FALSE(m_Combo->DroppedDown()) << "a second click closes it";
    EXPECT_EQ(m_Log->Seen.size(), 1U);
}

TEST_F(ComboBoxTest, LosingTheFocusClosesTheListUnchanged)
{
    m_Combo->SetItemIndex(4);
    m_Combo->SetDroppedDown(true);
    // With the list open this moves the highlight to 3, so the check for 4 shows that losing the
    // focus does not take the highlighted row.
    Keys({kUp});
    m_Edit->SetFocus();
    Pump();
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->ItemIndex(), 4);
    EXPECT_TRUE(m_Log->Seen.empty());

    m_Combo->SetEnabled(false);
    m_Combo->SetDroppedDown(true);
    EXPECT_FALSE(m_Combo->DroppedDown()) << "a disabled combo stays closed";
}

TEST_F(ComboBoxTest, ListShowsAtMostDropDownCountRowsAndOpensAboveAtTheScreenEnd)
{
    // Makes 20 items with the five of the fixture, well over the 8 rows the list shows at most.
    for (int item = 0; item < 15; ++item)
    {
        m_Combo->Items().Add("Rij " + std::to_string(item));
    }
    m_Combo->SetDroppedDown(true);
    // The reference is used again after closing and reopening, so the list object has to survive
    // being closed.
    TComboBoxList& list = m_Combo->List();
    EXPECT_EQ(list.Height(), 8 * list.ItemHeight() + 2);
    m_Combo->SetDroppedDown(false);

    m_Combo->Items().Clear();
    m_Combo->SetDroppedDown(true);
    EXPECT_EQ(list.Height(), list.ItemHeight() + 2) << "one empty row";
    EXPECT_EQ(m_Combo->ItemIndex(), -1);
    EXPECT_EQ(m_Combo->Text(), "");
    m_Combo->SetDroppedDown(false);

    m_Combo->Items().Add("Laatste");
    m_Combo->SetTop(m_Combo->Top() + GetSystemMetrics(SM_CYSCREEN) - ComboPoint(0, 30).y);
    m_Combo->SetDroppedDown(true);
    EXPECT_EQ(list.Top() + list.Height(), ComboPoint(0, 0).y) << "above the combo";
}

TEST_F(ComboBoxTest, PaintsASunkenFrameTheArrowAndTheHighlightedChoice)
{
    m_Combo->SetItemIndex(1);
    Pump();
    const TColor highlight = static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT));
    const TColor face = static_cast<TColor>(GetSysColor(COLOR_BTNFACE));
    const TColor window = static_cast<TColor>(GetSysColor(COLOR_WINDOW));
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    // The sunken edge is two pixels deep: the outer shadow at (0, 0), the darker one at (1, 1),
    // and the light side ending at (149, 23), the last pixel of 150 by 24.
    EXPECT_EQ(WindowPixel(m_Combo->Handle(), 0, 0), static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(WindowPixel(m_Combo->Handle(), 1, 1), static_cast<TColor>(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(WindowPixel(m_Combo->Handle(), 149, 23), static_cast<TColor>(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // The button lies inside the two pixel edge and is 20 high. With an arrow width of 16 it has
    // 320 pixels, and more than 160 must show the face colour; the rest is left for its edges and
    // the arrow.
    EXPECT_GT(Count(face, {150 - 2 - arrow, 2, 148, 22}), arrow * 10) << "the arrow button";
    EXPECT_GT(Count(clBlack, {150 - 2 - arrow, 2, 148, 22}), 4) << "its arrow";
    // The box holds 96 by 16, or 1536 pixels, so 300 leaves ample room for the text drawn over the
    // highlight.
    EXPECT_GT(Count(highlight, {4, 4, 100, 20}), 300) << "focused: the choice highlighted";

    m_Edit->SetFocus();
    Pump();
    EXPECT_EQ(Count(highlight, {4, 4, 100, 20}), 0);
    EXPECT_GT(Count(window, {4, 4, 100, 20}), 300);
    EXPECT_GT(Count(clBlack, {4, 4, 100, 20}), 10) << "the text";

    m_Combo->SetEnabled(false);
    Pump();
    EXPECT_EQ(Count(window, {4, 4, 100, 20}), 0) << "disabled: the face colour";
    EXPECT_EQ(Count(clBlack, {4, 4, 100, 20}), 0) << "and grey text";
    EXPECT_GT(Count(static_cast<TColor>(GetSysColor(COLOR_GRAYTEXT)), {4, 4, 100, 20}), 10);
}
} // namespace

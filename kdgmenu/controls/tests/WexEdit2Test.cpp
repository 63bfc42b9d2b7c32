// The edit: the red instruction text of an empty unfocused edit, selection on a
// keyboard focus but not on a click, Clear on a read-only edit and Enter.

#include "WexEdit2.h"

#include "ControlHarness.h"

#include "WexWin32Utils.h"

#include "win32/Keyboard.h"
#include "win32/Message.h"

namespace
{
using namespace vcl;

// A TColor holds red in its lowest byte, so 255 is pure red.
constexpr TColor kRed = 255;

// SetUp leaves the focus in m_Other, so m_Edit starts empty and unfocused, the state in which the
// instruction may appear. Tests move the focus between the two edits to switch that state.
class WexEdit2Test : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Other = Place<TWexEdit2>(10, 60);
        m_Edit = Place<TWexEdit2>(10, 10);
        // The alignment test measures its right-hand strip from 160 to 200, so it depends on this
        // width.
        m_Edit->SetWidth(200);
        m_Other->SetFocus();
        Pump();
    }
    // Draws the edit into a bitmap and counts the red pixels over its whole area, so zero means
    // that no instruction was painted.
    int RedPixels()
    {
        TBitmap picture;
        Picture(*m_Edit, picture);
        return CountColor(picture, kRed, {0, 0, m_Edit->Width(), m_Edit->Height()});
    }

    TWexEdit2* m_Edit = nullptr;
    TWexEdit2* m_Other = nullptr;
};

TEST_F(WexEdit2Test, AnEmptyUnfocusedEditShowsTheInstructionInRed)
{
    EXPECT_EQ(m_Edit->InstructionText(), "<Voer een waarde in>");
    EXPECT_EQ(RedPixels(), 0) << "only with InstructionIfEmpty";
    m_Edit->SetInstructionIfEmpty(true);
    const int instruction = RedPixels();
    EXPECT_GT(instruction, 40);

    m_Edit->SetFocus();
    Pump();
    EXPECT_EQ(RedPixels(), 0) << "focused";
    m_Other->SetFocus();
    // The focus has already left, so only the text can be what hides the instruction.
    m_Edit->SetText("x");
    Pump();
    EXPECT_EQ(RedPixels(), 0) << "not empty";
}

TEST_F(WexEdit2Test, TheInstructionFollowsTheAlignment)
{
    m_Edit->SetInstructionIfEmpty(true);
    for (const TAlignment alignment :
         {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter})
    {
        m_Edit->SetAlignment(alignment);
        TBitmap picture;
        Picture(*m_Edit, picture);
        // Strips of 40 pixels at both ends tell the alignments apart. Centred text must leave both
        // free, so the instruction has to fit between 40 and 160.
        const int left = CountColor(picture, kRed, {0, 0, 40, m_Edit->Height()});
        const int right = CountColor(picture, kRed, {160, 0, 200, m_Edit->Height()});
        switch (alignment)
        {
        case TAlignment::taLeftJustify:
            EXPECT_GT(left, 0);
            EXPECT_EQ(right, 0);
            break;
        case TAlignment::taRightJustify:
            EXPECT_EQ(left, 0);
            EXPECT_GT(right, 0);
            break;
        case TAlignment::taCenter:
            EXPECT_EQ(left, 0);
            EXPECT_EQ(right, 0);
            break;
        }
    }
}

TEST_F(WexEdit2Test, TabbingInSelectsAllAndClickingDoesNot)
{
    m_Edit->SetText("abcdef");
    PressKey(VK_TAB, true); // back from the other edit
    ASSERT_TRUE(m_Edit->Focused());
    EXPECT_EQ(m_Edit->SelLength(), 6);

    // The focus must leave first, so that the click is what brings it back.
    m_Other->SetFocus();
    Pump();
    // At 150 the click lies beyond the six short letters, which puts the caret at the end.
    ClickOn(*m_Edit, 150, 10);
    ASSERT_TRUE(m_Edit->Focused());
    EXPECT_EQ(m_Edit->SelLength(), 0);
    EXPECT_EQ(m_Edit->SelStart(), 6) << "the caret where the click fell";
}

TEST_F(WexEdit2Test, ClearLeavesAReadOnlyTextAndEnterNeverReachesTheText)
{
    m_Edit->SetText("keep");
    m_Edit->SetReadOnly(true);
    m_Edit->Clear();
    EXPECT_EQ(m_Edit->Text(), "keep");
    m_Edit->SetReadOnly(false);
    m_Edit->Clear();
    EXPECT_EQ(m_Edit->Text(), "");

    m_Edit->SetAlignment(TAlignment::taRightJustify);
    m_Edit->SetFocus();
    TypeText("ab");
    // A line break let through by Enter would show as extra characters after "ab".
    PressKey(VK_RETURN);
    EXPECT_EQ(m_Edit->Text(), "ab");
}

TEST_F(WexEdit2Test, TheSunkenBorderIsPaintedOnTheClientEdgeInTheEditsColours)
{
    RECT client{};
    GetClientRect(m_Edit->Handle(), &client);
    EXPECT_EQ(client.right, m_Edit->Width() - 4) << "the client edge takes two pixels on each side";
    EXPECT_EQ(client.bottom, m_Edit->Height() - 4);

    m_Edit->EditBoxColors().SetBtnShadow(clRed);
    m_Edit->EditBoxColors().SetBtn3DDkShadow(clBlue);
    // The border lies outside the client area, so it needs its own paint message, which is handled
    // in the Pump that follows.
    PostMessageA(m_Edit->Handle(), WM_NCPAINT, 0, 0);
    Pump();
    TBitmap expected;
    expected.SetSize(m_Edit->Width(), m_Edit->Height());
    // The expected frame is drawn with the same four colours the edit now has. Red and blue
    // replace two of the shades, which makes those lines easy to recognise.
    DrawControlBorder(
        expected.Canvas(), {0, 0, m_Edit->Width(), m_Edit->Height()},
        {m_Edit->EditBoxColors().BtnHighlight(), clRed, m_Edit->EditBoxColors().Btn3DLight(), clBlue}, 0);
    // A window DC counts from the window's corner and includes the border, where a client DC would
    // start inside it. Each one taken has to be released.
    const HDC frame = GetWindowDC(m_Edit->Handle());
    int differing = 0;
    for (int x = 0; x < m_Edit->Width(); ++x)
    {
        // The two outer rows at top and bottom are compared over the full width, 800 pixels at a
        // width of 200. The left side is sampled separately at height 5.
        for (int y : {0, 1, m_Edit->Height() - 2, m_Edit->Height() - 1})
        {
            differing +=
                static_cast<TColor>(GetPixel(frame, x, y)) != controls_test::BitmapPixel(expected, x, y);
        }
    }
    EXPECT_EQ(static_cast<TColor>(GetPixel(frame, 0, 5)), clRed);
    EXPECT_EQ(static_cast<TColor>(GetPixel(frame, 1, 5)), clBlue);
    ReleaseDC(m_Edit->Handle(), frame);
    EXPECT_EQ(differing, 0);

    // Without Ctl3D the window's own one-pixel border, and the dark frame inside it.
    m_Edit->SetCtl3D(false);
    Pump();
    GetClientRect(m_Edit->Handle(), &client);
    // One pixel on each side now, so 198 of the 200 remain.
    EXPECT_EQ(client.right, m_Edit->Width() - 2);
    const HDC flat = GetWindowDC(m_Edit->Handle());
    // clWindowFrame names a system colour, so it is turned into its actual value before being
    // compared with a pixel.
    EXPECT_EQ(static_cast<TColor>(GetPixel(flat, 0, 5)), controls_test::Rgb(clWindowFrame));
    ReleaseDC(m_Edit->Handle(), flat);
    TBitmap picture;
    Picture(*m_Edit, picture);
    EXPECT_EQ(controls_test::BitmapPixel(picture, 1, 5), clBlue) << "the dark frame lies inside the border";
}
} // namespace

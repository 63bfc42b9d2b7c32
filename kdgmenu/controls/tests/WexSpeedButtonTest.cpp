// The speed button on a form: where its glyph lies up and pressed, clicks by mouse and
// dialog keys, groups, kinds, and the flat look under the mouse.

#include "WexSpeedButton.h"

#include "ControlTestSupport.h"

#include "win32/Keyboard.h"

#include <memory>
#include <tuple>
#include <vector>

namespace
{
using namespace vcl;
using controls_test::FillBitmap;
using controls_test::Rgb;

// Puts speed buttons on a real form, works them with posted mouse events, dialog messages and
// property calls, and reads back their state, the clicks they sent and the pixels they painted.
// Make connects each button to one shared click log, so a test can tell which button clicked and
// how often. Positions are written as kLeft or kTop plus an offset within the 25 x 25 button.
// Pixels and mouse effects are read after a Pump, which lets the form handle what was posted.
constexpr int kLeft = 10;

// Keeps the senders of the clicks it hears.
struct TClickLog : TObject
{
    std::vector<TObject*> Clicks;
    void Clicked(TObject* a_Sender) { Clicks.push_back(a_Sender); }
};
constexpr int kTop = 10;

class SpeedButtonTest : public controls_test::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The default button is at the fixed corner and joins no group; tests that need a second
        // one call Make themselves.
        m_Button = Make(kLeft, kTop);
    }
    void TearDown() override
    {
        ResetWexButtons();
        FormTest::TearDown();
    }
    TWexSpeedButton* Make(int a_Left, int a_Top)
    {
        auto* button = new TWexSpeedButton(m_Form);
        button->SetParent(m_Form);
        button->SetLeft(a_Left);
        button->SetTop(a_Top);
        button->SetOnClick(TNotifyEvent::Of<&TClickLog::Clicked>(m_Log.get()));
        return button;
    }
    // A 16 x 16 red glyph; its bottom-left pixel olive, the transparent colour.
    static void RedGlyph(TBitmap& a_Glyph)
    {
        FillBitmap(a_Glyph, 16, 16, clRed);
        // This is the pixel at the glyph's bottom left, which a bitmap takes its transparent
        // colour from.
        a_Glyph.Canvas().SetPixel(0, 15, clOlive);
    }

    TWexSpeedButton* m_Button = nullptr;
    std::unique_ptr<TClickLog> m_Log = std::make_unique<TClickLog>();
    // Refers into *m_Log, so m_Log must be declared before it, since members are initialised in
    // the order of declaration, and must not be replaced during a test.
    std::vector<TObject*>& m_Clicks = m_Log->Clicks;
};

TEST_F(SpeedButtonTest, ASixteenPixelGlyphLiesAtFiveFiveAndPressedAtSixSix)
{
    EXPECT_EQ(m_Button->Width(), 25);
    EXPECT_EQ(m_Button->Height(), 25);
    EXPECT_EQ(m_Button->Margin(), -1);
    EXPECT_EQ(m_Button->Spacing(), 4);
    EXPECT_EQ(m_Button->Layout(), blGlyphLeft);
    TBitmap glyph;
    RedGlyph(glyph);
    m_Button->SetGlyph(&glyph);
    m_Form->Show();
    Pump();
    // The 25 pixel face leaves 25 - 16 = 9 around the glyph, split as 5 before and 4 after. It
    // therefore covers 5 to 20 both ways, and pixels 4 and 21 must show something else.
    EXPECT_EQ(FormPixel(kLeft + 5, kTop + 5), clRed);
    EXPECT_NE(FormPixel(kLeft + 4, kTop + 5), clRed);
    EXPECT_NE(FormPixel(kLeft + 5, kTop + 4), clRed);
    EXPECT_EQ(FormPixel(kLeft + 20, kTop + 19), clRed);
    EXPECT_NE(FormPixel(kLeft + 21, kTop + 5), clRed);
    // The glyph's olive corner falls at 5 + 15 = 20. It is compared with a spot below the glyph,
    // where the bare face shows.
    EXPECT_EQ(FormPixel(kLeft + 5, kTop + 20), FormPixel(kLeft + 12, kTop + 22))
        << "the olive pixel is transparent";
    EXPECT_EQ(FormPixel(kLeft + 24, kTop + 24), Rgb(cl3DDkShadow)) << "raised face";

    m_Host->PostMouseMove(kLeft + 12, kTop + 12);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    Pump();
    EXPECT_EQ(m_Button->State(), TWexButtonState::Down);
    // Pressed, the glyph moves one pixel right and down and covers 6 to 21, while the bottom-right
    // edge changes from dark to light.
    EXPECT_EQ(FormPixel(kLeft + 6, kTop + 6), clRed);
    EXPECT_NE(FormPixel(kLeft + 5, kTop + 6), clRed);
    EXPECT_NE(FormPixel(kLeft + 6, kTop + 5), clRed);
    EXPECT_EQ(FormPixel(kLeft + 21, kTop + 20), clRed);
    EXPECT_EQ(FormPixel(kLeft + 24, kTop + 24), Rgb(clBtnHighlight)) << "sunken face";
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(m_Clicks.size(), 1U);
    EXPECT_EQ(FormPixel(kLeft + 5, kTop + 5), clRed);
}

TEST_F(SpeedButtonTest, AReleaseOnTheBottomRowClicksOnTheRightColumnNot)
{
    struct Case
    {
        int X, Y;
        bool Clicks;
    };
    m_Form->Show();
    // Offsets of the release point; the button covers 0 to 24. One row below, y = 25, still counts
    // as inside, while one column to the right, x = 25, does not, nor does y = -1. The state
    // follows the same rule while the mouse button is held, so it is checked before the release.
    for (const Case& c : {Case{12, 25, true}, Case{25, 12, false}, Case{24, 24, true}, Case{12, -1, false}})
    {
        m_Clicks.clear();
        m_Host->PostMouseMove(kLeft + 12, kTop + 12);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        m_Host->PostMouseMove(kLeft + c.X, kTop + c.Y);
        Pump();
        EXPECT_EQ(m_Button->State(), c.Clicks ? TWexButtonState::Down : TWexButtonState::Up)
            << c.X << "," << c.Y;
        m_Host->PostMouseButton(host::MouseButton::Left, false);
        Pump();
        EXPECT_EQ(m_Clicks.size(), c.Clicks ? 1U : 0U) << c.X << "," << c.Y;
        EXPECT_EQ(m_Button->State(), TWexButtonState::Up);
    }
}

TEST_F(SpeedButtonTest, GroupMembersRaiseEachOtherAndTheLastStaysDownUnlessAllowAllUp)
{
    TWexSpeedButton* second = Make(50, 10);
    // Group index 0 means no group, and SetDown has no effect then. The same call after
    // SetGroupIndex(1) gives Exclusive.
    m_Button->SetDown(true);
    EXPECT_FALSE(m_Button->Down()) << "no group, never down";
    m_Button->SetGroupIndex(1);
    second->SetGroupIndex(1);
    m_Button->SetDown(true);
    EXPECT_EQ(m_Button->State(), TWexButtonState::Exclusive);
    m_Form->Show();
    Click(50 + 12, 10 + 12);
    Pump();
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(m_Button->Down()) << "pressing the second raised the first";
    EXPECT_EQ(m_Button->State(), TWexButtonState::Up);

    Click(50 + 12, 10 + 12);
    Pump();
    EXPECT_TRUE(second->Down()) << "the last down button of the group stays down";
    EXPECT_EQ(m_Clicks.size(), 2U) << "yet it clicks";
    // Without AllowAllUp a group keeps one button down, so neither a click nor SetDown(false) can
    // raise the last one.
    second->SetDown(false);
    EXPECT_TRUE(second->Down());

    // Set on one member, the property reaches the whole group; from here a click on the down
    // button raises it.
    second->SetAllowAllUp(true);
    EXPECT_TRUE(m_Button->AllowAllUp()) << "the group takes AllowAllUp";
    Click(50 + 12, 10 + 12);
    Pump();
    EXPECT_FALSE(second->Down());
    EXPECT_EQ(second->State(), TWexButtonState::Up);
}

TEST_F(SpeedButtonTest, AnExclusiveButtonShowsTheCheckeredPattern)
{
    m_Button->SetGroupIndex(1);
    m_Button->SetDown(true);
    m_Form->Show();
    Pump();
    // The pattern alternates by the sum of the offsets: 4 + 4 and 5 + 5 are even and light, 5 + 4
    // is odd and has the face's colour. The bevel's columns 0, 23 and 24 lie outside it.
    EXPECT_EQ(FormPixel(kLeft + 4, kTop + 4), Rgb(clBtnHighlight));
    EXPECT_EQ(FormPixel(kLeft + 5, kTop + 4), Rgb(clBtnFace));
    EXPECT_EQ(FormPixel(kLeft + 5, kTop + 5), Rgb(clBtnHighlight));
    EXPECT_EQ(FormPixel(kLeft, kTop + 4), Rgb(cl3DDkShadow)) << "the sunken bevel stays";
    EXPECT_EQ(FormPixel(kLeft + 24, kTop + 5), Rgb(clBtnHighlight));
    EXPECT_EQ(FormPixel(kLeft + 23, kTop + 4), Rgb(cl3DLight));
}

TEST_F(SpeedButtonTest, DialogKeysClickTheDefaultAndCancelButtonOnlyWhenAllowed)
{
    auto* host = new TWinControl(m_Form);
    host->SetParent(m_Form);
    host->SetBounds(100, 10, 80, 80);
    auto* inner = Make(5, 5);
    // Make puts the button on the form; moving it into host shows that the key reaches nested
    // controls and that a disabled parent keeps it from its children.
    inner->SetParent(host);
    inner->SetCancel(true);
    m_Button->SetDefault(true);
    m_Form->Show();
    struct Case
    {
        WPARAM Key;
        LPARAM Shift;
        bool KeysEnabled, HostEnabled;
        TObject* Clicked;
    };
    // Return clicks the default button and Escape the cancel button, but not with Ctrl or Shift
    // held, with DialogKeysEnabled off or under a disabled parent. Space is no dialog key here.
    // Each case sets both switches again, because they keep their value from one turn to the next.
    for (const Case& c :
         {Case{VK_RETURN, 0, true, true, m_Button}, Case{VK_ESCAPE, 0, true, true, inner},
          Case{VK_RETURN, ssCtrl, true, true, nullptr}, Case{VK_ESCAPE, ssShift, true, true, nullptr},
          Case{VK_RETURN, 0, false, true, nullptr}, Case{VK_ESCAPE, 0, true, false, nullptr},
          Case{VK_SPACE, 0, true, true, nullptr}})
    {
        m_Clicks.clear();
        DialogKeysEnabled = c.KeysEnabled;
        host->SetEnabled(c.HostEnabled);
        // The result is non-zero just when a button took the key. Comparing the whole list of
        // senders also shows that the right button clicked, and once.
        const LRESULT taken = m_Form->Perform(CM_DIALOGKEY, c.Key, c.Shift);
        EXPECT_EQ(taken != 0, c.Clicked != nullptr) << "key " << c.Key << " shift " << c.Shift;
        EXPECT_EQ(m_Clicks,
                  c.Clicked != nullptr ? std::vector<TObject*>{c.Clicked} : std::vector<TObject*>{});
    }
}

TEST_F(SpeedButtonTest, TheCaptionsAcceleratorClicksAnEnabledButton)
{
    m_Button->SetCaption("&Sluiten");
    m_Form->Show();
    // A small 's' matches the capital in the caption, so case does not count. A disabled button
    // neither clicks nor takes the character.
    for (const auto& [character, enabled, clicked] :
         {std::tuple{'s', true, true}, std::tuple{'x', true, false}, std::tuple{'s', false, false}})
    {
        m_Clicks.clear();
        m_Button->SetEnabled(enabled);
        // The cast to unsigned char keeps a character above 127 from being sign-extended into a
        // huge key value.
        const LRESULT taken = m_Form->Perform(CM_DIALOGCHAR, static_cast<unsigned char>(character), 0);
        EXPECT_EQ(taken != 0, clicked) << character << enabled;
        EXPECT_EQ(m_Clicks.size(), clicked ? 1u : 0u) << character << enabled;
    }
}

TEST_F(SpeedButtonTest, AKindGivesItsGlyphAndHintUntilAGlyphIsSetByHand)
{
    m_Button->SetCaption("Weg");
    m_Button->SetKind(bkListAdd);
    // Choosing a kind clears the caption and, as no hint was set, fills in the kind's own. The
    // glyph is 32 wide because it holds two images of 16, the normal and the disabled one.
    EXPECT_EQ(m_Button->Caption(), "");
    EXPECT_EQ(m_Button->Hint(), "Toevoegen (Ins)");
    EXPECT_TRUE(m_Button->ShowHint());
    EXPECT_EQ(m_Button->NumGlyphs(), 2);
    EXPECT_EQ(m_Button->Glyph().Width(), 32);
    EXPECT_EQ(m_Button->Kind(), bkListAdd);

    m_Button->SetKind(bkListEdit);
    EXPECT_EQ(m_Button->Hint(), "Toevoegen (Ins)") << "a hint of its own stays";
    m_Form->Show();
    Pump();
    EXPECT_GT(FormCount(clYellow, m_Button->BoundsRect()), 10) << "the yellow pencil";
    // Disabling switches to the embossed look, so yellow disappears and the shadow colour takes
    // its place.
    m_Button->SetEnabled(false);
    Pump();
    EXPECT_EQ(FormCount(clYellow, m_Button->BoundsRect()), 0) << "disabled, the pencil is embossed";
    EXPECT_GT(FormCount(Rgb(clBtnShadow), m_Button->BoundsRect()), 10);
    m_Button->SetEnabled(true);
    m_Button->SetKind(bkCalculator);
    EXPECT_EQ(m_Button->Kind(), bkCalculator);
    TBitmap glyph;
    FillBitmap(glyph, 16, 16, clRed);
    // Any glyph set by hand turns the kind into bkCustom, and a 16 x 16 bitmap counts as one
    // image.
    m_Button->SetGlyph(&glyph);
    EXPECT_EQ(m_Button->Kind(), bkCustom);
    EXPECT_EQ(m_Button->NumGlyphs(), 1);

    // Values out of range are limited and not refused: a margin below -1 becomes -1, more than 4
    // glyphs become 4.
    m_Button->SetMargin(-2);
    EXPECT_EQ(m_Button->Margin(), -1);
    m_Button->SetNumGlyphs(7);
    EXPECT_EQ(m_Button->NumGlyphs(), 4);
}

TEST_F(SpeedButtonTest, AFlatButtonShowsItsFaceOnlyUnderTheMouse)
{
    m_Button->SetFlat(true);
    // Without csOpaque the form paints behind the button, which is what lets the teal show
    // through.
    EXPECT_EQ(m_Button->ControlStyle() & csOpaque, 0U);
    int enters = 0;
    int leaves = 0;
    struct Counter : TObject
    {
        int* Count;
        void Hit(TObject*) { ++*Count; }
    } enter, leave;
    enter.Count = &enters;
    leave.Count = &leaves;
    m_Button->SetOnMouseEnter(TNotifyEvent::Of<&Counter::Hit>(&enter));
    m_Button->SetOnMouseLeave(TNotifyEvent::Of<&Counter::Hit>(&leave));
    m_Form->SetColor(clTeal);
    m_Form->Show();
    Pump();
    EXPECT_EQ(FormPixel(kLeft, kTop), clTeal) << "transparent when flat";

    m_Host->PostMouseMove(kLeft + 12, kTop + 12);
    Pump();
    EXPECT_TRUE(m_Button->MouseInControl());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(FormPixel(kLeft, kTop), Rgb(clBtnHighlight)) << "thin raised face";
    EXPECT_EQ(FormPixel(kLeft + 24, kTop + 24), Rgb(clBtnShadow));

    // (150, 80) is well away from the button, which ends at 34 both ways, so the mouse leaves it
    // and its face disappears again.
    m_Host->PostMouseMove(150, 80);
    Pump();
    EXPECT_FALSE(m_Button->MouseInControl());
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(FormPixel(kLeft, kTop), clTeal);

    // The mouse is still elsewhere, so this is the look at rest: the face's colour right up to the
    // corners, with neither bevel nor teal.
    m_Button->SetTransparentWhenFlat(false);
    Pump();
    EXPECT_EQ(FormPixel(kLeft, kTop), Rgb(clBtnFace)) << "filled with the face, without edges";
    EXPECT_EQ(FormPixel(kLeft + 24, kTop + 24), Rgb(clBtnFace));
}
} // namespace

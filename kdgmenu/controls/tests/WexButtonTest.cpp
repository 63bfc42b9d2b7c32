// The glyph push button: kinds and what they set, the modal result it gives its form,
// Enter while dialog keys are off, and its owner-drawn face.

#include "WexButton.h"

#include "ControlTestSupport.h"

#include "win32/Help.h"

namespace
{
using namespace vcl;
using controls_test::FillBitmap;
using controls_test::Rgb;

constexpr int kEnterScanCode = 0x1C;

// Puts one button on the 200 x 100 form at (10, 10). The form owns it, so the base TearDown
// deletes it together with the form.
class WexButtonTest : public controls_test::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        m_Button = new TWexButton(m_Form);
        m_Button->SetParent(m_Form);
        // Only the position changes. At its own size of 104 x 24 the button covers x 10 to 113 and
        // y 10 to 33 of the form.
        m_Button->SetBounds(10, 10, m_Button->Width(), m_Button->Height());
    }
    void TearDown() override
    {
        ResetWexButtons();
        FormTest::TearDown();
    }
    // Pixels of the colour in the button's window.
    int ButtonCount(TColor a_Color)
    {
        // Reads what has been painted in the window, so the form must be shown and pumped first.
        // Pixels come back as plain RGB, so a system colour must pass through Rgb before it is
        // compared.
        const HDC context = GetDC(m_Button->Handle());
        int count = 0;
        for (int y = 0; y < m_Button->Height(); ++y)
            for (int x = 0; x < m_Button->Width(); ++x)
                count += static_cast<TColor>(GetPixel(context, x, y)) == a_Color ? 1 : 0;
        ReleaseDC(m_Button->Handle(), context);
        return count;
    }
    // Dark pixels (as text in the button text colour makes) right of the glyph.
    int CaptionInk()
    {
        const HDC context = GetDC(m_Button->Handle());
        int count = 0;
        // Skips 3 pixels of frame on each side. The margin of 4, the 16 pixel image and the
        // spacing of 4 end at x = 24, so starting at 26 keeps the glyph out of the count.
        for (int y = 3; y < m_Button->Height() - 3; ++y)
            for (int x = 26; x < m_Button->Width() - 3; ++x)
            {
                const auto colour = static_cast<uint32_t>(GetPixel(context, x, y));
                // Adds red, green and blue: black gives 0 and counts, while a middle grey of 128
                // each gives 384 and does not. Engraved text is therefore not taken for a normal
                // caption.
                count += (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF) < 200 ? 1 : 0;
            }
        ReleaseDC(m_Button->Handle(), context);
        return count;
    }
    TWexButton* m_Button = nullptr;
};

TEST_F(WexButtonTest, KindsSetCaptionRoleAndModalResult)
{
    EXPECT_EQ(m_Button->Width(), 104);
    EXPECT_EQ(m_Button->Height(), 24);
    EXPECT_EQ(m_Button->Margin(), 4);
    EXPECT_EQ(m_Button->Spacing(), 4);
    EXPECT_EQ(m_Button->Kind(), bkCustom);
    EXPECT_EQ(m_Button->Style(), bsAutoDetect);
    struct Case
    {
        TWexButtonKind Kind;
        const char* Caption;
        bool Default, Cancel;
        TModalResult ModalResult;
    };
    // The cases share one button, so their order matters. The calculator kind has no caption in
    // the table and leaves the "Annuleren" of the case before it, while Default, Cancel and the
    // modal result are set anew by each kind.
    m_Button->SetCaption("Eerst");
    for (const Case& c :
         {Case{bkOK, "OK", true, false, mrOk}, Case{bkCancel, "Annuleren", false, true, mrCancel},
          Case{bkCalculator, "Annuleren", false, false, mrNone},
          Case{bkPrint, "Af&drukken", false, false, mrNone}})
    {
        m_Button->SetKind(c.Kind);
        EXPECT_EQ(m_Button->Caption(), c.Caption) << c.Kind;
        EXPECT_EQ(m_Button->Default(), c.Default) << c.Kind;
        EXPECT_EQ(m_Button->Cancel(), c.Cancel) << c.Kind;
        EXPECT_EQ(m_Button->ModalResult(), c.ModalResult) << c.Kind;
        EXPECT_EQ(m_Button->NumGlyphs(), 2) << c.Kind;
        EXPECT_EQ(m_Button->Kind(), c.Kind);
    }
}

TEST_F(WexButtonTest, AKindReadsCustomOnceItsSettingsAreChanged)
{
    struct Case
    {
        const char* Change;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*Apply)(TWexButton&);
    };
    for (const Case& c :
         {Case{"modal result", [](TWexButton& a_Button) { a_Button.SetModalResult(mrCancel); }},
          Case{"default", [](TWexButton& a_Button) { a_Button.SetDefault(false); }},
          Case{"cancel", [](TWexButton& a_Button) { a_Button.SetCancel(true); }},
          Case{"glyph", [](TWexButton& a_Button)
               {
                   TBitmap glyph;
                   FillBitmap(glyph, 16, 16, clRed);
                   a_Button.SetGlyph(&glyph);
               }}})
    {
        // A new button for each case, so that a kind already turned into bkCustom by one change
        // cannot hide a failure of the next.
        auto* button = new TWexButton(m_Form);
        button->SetKind(bkOK);
        EXPECT_EQ(button->Kind(), bkOK);
        c.Apply(*button);
        EXPECT_EQ(button->Kind(), bkCustom) << c.Change;
        delete button;
    }
    // Values out of range raise no error: a margin of -5 leaves the 4 in place, and 6 glyphs
    // become 4.
    m_Button->SetMargin(-5);
    EXPECT_EQ(m_Button->Margin(), 4);
    m_Button->SetNumGlyphs(6);
    EXPECT_EQ(m_Button->NumGlyphs(), 4);
}

TEST_F(WexButtonTest, AnOkButtonEndsShowModalWithOne)
{
    m_Button->SetKind(bkOK);
    // The click is queued before ShowModal because that call does not return until the form has a
    // modal result. Its own message loop takes the click, which at (30, 20) lies within the
    // button.
    Click(30, 20);
    EXPECT_EQ(m_Form->ShowModal(), mrOk);
}

TEST_F(WexButtonTest, AHelpButtonShowsTheNearestHelpContextOrClicksWithoutOne)
{
    struct TClicks : TObject
    {
        void Clicked(TObject*) { ++Count; }
        int Count = 0;
    } clicks;
    m_Button->SetKind(bkHelp);
    m_Button->SetOnClick(TNotifyEvent::Of<&TClicks::Clicked>(&clicks));
    Application().SetHelpFile("Menu.hlp");
    // Empties the record of help calls, so that the checks below see only what this button causes.
    win32::ClearHelpCalls();
    m_Button->Click();
    EXPECT_EQ(clicks.Count, 1) << "no help context: a plain click";
    EXPECT_TRUE(win32::HelpCalls().empty());

    // The context is set on the form, not on the button, so the button has to find it by looking
    // up through its parents. The click count then stays at 1, because help replaces the OnClick
    // event.
    m_Form->SetHelpContext(20);
    m_Button->Click();
    EXPECT_EQ(clicks.Count, 1);
    ASSERT_EQ(win32::HelpCalls().size(), 1u);
    EXPECT_EQ(win32::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(win32::HelpCalls()[0].Data, 20u);
    win32::ClearHelpCalls();
    // The application object outlives the test, so its help file is cleared again.
    Application().SetHelpFile("");
}

TEST_F(WexButtonTest, EnterReachesTheDefaultButtonOnlyWhileDialogKeysAreEnabled)
{
    m_Button->SetKind(bkOK);
    // A plain control takes the focus, so that Enter can reach the button only through its role as
    // the form's default button.
    auto* field = new TWinControl(m_Form);
    field->SetParent(m_Form);
    field->SetBounds(10, 50, 50, 20);
    field->SetTabStop(true);
    m_Form->Show();
    field->SetFocus();
    // Runs with the keys off first and on last, which leaves the global flag true for the tests
    // that follow.
    for (const bool enabled : {false, true})
    {
        DialogKeysEnabled = enabled;
        // Cleared in each round, so that the result read below comes from this round's Enter.
        m_Form->SetModalResult(mrNone);
        m_Host->PostKey(kEnterScanCode, true);
        m_Host->PostKey(kEnterScanCode, false);
        Pump();
        EXPECT_EQ(m_Form->ModalResult(), enabled ? mrOk : mrNone) << "dialog keys " << enabled;
    }
}

TEST_F(WexButtonTest, TheFaceShowsTheKindsGlyphEmbossedWhenDisabled)
{
    m_Button->SetKind(bkOK);
    m_Form->Show();
    // The face is painted while messages are dispatched, so the window must be pumped before its
    // pixels are read, and again after the button is disabled.
    Pump();
    EXPECT_EQ(m_Button->Font().Size(), 8) << "set when the window was made";
    EXPECT_GT(ButtonCount(clGreen), 10) << "the green tick";
    EXPECT_EQ(ButtonCount(Rgb(cl3DDkShadow)) > 0, true) << "the push frame";
    EXPECT_GT(CaptionInk(), 5) << "the caption";

    m_Button->SetEnabled(false);
    Pump();
    // The disabled image holds no green, so one green pixel left over would mean that the normal
    // image is still showing.
    EXPECT_EQ(ButtonCount(clGreen), 0);
    EXPECT_GT(ButtonCount(Rgb(clBtnShadow)), 10) << "the tick and the caption engraved";
    EXPECT_EQ(CaptionInk(), 0) << "no caption in the text colour";
}
} // namespace

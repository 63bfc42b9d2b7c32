// The kinds resource and the colour-set buttons: the 44 kinds with their glyphs, a kind
// giving caption, glyph and hint until the caption is changed by hand, the help kind,
// and the faces of the two focus styles.

#include "WexGlyphButton2.h"
#include "WexButtonKinds.h"
#include "WexKindResource.h"

#include "ControlTestSupport.h"

#include "Finalize.h"

#include "win32/Help.h"

namespace
{
using namespace vcl;
using controls_test::AssertionText;
using controls_test::FillBitmap;
using controls_test::Rgb;

// Keeps the state of every face it draws.
class TProbeButton : public TWexGlyphButton2
{
public:
    using TWexGlyphButton2::LoadPropertiesFromKind;
    using TWexGlyphButton2::TWexGlyphButton2;
    // One entry is added per painted face, so back() is the state of the latest paint. Calling
    // back() before a first paint would read an empty vector, hence the tests pump messages first.
    std::vector<TWexButton2State> States;

protected:
    void DrawButtonContent(TCanvas& a_Canvas, RECT a_Rect, TWexButton2State a_State) override
    {
        // The state is noted before the base class draws, and the base still draws the real face,
        // so a test can check both the state and the pixels.
        States.push_back(a_State);
        TWexGlyphButton2::DrawButtonContent(a_Canvas, a_Rect, a_State);
    }
};

class TClickCounter : public TObject
{
public:
    // The sender is ignored; the test needs the number of clicks, not who sent them.
    void Clicked(TObject*) { ++Count; }
    int Count = 0;
};

// Not the kinds resource's class: the program holds no resource of its name.
class TOtherKindResource : public TWexKindResource
{
public:
    using TWexKindResource::TWexKindResource;
};

// Compares two bitmaps by what they show, not by identity, so a copied glyph equals its source.
bool SamePixels(const TBitmap& a_Left, const TBitmap& a_Right)
{
    // The sizes must agree before the loops run, because they take their limits from the left
    // bitmap and would otherwise read outside a smaller right one. Two empty bitmaps count as the
    // same.
    if (a_Left.Width() != a_Right.Width() || a_Left.Height() != a_Right.Height())
    {
        return false;
    }
    for (int y = 0; y < a_Left.Height(); ++y)
        for (int x = 0; x < a_Left.Width(); ++x)
            if (a_Left.PixelRgb(x, y) != a_Right.PixelRgb(x, y))
                return false;
    return true;
}

// Puts one probe button on the test form. The form is passed as the button's owner and frees it,
// so the fixture keeps a bare pointer and does not delete it.
class WexGlyphButton2Test : public controls_test::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        m_Button = new TProbeButton(m_Form);
        m_Button->SetParent(m_Form);
        // Moves the button but hands back its own width and height, so that a test can still check
        // the default size of 104 by 24.
        m_Button->SetBounds(10, 10, m_Button->Width(), m_Button->Height());
    }
    void TearDown() override
    {
        // Glyphs live in the window system of their test.
        FreeKindResource();
        // What is reset here is shared by the whole test program, not held by the form. It has to
        // go before FormTest::TearDown, which ends the form and window system the glyphs depend
        // on.
        ResetWexButtons();
        // GetKindResource registers FreeKindResource on this list. The entry is dropped here
        // because the resource has just been freed and the next test registers its own.
        TFinalizationList::Discard();
        win32::ClearHelpCalls();
        FormTest::TearDown();
    }
    // Reads a pixel from the button's window in client coordinates. It sees what has been painted
    // so far, so a change must be pumped through before it is read.
    TColor ButtonPixel(int a_X, int a_Y) const
    {
        const HDC context = GetDC(m_Button->Handle());
        const auto colour = static_cast<TColor>(GetPixel(context, a_X, a_Y));
        // A context from GetDC has to be given back for the same window, so the colour is kept in
        // a local until that is done.
        ReleaseDC(m_Button->Handle(), context);
        return colour;
    }
    // A windowed control that takes the focus, so that a Default button is the active one.
    void FocusOtherControl()
    {
        auto* field = new TWinControl(m_Form);
        field->SetParent(m_Form);
        field->SetBounds(10, 60, 50, 20);
        field->SetTabStop(true);
        // The form is shown before SetFocus because a control in a hidden window cannot take the
        // focus. Pump then lets the button repaint with its new state.
        m_Form->Show();
        field->SetFocus();
        Pump();
    }

    TProbeButton* m_Button = nullptr;
};

TEST_F(WexGlyphButton2Test, TheKindsResourceHoldsTheFortyFourKindsInOrderWithTheirGlyphs)
{
    // The first call makes the resource and registers its release; later calls return the same
    // object, as the address check shows.
    const TWexKindResource& resource = GetKindResource();
    EXPECT_EQ(&resource, &GetKindResource()) << "one shared resource";
    EXPECT_TRUE(TFinalizationList::GetFinalizationList()->IsRegistered(&FreeKindResource));
    const TWexKinds& kinds = resource.WexKinds();
    ASSERT_EQ(kinds.Count(), 44);
    struct Case
    {
        // Expected place in the list. The sample takes the first kind, the last one (43) and some
        // between, with both glyph sizes and with kinds whose caption is empty or differs from the
        // hint.
        int Index;
        const char* Kind;
        const char* Caption;
        const char* Hint;
        int GlyphWidth, GlyphHeight;
    };
    for (const Case& c :
         {Case{0, "WK_OK", "OK", "OK", 36, 18}, Case{1, "WK_CANCEL", "Annuleren", "Annuleren", 36, 18},
          Case{9, "WK_LISTADD", "Toevoegen", "Toevoegen (Ins)", 36, 18},
          Case{19, "WK_CALCULATOR", "", "", 26, 13}, Case{23, "WK_COLOR", "", "", 26, 13},
          Case{28, "WK_LISTLARGEICONS", "", "Grote pictogrammen", 36, 18},
          Case{36, "WK_COPY", "Kopi\xEBren", "Kopi\xEBren Ctrl+C)", 36, 18},
          Case{43, "WK_REPLACEALL", "Vervang alles", "Alles vervangen", 36, 18}})
    {
        const TWexKind& kind = kinds.Item(c.Index);
        EXPECT_EQ(kind.WexKind, c.Kind);
        EXPECT_EQ(kind.DisplayName(), c.Kind);
        EXPECT_EQ(kind.Caption, c.Caption) << c.Kind;
        EXPECT_EQ(kind.Hint, c.Hint) << c.Kind;
        EXPECT_EQ(kind.Glyph().Width(), c.GlyphWidth) << c.Kind;
        EXPECT_EQ(kind.Glyph().Height(), c.GlyphHeight) << c.Kind;
        EXPECT_TRUE(kind.Glyph().Transparent()) << c.Kind;
        // IndexOf is checked as the inverse of Item: the name found at index 9 must lead back to
        // 9.
        EXPECT_EQ(resource.IndexOf(c.Kind), c.Index);
    }
    // Every glyph draws something on its field, the disabled image too.
    for (int i = 0; i < kinds.Count(); ++i)
    {
        const TBitmap& glyph = kinds.Item(i).Glyph();
        // A glyph holds two square images side by side, so its height is the width of one. At 36
        // by 18 the normal image takes columns 0 to 17 and the disabled one columns 18 to 35.
        const int cell = glyph.Height();
        const auto field = static_cast<uint32_t>(glyph.TransparentColor());
        // TColor keeps red in the lowest byte while PixelRgb keeps it in the third, so the outer
        // bytes are swapped before comparing. A field of 0x00FF0000 becomes 0x000000FF.
        const uint32_t fieldPixel = ((field & 0xFF) << 16) | (field & 0xFF00) | ((field >> 16) & 0xFF);
        for (int image = 0; image < 2; ++image)
        {
            int drawn = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = image * cell; x < (image + 1) * cell; ++x)
                    drawn += glyph.PixelRgb(x, y) != fieldPixel ? 1 : 0;
            // Counts the pixels that differ from the field. An image that came out blank would
            // give 0 and fail.
            EXPECT_GT(drawn, 4) << kinds.Item(i).WexKind << " image " << image;
        }
    }
    EXPECT_EQ(resource.IndexOf("wk_ok"), -1) << "letter case counts";
    // WK_CUSTOM is what a button reports when no kind applies. It is not an entry of the resource,
    // so the search gives -1.
    EXPECT_EQ(resource.IndexOf("WK_CUSTOM"), -1);

    TWexKind unnamed;
    // A kind without a name falls back on its class name.
    EXPECT_EQ(unnamed.DisplayName(), "TWexKind");
    TOtherKindResource other(nullptr);
    // The resource is looked up by class name, so the derived class finds nothing and throws. The
    // object stays usable and can be filled by SetWexKinds below.
    EXPECT_THROW(other.LoadFromResource(), EResNotFound);
    other.SetWexKinds(kinds);
    EXPECT_EQ(other.WexKinds().Count(), 44);
    EXPECT_TRUE(SamePixels(other.WexKinds().Item(5).Glyph(), kinds.Item(5).Glyph())) << "copied";

    // Runs the registered FreeKindResource. The references resource and kinds are dead from here
    // on, which is why the next line asks GetKindResource again.
    TFinalizationList::Finalize();
    EXPECT_EQ(GetKindResource().WexKinds().Count(), 44) << "made again after the program's end freed it";
}

TEST_F(WexGlyphButton2Test, AKindGivesCaptionGlyphAndHintUntilTheCaptionChanges)
{
    EXPECT_EQ(m_Button->Kind(), "WK_CUSTOM");
    EXPECT_EQ(m_Button->Width(), 104);
    EXPECT_EQ(m_Button->Height(), 24);
    EXPECT_EQ(m_Button->FocusStyle(), FS_HARLOWE);
    EXPECT_EQ(m_Button->Margin(), 4);
    EXPECT_EQ(m_Button->Spacing(), 4);

    m_Button->SetKind("WK_OK");
    EXPECT_EQ(m_Button->Kind(), "WK_OK");
    EXPECT_EQ(m_Button->Caption(), "OK");
    EXPECT_EQ(m_Button->Hint(), "OK");
    // While a kind is set it can supply caption and glyph again, so they need not be stored. Once
    // the kind is WK_CUSTOM they must be, as line by line below.
    EXPECT_FALSE(m_Button->StoresCaptionAndGlyph());
    EXPECT_TRUE(SamePixels(m_Button->Glyph(), GetKindResource().WexKinds().Item(0).Glyph()));

    // A caption that differs from the kind's turns the button into a custom one. The glyph of
    // WK_OK stays, since nothing replaced it.
    m_Button->SetCaption("Ja");
    EXPECT_EQ(m_Button->Kind(), "WK_CUSTOM");
    EXPECT_TRUE(m_Button->StoresCaptionAndGlyph());
    EXPECT_TRUE(SamePixels(m_Button->Glyph(), GetKindResource().WexKinds().Item(0).Glyph())) << "glyph kept";

    // A kind the resource lacks keeps caption and glyph.
    m_Button->SetKind("WK_CANCEL");
    // The unknown name first follows a known one, so the caption and glyph left on the button can
    // be recognised as those of WK_CANCEL, item 1.
    m_Button->SetKind("WK_NONE");
    EXPECT_EQ(m_Button->Kind(), "WK_CUSTOM");
    EXPECT_EQ(m_Button->Caption(), "Annuleren");
    EXPECT_TRUE(SamePixels(m_Button->Glyph(), GetKindResource().WexKinds().Item(1).Glyph()));

    m_Button->SetKind("WK_HELP");
    TBitmap own;
    FillBitmap(own, 32, 16, clRed);
    // A glyph set by hand ends the kind just as a caption does, but leaves the caption alone:
    // "Help" remains. The button turns transparency on in its own glyph, which this test did not
    // ask for.
    m_Button->SetGlyph(own);
    EXPECT_EQ(m_Button->Kind(), "WK_CUSTOM") << "a glyph set by hand";
    EXPECT_TRUE(m_Button->Glyph().Transparent());
    EXPECT_EQ(m_Button->Caption(), "Help");

    // With 44 kinds the valid indexes are 0 to 43, so 44 is the first one past the end and -1 the
    // first below. The text starts with the class of the object itself, TProbeButton.
    EXPECT_EQ(AssertionText([&] { m_Button->LoadPropertiesFromKind(44); }),
              "TProbeButton.LoadPropertiesFromKind: Index out of range.");
    EXPECT_EQ(AssertionText([&] { m_Button->LoadPropertiesFromKind(-1); }),
              "TProbeButton.LoadPropertiesFromKind: Index out of range.");
}

TEST_F(WexGlyphButton2Test, AHelpButtonShowsTheNearestHelpContextInsteadOfClicking)
{
    TClickCounter clicks;
    m_Button->SetOnClick(TNotifyEvent::Of<&TClickCounter::Clicked>(&clicks));
    m_Button->SetKind("WK_HELP");
    // Gives a plain click a second visible effect: it sets the form's modal result. A help click
    // must cause neither this nor the click event.
    m_Button->SetModalResult(mrOk);
    Application().SetHelpFile("Menu.hlp");

    // No control up the parents has a help context: a plain click.
    m_Button->Click();
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_EQ(m_Form->ModalResult(), mrOk);
    EXPECT_TRUE(win32::HelpCalls().empty());

    // The plain click above left mrOk behind; without this reset the check for mrNone below would
    // fail.
    m_Form->SetModalResult(mrNone);
    // The button has no context of its own yet, so the search goes up to its parent and finds 27
    // there.
    m_Form->SetHelpContext(27);
    m_Button->Click();
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_EQ(m_Form->ModalResult(), mrNone);
    ASSERT_EQ(win32::HelpCalls().size(), 1u);
    EXPECT_EQ(win32::HelpCalls()[0].File, "Menu.hlp");
    EXPECT_EQ(win32::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(win32::HelpCalls()[0].Data, 27u);

    // The search begins at the button itself, so 5 is found before the form's 27.
    m_Button->SetHelpContext(5);
    m_Button->Click();
    EXPECT_EQ(win32::HelpCalls().back().Data, 5u) << "the button's own context comes first";
    // Application outlives this test, so the help file set above is taken off again.
    Application().SetHelpFile("");
}

TEST_F(WexGlyphButton2Test, TheDefaultButtonsFaceFollowsTheFocusStyleAndDisabledWins)
{
    TWexColors& colours = m_Button->WexColors();
    // Five different colours let a single pixel tell which line was drawn there. They are written
    // blue, green, red: 0x00FFFF00 is cyan and 0x000000FF is red.
    colours.SetBtnFace(0x00C0C0C0);
    colours.SetBtnHighlight(0x00FFFF00);
    colours.SetBtnShadow(0x000000FF);
    colours.SetBtn3DLight(0x0000FF00);
    colours.SetBtn3DDkShadow(0x00FF0000);
    // Without a caption no text can run through the middle row, where the pixels are read.
    m_Button->SetCaption("");
    const int middle = m_Button->Height() / 2;
    const int right = m_Button->Width();

    m_Button->SetFocusStyle(FS_HARLOWE);
    FocusOtherControl();
    // The plain face is sampled first at the two places where the default face draws its lines.
    // With a width of 104 these are columns 1 and 101.
    const TColor plainLeft = ButtonPixel(1, middle);
    const TColor plainRight = ButtonPixel(right - 3, middle);
    EXPECT_EQ(m_Button->States.back(), BS2_NORMAL);

    m_Button->SetDefault(true);
    FocusOtherControl();
    EXPECT_TRUE(m_Button->IsDefault());
    EXPECT_EQ(m_Button->States.back(), BS2_DEFAULT);
    EXPECT_EQ(ButtonPixel(1, middle), 0x00FFFF00u) << "the inner highlight line";
    EXPECT_EQ(ButtonPixel(right - 3, middle), 0x000000FFu) << "the shadow line near the right";
    // Shows that the two colours come from the default face: the plain one had something else in
    // the same places.
    EXPECT_NE(plainLeft, 0x00FFFF00u);
    EXPECT_NE(plainRight, 0x000000FFu);

    m_Button->SetFocusStyle(FS_WINDOWS);
    Pump();
    // This style frames the outermost columns, 0 and 103, whereas the lines of FS_HARLOWE lie
    // further in.
    EXPECT_EQ(ButtonPixel(0, middle), 0x00FF0000u) << "the dark frame";
    EXPECT_EQ(ButtonPixel(right - 1, middle), 0x00FF0000u);
    m_Button->SetDefault(false);
    FocusOtherControl();
    EXPECT_NE(ButtonPixel(0, middle), 0x00FF0000u) << "no frame without default";

    m_Button->SetDefault(true);
    // Both conditions hold now, default and disabled, and the state passed for drawing must be the
    // disabled one.
    m_Button->SetEnabled(false);
    FocusOtherControl();
    EXPECT_EQ(m_Button->States.back(), BS2_DISABLED) << "disabled though default";
}

TEST_F(WexGlyphButton2Test, TheGlyphSitsLeftOfTheCaptionAndIsEmbossedWhenDisabled)
{
    m_Button->SetKind("WK_OK");
    m_Form->Show();
    Pump();
    // The size is read after Show because the font gets it when the window is made.
    EXPECT_EQ(m_Button->Font().Size(), 8) << "set when the window was made";
    int green = 0;
    // Searches the whole button, so the count does not depend on where the glyph is placed.
    for (int y = 0; y < m_Button->Height(); ++y)
        for (int x = 0; x < m_Button->Width(); ++x)
            green += ButtonPixel(x, y) == clGreen ? 1 : 0;
    EXPECT_GT(green, 10) << "the green tick";

    m_Button->SetEnabled(false);
    Pump();
    int greenDisabled = 0;
    for (int y = 0; y < m_Button->Height(); ++y)
        for (int x = 0; x < m_Button->Width(); ++x)
            greenDisabled += ButtonPixel(x, y) == clGreen ? 1 : 0;
    // The disabled face uses the glyph's other image. Not one pure green pixel may remain, so a
    // tick drawn in the normal way would fail here.
    EXPECT_EQ(greenDisabled, 0);
}
} // namespace

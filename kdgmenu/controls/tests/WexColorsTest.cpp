// The colour set: defaults, the face palette, copying, and the notices to its control.

#include "WexColors.h"

#include "ControlTestSupport.h"

namespace
{
using namespace vcl;
using controls_test::AssertionText;

// A colour set reports a change by having its control repaint its frame, so the fixture counts the
// WM_NCPAINT messages of a plain control.
class WexColorsTest : public controls_test::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        m_Control = new TWinControl(m_Form);
        m_Control->SetParent(m_Form);
        m_Control->SetBounds(10, 10, 50, 20);
        m_Form->Show();
        // The messages of the first showing are handled before the counter is hooked in, so they
        // do not add to it.
        Pump();
        // The old window procedure is kept and called after the counting; without it the control
        // would no longer handle its messages.
        TWndMethod previous = m_Control->WindowProc();
        m_Control->SetWindowProc(
            [this, previous](TMessage& a_Message)
            {
                m_NcPaints += a_Message.Msg == WM_NCPAINT ? 1 : 0;
                previous(a_Message);
            });
    }
    TWinControl* m_Control = nullptr;
    int m_NcPaints = 0;
};

TEST_F(WexColorsTest, DefaultsAreTheSystemColoursAndEverySetNotifies)
{
    TWexColors colours(m_Control);
    EXPECT_EQ(colours.BtnFace(), clBtnFace);
    EXPECT_EQ(colours.BtnShadow(), clBtnShadow);
    EXPECT_EQ(colours.BtnHighlight(), clBtnHighlight);
    EXPECT_EQ(colours.Btn3DLight(), cl3DLight);
    EXPECT_EQ(colours.Btn3DDkShadow(), cl3DDkShadow);
    EXPECT_EQ(colours.BtnDisabledLight(), cl3DLight);
    EXPECT_EQ(colours.BtnDisabledShadow(), clBtnShadow);
    const TFacePalette palette = colours.FacePalette();
    EXPECT_EQ(palette, StandardButtonColors);

    colours.SetBtnFace(clRed);
    // The same value is set twice on purpose: two paints are expected, so the setter must not skip
    // an equal colour.
    colours.SetBtnFace(clRed);
    Pump();
    EXPECT_EQ(m_NcPaints, 2) << "also when the value did not change";
    EXPECT_EQ(colours.FacePalette()[0], clRed);
}

TEST_F(WexColorsTest, AssignCopiesAllSevenOnceAndRefusesOtherSources)
{
    TWexColors source(m_Control);
    // Seven different values make a swapped or forgotten colour visible after the copy.
    source.SetBtnFace(0x000001);
    source.SetBtnShadow(0x000002);
    source.SetBtnHighlight(0x000003);
    source.SetBtn3DLight(0x000004);
    source.SetBtn3DDkShadow(0x000005);
    source.SetBtnDisabledLight(0x000006);
    source.SetBtnDisabledShadow(0x000007);
    Pump();
    // Both sets share one control, so the notices of the source's own setters are handled and
    // cleared before the copy is counted.
    m_NcPaints = 0;
    TWexColors target(m_Control);
    target.Assign(&source);
    Pump();
    // Seven colours change but the control hears of it once, so Assign must not go through the
    // notifying setters one by one.
    EXPECT_EQ(m_NcPaints, 1);
    // The palette order is face, highlight, shadow, light, dark shadow, so the highlight 3 comes
    // before the shadow 2. The two disabled colours are not in it.
    EXPECT_EQ(target.FacePalette(), (TFacePalette{1, 3, 2, 4, 5}));
    EXPECT_EQ(target.BtnDisabledLight(), 6);
    EXPECT_EQ(target.BtnDisabledShadow(), 7);

    TObject other;
    // A null source and a source of another class have their own messages, so the null test has to
    // come before the type test.
    EXPECT_EQ(AssertionText([&] { target.Assign(nullptr); }), "TWexColors.Assign: aSource not assigned.");
    EXPECT_EQ(AssertionText([&] { target.Assign(&other); }), "TWexColors.Assign: aSource not a TWexColors.");
    EXPECT_EQ(AssertionText([] { TWexColors colours(nullptr); }),
              "TWexColors.Create: aControl must be assigned");
}
} // namespace

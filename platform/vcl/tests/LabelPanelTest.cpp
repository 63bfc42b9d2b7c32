/*
 * Tests how labels and panels size and paint themselves. A label sits on a black panel without
 * bevels; the tests change one or the other, let it paint and count pixels of an exact colour
 * inside a box. Counts are compared with loose limits where text is involved, since the number of
 * pixels depends on the font.
 */
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include "PaintSupport.h"

#include <memory>

namespace
{
using namespace vcl;

class LabelPanelPaint : public vcl_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        m_Panel = std::make_unique<TPanel>(nullptr);
        m_Panel->SetBounds(0, 0, 200, 60);
        m_Panel->SetBevelOuter(TPanelBevel::bvNone);
        m_Panel->SetColor(clBlack);
        // Has no owner; it goes with the panel when that is reset.
        m_Label = new TLabel(nullptr);
        m_Label->SetParent(m_Panel.get());
        m_Label->SetBounds(10, 10, 50, 20);
        m_Label->Font().SetColor(clWhite);
        // A negative height gives the size of the characters and not of the whole line.
        m_Label->Font().SetHeight(-16);
        m_Label->SetColor(clBlue);
    }
    void TearDown() override
    {
        m_Panel.reset();
        PaintTest::TearDown();
    }
    // Pixels of the colour inside the box of the panel's window.
    int Count(TColor a_Color, RECT a_Box) const
    {
        int count = 0;
        for (int y = a_Box.top; y < a_Box.bottom; ++y)
        {
            for (int x = a_Box.left; x < a_Box.right; ++x)
            {
                // Only exact matches count, so blended pixels at the edges of letters are left
                // out.
                count += WindowPixel(m_Panel->Handle(), x, y) == a_Color ? 1 : 0;
            }
        }
        return count;
    }

    std::unique_ptr<TPanel> m_Panel;
    TLabel* m_Label = nullptr;
};

TEST_F(LabelPanelPaint, AutoSizeFollowsTextAndFontAndRightJustifiedKeepsItsRightEdge)
{
    m_Label->SetCaption("Menu");
    const int width = m_Label->Width();
    EXPECT_GT(width, 20);
    EXPECT_GE(m_Label->Height(), 16);
    m_Label->Font().SetHeight(-32);
    // Twice the font height should give about twice the width; half as much again leaves room for
    // rounding.
    EXPECT_GT(m_Label->Width(), width * 3 / 2) << "the font change sized it again";

    m_Label->SetAlignment(TAlignment::taRightJustify);
    // From here the right edge is fixed, so the longer text pushes the left edge below 10.
    const int right = m_Label->Left() + m_Label->Width();
    m_Label->SetCaption("Menu Menu");
    EXPECT_EQ(m_Label->Left() + m_Label->Width(), right);
    EXPECT_LT(m_Label->Left(), 10);

    m_Label->SetAutoSize(false);
    m_Label->SetCaption("M");
    EXPECT_EQ(m_Label->Left() + m_Label->Width(), right) << "no sizing without AutoSize";
}

TEST_F(LabelPanelPaint, OpaqueLabelFillsItsColourTransparentOneOnlyDrawsText)
{
    m_Label->SetCaption("WW");
    m_Panel->Handle();
    Pump();
    // Taken after the caption has sized the label. Transparency doesn't change the size, so the
    // box serves both halves.
    const RECT box = m_Label->BoundsRect();
    EXPECT_GT(Count(clBlue, box), 0);
    EXPECT_GT(Count(clWhite, box), 10);
    // No text spills over to the right of the label.
    EXPECT_EQ(Count(clWhite, {box.right, 0, 200, 60}), 0);

    m_Label->SetTransparent(true);
    Pump();
    EXPECT_EQ(Count(clBlue, box), 0) << "the panel's black shows through";
    EXPECT_GT(Count(clWhite, box), 10);
}

TEST_F(LabelPanelPaint, DisabledLabelIsEngravedAndBottomLayoutMovesTheTextDown)
{
    m_Label->SetAutoSize(false);
    m_Label->SetBounds(10, 10, 60, 40);
    // Without a fill, the highlight and shadow pixels counted below can only come from the text.
    m_Label->SetTransparent(true);
    m_Label->SetLayout(TTextLayout::tlBottom);
    m_Label->SetCaption("WW");
    m_Label->SetEnabled(false);
    m_Panel->Handle();
    Pump();
    const TColor highlight = static_cast<TColor>(GetSysColor(COLOR_BTNHIGHLIGHT));
    // The same area as the one for the shadow, moved by one pixel each way.
    EXPECT_GT(Count(highlight, {11, 31, 71, 51}), 2) << "the raised copy one pixel down and right";
    const TColor shadow = static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW));
    // The label covers y 10 to 49, so 30 to 49 is its lower half.
    EXPECT_GT(Count(shadow, {10, 30, 70, 50}), 10) << "the text sits at the bottom";
    EXPECT_EQ(Count(shadow, {10, 10, 70, 25}), 0);
}

TEST_F(LabelPanelPaint, PanelFillsItsColourFramesItsBevelsAndCentresItsCaption)
{
    // Hidden, so that it doesn't cover the panel's own painting.
    m_Label->SetVisible(false);
    m_Panel->SetColor(clBlue);
    m_Panel->SetBevelOuter(TPanelBevel::bvRaised);
    m_Panel->SetBevelInner(TPanelBevel::bvLowered);
    m_Panel->Font().SetColor(clWhite);
    m_Panel->SetCaption("OK");
    m_Panel->Handle();
    Pump();
    const TColor highlight = static_cast<TColor>(GetSysColor(COLOR_BTNHIGHLIGHT));
    const TColor shadow = static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW));
    // A raised edge is light at the top left and dark at the bottom right; the lowered one, a
    // pixel further in, is the reverse.
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 0, 0), highlight);
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 199, 59), shadow);
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 1, 1), shadow) << "the lowered inner bevel";
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 198, 58), highlight);
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 5, 5), clBlue);
    // Of 1200 pixels more than 20 must not be blue, which only the caption can cause.
    EXPECT_LT(Count(clBlue, {80, 15, 120, 45}), 40 * 30 - 20) << "the caption in the middle";
    // All 2750 pixels are blue, so neither bevel nor caption reaches into the left part.
    EXPECT_EQ(Count(clBlue, {5, 5, 60, 55}), 55 * 50);
}
} // namespace

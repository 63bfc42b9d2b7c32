// The skinned picture: its size follows the picture only, paints are counted, and a
// translucent picture lets the background show.

#include "GDIGraphic.h"
#include "AnimationTestSupport.h"
#include "GDIButtonTestSupport.h"

#include "TempGameFolder.h"

namespace
{
using skin_testing::GDIButtonTest;

class GDIGraphicTest : public GDIButtonTest
{
protected:
    // A member, so the folder exists before SetUp runs and is still there when the base fixture's
    // TearDown deletes the form.
    testing_support::TempGameFolder m_Game;
};

TEST_F(GDIGraphicTest, TheSizeIsThePicturesOr100By50)
{
    auto* graphic = new TGDIGraphic(m_Form);
    graphic->SetParent(m_Form);
    // Asks for 300 x 10: the position is taken, the size is not.
    graphic->SetBounds(5, 6, 300, 10);
    EXPECT_EQ(graphic->Left(), 5);
    EXPECT_EQ(graphic->Width(), 100);
    EXPECT_EQ(graphic->Height(), 50);
    skin_testing::WriteMarkedPicture("title.tga", 128, 60, 1);
    // Both sides differ from the 100 x 50 default, and no SetBounds follows, so the new size must
    // come from the file change itself.
    graphic->LinkedGraphic().SetFilename("title.tga");
    EXPECT_EQ(graphic->Width(), 128);
    EXPECT_EQ(graphic->Height(), 60);
    graphic->SetBounds(5, 6, 10, 10);
    EXPECT_EQ(graphic->Width(), 128);
}

TEST_F(GDIGraphicTest, PaintsAreCountedAndATranslucentPictureLetsTheBackgroundShow)
{
    auto* graphic = new TGDIGraphic(m_Form);
    graphic->SetParent(m_Form);
    graphic->SetBounds(20, 30, 0, 0);
    vcl::TDIB plate;
    skin_testing::FillPlate(plate, 175, 67, 0x2050C0);
    graphic->LinkedGraphic().Assign(plate);
    graphic->SetBounds(20, 30, 0, 0);
    EXPECT_EQ(graphic->Width(), 175);
    m_Form->Show();
    vcl::TDIB opaque;
    Grab({20, 30, 195, 97}, opaque);
    // The baseline for the second grab. Later counts are compared as greater, since the exact
    // number of repaints is not part of the rule.
    const uint32_t paints = graphic->NumPaints();
    EXPECT_GT(paints, 0u);
    // FillPlate makes (1, 1) a corner pixel with colour 0 and alpha 0; plain drawing ignores the
    // alpha.
    EXPECT_EQ(opaque.PixelRgb(1, 1), 0u) << "drawn plainly: the black corner covers the background";

    graphic->SetTranslucent(true);
    vcl::TDIB blended;
    Grab({20, 30, 195, 97}, blended);
    EXPECT_GT(graphic->NumPaints(), paints);
    EXPECT_NE(blended.PixelRgb(1, 1), 0u) << "blended: the background shows through the corner";
    // Compares blue, green and red in turn at (80, 33), where the plate's alpha is 255. Comparing
    // whole values would let a rounding of 1 in red count as 65536.
    for (int shift = 0; shift < 24; shift += 8)
        EXPECT_NEAR((blended.PixelRgb(80, 33) >> shift) & 0xFF, (opaque.PixelRgb(80, 33) >> shift) & 0xFF, 1)
            << "the opaque middle is the picture's, up to the blend's rounding";
}
} // namespace

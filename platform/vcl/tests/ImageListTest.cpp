/*
 * Tests a list of 3 x 2 images by adding small coloured bitmaps and reading back single pixels,
 * either from a canvas the list draws on or from a bitmap copied out of it. Transparency comes
 * from a mask colour or from a separate mask bitmap. The index rules are checked along the way.
 */
#include "vcl/ImageList.h"

#include "win32/tests/GdiCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace vcl;

// A 3 x 2 bitmap: red, green, blue over white, silver, fuchsia.
std::unique_ptr<TBitmap> Colours()
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(3, 2);
    // Indexed by row, then column.
    const TColor colours[2][3] = {{clRed, clLime, clBlue}, {clWhite, clSilver, clFuchsia}};
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            bitmap->Canvas().SetPixel(x, y, colours[y][x]);
        }
    }
    return bitmap;
}

class ImageListTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Target.Fill(0x000000, 4); }

    win32_test::Canvas m_Target{8, 4};
    // Built on the target's device context, so it must be declared after the target and is
    // destroyed before it.
    std::unique_ptr<TCanvas> m_Canvas = std::make_unique<TCanvas>(m_Target.Dc());
    // Held by pointer: the fixture's destructor may not raise.
    std::unique_ptr<TImageList> m_Owned = std::make_unique<TImageList>(nullptr, 3, 2);
    TImageList& m_List = *m_Owned;
};

TEST_F(ImageListTest, MaskedImagesLeaveTheBackgroundOrTakeTheBackgroundColour)
{
    const auto colours = Colours();
    EXPECT_EQ(m_List.AddMasked(*colours, clLime), 0);
    EXPECT_EQ(m_List.AddMasked(*colours, clDefault), 1) << "the bottom-left pixel: white";
    m_List.Draw(*m_Canvas, 1, 1, 0);
    // Drawn at (1, 1), so target (3, 2) is image pixel (2, 1), the fuchsia one.
    EXPECT_EQ(m_Target.At(1, 1), 0xFF0000U);
    EXPECT_EQ(m_Target.At(2, 1), 0x000000U) << "green is transparent";
    EXPECT_EQ(m_Target.At(3, 2), 0xFF00FFU);

    // Set after the images were added and still used, so it applies when drawing. Target (4, 1) is
    // image pixel (0, 1), the masked white.
    m_List.SetBkColor(clYellow);
    m_List.Draw(*m_Canvas, 4, 0, 1);
    EXPECT_EQ(m_Target.At(4, 1), 0xFFFF00U) << "white takes the background colour";
    EXPECT_EQ(m_Target.At(5, 0), 0x00FF00U);

    m_List.Draw(*m_Canvas, 0, 0, 2);
    EXPECT_EQ(m_Target.At(0, 0), 0x000000U) << "no image 2: nothing drawn";
}

TEST_F(ImageListTest, MaskBitmapsReplaceDeleteAndIndexesOutsideTheList)
{
    const auto colours = Colours();
    TBitmap mask;
    mask.SetSize(3, 2);
    // One white pixel; the rest of the mask stays black, which means opaque.
    mask.Canvas().SetPixel(0, 0, clWhite);
    EXPECT_EQ(m_List.Add(colours.get(), &mask), 0);
    // Null bitmaps are accepted and still take up an index.
    EXPECT_EQ(m_List.Add(nullptr, nullptr), 1);
    EXPECT_EQ(m_List.Count(), 2);

    // Grey, so that a pixel drawn black differs from one left alone.
    m_Target.Fill(0x808080, 4);
    m_List.Draw(*m_Canvas, 0, 0, 0);
    EXPECT_EQ(m_Target.At(0, 0), 0x808080U) << "white in the mask is transparent";
    EXPECT_EQ(m_Target.At(1, 0), 0x00FF00U);
    m_List.Draw(*m_Canvas, 3, 0, 1);
    EXPECT_EQ(m_Target.At(3, 0), 0x000000U) << "an added nothing is black";

    // The replaced image moves from index 1 to 0 when the one before it is deleted.
    m_List.ReplaceMasked(1, *colours, clRed);
    m_List.Delete(0);
    EXPECT_EQ(m_List.Count(), 1);
    TBitmap copy;
    m_List.GetBitmap(0, copy);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.PixelRgb(0, 0), 0U) << "the transparent red comes out black";
    EXPECT_EQ(copy.PixelRgb(2, 1), 0xFF00FFU);

    // With one image left, index 1 is already outside. For Delete, -1 means all images, so only -2
    // is refused.
    EXPECT_THROW(m_List.Replace(1, nullptr, nullptr), EInvalidGraphic);
    EXPECT_THROW(m_List.Delete(-2), EInvalidGraphic);
    EXPECT_THROW(m_List.GetBitmap(5, copy), EInvalidGraphic);
    m_List.Delete(-1);
    EXPECT_EQ(m_List.Count(), 0);
    // Gives SetSize an image to throw away.
    m_List.Add(nullptr, nullptr);
    m_List.SetSize(4, 4);
    EXPECT_EQ(m_List.Count(), 0) << "a new size empties the list";
}
} // namespace

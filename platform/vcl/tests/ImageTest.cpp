/*
 * Tests where and how large an image control draws its picture, by reading pixels from its
 * parent's window after painting. The picture is 2 x 2, red with one blue corner, so a pixel shows
 * both position and scale.
 */
#include "vcl/Image.h"
#include "vcl/CustomControl.h"

#include "PaintSupport.h"

#include <memory>

namespace
{
using namespace vcl;

class ImagePaint : public vcl_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        m_Parent = std::make_unique<TCustomControl>(nullptr);
        m_Parent->SetBounds(0, 0, 40, 30);
        // Has no owner; it goes with its parent when that is reset.
        m_Image = new TImage(nullptr);
        m_Image->SetParent(m_Parent.get());
        m_Image->SetBounds(10, 10, 20, 10);
        TBitmap& bitmap = m_Image->Picture().Bitmap();
        bitmap.SetSize(2, 2);
        bitmap.Canvas().Brush().Color = clRed;
        bitmap.Canvas().FillRect({0, 0, 2, 2});
        bitmap.Canvas().SetPixel(1, 1, clBlue);
    }
    void TearDown() override
    {
        m_Parent.reset();
        PaintTest::TearDown();
    }
    TColor At(int a_X, int a_Y) const { return WindowPixel(m_Parent->Handle(), a_X, a_Y); }

    std::unique_ptr<TCustomControl> m_Parent;
    TImage* m_Image = nullptr;
};

TEST_F(ImagePaint, PictureDrawsAtTheCornerCentredOrStretched)
{
    // Asking for the handle creates the window, without which there is nothing to paint.
    m_Parent->Handle();
    Pump();
    EXPECT_EQ(At(10, 10), clRed);
    EXPECT_EQ(At(11, 11), clBlue);
    EXPECT_NE(At(12, 12), clRed) << "the picture keeps its own size";

    m_Image->SetCenter(true);
    Pump();
    // Centred in 20 x 10: 10 + (20 - 2) / 2 = 19 and 10 + (10 - 2) / 2 = 14.
    EXPECT_EQ(At(19, 14), clRed);
    EXPECT_EQ(At(20, 15), clBlue);

    m_Image->SetStretch(true);
    Pump();
    // Stretching wins over centring, which is still on. Each picture pixel now covers 10 x 5, so
    // blue runs from (20, 15) to (29, 19).
    EXPECT_EQ(At(19, 14), clRed);
    EXPECT_EQ(At(29, 19), clBlue);
    EXPECT_EQ(At(20, 15), clBlue);
}

TEST_F(ImagePaint, AResizedBitmapRepaintsAndIsWhatThePictureHolds)
{
    m_Parent->Handle();
    Pump();
    // The new third column shows at 10 + 2 = 12, without the test asking for a repaint.
    m_Image->Picture().Bitmap().SetSize(3, 2);
    m_Image->Picture().Bitmap().Canvas().SetPixel(2, 0, clLime);
    Pump();
    EXPECT_EQ(At(12, 10), clLime) << "the size change asked for a paint";
    EXPECT_EQ(m_Image->Picture().Width(), 3);
    EXPECT_EQ(m_Image->Picture().Graphic(), nullptr);
}
} // namespace

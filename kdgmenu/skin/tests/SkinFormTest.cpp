// The skinned form cut to its region picture and painting the main form's image under
// itself, and the transparent control letting its parent show.

#include "AnimationTestSupport.h"
#include "GDIForm.h"
#include "SkinFormTestSupport.h"
#include "TransparentControl.h"

#include "TempGameFolder.h"

#include "win32/WindowCompositor.h"
#include "win32/WindowRegion.h"

#include <filesystem>

namespace
{
// Checks a TGDIForm and a TTransparentControl against the headless window system from two sides:
// which points the window's region keeps, and which colours the composed screen shows. The picture
// tests put a TMainForm in red and green behind the object under test, so a pixel's colour tells
// whose image was painted there. Each change to a shown form is followed by Pump, because painting
// comes from queued messages, and only then does ScreenPixel read the result.
constexpr vcl::TColor MAGENTA = 0x00FF00FF;

class SkinFormTest : public skin_testing::SkinFormTest
{
protected:
    // Pixels of the composed screen as 0x00RRGGBB.
    uint32_t ScreenPixel(int a_X, int a_Y)
    {
        // Each call composes a fresh 400 x 300 frame, so it shows the windows as they are now;
        // (55, 55) is entry 55 * 400 + 55 = 22055. The coordinates are not checked and must stay
        // inside that frame.
        std::vector<uint32_t> frame(static_cast<size_t>(400) * 300);
        win32::compositor::Compose(frame, 400, 300, 0, 0);
        return frame[static_cast<size_t>(a_Y) * 400 + a_X];
    }
    testing_support::TempGameFolder m_Game;
};

// The main form: red with a green square at (50, 50) to (60, 60).
class TMainForm : public vcl::TForm
{
public:
    explicit TMainForm(vcl::TComponent* a_Owner) : vcl::TForm(a_Owner)
    {
        SetColor(vcl::clRed);
        SetBounds(0, 0, 200, 200);
    }

protected:
    void Paint() override
    {
        Canvas().Brush().Color = vcl::clLime;
        Canvas().FillRect({50, 50, 60, 60});
    }
};

TEST_F(SkinFormTest, TheWindowIsCutToTheRegionPictureOnlyWhileTransparent)
{
    vcl::TDIB picture;
    picture.SetSize(20, 10, 24);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
        {
            // Three bytes per pixel in the order blue, green, red: columns 0 to 9 become magenta,
            // 10 to 19 white.
            uint8_t* pixel = picture.ScanLine(y) + x * 3;
            pixel[0] = 0xFF;
            pixel[1] = x < 10 ? 0 : 0xFF;
            pixel[2] = 0xFF;
        }
    picture.SaveToFile("shape.bmp");

    TGDIForm form(nullptr);
    form.SetBounds(0, 0, 20, 10);
    EXPECT_TRUE(form.DoubleBuffered());
    form.SetTransparentColor(MAGENTA);
    form.RegionLink().SetFilename("shape.bmp");
    // The handle is taken before SetTransparent, so the region has to appear on, and later leave,
    // a window that already exists.
    const HWND window = form.Handle();
    EXPECT_EQ(win32::regions::Of(window), nullptr) << "not transparent: a plain rectangle";
    form.SetTransparent(true);
    ASSERT_NE(win32::regions::Of(window), nullptr);
    EXPECT_FALSE(win32::regions::Shows(window, 3, 3));
    EXPECT_TRUE(win32::regions::Shows(window, 15, 3));
    // The low 24 bits are still magenta and only the top byte differs, so a comparison of red,
    // green and blue alone would keep (3, 3) cut out.
    form.SetTransparentColor(static_cast<vcl::TColor>(0x01FF00FF));
    EXPECT_TRUE(win32::regions::Shows(window, 3, 3)) << "whole colour values are compared";
    form.SetTransparent(false);
    EXPECT_EQ(win32::regions::Of(window), nullptr);
}

TEST_F(SkinFormTest, ADialogShowsTheMainFormsImageUnderItself)
{
    TMainForm* main = nullptr;
    vcl::Application().CreateForm(main);
    main->Show();
    auto* dialog = new TGDIForm(nullptr);
    dialog->SetColor(vcl::clBlue);
    dialog->SetBounds(40, 40, 60, 60);
    dialog->Show();
    Pump();
    // (45, 45) lies inside the dialog, whose own colour is blue, so red can only come from the
    // main form's image.
    EXPECT_EQ(ScreenPixel(45, 45), 0xFF0000u) << "the main form's red under the dialog";
    EXPECT_EQ(ScreenPixel(55, 55), 0x00FF00u) << "the main form's square at its place";
    EXPECT_EQ(ScreenPixel(150, 150), 0xFF0000u);

    dialog->SetBounds(52, 52, 60, 60);
    Pump();
    // The same screen point was 15 pixels into the dialog and is now 3, so the image must have
    // been shifted to match the new position.
    EXPECT_EQ(ScreenPixel(55, 55), 0x00FF00u) << "moved, the image follows";
    EXPECT_EQ(ScreenPixel(61, 61), 0xFF0000u);
    delete dialog;
}

TEST_F(SkinFormTest, TransparentControlsLetTheParentShowAndHookItOnce)
{
    TMainForm form(nullptr);
    auto* first = new TTransparentControl(&form);
    first->SetParent(&form);
    first->SetBounds(45, 45, 30, 30);
    auto* second = new TTransparentControl(&form);
    second->SetParent(&form);
    EXPECT_EQ(first->Width(), 30);
    EXPECT_EQ(second->Width(), 50);
    EXPECT_EQ(second->Height(), 25);
    EXPECT_EQ(first->HookedParent(), &form);
    EXPECT_EQ(second->HookedParent(), nullptr) << "a parent is hooked by one transparent control";

    form.Show();
    Pump();
    EXPECT_NE(GetWindowLongA(first->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    // A non-zero answer tells Windows that the background is dealt with, so nothing is filled over
    // the parent's image.
    EXPECT_EQ(SendMessageA(first->Handle(), WM_ERASEBKGND, 0, 0), -1);
    EXPECT_EQ(ScreenPixel(55, 55), 0x00FF00u) << "the parent's square through the control";
    EXPECT_EQ(ScreenPixel(47, 47), 0xFF0000u);

    first->SetTransparent(false);
    EXPECT_EQ(GetWindowLongA(first->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    form.SetBounds(0, 0, 210, 200);
    delete first;
    // The parent is taken away and set again so that the second control gets a new chance to hook
    // it, now that the first is deleted.
    second->SetParent(nullptr);
    second->SetParent(&form);
    EXPECT_EQ(second->HookedParent(), &form) << "free again once the first has gone";
}
} // namespace

// The help agent's balloon as the screen shows it: its picture and its window region
// against golden files, and the region against the outline drawn from the point table.

#include "MenuTest.h"
#include "PictureFiles.h"

#include "FormBalloon.h"
#include "WexSpeedButton.h"

#include "vcl/Bitmap.h"
#include "vcl/Panel.h"
#include "win32/WindowCompositor.h"
#include "win32/WindowRegion.h"

#include <limits>
#include <memory>
#include <sstream>

namespace
{
constexpr uint8_t kShown = 255;

class BalloonPictureTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // A grey screen with the agent's panel where the main screen has it.
        m_Screen = std::make_unique<vcl::TForm>(nullptr);
        m_Screen->SetBounds(0, 0, 800, 600);
        m_Screen->SetColor(vcl::clGray);
        m_Anchor = new vcl::TPanel(m_Screen.get());
        m_Anchor->SetParent(m_Screen.get());
        m_Anchor->SetBounds(12, 104, 44, 66);
        m_Screen->Show();
        m_Balloon = std::make_unique<TfrmBalloon>(nullptr);
        m_Balloon->SetBalloonStyle(true);
    }
    void TearDown() override
    {
        m_Balloon.reset();
        m_Screen.reset();
        MenuTest::TearDown();
    }

    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }

    // Filled as the agent fills it, then shown beside the anchor and painted.
    void ShowBalloon(TBalloonPosition a_Position, int a_Width, const std::string& a_Caption,
                     const std::vector<std::string>& a_Links)
    {
        m_Balloon->SetBalloonPosition(a_Position);
        m_Balloon->SetBalloonWidth(a_Width);
        m_Balloon->Reset(a_Caption);
        m_Balloon->ClearLinks();
        for (size_t index = 0; index < a_Links.size(); ++index)
        {
            // The last link stands for an item of kind 0: disabled.
            const bool enabled = index + 1 < a_Links.size();
            m_Balloon->AddLink(a_Links[index], static_cast<int>(index) + 1, enabled, vcl::TNotifyEvent{});
        }
        m_Balloon->FitHeight();
        m_Balloon->ShowAt(m_Anchor);
        Pump();
    }

    // The screen's pixels under the balloon's window.
    std::vector<uint32_t> ScreenUnderBalloon() const
    {
        std::vector<uint32_t> pixels;
        win32::compositor::Compose(pixels, m_Balloon->Width(), m_Balloon->Height(), m_Balloon->Left(),
                                   m_Balloon->Top());
        return pixels;
    }

    // The window's region over its rectangle: kShown where the window shows, else 0.
    std::vector<uint8_t> RegionMask() const
    {
        std::vector<uint8_t> mask;
        for (int y = 0; y < m_Balloon->Height(); ++y)
            for (int x = 0; x < m_Balloon->Width(); ++x)
                mask.push_back(win32::regions::Shows(m_Balloon->Handle(), x, y) ? kShown : 0);
        return mask;
    }

    // The outline as the balloon paints it in a colour of its own: true on its pixels.
    std::vector<bool> OutlinePixels() const
    {
        m_Balloon->SetFrameColor(vcl::clFuchsia);
        vcl::TBitmap picture;
        picture.SetSize(m_Balloon->Width(), m_Balloon->Height());
        m_Balloon->PaintTo(picture.Canvas().Handle(), 0, 0);
        std::vector<bool> outline;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                outline.push_back(picture.Canvas().Pixel(x, y) == vcl::clFuchsia);
        return outline;
    }

    std::unique_ptr<vcl::TForm> m_Screen;
    vcl::TPanel* m_Anchor = nullptr;
    std::unique_ptr<TfrmBalloon> m_Balloon;
};

TEST_F(BalloonPictureTest, TheTopLeftBalloonOfTheMainScreenMatchesItsGoldenPictureAndMask)
{
    ShowBalloon(bpTopLeft, 140, "Waar kan ik je mee helpen?",
                {"Hoe speel ik een spel?", "Wat betekenen de knoppen op dit scherm?", "Opties"});
    ASSERT_EQ(m_Balloon->Left(), 14);
    ASSERT_EQ(m_Balloon->Top(), 170);
    ASSERT_EQ(m_Balloon->Width(), 140);
    ASSERT_NE(win32::regions::Of(m_Balloon->Handle()), nullptr);
    testing_support::ExpectGoldenPicture(ScreenUnderBalloon(), m_Balloon->Width(), m_Balloon->Height(),
                                         KDGMENU_GOLDEN_DIR, "balloon");
    testing_support::ExpectGoldenMask(RegionMask(), m_Balloon->Width(), m_Balloon->Height(),
                                      KDGMENU_GOLDEN_DIR, "balloon_mask");
}

// A position at a width (the height is 100), the outline's tip and the direction it
// points in.
struct TShapeCase
{
    TBalloonPosition Position;
    int Width;
    POINT Tip;
    POINT Towards;
};

constexpr POINT kUp{0, -1};
constexpr POINT kDown{0, 1};
constexpr POINT kLeft{-1, 0};
constexpr POINT kRight{1, 0};

const TShapeCase kShapeCases[] = {
    {bpTopLeft, 140, {112, 0}, kUp},      {bpTopRight, 140, {121, 1}, kUp},
    {bpBottomLeft, 140, {40, 99}, kDown}, {bpBottomRight, 140, {76, 99}, kDown},
    {bpLeftLeft, 140, {0, 26}, kLeft},    {bpRightRight, 140, {139, 26}, kRight},
    {bpTopLeft, 60, {32, 0}, kUp},        {bpBottomLeft, 40, {22, 99}, kDown}, // pointer place 30
};

class BalloonRegionTest : public BalloonPictureTest, public ::testing::WithParamInterface<TShapeCase>
{
};

// Every outline pixel shows and every pixel on the region's border is an outline pixel;
// the pointer ends in one pixel, the outline's tip.
TEST_P(BalloonRegionTest, TheBodyIsItsOutlineWithWhatItEnclosesAndThePointerEndsInItsTip)
{
    const TShapeCase& shape = GetParam();
    ShowBalloon(shape.Position, shape.Width, "", {});
    m_Balloon->SetBalloonHeight(100);
    m_Balloon->btnClose()->SetVisible(false); // it may stand across the outline
    Pump();
    ASSERT_EQ(m_Balloon->Width(), shape.Width);
    ASSERT_EQ(m_Balloon->Height(), 100);
    const std::vector<uint8_t> mask = RegionMask();
    const std::vector<bool> outline = OutlinePixels();
    const int width = shape.Width;
    const int height = 100;
    const auto shown = [&](int a_X, int a_Y)
    {
        return a_X >= 0 && a_Y >= 0 && a_X < width && a_Y < height &&
               mask[static_cast<size_t>(a_Y * width + a_X)];
    };
    std::ostringstream hidden;
    std::ostringstream offOutline;
    int farthest = std::numeric_limits<int>::min();
    int atFarthest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int reach = x * shape.Towards.x + y * shape.Towards.y;
            if (shown(x, y) && reach >= farthest)
            {
                atFarthest = reach > farthest ? 1 : atFarthest + 1;
                farthest = reach;
            }
            const bool onOutline = outline[static_cast<size_t>(y * width + x)];
            if (onOutline && !shown(x, y))
                hidden << " (" << x << ", " << y << ")";
            const bool onBorder =
                shown(x, y) && (!shown(x - 1, y) || !shown(x + 1, y) || !shown(x, y - 1) || !shown(x, y + 1));
            if (onBorder && !onOutline)
                offOutline << " (" << x << ", " << y << ")";
        }
    EXPECT_EQ(hidden.str(), "") << "outline pixels the region leaves out";
    EXPECT_EQ(offOutline.str(), "") << "border pixels of the region off the outline";
    EXPECT_TRUE(shown(shape.Tip.x, shape.Tip.y));
    EXPECT_EQ(farthest, shape.Tip.x * shape.Towards.x + shape.Tip.y * shape.Towards.y);
    EXPECT_EQ(atFarthest, 1) << "the tip is one pixel";
}

std::string ShapeCaseName(const ::testing::TestParamInfo<TShapeCase>& a_Info)
{
    constexpr const char* kNames[] = {"BottomLeft", "BottomRight", "LeftLeft",
                                      "RightRight", "TopLeft",     "TopRight"};
    return std::string(kNames[a_Info.param.Position]) + std::to_string(a_Info.param.Width);
}

void PrintTo(const TShapeCase& a_Case, std::ostream* a_Out)
{
    *a_Out << "position " << a_Case.Position << ", width " << a_Case.Width << ", tip (" << a_Case.Tip.x
           << ", " << a_Case.Tip.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Positions, BalloonRegionTest, ::testing::ValuesIn(kShapeCases), ShapeCaseName);
} // namespace

// A picture shown scaled in a window: as large as fits with its aspect kept, centred,
// and window points taken back to the picture's pixels.
#include "host/PictureFit.h"

#include <gtest/gtest.h>

namespace
{
using host::PictureRect;

struct FitCase
{
    int WindowWidth, WindowHeight, PictureWidth, PictureHeight;
    PictureRect Expected;
};

TEST(PictureFit, FillsTheWindowWithTheAspectKeptAndBarsOnTheSidesLeftOver)
{
    const FitCase cases[] = {
        {1280, 1024, 640, 480, {0, 32, 1280, 960}}, // 5:4 screen, 4:3 picture: bars above and below
        {1280, 1024, 1024, 768, {0, 32, 1280, 960}},
        {1920, 1080, 640, 480, {240, 0, 1440, 1080}}, // 16:9 screen: bars left and right
        {1920, 1080, 1024, 768, {240, 0, 1440, 1080}},
        {1920, 1080, 800, 600, {240, 0, 1440, 1080}},
        {1280, 1024, 800, 600, {0, 32, 1280, 960}},
        {640, 480, 640, 480, {0, 0, 640, 480}},  // its own size: no scaling
        {300, 200, 640, 480, {17, 0, 266, 200}}, // rounded down, never past the window
        {0, 480, 640, 480, {0, 0, 0, 480}},      // nothing to fit: the whole window
        {640, 480, 0, 0, {0, 0, 640, 480}},
    };
    for (const FitCase& c : cases)
    {
        const PictureRect fit =
            host::FitPicture(c.WindowWidth, c.WindowHeight, c.PictureWidth, c.PictureHeight);
        SCOPED_TRACE(testing::Message() << c.WindowWidth << "x" << c.WindowHeight << " " << c.PictureWidth
                                        << "x" << c.PictureHeight);
        EXPECT_EQ(fit.X, c.Expected.X);
        EXPECT_EQ(fit.Y, c.Expected.Y);
        EXPECT_EQ(fit.Width, c.Expected.Width);
        EXPECT_EQ(fit.Height, c.Expected.Height);
    }
}

// Every picture pixel goes to a window point and back to itself; the bars lie outside.
TEST(PictureFit, WindowPointsComeBackAsThePicturePixelsTheyShow)
{
    const int sizes[][4] = {{1280, 1024, 640, 480}, {1920, 1080, 1024, 768}, {1000, 700, 640, 480}};
    for (const auto& size : sizes)
    {
        const PictureRect fit = host::FitPicture(size[0], size[1], size[2], size[3]);
        for (int y = 0; y < size[3]; y += 7)
            for (int x = 0; x < size[2]; x += 5)
            {
                int windowX = x;
                int windowY = y;
                host::PictureToWindow(fit, size[2], size[3], windowX, windowY);
                host::WindowToPicture(fit, size[2], size[3], windowX, windowY);
                ASSERT_EQ(windowX, x) << size[0] << "x" << size[1];
                ASSERT_EQ(windowY, y) << size[0] << "x" << size[1];
            }
    }
    const PictureRect fit = host::FitPicture(1920, 1080, 640, 480);
    int x = 10;
    int y = 540;
    host::WindowToPicture(fit, 640, 480, x, y);
    EXPECT_LT(x, 0);
    EXPECT_EQ(y, 240);
}
} // namespace

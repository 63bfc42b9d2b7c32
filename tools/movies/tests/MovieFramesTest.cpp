#include "MovieFrames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace
{
constexpr int SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480;
constexpr int ROW_BYTES = 320 * 3;

// The blue, green, red bytes of a movie pixel, x from the left and y from the top.
std::array<int, 3> At(const std::vector<uint8_t>& a_Frame, int a_X, int a_Y)
{
    const uint8_t* pixel = &a_Frame[size_t(239 - a_Y) * ROW_BYTES + size_t(a_X) * 3];
    return {pixel[0], pixel[1], pixel[2]};
}

// The screen: red on the left half, blue on the right, and a white and a black pixel in
// the top left square of four.
std::vector<uint32_t> Screen()
{
    std::vector<uint32_t> pixels(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            pixels[size_t(y) * SCREEN_WIDTH + size_t(x)] = x < SCREEN_WIDTH / 2 ? 0xFF0000u : 0x0000FFu;
    pixels[0] = 0xFFFFFFu;
    pixels[1] = 0x000000u;
    return pixels;
}

TEST(MovieFrames, HalvingAveragesFourPixelsAndStoresTheTopRowLast)
{
    const std::vector<uint8_t> frame = movies::HalvedFrame(Screen(), SCREEN_WIDTH, SCREEN_HEIGHT);
    ASSERT_EQ(frame.size(), size_t(ROW_BYTES) * 240);
    // White, black and two reds: blue (255 + 0) / 4, red (255 + 0 + 2 * 255) / 4.
    EXPECT_EQ(At(frame, 0, 0), (std::array<int, 3>{63, 63, 191}));
    EXPECT_EQ(At(frame, 100, 200), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(At(frame, 220, 10), (std::array<int, 3>{255, 0, 0}));
    // A screen of another size fills the movie too; a short one gives a black frame.
    const std::vector<uint32_t> small(320 * 240, 0x00FF00u);
    EXPECT_EQ(At(movies::HalvedFrame(small, 320, 240), 319, 239), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(At(movies::HalvedFrame(small, 640, 480), 5, 5), (std::array<int, 3>{0, 0, 0}));
}

TEST(MovieFrames, TheEndsFadeFromAndToBlack)
{
    movies::Movie movie = movies::EmptyMovie();
    for (int n = 0; n < 3 * movies::FADE_FRAMES; ++n)
        movie.Frames.emplace_back(size_t(ROW_BYTES) * 240, uint8_t(200));
    movies::FadeEnds(movie);
    EXPECT_EQ(movie.Frames.front()[0], 0);
    EXPECT_EQ(movie.Frames[1][0], 200 / movies::FADE_FRAMES);
    EXPECT_EQ(movie.Frames[size_t(movies::FADE_FRAMES)][0], 200);
    EXPECT_EQ(movie.Frames[movie.Frames.size() - 2][0], 200 / movies::FADE_FRAMES);
    EXPECT_EQ(movie.Frames.back()[0], 0);
}

// Many colours over two frames: every pixel's palette colour lies near its own.
TEST(MovieFrames, OnePaletteServesEveryFrame)
{
    movies::Movie movie = movies::EmptyMovie();
    std::vector<uint8_t> original;
    for (int n = 0; n < 2; ++n)
    {
        std::vector<uint8_t> frame(size_t(ROW_BYTES) * 240);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
            {
                uint8_t* bgr = &frame[size_t(y) * ROW_BYTES + size_t(x) * 3];
                bgr[0] = uint8_t((x + y + 100 * n) % 256), bgr[1] = uint8_t(y * 255 / 239),
                bgr[2] = uint8_t(x * 255 / 319);
            }
        original.insert(original.end(), frame.begin(), frame.end());
        movie.Frames.push_back(frame);
    }
    movies::Palettise(movie);
    EXPECT_EQ(movie.BitCount, 8);
    ASSERT_LE(movie.Palette.size(), 256u);
    ASSERT_GT(movie.Palette.size(), 200u) << "so many colours fill the palette";
    long error = 0;
    for (size_t n = 0; n < 2; ++n)
    {
        ASSERT_EQ(movie.Frames[n].size(), size_t(320) * 240);
        for (size_t i = 0; i < movie.Frames[n].size(); ++i)
        {
            const uint32_t colour = movie.Palette.at(movie.Frames[n][i]);
            const uint8_t* bgr = &original[n * size_t(ROW_BYTES) * 240 + i * 3];
            error += std::abs(int(colour & 0xFF) - bgr[0]) + std::abs(int((colour >> 8) & 0xFF) - bgr[1]) +
                     std::abs(int(colour >> 16) - bgr[2]);
        }
    }
    EXPECT_LT(double(error) / (2.0 * 320 * 240 * 3), 12.0) << "the mean error of a channel";
}

// A movie of few colours keeps each of them exactly.
TEST(MovieFrames, FewColoursStayTheirOwn)
{
    movies::Movie movie = movies::EmptyMovie();
    std::vector<uint8_t> frame(size_t(ROW_BYTES) * 240, 0);
    for (size_t i = 0; i < frame.size(); i += 3)
        frame[i + (i / 3) % 3] = 248;
    movie.Frames.push_back(frame);
    movies::Palettise(movie);
    ASSERT_EQ(movie.Palette.size(), 3u) << "a colour for each of the three";
    for (size_t i = 0; i < 3; ++i)
    {
        const uint32_t colour = movie.Palette.at(movie.Frames[0][i]);
        EXPECT_EQ(colour, uint32_t(248) << (8 * i)) << i;
    }
}
} // namespace

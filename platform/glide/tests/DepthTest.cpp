/*
 * Draws shapes at chosen depths over one another, then reads the colour and auxiliary buffers back
 * to see which draw won and what depth it left. SetUp turns on z-buffering and depth writes and
 * clears both buffers to 0; the tests then pick their own compare function. Draws and clears build
 * on the state left by earlier ones, so their order matters.
 */
#include "GlideTestBoard.h"

namespace glide_testing
{
namespace
{

class DepthTest : public GlideTestBoard
{
protected:
    void SetUp() override
    {
        GlideTestBoard::SetUp();
        grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
        // The mask has to be on before the clear below, since a clear leaves the depths alone
        // while depth writes are off.
        grDepthMask(FXTRUE);
        grBufferClear(0, 0, 0);
    }

    static void DrawAtDepth(float a_Depth, float a_Red, float a_Green)
    {
        GrVertex base = Colored(Vertex(0, 0), a_Red, a_Green, 0);
        base.ooz = a_Depth;
        DrawRectangle(0, 0, 8, 8, base);
    }

    static uint16_t DepthAt(int a_X, int a_Y) { return Pixel(a_X, a_Y, GR_BUFFER_AUXBUFFER); }
};

TEST_F(DepthTest, EachCompareFunctionKeepsWhatItShould)
{
    struct Case
    {
        GrCmpFnc_t m_Function;
        float m_Second; // The first draw is at 1000.
        bool m_SecondDrawn;
    };
    // The new depth stands on the left of the comparison with the stored 1000: GR_CMP_LESS passes
    // for 500 and fails for 1000.
    const Case cases[] = {
        {GR_CMP_NEVER, 2000, false},  {GR_CMP_LESS, 500, true},       {GR_CMP_LESS, 1000, false},
        {GR_CMP_EQUAL, 1000, true},   {GR_CMP_EQUAL, 1001, false},    {GR_CMP_LEQUAL, 1000, true},
        {GR_CMP_LEQUAL, 1001, false}, {GR_CMP_GREATER, 1001, true},   {GR_CMP_GREATER, 1000, false},
        {GR_CMP_NOTEQUAL, 999, true}, {GR_CMP_NOTEQUAL, 1000, false}, {GR_CMP_GEQUAL, 1000, true},
        {GR_CMP_GEQUAL, 999, false},  {GR_CMP_ALWAYS, 0, true},
    };
    for (const Case& test : cases)
    {
        // GR_CMP_ALWAYS lets the red draw land whatever the previous case left, so no clear is
        // needed between cases.
        grDepthBufferFunction(GR_CMP_ALWAYS);
        DrawAtDepth(1000, 255, 0);
        grDepthBufferFunction(test.m_Function);
        DrawAtDepth(test.m_Second, 0, 255);
        EXPECT_EQ(Pixel(4, 4), test.m_SecondDrawn ? Rgb565(0, 255, 0) : Rgb565(255, 0, 0))
            << test.m_Function << " " << test.m_Second;
        EXPECT_EQ(DepthAt(4, 4), test.m_SecondDrawn ? static_cast<uint16_t>(test.m_Second) : 1000);
    }
}

TEST_F(DepthTest, DepthIsInterpolatedClampedAndWrittenOnlyWithTheMask)
{
    grDepthBufferFunction(GR_CMP_ALWAYS);
    GrVertex left = Vertex(0, 0), right = Vertex(100, 0), bottom = Vertex(0, 100);
    left.ooz = bottom.ooz = 0;
    right.ooz = 10000;
    grDrawTriangle(&left, &right, &bottom);
    EXPECT_EQ(DepthAt(10, 5), 1050); // 10.5 pixels at 100 per pixel.

    GrVertex beyond = Vertex(0, 0);
    beyond.ooz = 1e9f;
    DrawRectangle(0, 0, 4, 4, beyond);
    EXPECT_EQ(DepthAt(1, 1), 65535);

    // GR_CMP_ALWAYS still holds, so the draw passes: its green shows, while the mask keeps 65535
    // from becoming 7.
    grDepthMask(FXFALSE);
    DrawAtDepth(7, 0, 255);
    EXPECT_EQ(DepthAt(1, 1), 65535);
    EXPECT_EQ(Pixel(1, 1), Rgb565(0, 255, 0));
}

TEST_F(DepthTest, ClearHonoursTheColourAndDepthMasks)
{
    grBufferClear(0x00FF0000, 0, 1234);
    EXPECT_EQ(Pixel(0, 0), Rgb565(255, 0, 0));
    EXPECT_EQ(DepthAt(0, 0), 1234);

    grColorMask(FXFALSE, FXFALSE);
    grBufferClear(0x0000FF00, 0, 99);
    EXPECT_EQ(Pixel(0, 0), Rgb565(255, 0, 0));
    EXPECT_EQ(DepthAt(0, 0), 99);

    grColorMask(FXTRUE, FXFALSE);
    grDepthMask(FXFALSE);
    // Leaves (0, 0) outside the window, so it stays red while (1, 0) turns blue.
    grClipWindow(1, 0, kWidth, kHeight);
    grBufferClear(0x000000FF, 0, 5);
    EXPECT_EQ(Pixel(0, 0), Rgb565(255, 0, 0));
    EXPECT_EQ(Pixel(1, 0), Rgb565(0, 0, 255));
    EXPECT_EQ(DepthAt(1, 0), 99);
}

TEST_F(DepthTest, ClearSetsEveryPixelOfTheClipWindowAndNothingBeyondIt)
{
    grBufferClear(0x00FF0000, 0, 1234);
    // The upper bounds are exclusive: columns 3 to 12 and rows 2 to 8, 70 pixels, take the second
    // clear.
    grClipWindow(3, 2, 13, 9);
    grBufferClear(0x000000FF, 0, 77);
    const std::vector<uint16_t> colors = ReadBuffer();
    const std::vector<uint16_t> depths = ReadBuffer(GR_BUFFER_AUXBUFFER);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const bool inside = x >= 3 && x < 13 && y >= 2 && y < 9;
            const size_t at = static_cast<size_t>(y * kWidth + x);
            const bool right = colors[at] == (inside ? Rgb565(0, 0, 255) : Rgb565(255, 0, 0)) &&
                               depths[at] == (inside ? 77 : 1234);
            wrong += right ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DepthTest, WithoutDepthBufferingNothingIsTestedOrWritten)
{
    // This function would reject the draw if depths were still tested, so a green pixel proves
    // that they are not.
    grDepthBufferFunction(GR_CMP_NEVER);
    grDepthBufferMode(GR_DEPTHBUFFER_DISABLE);
    DrawAtDepth(500, 0, 255);
    EXPECT_EQ(Pixel(4, 4), Rgb565(0, 255, 0));
    EXPECT_EQ(DepthAt(4, 4), 0);
}

} // namespace
} // namespace glide_testing

#include "GlideTestBoard.h"

namespace glide_testing
{
namespace
{

class FrameBufferAccessTest : public GlideTestBoard
{
protected:
    // A fresh board whose back buffer is gray at depth 0x8000, with a depth test that
    // frame-buffer writes at the constant depth 0xFFFF pass.
    void OpenGrayUnderADepthTest()
    {
        Open(glide::EmulatedBoard{});
        grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
        grDepthBufferFunction(GR_CMP_GEQUAL);
        grDepthMask(FXTRUE);
        grLfbConstantDepth(0xFFFF);
        grBufferClear(0x00808080, 0, 0x8000);
    }
};

TEST_F(FrameBufferAccessTest, LocksGiveDirectAccessToTheBuffers)
{
    grBufferClear(0x0000FF00, 0, 0);
    GrLfbInfo_t info{};
    ASSERT_TRUE(grLfbLock(GR_LFB_READ_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_ANY, GR_ORIGIN_UPPER_LEFT,
                          FXFALSE, &info));
    EXPECT_EQ(info.strideInBytes, kWidth * 2u);
    EXPECT_EQ(static_cast<const uint16_t*>(info.lfbPtr)[kWidth + 1], 0x07E0);
    EXPECT_TRUE(grLfbUnlock(GR_LFB_READ_ONLY, GR_BUFFER_BACKBUFFER));
    EXPECT_FALSE(grLfbUnlock(GR_LFB_READ_ONLY, GR_BUFFER_BACKBUFFER));

    ASSERT_TRUE(grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_565, GR_ORIGIN_UPPER_LEFT,
                          FXFALSE, &info));
    static_cast<uint16_t*>(info.lfbPtr)[2 * kWidth + 3] = 0x1234;
    EXPECT_TRUE(grLfbUnlock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER));
    EXPECT_EQ(Pixel(3, 2), 0x1234);
}

TEST_F(FrameBufferAccessTest, LocksThatCannotBeDirectAreRefused)
{
    GrLfbInfo_t info{};
    EXPECT_FALSE(grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_565, GR_ORIGIN_UPPER_LEFT,
                           FXTRUE, &info));
    EXPECT_FALSE(grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, 4, GR_ORIGIN_UPPER_LEFT, FXFALSE, &info));
    EXPECT_FALSE(grLfbLock(GR_LFB_READ_ONLY, GR_BUFFER_FRONTBUFFER, GR_LFBWRITEMODE_ANY, GR_ORIGIN_LOWER_LEFT,
                           FXFALSE, &info));
    EXPECT_FALSE(grLfbLock(GR_LFB_READ_ONLY, 7, GR_LFBWRITEMODE_ANY, GR_ORIGIN_UPPER_LEFT, FXFALSE, &info));
    EXPECT_FALSE(grLfbLock(GR_LFB_READ_ONLY, GR_BUFFER_FRONTBUFFER, GR_LFBWRITEMODE_ANY, GR_ORIGIN_UPPER_LEFT,
                           FXFALSE, nullptr));
    grSstWinClose();
    EXPECT_FALSE(grLfbLock(GR_LFB_READ_ONLY, GR_BUFFER_FRONTBUFFER, GR_LFBWRITEMODE_ANY, GR_ORIGIN_UPPER_LEFT,
                           FXFALSE, &info));
}

// Writes one pixel at (a_X, a_Y) through a write lock of the back buffer.
void WritePixel(int a_X, int a_Y, uint16_t a_Pixel)
{
    GrLfbInfo_t info{};
    ASSERT_TRUE(grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_565, GR_ORIGIN_UPPER_LEFT,
                          FXFALSE, &info));
    static_cast<uint16_t*>(info.lfbPtr)[a_Y * (info.strideInBytes / 2) + a_X] = a_Pixel;
    ASSERT_TRUE(grLfbUnlock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER));
}

TEST_F(FrameBufferAccessTest, WritesTakeTheConstantDepthAndAlpha)
{
    struct Case
    {
        uint16_t m_ConstantDepth;
        GrAlpha_t m_ConstantAlpha;
        bool m_Blended;
        uint16_t m_Pixel;      // At (10, 10), where the stored depth is 0x8000.
        uint16_t m_DepthAfter; // Likewise.
    };
    const uint16_t gray = Rgb565(128, 128, 128);
    const uint16_t white = Rgb565(255, 255, 255);
    const Case cases[] = {
        {0x4000, 255, false, gray, 0x8000},  // Farther: hidden, nothing written.
        {0xFFFF, 255, false, white, 0xFFFF}, // Nearer: written with its depth.
        {0xFFFF, 0, true, gray, 0xFFFF},     // Blended away by alpha 0.
        {0xFFFF, 255, true, white, 0xFFFF},
    };
    for (const Case& test : cases)
    {
        grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
        grDepthBufferFunction(GR_CMP_GEQUAL);
        grDepthMask(FXTRUE);
        grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO);
        grBufferClear(0x00808080, 0, 0x8000);
        grLfbConstantDepth(test.m_ConstantDepth);
        grLfbConstantAlpha(test.m_ConstantAlpha);
        if (test.m_Blended)
        {
            grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE,
                                 GR_BLEND_ZERO);
        }
        WritePixel(10, 10, white);
        EXPECT_EQ(Pixel(10, 10), test.m_Pixel) << test.m_ConstantDepth << " " << test.m_ConstantAlpha;
        EXPECT_EQ(Pixel(10, 10, GR_BUFFER_AUXBUFFER), test.m_DepthAfter) << test.m_ConstantDepth;
        EXPECT_EQ(Pixel(11, 10), gray); // Untouched beside it.
        EXPECT_EQ(Pixel(11, 10, GR_BUFFER_AUXBUFFER), 0x8000);
    }
}

// Locks that the depth test takes write into a copy of the buffer that is kept from one
// lock to the next: whatever changes the buffer between two such locks must reach the
// second one's merge, which merges only what it wrote.
TEST_F(FrameBufferAccessTest, WritesBetweenDepthTestedLocksAreKept)
{
    struct Case
    {
        const char* m_Name;
        void (*m_Change)(); // Changes the pixel at (20, 20) between the locks.
        uint16_t m_Pixel;   // At (20, 20) after the second lock.
    };
    const uint16_t gray = Rgb565(128, 128, 128);
    const uint16_t red = Rgb565(255, 0, 0);
    const Case cases[] = {
        {"clear", [] { grBufferClear(0x00000000, 0, 0x8000); }, 0},
        {"drawing",
         []
         {
             grDepthBufferFunction(GR_CMP_ALWAYS);
             DrawRectangle(15, 15, 25, 25, Colored(Vertex(0, 0), 255, 0, 0));
             grDepthBufferFunction(GR_CMP_GEQUAL);
         },
         red},
        {"direct write",
         []
         {
             grDepthBufferMode(GR_DEPTHBUFFER_DISABLE);
             WritePixel(20, 20, Rgb565(255, 0, 0));
             grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
         },
         red},
        {"swap", [] { grBufferSwap(1); }, 0}, // The other buffer was never drawn.
        {"hidden write",
         []
         {
             grLfbConstantDepth(0x4000);
             WritePixel(20, 20, Rgb565(255, 0, 0));
             grLfbConstantDepth(0xFFFF);
         },
         gray},
    };
    const uint16_t white = Rgb565(255, 255, 255);
    for (const Case& test : cases)
    {
        OpenGrayUnderADepthTest();
        WritePixel(10, 10, white);
        test.m_Change();
        WritePixel(30, 30, white);
        EXPECT_EQ(Pixel(20, 20), test.m_Pixel) << test.m_Name;
        EXPECT_EQ(Pixel(30, 30), white) << test.m_Name;
    }
}

// The writes of a run of depth-tested locks (a text drawn glyph by glyph) are merged
// together, later: each still meets the depth test, depth and blending in force when it
// was made, and every read sees them.
TEST_F(FrameBufferAccessTest, WritesOfSuccessiveLocksMergeUnderTheirOwnSettings)
{
    struct Case
    {
        const char* m_Name;
        void (*m_Change)();     // Between the lock that writes (10, 10) and the one that writes (11, 10).
        uint16_t m_SecondPixel; // At (11, 10).
        uint16_t m_SecondDepth; // Likewise.
    };
    const uint16_t gray = Rgb565(128, 128, 128);
    const uint16_t white = Rgb565(255, 255, 255);
    const Case cases[] = {
        {"nothing", [] {}, white, 0xFFFF},
        {"constant depth", [] { grLfbConstantDepth(0x4000); }, gray, 0x8000},
        {"depth function", [] { grDepthBufferFunction(GR_CMP_LESS); }, gray, 0x8000},
        {"depth mask", [] { grDepthMask(FXFALSE); }, white, 0x8000},
        {"colour mask", [] { grColorMask(FXFALSE, FXFALSE); }, gray, 0xFFFF},
        {"constant alpha",
         []
         {
             grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE,
                                  GR_BLEND_ZERO);
             grLfbConstantAlpha(0);
         },
         gray, 0xFFFF},
    };
    for (const Case& test : cases)
    {
        OpenGrayUnderADepthTest();
        WritePixel(10, 10, white);
        test.m_Change();
        WritePixel(11, 10, white);
        // A read lock sees the writes without a region read before it.
        GrLfbInfo_t info{};
        ASSERT_TRUE(grLfbLock(GR_LFB_READ_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_ANY,
                              GR_ORIGIN_UPPER_LEFT, FXFALSE, &info));
        const auto* pixels = static_cast<const uint16_t*>(info.lfbPtr);
        EXPECT_EQ(pixels[10 * kWidth + 10], white) << test.m_Name;
        EXPECT_EQ(pixels[10 * kWidth + 11], test.m_SecondPixel) << test.m_Name;
        EXPECT_TRUE(grLfbUnlock(GR_LFB_READ_ONLY, GR_BUFFER_BACKBUFFER));
        EXPECT_EQ(Pixel(10, 10, GR_BUFFER_AUXBUFFER), 0xFFFF) << test.m_Name;
        EXPECT_EQ(Pixel(11, 10, GR_BUFFER_AUXBUFFER), test.m_SecondDepth) << test.m_Name;
        grColorMask(FXTRUE, FXFALSE);
    }
}

TEST_F(FrameBufferAccessTest, RegionReadsZeroBeyondTheScreenAndRefuseBadArguments)
{
    grBufferClear(0x00FFFFFF, 0, 0);
    grBufferSwap(1);
    std::vector<uint16_t> region(4 * 3, 0xAAAA);
    ASSERT_TRUE(grLfbReadRegion(GR_BUFFER_FRONTBUFFER, kWidth - 2, kHeight - 1, 4, 3, 8, region.data()));
    const std::vector<uint16_t> expected = {0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(region, expected);

    EXPECT_FALSE(grLfbReadRegion(GR_BUFFER_FRONTBUFFER, 0, 0, 4, 3, 6, region.data()));
    EXPECT_FALSE(grLfbReadRegion(GR_BUFFER_FRONTBUFFER, 0, 0, 4, 3, 8, nullptr));
    grSstWinClose();
    EXPECT_FALSE(grLfbReadRegion(GR_BUFFER_FRONTBUFFER, 0, 0, 4, 3, 8, region.data()));
}

} // namespace
} // namespace glide_testing

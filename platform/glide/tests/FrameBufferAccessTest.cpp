#include "GlideTestBoard.h"

namespace glide_testing
{
namespace
{

using FrameBufferAccessTest = GlideTestBoard;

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

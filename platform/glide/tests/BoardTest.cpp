/*
 * Checks what the emulated board reports about itself, which displays it agrees to open and what
 * the host receives on a buffer swap. Tests install a board description, then read the answers
 * back through Glide calls. The description outlives the call that sets it, so later queries and
 * window openings depend on it.
 */
#include "GlideTestBoard.h"

#include <cmath>

namespace glide_testing
{
namespace
{

using BoardTest = GlideTestBoard;

TEST_F(BoardTest, QueryReportsTheEmulatedBoard)
{
    GrHwConfiguration config{};
    ASSERT_TRUE(grSstQueryHardware(&config));
    EXPECT_EQ(config.num_sst, 1);
    EXPECT_EQ(config.SSTs[0].type, GR_SSTTYPE_VOODOO);
    EXPECT_EQ(config.SSTs[0].sstBoard.VoodooConfig.fbRam, 4);
    EXPECT_EQ(config.SSTs[0].sstBoard.VoodooConfig.nTexelfx, 2);
    EXPECT_EQ(config.SSTs[0].sstBoard.VoodooConfig.tmuConfig[1].tmuRam, 4);
    EXPECT_EQ(grTexMinAddress(GR_TMU0), 0u);
    EXPECT_EQ(grTexMaxAddress(GR_TMU0), 4u * 1024 * 1024);
    EXPECT_EQ(grTexMaxAddress(GR_TMU1), 4u * 1024 * 1024);

    glide::SetEmulatedBoard({1, GR_SSTTYPE_SST96, 2, 1, 2});
    ASSERT_TRUE(grSstQueryHardware(&config));
    EXPECT_EQ(config.SSTs[0].sstBoard.SST96Config.fbRam, 2);
    EXPECT_EQ(config.SSTs[0].sstBoard.SST96Config.nTexelfx, 1);
    EXPECT_EQ(config.SSTs[0].sstBoard.SST96Config.tmuConfig.tmuRam, 2);

    // The same config is reused and held a non-zero fbRam after the earlier queries, so the 0 read
    // here has to come from this query: the type is passed on as given, the memory size is not.
    glide::SetEmulatedBoard({1, 9, 4, 2, 4});
    ASSERT_TRUE(grSstQueryHardware(&config));
    EXPECT_EQ(config.SSTs[0].type, 9);
    EXPECT_EQ(config.SSTs[0].sstBoard.VoodooConfig.fbRam, 0);

    // With no board the query fails but still writes the count, replacing the 1 left by the
    // previous call.
    glide::SetEmulatedBoard({0, GR_SSTTYPE_VOODOO, 4, 2, 4});
    EXPECT_FALSE(grSstQueryHardware(&config));
    EXPECT_EQ(config.num_sst, 0);
    EXPECT_FALSE(grSstQueryHardware(nullptr));
}

TEST_F(BoardTest, OneTextureUnitBoardHasNoSecondUnit)
{
    Open({1, GR_SSTTYPE_Voodoo2, 4, 1, 4});
    EXPECT_EQ(grTexMaxAddress(GR_TMU0), 4u * 1024 * 1024);
    EXPECT_EQ(grTexMaxAddress(GR_TMU1), 0u);
}

TEST_F(BoardTest, DisplayOpensOnlyWhenItsBuffersFitTheFrameBufferMemory)
{
    struct Case
    {
        int m_Megabytes;
        GrScreenResolution_t m_Resolution;
        bool m_Opens;
    };
    // Two colour buffers and one auxiliary buffer at two bytes a pixel take width * height * 6
    // bytes. 640x480 needs 1,843,200, which fits 2 MB (2,097,152); 1024x768 needs 4,718,592, too
    // much for 4 MB but not for 6.
    const Case cases[] = {
        {2, GR_RESOLUTION_512x384, true},
        {2, GR_RESOLUTION_640x480, true},
        {2, GR_RESOLUTION_800x600, false},
        {4, GR_RESOLUTION_800x600, true},
        {4, GR_RESOLUTION_1024x768, false},
        {1, GR_RESOLUTION_512x384, false},
        {4, 0x7F, false},
        {6, GR_RESOLUTION_1024x768, true},
    };
    for (const Case& test : cases)
    {
        // Drops the display a previous case may have left open, so that each case starts from the
        // same state.
        glide::ResetForTests();
        glide::SetEmulatedBoard({1, GR_SSTTYPE_VOODOO, test.m_Megabytes, 2, 4});
        grGlideInit();
        EXPECT_EQ(grSstWinOpen(nullptr, test.m_Resolution, GR_REFRESH_60Hz, GR_COLORFORMAT_ABGR,
                               GR_ORIGIN_UPPER_LEFT, 2, 1) != FXFALSE,
                  test.m_Opens)
            << test.m_Megabytes << " MB, resolution " << test.m_Resolution;
    }
    // Reads the display of the last case, which therefore has to be one that opens.
    EXPECT_EQ(grSstScreenWidth(), 1024u);
    EXPECT_EQ(grSstScreenHeight(), 768u);
    EXPECT_FALSE(grSstWinOpen(nullptr, GR_RESOLUTION_640x480, GR_REFRESH_60Hz, GR_COLORFORMAT_ABGR,
                              GR_ORIGIN_LOWER_LEFT, 2, 1));
    grGlideShutdown();
    EXPECT_FALSE(grSstWinOpen(nullptr, GR_RESOLUTION_640x480, GR_REFRESH_60Hz, GR_COLORFORMAT_ABGR,
                              GR_ORIGIN_UPPER_LEFT, 2, 1));
}

TEST_F(BoardTest, SwapPresentsTheFrontBufferThroughTheHost)
{
    host::HeadlessHost& screen = host::UseFreshHeadlessHost();
    grBufferClear(0x00FF0000, 0, 0);
    grBufferSwap(1);
    ASSERT_EQ(screen.GetFrameCount(), 1);
    const host::HeadlessHost::Frame& frame = screen.GetLastFrame();
    EXPECT_EQ(frame.Width, kWidth);
    EXPECT_EQ(frame.Height, kHeight);
    EXPECT_EQ(frame.Pixels[0], 0x00FF0000u);
    EXPECT_EQ(Pixel(0, 0, GR_BUFFER_FRONTBUFFER), 0xF800);
    EXPECT_EQ(Pixel(0, 0, GR_BUFFER_BACKBUFFER), 0x0000);

    // Gamma applies to the picture presented, not to the buffers.
    grGammaCorrectionValue(2.0f);
    // These channels survive 565 unchanged: 0x84 keeps five bits, 16, which widen to 132 again,
    // and 0x82 keeps six, 32, which widen to 130. The gamma sum below can thus start from exact
    // values.
    grBufferClear(0x00848284, 0, 0);
    grBufferSwap(1);
    // Gamma 2 means the power 1/2: 132 becomes 183 and 130 becomes 182.
    const uint32_t corrected = static_cast<uint32_t>(std::lround(255.0 * std::sqrt(0x84 / 255.0)));
    const uint32_t correctedGreen = static_cast<uint32_t>(std::lround(255.0 * std::sqrt(0x82 / 255.0)));
    EXPECT_EQ(screen.GetLastFrame().Pixels[5], (corrected << 16) | (correctedGreen << 8) | corrected);
    EXPECT_EQ(Pixel(0, 0, GR_BUFFER_FRONTBUFFER), 0x8410);
}

} // namespace
} // namespace glide_testing

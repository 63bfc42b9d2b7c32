// Gamma tables and the correction of pixel data.
#include "Bitmap/kyGamma.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The tables are shared by the whole process, so they are reset on both sides of a test to keep
// one test's gamma out of the next.
class Gamma : public testing::Test
{
protected:
    void SetUp() override { kyGamma_Reset(); }
    void TearDown() override { kyGamma_Reset(); }
};

kyBitmap_Info Row(int a_Format, int a_Width, bool a_Keyed = false, uint32_t a_Key = 0)
{
    return kyBitmap_Info{a_Width, 1, a_Width, a_Format, 0, 0, a_Keyed ? 1 : 0, a_Key, nullptr};
}

TEST_F(Gamma, TablesForTwo)
{
    // After a reset the gamma reads 0, which stands for no tables built.
    EXPECT_EQ(kyGamma_TableGamma(), 0.0f);
    kyGamma_BuildTables(2.0f);
    EXPECT_EQ(kyGamma_TableGamma(), 2.0f);
    const int* forward = kyGamma_ForwardTable();
    const int* inverse = kyGamma_InverseTable();
    // 255 x sqrt(128 / 255) is 180.7, rounded to 181.
    EXPECT_EQ(forward[128], 181);
    EXPECT_EQ(forward[0], 0);
    EXPECT_EQ(forward[255], 255);
    EXPECT_EQ(inverse[0], 0);
    EXPECT_EQ(inverse[255], 255);
    for (int i = 1; i < 256; ++i)
    {
        EXPECT_GE(forward[i], forward[i - 1]);
        EXPECT_GE(inverse[i], inverse[i - 1]);
        // The round trip can't be exact: near the top the forward table rises by about half a
        // level per step, so neighbouring inputs share an output.
        EXPECT_NEAR(inverse[forward[i]], i, 2) << i;
    }
}

TEST_F(Gamma, CorrectAndUndoKeepTheEnds)
{
    kyGamma_BuildTables(1.6f);
    struct Case
    {
        int Format;
        uint32_t Black, White;
    };
    // Levels 0 and 255 map to themselves, so black and white must return exactly where middle
    // levels may drift. Alpha has to return too, including the half alpha 0x80 of the 32-bit case.
    for (const Case& c :
         {Case{KY_PIXELFORMAT_8BIT_GRAY, 0, 255}, Case{KY_PIXELFORMAT_16BIT_565_RGB, 0, 0xFFFF},
          Case{KY_PIXELFORMAT_16BIT_4444_ARGB, 0xF000, 0xFFFF}, Case{KY_PIXELFORMAT_24BIT_BGR, 0, 0xFFFFFF},
          Case{KY_PIXELFORMAT_32BIT_ARGB, 0x80000000, 0x80FFFFFF}})
    {
        const int bytes = kyPixelFormat_BytesPerPixel(c.Format);
        std::vector<uint8_t> pixels(size_t(bytes) * 3);
        uint8_t* cursor = pixels.data();
        for (uint32_t value : {c.Black, c.White, c.White})
            kyPixelFormat_WritePixel(c.Format, &cursor, value);
        const kyBitmap_Info info = Row(c.Format, 3);
        ASSERT_TRUE(kyGamma_CorrectData(pixels.data(), &info, false));
        // The last argument selects undoing; the same tables serve both directions.
        ASSERT_TRUE(kyGamma_CorrectData(pixels.data(), &info, true));
        const uint8_t* read = pixels.data();
        EXPECT_EQ(kyPixelFormat_ReadPixel(c.Format, &read), c.Black) << c.Format;
        EXPECT_EQ(kyPixelFormat_ReadPixel(c.Format, &read), c.White) << c.Format;
    }
    const kyBitmap_Info none = Row(KY_PIXELFORMAT_WAVELET, 1);
    uint8_t byte = 0;
    EXPECT_FALSE(kyGamma_CorrectData(&byte, &none, false));
}

TEST_F(Gamma, KeyedPixelsStayAndOthersAvoidTheKey)
{
    kyGamma_BuildTables(2.0f);
    // In 565, green 6 bits: forward[g * 4] >> 2. Find a pixel whose corrected value is
    // the key, then key that value.
    const uint16_t source = 0x0020; // green 1
    const kyBitmap_Info plain = Row(KY_PIXELFORMAT_16BIT_565_RGB, 1);
    uint16_t corrected = source;
    ASSERT_TRUE(kyGamma_CorrectData(&corrected, &plain, false));
    // Were the two values equal, the pixels below could not tell a corrected pixel from a keyed
    // one.
    ASSERT_NE(corrected, source);

    uint16_t pixels[2] = {source, corrected};
    const kyBitmap_Info keyed = Row(KY_PIXELFORMAT_16BIT_565_RGB, 2, true, corrected);
    ASSERT_TRUE(kyGamma_CorrectData(pixels, &keyed, false));
    // Green 1 gives forward[4] = 32, and 32 >> 2 = 8 in the green bits is 0x0100. That is the key,
    // so the pixel becomes 0x0101 and stays visible.
    EXPECT_EQ(pixels[0], corrected ^ 1) << "would become the key: bit 0 flipped";
    EXPECT_EQ(pixels[1], corrected) << "the key itself stays";
}
} // namespace

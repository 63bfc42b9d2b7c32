// The presented frame's widening gives what the gamma tables give at gamma 1.
#include "glide/FrameConvert.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{

TEST(FrameConvertTest, WideningEqualsTheTablesAtGammaOne)
{
    // Every 565 value, and a count that leaves a tail after the vectors.
    std::vector<uint16_t> pixels(65536 + 5);
    std::iota(pixels.begin(), pixels.end(), uint16_t{0});
    std::vector<uint32_t> tables(pixels.size()), widened(pixels.size());
    glide::CorrectFrame(pixels.data(), tables.data(), pixels.size(), 1.0f);
    glide::Expand565Frame(pixels.data(), widened.data(), pixels.size());
    EXPECT_EQ(widened, tables);
    EXPECT_EQ(widened[0xF800], 0x00FF0000u);
    EXPECT_EQ(widened[0x07E0], 0x0000FF00u);
    EXPECT_EQ(widened[0x0010], 0x00000084u);
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2"))
    {
        std::vector<uint32_t> vectors(pixels.size());
        glide::Expand565FrameAvx2(pixels.data(), vectors.data(), pixels.size());
        EXPECT_EQ(vectors, tables);
    }
#endif
}

} // namespace

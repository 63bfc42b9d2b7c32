// Checks the alpha twins that democontent wrote for the effects' sprites, in the run folder
// it is started in: each is clear at its rim and covers its middle, so that a puff of smoke,
// a breath of fire or a spark shows as a soft shape and not as a square.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
// A 24-bit uncompressed BMP's grey value (its blue channel) at each corner and the middle.
struct SSamples
{
    int Corners[4];
    int Middle;
};

uint32_t Little(const std::vector<uint8_t>& a_Bytes, size_t a_At, int a_Size)
{
    uint32_t value = 0;
    for (int i = a_Size - 1; i >= 0; --i)
        value = value << 8 | a_Bytes[a_At + size_t(i)];
    return value;
}

std::optional<SSamples> ReadSamples(const std::string& a_Path)
{
    std::ifstream file(a_Path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || Little(bytes, 28, 2) != 24)
        return std::nullopt;
    const size_t offset = Little(bytes, 10, 4);
    const int width = int(Little(bytes, 18, 4));
    const int height = int(Little(bytes, 22, 4));
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    if (width < 3 || height < 3 || offset + stride * size_t(height) > bytes.size())
        return std::nullopt;
    const auto at = [&](int a_X, int a_Y)
    { return int(bytes[offset + stride * size_t(a_Y) + size_t(a_X) * 3]); };
    return SSamples{{at(0, 0), at(width - 1, 0), at(0, height - 1), at(width - 1, height - 1)},
                    at(width / 2, height / 2)};
}

TEST(SpriteAlphas, AreClearAtTheRimAndCoverTheMiddle)
{
    // The enemies' death smoke and the vanishing, the gargoyle's breath, the electric
    // explosions and the beams: all loaded by name with their twin.
    for (const char* name :
         {"strail_a.bmp", "kaboom_a.bmp", "Electric_a.bmp", "Electricwave_a.bmp", "beam_a.bmp"})
    {
        SCOPED_TRACE(name);
        const std::optional<SSamples> samples = ReadSamples(std::string("Bitmaps/") + name);
        ASSERT_TRUE(samples.has_value());
        for (int corner : samples->Corners)
            EXPECT_EQ(corner, 0);
        EXPECT_GT(samples->Middle, 64);
    }
}
} // namespace

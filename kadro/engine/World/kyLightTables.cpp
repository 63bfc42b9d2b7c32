/*
 * Computes two lookup tables once and answers square roots from one of them. The first call that
 * needs a table builds both, so no set-up call is required. A root is assembled from the bits of a
 * double, its exponent by arithmetic and its upper mantissa from the table.
 */
#include "World/kyLightTables.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
constexpr float MODULE_ScaleStep = 0.016129032f; // 1 / 62
constexpr int MODULE_SqrtMantissaBits = 13;
constexpr int MODULE_SqrtHalf = KY_LIGHTTABLE_SQRT_ENTRIES / 2;
// A double's high word: sign, 11 exponent bits and 20 mantissa bits.
constexpr int MODULE_HighMantissaBits = 20;
constexpr uint32_t MODULE_HighMantissaMask = (1u << MODULE_HighMantissaBits) - 1;
constexpr int MODULE_ExponentBias = 1023;
constexpr uint32_t MODULE_ExponentMask = 0x7FF;

uint32_t HighMantissa(double a_Value)
{
    return static_cast<uint32_t>(std::bit_cast<uint64_t>(a_Value) >> 32) & MODULE_HighMantissaMask;
}

kyLightTables Build()
{
    kyLightTables tables = {};
    // Row 30 turns 255 into 123 (7650 / 62); in row 63 the product passes 255 (255 x 63 / 62 is
    // 259), hence the cap.
    for (int j = 0; j < KY_LIGHTTABLE_SCALE_ROWS; ++j)
        for (int i = 0; i < 256; ++i)
            tables.Scale[j][i] = static_cast<uint8_t>(
                std::min(255, static_cast<int>(static_cast<float>(i * j) * MODULE_ScaleStep)));
    for (int i = 0; i < MODULE_SqrtHalf; ++i)
    {
        // Both roots lie in [1, 2), so their exponent is 0 and the mantissa bits alone describe
        // them.
        const double mantissa = 1.0 + static_cast<double>(i) / MODULE_SqrtHalf;
        tables.Sqrt[i] = HighMantissa(std::sqrt(mantissa));
        tables.Sqrt[MODULE_SqrtHalf + i] = HighMantissa(std::sqrt(2.0 * mantissa));
    }
    return tables;
}
} // namespace

const kyLightTables& kyLightTables_Get()
{
    static const kyLightTables tables = Build();
    return tables;
}

float kyLightTables_Sqrt(float a_Value)
{
    // The negated test also sends NaN to 0.
    if (!(a_Value > 0.0f))
        return 0.0f;
    const uint64_t bits = std::bit_cast<uint64_t>(static_cast<double>(a_Value));
    const auto high = static_cast<uint32_t>(bits >> 32);
    const int exponent =
        static_cast<int>((high >> MODULE_HighMantissaBits) & MODULE_ExponentMask) - MODULE_ExponentBias;
    // For 8, which is 1.0 x 2^3, the odd exponent selects index 8192, the root of 2; the halved
    // exponent 1 then gives 2 x 1.414 = 2.828.
    const uint32_t index =
        ((high & MODULE_HighMantissaMask) >> (MODULE_HighMantissaBits - MODULE_SqrtMantissaBits)) |
        (exponent & 1 ? MODULE_SqrtHalf : 0);
    // Floor division: an odd negative exponent rounds down as the odd table half expects.
    const int rootExponent = exponent >> 1;
    const uint64_t rootHigh =
        (static_cast<uint64_t>(rootExponent + MODULE_ExponentBias) << MODULE_HighMantissaBits) |
        kyLightTables_Get().Sqrt[index];
    return static_cast<float>(std::bit_cast<double>((rootHigh << 32) | (bits & 0xFFFFFFFFu)));
}

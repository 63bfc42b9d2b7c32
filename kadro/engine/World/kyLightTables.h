#pragma once
// The light module's tables: the light-scale table of the wave style and the table behind
// the fog maps' square root.

#include <cstdint>

constexpr int KY_LIGHTTABLE_SCALE_ROWS = 64;
constexpr int KY_LIGHTTABLE_SQRT_ENTRIES = 16384;

struct kyLightTables
{
    // Row j, column i: min(255, i x j / 62).
    uint8_t Scale[KY_LIGHTTABLE_SCALE_ROWS][256];
    // The upper 20 mantissa bits of the square root of 1 + i / 8192, then of 2 x (1 + i / 8192).
    uint32_t Sqrt[KY_LIGHTTABLE_SQRT_ENTRIES];
};

// Built on first use; never changes afterwards.
const kyLightTables& kyLightTables_Get();
// The square root from the table: the exponent halved and the root of the mantissa looked
// up by its top 13 bits; 0 for 0 and below.
float kyLightTables_Sqrt(float a_Value);

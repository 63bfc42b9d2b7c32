/*
 * Checks the generator's known sequence, its repetition after reseeding and its range.
 */
#include "crt/Rand.h"

#include <gtest/gtest.h>

namespace
{
TEST(RandTest, SeededSequencesRepeatWithinFifteenBits)
{
    crt::srand(1);
    const int first[] = {crt::rand(), crt::rand(), crt::rand(), crt::rand()};
    // From state 1: 214013 + 2531011 = 2745024, and shifted right by 16 bits that is 41.
    EXPECT_EQ(first[0], 41);
    EXPECT_EQ(first[1], 18467);
    EXPECT_EQ(first[2], 6334);
    EXPECT_EQ(first[3], 26500);
    crt::srand(1);
    for (const int value : first)
    {
        EXPECT_EQ(crt::rand(), value);
    }
    crt::srand(12345);
    for (int i = 0; i < 1000; ++i)
    {
        const int value = crt::rand();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, crt::RAND_MAX_15);
    }
}
} // namespace

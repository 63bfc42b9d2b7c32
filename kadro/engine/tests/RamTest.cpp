/*
 * Checks the engine's allocator: zeroed blocks, the three uses of reallocation, and blocks that
 * survive a failure forced by kyRam_FailAfter.
 */
#include "Engine/kyRam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
TEST(Ram, AllocateClearRoundsUpToFourAndZeroes)
{
    auto* block = static_cast<uint8_t*>(kyRam_AllocateClear(5));
    ASSERT_NE(block, nullptr);
    // A request for 5 bytes becomes 8, so bytes 5 to 7 are readable and zero as well.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(block[i], 0) << i;
    kyRam_Free(block);
}

TEST(Ram, ReallocAllocatesResizesAndFrees)
{
    auto* block = static_cast<char*>(kyRam_Realloc(nullptr, 4));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abc", 4);
    block = static_cast<char*>(kyRam_Realloc(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abc");
    // Size 0 frees the block, so no kyRam_Free follows.
    EXPECT_EQ(kyRam_Realloc(block, 0), nullptr);
}

TEST(Ram, FailedReallocKeepsTheOldBlock)
{
    auto* block = static_cast<char*>(kyRam_Allocate(4));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abc", 4);
    // From here every request fails until -1 ends it.
    kyRam_FailAfter(0);
    EXPECT_EQ(kyRam_Realloc(block, 64), nullptr);
    EXPECT_EQ(kyRam_Allocate(1), nullptr);
    kyRam_FailAfter(-1);
    EXPECT_STREQ(block, "abc");
    kyRam_Free(block);
}
} // namespace

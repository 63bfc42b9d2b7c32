/*
 * Exercises a pool of equally sized elements: spacing, zeroing, reuse, growth, failed allocations
 * and sharing between users. The fixture owns the pool that a test stores in m_Pool and destroys
 * it afterwards. kyRam_FailAfter is a global switch, so TearDown turns it off again even when a
 * test stops early.
 */
#include "Engine/kyMemPool.h"
#include "Engine/kyRam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
bool IsZero(const void* a_Element, size_t a_Size)
{
    const auto* bytes = static_cast<const uint8_t*>(a_Element);
    for (size_t i = 0; i < a_Size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

class MemPool : public testing::Test
{
protected:
    void TearDown() override
    {
        // The shared-pool test leaves m_Pool null, so Destroy also has to cope with a pointer to
        // null.
        kyMemPool_Destroy(&m_Pool);
        kyRam_FailAfter(-1);
    }

    kyMemPool* m_Pool = nullptr;
};

TEST_F(MemPool, FiveByteElementsLieEightBytesApart)
{
    m_Pool = kyMemPool_Create(5, 4, 4);
    ASSERT_NE(m_Pool, nullptr);
    auto* first = static_cast<uint8_t*>(kyMemPool_Alloc(m_Pool));
    auto* second = static_cast<uint8_t*>(kyMemPool_Alloc(m_Pool));
    EXPECT_EQ(second - first, 8);
    // 16 bytes cover both elements and the three padding bytes after each, since the two lie side
    // by side.
    EXPECT_TRUE(IsZero(first, 16));
    EXPECT_EQ(kyMemPool_GetUsedCount(m_Pool), 2);
}

TEST_F(MemPool, FreedElementComesBackZeroed)
{
    m_Pool = kyMemPool_Create(8, 4, 4);
    ASSERT_NE(m_Pool, nullptr);
    void* element = kyMemPool_Alloc(m_Pool);
    // Dirties the element, so the zeros found later can only come from the pool clearing it.
    std::memset(element, 0xAB, 8);
    ASSERT_TRUE(kyMemPool_Free(m_Pool, element));
    EXPECT_EQ(kyMemPool_GetUsedCount(m_Pool), 0);
    void* again = kyMemPool_Alloc(m_Pool);
    EXPECT_EQ(again, element);
    EXPECT_TRUE(IsZero(again, 8));
}

TEST_F(MemPool, FullBlockGrowsAndResetStartsOverZeroed)
{
    m_Pool = kyMemPool_Create(4, 2, 3);
    ASSERT_NE(m_Pool, nullptr);
    void* elements[5];
    for (void*& element : elements)
    {
        element = kyMemPool_Alloc(m_Pool);
        ASSERT_NE(element, nullptr);
        std::memset(element, 0xFF, 4);
    }
    // The third element opens a new block of three; the fifth is its last.
    EXPECT_EQ(static_cast<uint8_t*>(elements[1]) - static_cast<uint8_t*>(elements[0]), 4);
    EXPECT_EQ(static_cast<uint8_t*>(elements[4]) - static_cast<uint8_t*>(elements[2]), 8);

    kyMemPool_Reset(m_Pool);
    EXPECT_EQ(kyMemPool_GetUsedCount(m_Pool), 0);
    // The newest block comes first, then the older one is reused before anything new.
    EXPECT_EQ(kyMemPool_Alloc(m_Pool), elements[2]);
    EXPECT_EQ(kyMemPool_Alloc(m_Pool), elements[3]);
    EXPECT_EQ(kyMemPool_Alloc(m_Pool), elements[4]);
    EXPECT_EQ(kyMemPool_Alloc(m_Pool), elements[0]);
    // elements[1] has not been handed out again, yet it must be zero too, so clearing cannot wait
    // for its own allocation.
    for (void* element : elements)
        EXPECT_TRUE(IsZero(element, 4));
}

TEST_F(MemPool, FreeStackGrowsPastSixteen)
{
    m_Pool = kyMemPool_Create(4, 40, 40);
    ASSERT_NE(m_Pool, nullptr);
    void* elements[40];
    for (void*& element : elements)
        element = kyMemPool_Alloc(m_Pool);
    for (void* element : elements)
        ASSERT_TRUE(kyMemPool_Free(m_Pool, element));
    // Freed elements are reused last in, first out, so the one freed last comes back first.
    EXPECT_EQ(kyMemPool_Alloc(m_Pool), elements[39]);
}

TEST_F(MemPool, RunningOutOfMemoryFailsCleanly)
{
    // Lets 0 to 3 allocations succeed before the next fails. Create has to return null each time,
    // so it needs at least four.
    for (int successes = 0; successes < 4; ++successes)
    {
        kyRam_FailAfter(successes);
        EXPECT_EQ(kyMemPool_Create(4, 2, 2), nullptr) << successes;
    }
    kyRam_FailAfter(-1);
    m_Pool = kyMemPool_Create(4, 1, 1);
    // Uses up the only slot, so the next Alloc needs a new block, which the switch denies.
    ASSERT_NE(kyMemPool_Alloc(m_Pool), nullptr);
    kyRam_FailAfter(0);
    EXPECT_EQ(kyMemPool_Alloc(m_Pool), nullptr);
    EXPECT_EQ(kyMemPool_Create(0, 1, 1), nullptr);
}
TEST_F(MemPool, SharedPoolLivesFromTheFirstUserToTheLast)
{
    kyMemPoolShare share = {};
    // A failed first Join must not count a user, or the Join below would not create the pool.
    kyRam_FailAfter(0);
    EXPECT_FALSE(kyMemPoolShare_Join(&share, 8, 4));
    EXPECT_EQ(share.Users, 0);
    kyRam_FailAfter(-1);

    ASSERT_TRUE(kyMemPoolShare_Join(&share, 8, 4));
    kyMemPool* pool = share.Pool;
    ASSERT_NE(pool, nullptr);
    ASSERT_TRUE(kyMemPoolShare_Join(&share, 8, 4));
    EXPECT_EQ(share.Pool, pool) << "the second user gets the same pool";
    kyMemPoolShare_Leave(&share);
    EXPECT_EQ(share.Pool, pool);
    kyMemPoolShare_Leave(&share);
    EXPECT_EQ(share.Pool, nullptr);
    kyMemPoolShare_Leave(&share); // one leave too many changes nothing
    EXPECT_EQ(share.Users, 0);
}
} // namespace

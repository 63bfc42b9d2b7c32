// Bitmap lists and their hash table.
#include "FakeDriver.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Bitmap/kyBitmapListHash.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Fixture that registers one user of the memory pool, which list creation depends on, and gives
// each test a fresh fake driver. The driver is a member, so it outlives the lists and bitmaps that
// a test attaches to it.
class BitmapList : public testing::Test
{
protected:
    void SetUp() override
    {
        kyErrorLog_Reset();
        ASSERT_TRUE(kyMemPool_AddUser());
    }
    void TearDown() override
    {
        kyMemPool_RemoveUser();
        EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
    }

    FakeDriver m_Driver;
};

// Returns a 4 x 4 bitmap that has been locked for writing once. No pixel is set, so tests may rely
// on its references and handles but not on its contents.
kyBitmap* Texture()
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(4, 4, 1, KY_PIXELFORMAT_16BIT_565_RGB);
    kyBitmap* view = nullptr;
    EXPECT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    kyBitmap_UnLock(view);
    return bitmap;
}

TEST_F(BitmapList, OneNodePerBitmapWithAUseCount)
{
    kyBitmapList* list = kyBitmapList_Create();
    ASSERT_NE(list, nullptr);
    kyBitmap* bitmap = Texture();
    ASSERT_TRUE(kyBitmapList_AttachToDriver(list, m_Driver.Table(), 1.0f));
    EXPECT_TRUE(kyBitmapList_Add(list, bitmap));
    // False means here that the bitmap already had a node, not that the call failed: the use is
    // still counted, which gives one node with three uses.
    EXPECT_FALSE(kyBitmapList_Add(list, bitmap));
    EXPECT_FALSE(kyBitmapList_Add(list, bitmap));
    EXPECT_EQ(kyBitmapList_GetCount(list), 1);
    EXPECT_EQ(kyBitmapList_GetUses(list, bitmap), 3);
    // Attaching again to the same driver is allowed, and afterwards a bitmap added since the first
    // attach has its handle.
    ASSERT_TRUE(kyBitmapList_AttachToDriver(list, m_Driver.Table(), 1.0f));
    EXPECT_NE(kyBitmap_GetDriverHandle(bitmap), nullptr);

    // Removing mirrors adding: the uses go from 3 to 2 to 1 with false, and the step to 0 returns
    // true. A bitmap that is not in the list also gives false, so the result alone does not tell
    // the two apart.
    EXPECT_FALSE(kyBitmapList_Remove(list, bitmap));
    EXPECT_FALSE(kyBitmapList_Remove(list, bitmap));
    EXPECT_NE(kyBitmap_GetDriverHandle(bitmap), nullptr) << "still in use";
    EXPECT_TRUE(kyBitmapList_Remove(list, bitmap));
    EXPECT_EQ(kyBitmap_GetDriverHandle(bitmap), nullptr) << "the last use detaches";
    EXPECT_EQ(kyBitmapList_GetCount(list), 0);
    EXPECT_FALSE(kyBitmapList_Remove(list, bitmap)) << "not in the list";
    EXPECT_TRUE(kyBitmap_Destroy(&bitmap)) << "every list reference was released";
    EXPECT_TRUE(kyBitmapList_Destroy(list));
}

TEST_F(BitmapList, DestroyReleasesEveryUse)
{
    kyBitmapList* list = kyBitmapList_Create();
    kyBitmap* bitmap = Texture();
    kyBitmap* other = Texture();
    kyBitmapList_Add(list, bitmap);
    kyBitmapList_Add(list, bitmap);
    kyBitmapList_Add(list, other);
    // From here the list's reference alone keeps this bitmap alive, while the first one is still
    // held by the test as well.
    kyBitmap_Destroy(&other);
    ASSERT_TRUE(kyBitmapList_AttachToDriver(list, m_Driver.Table(), 1.0f));
    // Two and not three: a second use of the same bitmap does not create a second texture.
    EXPECT_EQ(m_Driver.LiveTextures(), 2);
    EXPECT_TRUE(kyBitmapList_SetGamma(list, 1.3f));
    EXPECT_TRUE(kyBitmapList_DetachDriver(list));
    EXPECT_EQ(m_Driver.LiveTextures(), 0);
    // Has to release both uses of the first bitmap and the single use of the other, which frees
    // the latter.
    EXPECT_TRUE(kyBitmapList_Destroy(list));
    EXPECT_EQ(kyBitmap_GetLiveCount(), 1) << "only the caller's own reference is left";
    EXPECT_TRUE(kyBitmap_Destroy(&bitmap));
}

TEST_F(BitmapList, AttachStopsAtTheFirstFailure)
{
    kyBitmapList* list = kyBitmapList_Create();
    kyBitmap* bitmap = Texture();
    kyBitmapList_Add(list, bitmap);
    kyBitmap_Destroy(&bitmap);
    // With no formats on offer the bitmap has nothing to be converted to, so attaching fails and
    // logs an error. The list can still be destroyed afterwards.
    m_Driver.Formats().clear();
    EXPECT_FALSE(kyBitmapList_AttachToDriver(list, m_Driver.Table(), 1.0f));
    EXPECT_GT(kyErrorLog_GetCount(), 0);
    EXPECT_TRUE(kyBitmapList_Destroy(list));
}

TEST_F(BitmapList, CreateNeedsAPoolUser)
{
    kyMemPool_RemoveUser();
    EXPECT_EQ(kyBitmapList_Create(), nullptr);
    // Puts back the user that SetUp registered, so that the removal in TearDown stays balanced.
    ASSERT_TRUE(kyMemPool_AddUser());
}

// The hash table with keys chosen to share buckets.
TEST_F(BitmapList, HashBucketsKeepTheirChainOrder)
{
    kyBitmapHash* table = kyBitmapHash_Create();
    ASSERT_NE(table, nullptr);
    // Keys 1009 apart fall into the same bucket, so 10 and 1019 collide. The asserts below check
    // this first, because the expected order depends on it.
    const uintptr_t a = 10, b = 10 + 1009; // same bucket
    const uintptr_t c = 5;                 // a lower bucket
    ASSERT_EQ(kyBitmapHash_BucketOf(a), kyBitmapHash_BucketOf(b));
    ASSERT_LT(kyBitmapHash_BucketOf(c), kyBitmapHash_BucketOf(a));
    kyBitmapHash_Insert(table, a, 1);
    kyBitmapHash_Insert(table, b, 2);
    kyBitmapHash_Insert(table, c, 3);

    std::vector<uintptr_t> order;
    // Passing null asks for the first node, and null comes back after the last one.
    for (kyBitmapHashNode* node = kyBitmapHash_Next(table, nullptr); node;
         node = kyBitmapHash_Next(table, node))
        order.push_back(node->Key);
    EXPECT_EQ(order, (std::vector<uintptr_t>{c, b, a})) << "by bucket, newest first within a bucket";

    kyBitmapHashNode* first = kyBitmapHash_Find(table, b);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Value, 2);
    // Removes the head of a chain that has a second node, the case in which the rest of the bucket
    // could be lost.
    kyBitmapHash_Remove(table, first);
    EXPECT_EQ(kyBitmapHash_Find(table, b), nullptr);
    ASSERT_NE(kyBitmapHash_Find(table, a), nullptr) << "the bucket's next node took its slot";
    EXPECT_EQ(kyBitmapHash_Find(table, a)->Value, 1);
    kyBitmapHash_Remove(table, kyBitmapHash_Find(table, a));
    EXPECT_EQ(kyBitmapHash_Find(table, a), nullptr);
    // The shared bucket is empty by now, and the walk still finds the node left in the other one.
    // Destroy is then called on a table that is not empty.
    EXPECT_EQ(kyBitmapHash_Next(table, nullptr)->Key, c);
    kyBitmapHash_Destroy(table);
}

// With no bitmap to fail on, attaching, setting the gamma and detaching all report success, so
// callers need no special case for an empty list.
TEST_F(BitmapList, EmptyListPassesEveryCall)
{
    kyBitmapList* list = kyBitmapList_Create();
    EXPECT_TRUE(kyBitmapList_AttachToDriver(list, m_Driver.Table(), 1.0f));
    EXPECT_TRUE(kyBitmapList_SetGamma(list, 2.0f));
    EXPECT_TRUE(kyBitmapList_DetachDriver(list));
    EXPECT_TRUE(kyBitmapList_Destroy(list));
}
} // namespace

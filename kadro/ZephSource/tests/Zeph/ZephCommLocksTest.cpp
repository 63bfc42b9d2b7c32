// The communicator's lock ids: handed out in rising order, the turn passing to the next
// id held, the limit of 255 waiting ids.
#include "ZephCommLocks.h"
#include "ZephTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Drives a lock counter with requests and releases, and checks the id whose turn it is, the next
// id to hand out and the number still held. Both ids run through 0 to 255. When they are equal
// nothing is held, so a request that would make them meet has to fail.
class ZephCommLocksTest : public CZephTest
{
};

TEST_F(ZephCommLocksTest, ReleasingAnIDThatIsNotCurrentOnlyDropsIt)
{
    CZephCommLocks locks;
    for (int expected = 0; expected < 8; ++expected)
        EXPECT_EQ(locks.RequestLock(), expected);
    // Releasing 0 and 1 moves the turn to 2. 4, 5 and 6 drop out of the queue, leaving 2, 3 and 7
    // held.
    for (const int id : {0, 1, 4, 5, 6})
        locks.ReleaseLock(id);
    struct SStep
    {
        int Released;
        int Current;
        int New;
    };
    // 3 waits behind 2; 99 was never handed out; 2 then skips to 7, the only one left.
    const SStep steps[] = {{3, 2, 8}, {99, 2, 8}, {2, 7, 8}, {7, 8, 8}, {7, 8, 8}};
    for (const SStep& step : steps)
    {
        // With the last id released the turn rests on 8, the id handed out next. Releasing 7 again
        // changes nothing.
        locks.ReleaseLock(step.Released);
        EXPECT_EQ(locks.GetCurrentLockID(), step.Current) << step.Released;
        EXPECT_EQ(locks.GetNewLockID(), step.New) << step.Released;
    }
    EXPECT_EQ(locks.GetHeldCount(), 0);
}

TEST_F(ZephCommLocksTest, CurrentTwoWithThreeAndSevenWaitingGoesThreeSevenEight)
{
    CZephCommLocks locks;
    for (int i = 0; i < 8; ++i)
        locks.RequestLock();
    for (const int id : {0, 1, 4, 5, 6})
        locks.ReleaseLock(id);
    std::vector<int> current;
    // 3 is still held when 2 goes, so the turn stops there before it jumps over 4, 5 and 6.
    for (const int id : {2, 3, 7})
    {
        locks.ReleaseLock(id);
        current.push_back(locks.GetCurrentLockID());
    }
    EXPECT_EQ(current, (std::vector<int>{3, 7, 8}));
    EXPECT_EQ(locks.GetNewLockID(), 8);
}

TEST_F(ZephCommLocksTest, The256thRequestFailsAndIDsWrapAfter255)
{
    CZephCommLocks locks;
    for (int expected = 0; expected < 255; ++expected)
    {
        ASSERT_TRUE(locks.CanRequestLock());
        ASSERT_EQ(locks.RequestLock(), expected);
    }
    EXPECT_FALSE(locks.CanRequestLock());
    try
    {
        locks.RequestLock();
        ADD_FAILURE() << "the 256th request passed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "m_NewLockID != m_CurrentLockID");
        EXPECT_EQ(assertion.GetMessage(), "Too many lock requests!");
    }

    // Once the oldest are released the ids wrap from 255 to 0.
    locks.ClearLocks();
    for (int i = 0; i < 255; ++i)
        locks.RequestLock();
    // 200 to 254 stay held, which leaves room for ids 255 and 0.
    for (int id = 0; id < 200; ++id)
        locks.ReleaseLock(id);
    EXPECT_EQ(locks.GetCurrentLockID(), 200);
    EXPECT_EQ(locks.RequestLock(), 255);
    EXPECT_EQ(locks.RequestLock(), 0);
    EXPECT_EQ(locks.GetNewLockID(), 1);

    locks.ClearLocks();
    EXPECT_EQ(locks.GetHeldCount(), 0);
    EXPECT_EQ(locks.GetCurrentLockID(), 0);
    EXPECT_EQ(locks.GetNewLockID(), 0);
}
} // namespace

#pragma once
// CZephCommLocks: the communicator's queue of lock ids, which lets the cells of one
// said message run at a time. Ids 0 to 255 are handed out in rising order, wrapping;
// the current id is the one whose cells may run, and releasing it passes the turn to
// the next id still held. At most 255 ids can wait at once. The communicator owns one.

#include <vector>

class CZephCommLocks
{
public:
    // Ids wrap from MAX_LOCK_ID to 0.
    static constexpr int MAX_LOCK_ID = 255;

    // The next id, kept as held; fails "m_NewLockID != m_CurrentLockID" ("Too many lock
    // requests!") when it was the last free one.
    int RequestLock();
    // Whether RequestLock would hand out an id without failing.
    bool CanRequestLock() const { return Next(m_NewLockID) != m_CurrentLockID; }
    // Forgets the first hold of the id (an id not held changes nothing); releasing the
    // current id makes the next held id current, or, with none held, the one after it,
    // which is then also the next to hand out.
    void ReleaseLock(int a_LockID);
    // No id held; current and next both 0.
    void ClearLocks();

    int GetCurrentLockID() const { return m_CurrentLockID; }
    int GetNewLockID() const { return m_NewLockID; }
    int GetHeldCount() const { return static_cast<int>(m_LockIDs.size()); }

private:
    static int Next(int a_LockID) { return a_LockID == MAX_LOCK_ID ? 0 : a_LockID + 1; }
    bool IsHeld(int a_LockID) const;

    std::vector<int> m_LockIDs;
    int m_CurrentLockID = 0;
    int m_NewLockID = 0;
};

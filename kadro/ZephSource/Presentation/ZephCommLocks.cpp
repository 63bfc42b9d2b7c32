// The communicator's lock ids.
#include "ZephCommLocks.h"

#include "WexAssert.h"

#include <algorithm>

int CZephCommLocks::RequestLock()
{
    const int id = m_NewLockID;
    m_LockIDs.push_back(id);
    m_NewLockID = Next(m_NewLockID);
    // The next id meeting the current one means the ring is full: with current 0, ids 0 to 254 can
    // be handed out, and handing out 255 wraps to 0 and fails.
    WEXASSERT_MSG(m_NewLockID != m_CurrentLockID, "Too many lock requests!");
    return id;
}

void CZephCommLocks::ReleaseLock(int a_LockID)
{
    const auto held = std::find(m_LockIDs.begin(), m_LockIDs.end(), a_LockID);
    if (held == m_LockIDs.end())
        return;
    m_LockIDs.erase(held);
    if (a_LockID != m_CurrentLockID)
        return;
    // Both ids must stay equal while none is held, so that the next id requested is current at
    // once.
    if (m_LockIDs.empty())
    {
        m_CurrentLockID = Next(m_CurrentLockID);
        m_NewLockID = m_CurrentLockID;
        return;
    }
    // Skips ids released out of turn: with 7 held, releasing 5 passes over 6. The loop ends
    // because at least one id is held.
    do
        m_CurrentLockID = Next(m_CurrentLockID);
    while (!IsHeld(m_CurrentLockID));
}

void CZephCommLocks::ClearLocks()
{
    m_LockIDs.clear();
    m_CurrentLockID = 0;
    m_NewLockID = 0;
}

bool CZephCommLocks::IsHeld(int a_LockID) const
{
    return std::find(m_LockIDs.begin(), m_LockIDs.end(), a_LockID) != m_LockIDs.end();
}

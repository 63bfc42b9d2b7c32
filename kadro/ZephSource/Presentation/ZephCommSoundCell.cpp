// The voice cell of the communicator.
#include "ZephCommSoundCell.h"

#include "WexAssert.h"
#include "ZephCommunicator.h"

CZephCommSoundCell::CZephCommSoundCell(int a_LockID, int a_StartTime, int a_FadeTime, int a_Duration,
                                       CZephCommunicator* a_Communicator, const std::string& a_SoundFileName)
    : CZephCommCell(a_LockID, a_StartTime, a_FadeTime, a_Duration, a_Communicator),
      m_SoundFileName(a_SoundFileName)
{
    WEXASSERT(m_SoundFileName.length() > 0);
}

// The recorded play time doubles as the guard that lets a cell ask for its voice only once,
// however long CFS_SHOW lasts. It is set before PlayVoice, which ignores a cell whose lock id is
// not the current one.
void CZephCommSoundCell::DoUpdate(int a_Time, int /*a_Step*/, bool /*a_Start*/, CZephGO* /*a_GameObject*/)
{
    if (GetShowOver() || GetState() != CFS_SHOW || m_PlayTime != ZEPHTIME_NONE)
        return;
    m_PlayTime = a_Time;
    GetCommunicator()->PlayVoice(GetLockID(), m_SoundFileName);
}

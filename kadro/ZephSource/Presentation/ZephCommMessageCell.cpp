// The message cell of the communicator.
#include "ZephCommMessageCell.h"

#include "WexAssert.h"
#include "ZephCommMessage.h"
#include "ZephCommunicator.h"

CZephCommMessageCell::CZephCommMessageCell(int a_LockID, int a_StartTime, int a_FadeTime, int a_Duration,
                                           CZephCommunicator* a_Communicator, CZephCommMessage* a_Message)
    : CZephCommCell(a_LockID, a_StartTime, a_FadeTime, a_Duration, a_Communicator), m_Message(a_Message)
{
    WEXASSERT(m_Message != 0);
}

void CZephCommMessageCell::DoUpdate(int /*a_Time*/, int /*a_Step*/, bool a_Start, CZephGO* /*a_GameObject*/)
{
    // Done once, in the firing in which the lock id became current, so a message still waiting
    // cannot replace the one being shown.
    if (a_Start)
        GetCommunicator()->SetCurrentMessage(GetLockID(), m_Message->GetKey());
    // Scales the 0 to 1 fraction to opacity: 0.5 gives 127.5. The fraction is the one left by the
    // previous firing's step.
    m_Message->SetAlpha(GetFraction() * 255.0f);
}

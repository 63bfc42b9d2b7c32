#include "ZephTestPlayer.h"

#include "ZephHUD.h"

bool CTestPlayerInput::Reset()
{
    m_Movement = kyVec3d{0.0f, 0.0f, 0.0f};
    m_Angles = kyVec3d{0.0f, 0.0f, 0.0f};
    m_Walk = false;
    m_Jump = false;
    return false;
}

CZephHUD* CTestPlayer::DoCreateHUD(CZephPlayer* a_Player)
{
    return new CZephHUD(a_Player);
}

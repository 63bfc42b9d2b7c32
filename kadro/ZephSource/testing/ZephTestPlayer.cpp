/*
 * Holds the test player's larger operations: the input's reset, the health change, the making of
 * the recording HUD and the player's removal.
 */
#include "ZephTestPlayer.h"

#include "ZephSubLevel.h"

#include <algorithm>

bool CTestPlayerInput::Reset()
{
    m_Movement = kyVec3d{0.0f, 0.0f, 0.0f};
    m_Angles = kyVec3d{0.0f, 0.0f, 0.0f};
    m_Walk = false;
    m_Jump = false;
    return false;
}

bool CTestPlayerProperties::AddHealth(float a_Amount, int, bool a_Force)
{
    if (a_Amount < 0.0f && IsInvulnerable() && !a_Force)
        return false;
    // From 30, a change of -50 gives 0 and one of 90 gives 100.
    m_Health = std::clamp(m_Health + a_Amount, 0.0f, 100.0f);
    return true;
}

CZephHUD* CTestPlayer::DoCreateHUD(CZephPlayer* a_Player)
{
    return new CTestHUD(a_Player);
}

void ZephRemovePlayerForTests(CZephSubLevel& a_SubLevel)
{
    if (CZephGO* player = a_SubLevel.GetPlayer())
    {
        // Taken out before the delete, while the pointer is still valid for the sub level.
        a_SubLevel.RemoveGameObject(player);
        delete player;
    }
}

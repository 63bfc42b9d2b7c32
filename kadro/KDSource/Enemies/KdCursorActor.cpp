/*
 * Moves an enemy's body along its way points and ties it to that enemy. The motion step sets the
 * cursor's speed from the stopped and frozen flags, and the frame is run only near the camera.
 * Collisions and damage pass through one test before they reach the enemy, which holds the health
 * and decides the box.
 */
#include "KdCursorActor.h"

#include "KdMovingEnemy.h"

CKdCursorActor::CKdCursorActor(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                               CZephWayPointSystem* a_System, CZephWayPointId a_StartWayPoint,
                               const CZephSenseParameters& a_Range, const CKdMoveInfo& a_MoveInfo,
                               CKdMovingEnemy& a_Enemy)
    : CZephCursorActor(a_ObjectName, a_ActorFileName, a_System, a_StartWayPoint, a_Range.m_StartDirection,
                       a_Range.m_SenseRange, a_Range.m_VisualRange, a_Range.m_ViewAngle,
                       a_Range.m_MinPlayerRange),
      m_Enemy(a_Enemy), m_MoveInfo(a_MoveInfo)
{
}

int CKdCursorActor::GetEnemyKind() const
{
    return m_Enemy.GetEnemyKind();
}

int CKdCursorActor::GetConfiguredHealth() const
{
    return m_Enemy.GetInfo().m_Health;
}

int CKdCursorActor::GetCurrentHealth() const
{
    return m_Enemy.GetHealth();
}

void CKdCursorActor::Freeze()
{
    m_Frozen = true;
    m_Enemy.SetFrozen(true);
}

void CKdCursorActor::UnFreeze()
{
    m_Frozen = false;
    m_Enemy.SetFrozen(false);
}

void CKdCursorActor::UpdateCenterBox()
{
    CZephCursorActor::UpdateCenterBox();
    m_Enemy.UpdateBodyBox();
}

void CKdCursorActor::AdvanceMotion(int a_Now, int a_Elapsed)
{
    if (m_Frozen)
    {
        // The speed is cleared before returning, since the line that sets it below is not reached
        // while frozen.
        GetWayPointCursor().SetSpeed(0.0f);
        return;
    }
    // Set again on each unfrozen step, so Stop and Go only need to change the flag. A stopped body
    // still plays its motion.
    GetWayPointCursor().SetSpeed(m_Stopped ? 0.0f : m_MoveInfo.m_Speed);
    // The enemy turns the walker itself, at its own rate.
    CZephActor::AdvanceMotion(a_Now, a_Elapsed);
}

void CKdCursorActor::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (IsNearCamera())
        CZephCursorActor::DoOnFrameCall(a_Now, a_Elapsed);
}

bool CKdCursorActor::IsDeaf() const
{
    // Being stopped does not count here: a stopped walker still takes hits.
    return m_Frozen || !m_Enemy.GetEnabled();
}

void CKdCursorActor::DoOnCollide(CZephGO* a_Other)
{
    if (!IsDeaf())
        m_Enemy.OnCollide(a_Other);
}

void CKdCursorActor::DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position)
{
    if (!IsDeaf())
        m_Enemy.OnDamage(a_Amount, a_Attacker, a_Position);
}

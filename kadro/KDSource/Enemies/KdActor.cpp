/*
 * Ties a standing enemy to its body: kind and health are read from the enemy, while box updates,
 * collisions and damage are passed on to it. The frozen flag here gates the body's frames and
 * hits, and the enemy's own flag is switched along with it.
 */
#include "KdActor.h"

#include "KdEnemy.h"

CKdActor::CKdActor(const std::string& a_ObjectName, const std::string& a_ActorFileName, CKdEnemy& a_Enemy)
    : CZephActor(a_ObjectName, a_ActorFileName), m_Enemy(a_Enemy)
{
}

int CKdActor::GetEnemyKind() const
{
    return m_Enemy.GetEnemyKind();
}

int CKdActor::GetConfiguredHealth() const
{
    return m_Enemy.GetInfo().m_Health;
}

int CKdActor::GetCurrentHealth() const
{
    return m_Enemy.GetHealth();
}

void CKdActor::Freeze()
{
    m_Frozen = true;
    m_Enemy.SetFrozen(true);
}

void CKdActor::UnFreeze()
{
    m_Frozen = false;
    m_Enemy.SetFrozen(false);
}

void CKdActor::UpdateCenterBox()
{
    // The base goes first, so that the enemy's reshaping is what remains.
    CZephActor::UpdateCenterBox();
    m_Enemy.UpdateBodyBox();
}

void CKdActor::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (!m_Frozen)
        CZephActor::DoOnFrameCall(a_Now, a_Elapsed);
}

void CKdActor::DoOnCollide(CZephGO* a_Other)
{
    if (!m_Frozen)
        m_Enemy.OnCollide(a_Other);
}

void CKdActor::DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position)
{
    if (!m_Frozen)
        m_Enemy.OnDamage(a_Amount, a_Attacker, a_Position);
}

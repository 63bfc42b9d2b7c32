#pragma once
// CKdEnemyDouble: an enemy body for tests: an actor from an actor file that answers as an
// enemy of a given kind and health and records whether it is frozen. The sub level owns
// it once added, as it owns any actor.

#include "KdEnemyBody.h"
#include "ZephActor.h"

#include <string>

class CKdEnemyDouble : public CZephActor, public CKdEnemyBody
{
public:
    // Enabled, of kind 0 with health 10 of 10.
    CKdEnemyDouble(const std::string& a_Name, const std::string& a_ActorFileName);

    int GetEnemyKind() const override { return m_Kind; }
    int GetConfiguredHealth() const override { return m_ConfiguredHealth; }
    int GetCurrentHealth() const override { return m_Health; }
    CZephActor* GetBody() override { return this; }
    void Freeze() override { m_Frozen = true; }
    void UnFreeze() override { m_Frozen = false; }

    bool IsFrozen() const { return m_Frozen; }
    void SetKind(int a_Kind) { m_Kind = a_Kind; }
    void SetHealth(int a_Health, int a_ConfiguredHealth)
    {
        m_Health = a_Health;
        m_ConfiguredHealth = a_ConfiguredHealth;
    }

private:
    int m_Kind = 0;
    int m_ConfiguredHealth = 10;
    int m_Health = 10;
    bool m_Frozen = false;
};

#pragma once
// CKdActor: the body of a standing enemy, a plain actor that forwards collisions and
// damage to its enemy and stands still while frozen. The enemy is its parent and is not
// owned; the sub level owns the body once added.

#include "KdEnemyBody.h"

#include "ZephActor.h"

class CKdEnemy;

class CKdActor : public CZephActor, public CKdEnemyBody
{
public:
    CKdActor(const std::string& a_ObjectName, const std::string& a_ActorFileName, CKdEnemy& a_Enemy);

    CKdEnemy& GetEnemy() const { return m_Enemy; }
    bool IsFrozen() const { return m_Frozen; }

    // CKdEnemyBody: the enemy seen through its body.
    int GetEnemyKind() const override;
    int GetConfiguredHealth() const override;
    int GetCurrentHealth() const override;
    CZephActor* GetBody() override { return this; }
    // The body and its enemy.
    void Freeze() override;
    void UnFreeze() override;

    // The actor's box, then the enemy's reshaping of it.
    void UpdateCenterBox() override;
    // The enemy's reshaping.
    void SetBodyBox(const kyExtBox& a_Box) { SetCollisionBox(a_Box); }

protected:
    // Skipped while frozen.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // Skipped while frozen; otherwise the enemy's.
    void DoOnCollide(CZephGO* a_Other) override;
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;

private:
    CKdEnemy& m_Enemy;
    bool m_Frozen = false;
};

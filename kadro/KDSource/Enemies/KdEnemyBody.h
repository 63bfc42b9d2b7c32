#pragma once
// CKdEnemyBody: an enemy as the hero's side sees it through the actor that is its body:
// the enemy's kind, its configured and current health, the body itself and the freeze
// switch. The bodies of standing and moving enemies implement it; the target list and
// the HUD find it on a targetable actor with a cast and hold nothing through it.

class CZephActor;

class CKdEnemyBody
{
public:
    CKdEnemyBody() = default;
    CKdEnemyBody(const CKdEnemyBody&) = delete;
    CKdEnemyBody& operator=(const CKdEnemyBody&) = delete;

    // The enemy kind id, 0 to 19.
    virtual int GetEnemyKind() const = 0;
    // "Health" of the enemy's settings record.
    virtual int GetConfiguredHealth() const = 0;
    // What damage has left of it.
    virtual int GetCurrentHealth() const = 0;
    // The actor that the target list holds.
    virtual CZephActor* GetBody() = 0;
    // Set or clear the frozen flag of the body and its enemy; a frozen enemy stops acting.
    virtual void Freeze() = 0;
    virtual void UnFreeze() = 0;

protected:
    ~CKdEnemyBody() = default;
};

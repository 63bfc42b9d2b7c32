#pragma once
// CKdCursorActor: the body of a moving enemy, the framework's way-point walker that
// forwards collisions and damage to its enemy, walks at the enemy's speed and stands
// still while stopped or frozen. The enemy is its parent and is not owned; the sub level
// owns the body once added.

#include "KdEnemyBody.h"
#include "KdEnemyInfo.h"

#include "ZephCursorActor.h"

class CKdMovingEnemy;

class CKdCursorActor : public CZephCursorActor, public CKdEnemyBody
{
public:
    CKdCursorActor(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                   CZephWayPointSystem* a_System, CZephWayPointId a_StartWayPoint,
                   const CZephSenseParameters& a_Range, const CKdMoveInfo& a_MoveInfo,
                   CKdMovingEnemy& a_Enemy);

    CKdMovingEnemy& GetEnemy() const { return m_Enemy; }
    const CKdMoveInfo& GetMoveInfo() const { return m_MoveInfo; }
    bool IsFrozen() const { return m_Frozen; }
    bool IsStopped() const { return m_Stopped; }
    void Stop() { m_Stopped = true; }
    void Go() { m_Stopped = false; }

    // CKdEnemyBody: the enemy seen through its body.
    int GetEnemyKind() const override;
    int GetConfiguredHealth() const override;
    int GetCurrentHealth() const override;
    CZephActor* GetBody() override { return this; }
    // The body and its enemy.
    void Freeze() override;
    void UnFreeze() override;

    // The walker's box, then the enemy's reshaping of it.
    void UpdateCenterBox() override;
    void SetBodyBox(const kyExtBox& a_Box) { SetCollisionBox(a_Box); }
    // Frozen or stopped: the cursor's speed is 0; frozen: the motion stands too.
    void AdvanceMotion(int a_Now, int a_Elapsed) override;

protected:
    // The walker's frame only near the camera.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // Ignored while frozen or while the enemy is disabled; otherwise the enemy's.
    void DoOnCollide(CZephGO* a_Other) override;
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;

private:
    bool IsDeaf() const;

    CKdMovingEnemy& m_Enemy;
    CKdMoveInfo m_MoveInfo;
    bool m_Stopped = false;
    bool m_Frozen = false;
};

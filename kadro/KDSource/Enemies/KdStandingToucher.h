#pragma once
// CKdStandingToucher: a standing enemy that hits with blows (the knight). The kind tests
// a segment for contact while its attack motion is between the two collision parts of
// its settings.

#include "KdStandingEnemy.h"

class CKdStandingToucher : public CKdStandingEnemy
{
public:
    CKdStandingToucher(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                       const SKdStandingEnemyEntity& a_Entity, const std::string& a_SettingsName);

    const CKdTouchInfo& GetTouchInfo() const { return m_TouchInfo; }
    float GetCollisionStart() const { return m_CollisionStart; }
    float GetCollisionEnd() const { return m_CollisionEnd; }
    // The segment against the target's body: when the first thing it meets is that body,
    // the target takes Damage and the answer is true. False without an actor target.
    bool TestBlow(const kyVec3d& a_From, const kyVec3d& a_To);

protected:
    // Kept for the kinds.
    int m_Time = -1;

private:
    CKdTouchInfo m_TouchInfo;
    float m_CollisionStart;
    float m_CollisionEnd;
};

#pragma once
// CKdJesterMax: a boss, "StandingEnemy" type 4, who fights from a set of places in his
// arena: the level's "JesterMaxPoint" entities and his own start position. He sinks into
// the floor, comes up at another place and fires a salvo of jester balls, the more often
// the healthier he is; while he moves after a salvo he cannot be hurt. His vanish effect
// is his child, which the sub level owns once added.

#include "KdBoss.h"
#include "KdBossVoices.h"
#include "KdStandingShooter.h"

#include "WexList.h"

class CKdVanishEffect;

// The field record of a "JesterMaxPoint": one of Jester Max's places.
struct SKdJesterMaxPointEntity
{
    kyVec3d m_Origin;
};

// "JesterMaxPoint"
extern const CEntityName ENTITY_JESTER_MAX_POINT;

class CKdJesterMax : public CKdBoss<CKdStandingShooter>
{
public:
    static constexpr int KIND = 10;
    // The motions of SetExtraMotion.
    static constexpr int EXTRA_TELEPORT = 0;
    // Draws of a new place before he gives up.
    static constexpr int PLACE_DRAWS = 5;

    CKdJesterMax(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity);
    ~CKdJesterMax() override;

    // The places: every "JesterMaxPoint" of the sub level, then his own start position,
    // which is the current place.
    void CollectPoints(CZephGO::OwnerPointer a_SubLevel);
    // Up to five draws of a place that is not the current one nor closer to the target
    // than MinPlayerDistance; he is put on it, or, when every draw fails, back on the
    // current place. True when he has a new place.
    bool ChoosePoint();
    // Back on the current place.
    void ReturnToCurrentPoint();
    const CWexList<kyVec3d>& GetPoints() const { return m_Points; }
    int GetCurrentPoint() const { return m_CurrentPoint; }

    // The motion of that index ("teleport") on his body.
    void SetExtraMotion(int a_Index, bool a_Loop, float a_Speed);
    // Asserts "m_Effect".
    CKdVanishEffect& GetEffect() const;
    void SetInvisible(bool a_Invisible) { m_Invisible = a_Invisible; }
    bool IsInvisible() const { return m_Invisible; }
    float GetMinPlayerDistance() const { return m_MinPlayerDistance; }
    int GetInvisibleTime() const { return m_InvisibleTime; }

    // The boss's, then his places and the vanish effect into the sub level.
    void DoOnEnterSubLevel(CZephGO::OwnerPointer a_SubLevel) override;
    // A CKdJesterMainState.
    void CreateMainState() override;
    // Idle, hit, death and shoot.
    bool HasMotion(int a_Type) const override;
    // The body keeps the box it computed.
    void UpdateBodyBox() override {}
    int GetEnemyKind() const override { return KIND; }
    // Attack, pain and death.
    bool HasSound(int a_Event) const override { return CKdBossVoices::Has(a_Event); }
    void PlaySound(int a_Event) override;
    // Projectile type 4, the jester ball.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;
    const char* GetGunBoneName() const override { return "MAX BIP01 R FINGER01"; }

protected:
    // Nothing while frozen or invisible; one hit in three plays the hit reaction.
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;

private:
    // Whether the place is closer to the target than MinPlayerDistance.
    bool IsTooCloseToTarget(const kyVec3d& a_Place) const;

    CWexList<kyVec3d> m_Points;
    int m_CurrentPoint = 0;
    CZephGO* m_Effect = nullptr;
    float m_MinPlayerDistance;
    int m_InvisibleTime; // ms
    bool m_Invisible = false;
};

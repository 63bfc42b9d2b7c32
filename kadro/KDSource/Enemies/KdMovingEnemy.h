#pragma once
// CKdMovingEnemy: an enemy that walks the sub level's way-point graph. Its body is a
// CKdCursorActor that starts on the way point of the "MovingEnemy" entity's StartPoint;
// the states move it by ordering the body's move command. The enemy pauses when it
// bumps into its target, turns the walker toward its path, its target or whatever it
// looks at, and holds what it looks at through that object's counted reference. The
// entity record belongs to the level's entity list, which outlives the enemy.

#include "KdCursorActor.h"
#include "KdEnemy.h"

#include "ZephEntityList.h"
#include "ZephPathPointEntity.h"

#include "Engine/kyVec3d.h"

#include <cstdint>
#include <optional>

// The field record of a "MovingEnemy"; the start direction is in clock hours.
struct SKdMovingEnemyEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_GroupName;
    const SZephPathPointEntity* m_StartPoint;
    int32_t m_WalkOut; // walk the start point's first link after the start motion
    float m_Direction;
    int32_t m_Enabled;
    float m_Scale;
    int32_t m_Type;
    int32_t m_SubType;
};

// "MovingEnemy"
extern const CEntityName ENTITY_MOVING_ENEMY;

class CKdMovingEnemy : public CKdEnemy
{
public:
    // The kind of the entity's type and subtype; null, after the entity is reported, for
    // a type or subtype that is no moving enemy or an entity without a start way point.
    static CZephGO* CreateFromEntity(CZephWayPointSystem* a_System, const SKdMovingEnemyEntity* a_Entity);

    // A_System must hold the entity's start way point (CreateFromEntity checks it).
    CKdMovingEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                   CZephWayPointSystem* a_System, const SKdMovingEnemyEntity& a_Entity,
                   const std::string& a_SettingsName);
    ~CKdMovingEnemy() override;

    // The walker's range record of the kind's settings: the start direction's whole hours,
    // SenseRange, VisualRange, ViewAngle and MinPlayerDistance; a VisualRange below
    // MinPlayerDistance is reported and mirrored above it.
    static CZephSenseParameters ReadRangeRecord(const std::string& a_SettingsName, float a_StartDirection);

    // Asserts "m_Actor".
    CKdCursorActor& GetCursorActor() const;
    CZephWayPointCursor& GetWayPointCursor() const { return GetCursorActor().GetWayPointCursor(); }
    CZephCursorMoveCommand& GetMoveCommand() const { return GetCursorActor().GetMoveCommand(); }
    const CZephSenseParameters& GetRangeRecord() const { return GetCursorActor().GetSenseParameters(); }
    const CKdMoveInfo& GetMoveInfo() const { return GetCursorActor().GetMoveInfo(); }
    const SKdMovingEnemyEntity& GetEntity() const { return m_Entity; }
    CZephWayPointId GetStartWayPoint() const { return GetCursorActor().GetStartWayPoint(); }

    void StopWalking();
    // Unless a collision pause holds the body.
    void ResumeWalking();
    void SetLookAt(TargetPointer a_LookAt) { m_LookAt = std::move(a_LookAt); }
    const TargetPointer& GetLookAt() const { return m_LookAt; }
    bool IsTargetTooClose() const;
    bool IsInCollisionPause() const { return m_CollisionPause; }
    // The floor below the point, found with the body's box.
    kyVec3d FindFloor(const kyVec3d& a_Point);
    // Where the body's box, moved straight up from just below the point, meets the
    // ceiling; the point itself, logged, when nothing is met.
    kyVec3d FindCeiling(const kyVec3d& a_Point);

    void UpdateHeading(int a_Now, int a_Elapsed) override;
    void Kill() override;
    float GetViewAngle() const override { return GetRangeRecord().m_ViewAngle; }
    float GetSenseRange() const override { return GetRangeRecord().m_SenseRange; }
    float GetVisualRange() const override { return GetRangeRecord().m_VisualRange; }
    // The walker's heading toward the target or a point, at most RotationPerSec.
    void TurnToHeading(int a_Elapsed) override;
    void TurnToward(const kyVec3d& a_Point, int a_Elapsed) override;
    void DoOnEnterSubLevel(OwnerPointer a_SubLevel) override;
    void DoOnLeaveSubLevel(OwnerPointer a_SubLevel) override;
    // The walking motions play WalkMotionFactor faster.
    void SetMotion(int a_Type, bool a_Loop, float a_Speed) override;
    void FaceTarget() override;
    // The body's move command follows the same target.
    void SetTarget(TargetPointer a_Target, bool a_IsHero) override;
    CZephActor& GetActor() override { return GetCursorActor(); }
    const CZephActor& GetActor() const override { return GetCursorActor(); }
    bool IsOwnActor(const CZephGO* a_Object) const override;
    // False from the moment the body starts to go, and after it has left.
    bool HasActor() const override { return m_BodyLink != nullptr && m_Actor != nullptr; }
    // The enemy's, then the walker stops and lets go of its way points.
    void RemoveFromLevel() override;

protected:
    // The enemy's frame, then the end of a collision pause.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // Bumping into the target pauses the walk for an idle motion.
    void DoOnCollide(CZephGO* a_Other) override;
    // The body going: off the target list, no main state, the enemy disabled.
    void DoOnRemoveChild(CZephGO* a_Child) override;

    // Whether a_Other is the target (the hero, when the target is the hero).
    bool IsTargetObject(const CZephGO* a_Other) const;
    // The kinds' box: a_Half times the scale to each side in x and z and, when given,
    // the top at a_Top times the y scale; the rest as the body made it.
    void ReshapeBodyBox(float a_Half, std::optional<float> a_Top);

private:
    void StartCollisionPause();
    void EndCollisionPause();
    void TurnWalker(float a_Wanted, float a_Largest);

    bool m_StandStill = false;
    bool m_CollisionPause = false;
    std::string m_PauseMotion;
    bool m_PauseLoop = false;
    float m_PauseSpeed = 1.0f;
    const SKdMovingEnemyEntity& m_Entity;
    TargetPointer m_LookAt;
    // The body while it is the enemy's child; null as soon as it starts to go, while the
    // framework still links it in m_BodyLink.
    CKdCursorActor* m_Actor = nullptr;
};

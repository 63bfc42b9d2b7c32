#pragma once
// CZephCursorActor: an actor whose position is not simulated but taken from a way-point
// cursor walking its sub level's graph. Its move command decides where the cursor goes;
// the actor faces the cursor's destination, follows the cursor every frame, senses its
// target (the player) from the latest way point and may carry one AI state. It embeds the
// cursor and the command and owns the AI state; the way-point system must outlive it.

#include "ZephActor.h"
#include "ZephAIState.h"
#include "ZephCursorMoveCommand.h"
#include "ZephTargetInfo.h"
#include "ZephWayPointCursor.h"

#include "Engine/kyRGBA.h"

#include <memory>

class CZephWayPointSystem;

// How a cursor actor senses and keeps its distance. Ranges in world units, angles in
// radians, the start direction as a clock direction in hours.
struct CZephSenseParameters
{
    float m_StartDirection = 0.0f;
    // Noticed in any direction when nearer.
    float m_SenseRange = 0.0f;
    // Noticed inside the view cone when nearer.
    float m_VisualRange = 0.0f;
    // Full opening of the view cone.
    float m_ViewAngle = 0.0f;
    // Way points nearer to the player are not entered.
    float m_MinPlayerRange = 0.0f;
};

class CZephCursorActor : public CZephActor
{
public:
    // The cursor is made on a_System; the actor takes its place on a_StartWayPoint when
    // it enters a sub level.
    CZephCursorActor(const std::string& a_Name, const std::string& a_ActorFileName,
                     CZephWayPointSystem* a_System, CZephWayPointId a_StartWayPoint, float a_StartDirection,
                     float a_SenseRange, float a_VisualRange, float a_ViewAngle, float a_MinPlayerRange);
    ~CZephCursorActor() override;

    CZephWayPointCursor& GetWayPointCursor() { return m_Cursor; }
    CZephCursorMoveCommand& GetMoveCommand() { return m_MoveCommand; }
    CZephWayPointId GetStartWayPoint() const { return m_StartWayPoint; }
    const CZephSenseParameters& GetSenseParameters() const { return m_Sense; }
    // A horizontal unit vector; zero until the first heading.
    const kyVec3d& GetDirection() const { return m_Direction; }
    CZephTargetInfo GetTargetInfo() const { return m_TargetInfo; }
    // Takes ownership; the old state is deleted. Null detaches.
    void SetAIState(CZephAIState* a_AIState) { m_AIState.reset(a_AIState); }
    CZephAIState* GetAIState() const { return m_AIState.get(); }

    // The move command's target; null without one or once it is gone.
    CZephGO* GetTarget() const;
    // The target's position; the origin without a target.
    kyVec3d GetTargetPosition() const;

    // The facing direction only; the body is not turned.
    void SetDirectionAngle(float a_Angle);
    // The facing direction, and the body turned toward the heading plus a_BodyOffset.
    void SetHeading(float a_Angle, float a_BodyOffset);
    // Upright toward the horizontal part of the direction; +X when that is zero.
    void TurnBodyTo(const kyVec3d& a_Direction);
    // Senses the sub level's player from the way point stood on, else the destination;
    // asserts that there is one.
    void UpdateTargetInfo(int a_Now);

    void UpdateBoundingBox() override;
    void UpdateCenterBox() override;
    void AdvanceMotion(int a_Now, int a_Elapsed) override;

    // Slots after the actor's own. The world box made square about the position, so that
    // turning never changes it.
    virtual kyExtBox GetSquareBox() const;
    // White when the target is seen and noticed, magenta when only seen, blue when unseen.
    virtual kyRGBA GetTargetInfoColour() const;
    virtual void MoveToCursor();
    // The position raised by half the top of the centre box.
    virtual kyVec3d GetEyePoint();

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

    // Faces the cursor's destination, when it has one.
    void TurnToDestination();

private:
    void RenderAIInfo();

    CZephSenseParameters m_Sense;
    CZephWayPointCursor m_Cursor;
    CZephWayPointId m_StartWayPoint;
    kyVec3d m_Direction = {};
    std::unique_ptr<CZephAIState> m_AIState;
    CZephCursorMoveCommand m_MoveCommand;
    CZephTargetInfo m_TargetInfo;
};

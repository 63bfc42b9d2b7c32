/*
 * Moves an actor along a way-point graph by copying the position of its cursor, and works out
 * whether it notices the player. Entering a sub level puts the cursor on the start way point and
 * the actor on the cursor. In a frame call the move command goes first, the sensing follows from
 * where the cursor then is, and the AI state comes last and can read both results. AdvanceMotion
 * turns the actor toward the cursor's destination. The actor's own hooks take the time now first,
 * while the command and the AI state take the elapsed time first.
 */
#include "ZephCursorActor.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephBodyXForm.h"
#include "ZephWayPointSystem.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float MODULE_CursorSpeed = 1.0f;

kyRGBA Colour(float a_Red, float a_Green, float a_Blue)
{
    return kyRGBA{a_Red, a_Green, a_Blue, 255.0f};
}

void DrawArrow(kyWorld* a_World, const kyVec3d& a_Start, const kyVec3d& a_End, const kyRGBA& a_StartColour,
               const kyRGBA& a_EndColour)
{
    WexDrawDebugArrowRGB(a_World, a_Start, a_End, static_cast<int>(a_StartColour.R),
                         static_cast<int>(a_StartColour.G), static_cast<int>(a_StartColour.B),
                         static_cast<int>(a_EndColour.R), static_cast<int>(a_EndColour.G),
                         static_cast<int>(a_EndColour.B));
}
} // namespace

CZephCursorActor::CZephCursorActor(const std::string& a_Name, const std::string& a_ActorFileName,
                                   CZephWayPointSystem* a_System, CZephWayPointId a_StartWayPoint,
                                   float a_StartDirection, float a_SenseRange, float a_VisualRange,
                                   float a_ViewAngle, float a_MinPlayerRange)
    : CZephActor(a_Name, a_ActorFileName), m_Sense{a_StartDirection, a_SenseRange, a_VisualRange, a_ViewAngle,
                                                   a_MinPlayerRange},
      m_Cursor(a_System), m_StartWayPoint(a_StartWayPoint), m_MoveCommand(this)
{
    SetBlocksPlayer(true);
    SetBlocksAI(false);
    SetCanBeShot(true, false);
    SetBlocksLOS(false);
    UpdateActorFlags();
}

CZephCursorActor::~CZephCursorActor()
{
    // Deleted here because members go in reverse order of declaration: left to that, the move
    // command and the target info would be gone before the state's destructor runs.
    m_AIState.reset();
}

CZephGO* CZephCursorActor::GetTarget() const
{
    const CZephCursorMoveCommand::TargetPointer& target = m_MoveCommand.GetTarget();
    return target.IsNull() ? nullptr : CZephObjectReference::GetGO(target);
}

kyVec3d CZephCursorActor::GetTargetPosition() const
{
    CZephGO* target = GetTarget();
    // Moves that measure distance then work against the origin: a cursor at (3, 0, 4) counts as 5
    // away.
    return target ? target->GetPosition() : kyVec3d{0.0f, 0.0f, 0.0f};
}

void CZephCursorActor::SetDirectionAngle(float a_Angle)
{
    WexVectorFromAngleXZ(m_Direction, a_Angle);
}

void CZephCursorActor::SetHeading(float a_Angle, float a_BodyOffset)
{
    SetDirectionAngle(a_Angle);
    kyVec3d body;
    // The offset turns only the body; m_Direction keeps the plain angle, and that is what the view
    // cone is measured from.
    WexVectorFromAngleXZ(body, WexNormalizeAngle(a_Angle + a_BodyOffset));
    TurnBodyTo(body);
}

void CZephCursorActor::TurnBodyTo(const kyVec3d& a_Direction)
{
    SetXForm(ZephUprightBodyXForm(a_Direction, GetPosition()));
}

void CZephCursorActor::UpdateTargetInfo(int a_Now)
{
    CZephWayPoint* latestWayPoint = nullptr;
    if (m_Cursor.IsAtWayPoint())
        latestWayPoint = m_Cursor.GetCurrentWayPoint();
    else if (m_Cursor.GetDestinationId().IsValid())
        latestWayPoint = m_Cursor.GetDestinationWayPoint();
    WEXASSERT_MSG(latestWayPoint != NULL, "no way point found to get target info from");

    // Starts from a fresh info, so an absent or hidden player leaves nothing of the last frame
    // behind.
    CZephTargetInfo info;
    CZephGO* player = GetSubLevel()->GetPlayer();
    if (player && !player->GetHidden())
    {
        const CZephWayPointPlayerInfo& view = latestWayPoint->GetPlayerInfo(a_Now);
        info.m_WayPointId = latestWayPoint->GetId();
        info.m_IsVisible = view.m_IsVisible;
        info.m_Distance = view.m_Distance;
        info.m_Angle = view.m_Angle;
        if (info.m_IsVisible)
        {
            // With a view angle of 1.0, a sense range of 2 and a visual range of 10, a visible
            // player 6 away is noticed at 0.3 radians off the heading but not at 0.6, since half
            // the cone is 0.5. At distance 1 the angle does not matter.
            const float difference = std::fabs(WexNormalizeAngle(info.m_Angle - WexGetAngleXZ(m_Direction)));
            const bool inView = m_Sense.m_ViewAngle * 0.5f > difference;
            info.m_IsNoticed =
                info.m_Distance < m_Sense.m_SenseRange || (inView && info.m_Distance < m_Sense.m_VisualRange);
        }
    }
    else if (GetDebug())
    {
        WexTrace("CursorActor %s has no target or target is invisible", GetName().c_str());
    }
    m_TargetInfo = info;
}

void CZephCursorActor::UpdateBoundingBox()
{
    SetRenderBox(GetSquareBox());
}

void CZephCursorActor::UpdateCenterBox()
{
    SetCollisionBox(GetSquareBox());
}

void CZephCursorActor::AdvanceMotion(int a_Now, int a_Elapsed)
{
    TurnToDestination();
    // Set again on each call, so a speed given to the cursor elsewhere does not last.
    m_Cursor.SetSpeed(MODULE_CursorSpeed);
    CZephActor::AdvanceMotion(a_Now, a_Elapsed);
}

void CZephCursorActor::TurnToDestination()
{
    if (m_Cursor.GetDestinationId().IsValid())
        SetHeading(WexGetAngleXZBetween(GetPosition(), m_Cursor.GetDestinationPosition()), 0.0f);
}

kyExtBox CZephCursorActor::GetSquareBox() const
{
    const kyExtBox box = GetWorldBox();
    // X from -1 to 3 and Z from -2 to 2 give an extent of 3, so both axes run from -3 to 3; the
    // height stays as it was.
    const float extent =
        std::max({std::fabs(box.Min.X), std::fabs(box.Max.X), std::fabs(box.Min.Z), std::fabs(box.Max.Z)});
    return kyExtBox{{-extent, box.Min.Y, -extent}, {extent, box.Max.Y, extent}};
}

kyRGBA CZephCursorActor::GetTargetInfoColour() const
{
    if (!m_TargetInfo.m_IsVisible)
        return Colour(0.0f, 0.0f, 255.0f);
    return m_TargetInfo.m_IsNoticed ? Colour(255.0f, 255.0f, 255.0f) : Colour(240.0f, 0.0f, 240.0f);
}

void CZephCursorActor::MoveToCursor()
{
    SetPosition(m_Cursor.GetPosition());
}

kyVec3d CZephCursorActor::GetEyePoint()
{
    kyVec3d eye = GetPosition();
    eye.Y += GetCollisionBox().Max.Y * 0.5f;
    return eye;
}

void CZephCursorActor::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    CZephActor::DoOnFrameCall(a_Now, a_Elapsed);
    // Without a move both steps are left out, and m_TargetInfo keeps what it last held.
    if (m_MoveCommand.IsInitialized())
    {
        m_MoveCommand.DoOnFrameCall(a_Elapsed, a_Now);
        UpdateTargetInfo(a_Now);
    }
    if (m_AIState)
        m_AIState->OnFrameCall(a_Elapsed, a_Now);
}

void CZephCursorActor::DoOnRender()
{
    CZephActor::DoOnRender();
    if (!GetVisible() || CZephApplication::Instance()->GetRenderAIInfo().GetInt() == 0)
        return;
    RenderAIInfo();
}

void CZephCursorActor::RenderAIInfo()
{
    const OwnerPointer subLevel = GetSubLevel();
    kyWorld* world = subLevel->GetKyrrexWorld();
    const kyVec3d eye = GetEyePoint();
    if (CZephGO* player = subLevel->GetPlayer())
    {
        const kyRGBA colour = GetTargetInfoColour();
        kyRGBA endColour = colour;
        if (player->GetHidden())
            endColour = Colour(160.0f, 160.0f, 160.0f);
        // Tested last, so black for a cursor between way points wins over grey for a hidden
        // player.
        if (!m_Cursor.IsAtWayPoint())
            endColour = Colour(0.0f, 0.0f, 0.0f);
        DrawArrow(world, eye, player->GetPosition(), colour, endColour);
    }
    // IsInitialized has to come first: GetIsBlocked and GetIsFinished assert a move.
    if (m_MoveCommand.IsInitialized() && m_Cursor.GetDestinationId().IsValid())
    {
        const kyRGBA green = Colour(0.0f, 255.0f, 0.0f);
        DrawArrow(world, eye, m_Cursor.GetDestinationPosition(),
                  m_MoveCommand.GetIsBlocked() ? Colour(240.0f, 160.0f, 0.0f) : green,
                  m_MoveCommand.GetIsFinished() ? Colour(255.0f, 0.0f, 0.0f) : green);
    }
}

void CZephCursorActor::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZephActor::DoOnSubLevelChange(a_Old, a_New);
    if (a_New.IsNull())
        return;
    // The order matters: MoveToCursor reads the cursor's new position, and SetHeading builds the
    // body's transform from the actor's position.
    m_Cursor.SetAtWayPoint(m_StartWayPoint);
    MoveToCursor();
    SetHeading(WexClockToAngle(m_Sense.m_StartDirection), 0.0f);
}

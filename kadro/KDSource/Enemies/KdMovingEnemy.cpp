/*
 * Builds a walking enemy from its level record and couples it to the body actor that carries its
 * way-point cursor and move command. The factory checks the start point and picks the class; the
 * constructor then creates the body and links it as a child. Each frame the base class runs first
 * and the collision pause is looked at after it, while gradual turning ends in one rate-limited
 * helper. Much here needs the body, so m_Actor and m_BodyLink together decide what may be touched
 * while enemy and body are taken apart.
 */
#include "KdMovingEnemy.h"

#include "KdBodyBox.h"
#include "KdMovingKinds.h"
#include "KdTargetList.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexNumber.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephWayPoint.h"
#include "ZephWayPointSystem.h"

#include <cmath>
#include <numbers>

const CEntityName ENTITY_MOVING_ENEMY("MovingEnemy");

namespace
{
// The record's names are plain pointers, and building a std::string from a null pointer is
// undefined, so null becomes an empty string.
std::string Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

// The way point of the entity's start point; null, reported, when there is none.
CZephWayPoint* FindStart(CZephWayPointSystem* a_System, const SKdMovingEnemyEntity& a_Entity)
{
    if (a_Entity.m_StartPoint == nullptr)
    {
        CZephApplication::ReportError(Text(a_Entity.m_Name) + ": MovingEnemy has no StartPoint");
        return nullptr;
    }
    CZephWayPoint* start =
        a_System != nullptr ? a_System->FindWayPointByName(Text(a_Entity.m_StartPoint->m_Name)) : nullptr;
    if (start == nullptr || !start->GetId().IsValid())
    {
        CZephApplication::ReportError(Text(a_Entity.m_Name) + ": no way point for StartPoint " +
                                      Text(a_Entity.m_StartPoint->m_Name));
        return nullptr;
    }
    return start;
}

// Whether a walker made before stands on the start way point; reported.
bool IsStartTaken(const CZephWayPoint& a_Start, const SKdMovingEnemyEntity& a_Entity)
{
    if (a_Start.GetNumberOfCursors() == 0)
        return false;
    CZephApplication::ReportError(Text(a_Entity.m_Name) + ": another enemy starts on " +
                                  a_Start.GetDescription());
    return true;
}
} // namespace

// Checks the start way point before making anything, because the constructor only asserts it and
// would go on with a default id. A start that already carries a cursor is refused too, so two
// walkers do not begin on the same way point.
CZephGO* CKdMovingEnemy::CreateFromEntity(CZephWayPointSystem* a_System, const SKdMovingEnemyEntity* a_Entity)
{
    WEXASSERT(a_Entity != 0);
    if (a_Entity == nullptr)
        return nullptr;
    const SKdMovingEnemyEntity& entity = *a_Entity;
    CZephWayPoint* start = FindStart(a_System, entity);
    if (start == nullptr || IsStartTaken(*start, entity))
        return nullptr;
    const std::string name = CZephGO::MakeObjectName(entity.m_Name, "MovingEnemy");
    // Level data: a type or subtype outside the table is reported, and no object is made.
    const auto unknownSubType = [&entity]() -> CZephGO*
    {
        CZephApplication::ReportError(
            WexFormat("Unknown enemy subtype in Entity (%d)", static_cast<int>(entity.m_SubType)));
        return nullptr;
    };
    switch (entity.m_Type)
    {
    case 1:
        if (entity.m_SubType == 1 || entity.m_SubType == 2)
            return new CKdTouchSpider(name, entity, a_System);
        if (entity.m_SubType == 3)
            return new CKdShootSpider(name, entity, a_System);
        return unknownSubType();
    case 2:
        if (entity.m_SubType == 1)
            return new CKdTouchBat(name, entity, a_System);
        if (entity.m_SubType == 2 || entity.m_SubType == 3)
            return new CKdShootBat(name, entity, a_System);
        return unknownSubType();
    case 3:
        if (entity.m_SubType == 1)
            return new CKdTouchGhost(name, entity, a_System);
        if (entity.m_SubType == 2 || entity.m_SubType == 3)
            return new CKdShootGhost(name, entity, a_System);
        return unknownSubType();
    // From type 4 on each type has a single class, so the subtype is not checked.
    case 4:
        return new CKdZombie(name, entity, a_System);
    case 5:
        return new CKdPoisonFrog(name, entity, a_System);
    case 6:
        return new CKdSkeleton(name, entity, a_System);
    case 7:
        return new CKdMushroomBrutus(name, entity, a_System);
    case 8:
        return new CKdBoneBrutus(name, entity, a_System);
    case 9:
        return new CKdWitch(name, entity, a_System);
    case 10:
        return new CKdGuardian(name, entity, a_System);
    default:
        CZephApplication::ReportError(
            WexFormat("Unknown moving enemy type in Entity (%d)", static_cast<int>(entity.m_Type)));
        return nullptr;
    }
}

CZephSenseParameters CKdMovingEnemy::ReadRangeRecord(const std::string& a_SettingsName,
                                                     float a_StartDirection)
{
    const CKdInfo info(a_SettingsName);
    CZephSenseParameters range;
    range.m_StartDirection = static_cast<float>(WexToInt(a_StartDirection));
    range.m_VisualRange = info.ReadFloat("VisualRange", 250.0f);
    range.m_SenseRange = info.ReadFloat("SenseRange", 50.0f);
    range.m_MinPlayerRange = info.ReadFloat("MinPlayerDistance", 0.0f);
    range.m_ViewAngle = info.ReadFloat("ViewAngle", std::numbers::pi_v<float>);
    if (range.m_VisualRange < range.m_MinPlayerRange)
    {
        CZephApplication::ReportError(
            WexFormat("%s: info.m_VisualRange < info.m_MinPlayerRange (%f < %f)", a_SettingsName.c_str(),
                      static_cast<double>(range.m_VisualRange), static_cast<double>(range.m_MinPlayerRange)));
        // Mirrors the range about the minimum, so it ends up as far above as it was below:
        // VisualRange 100 with MinPlayerDistance 150 gives 2 * 150 - 100 = 200.
        range.m_VisualRange = 2.0f * range.m_MinPlayerRange - range.m_VisualRange;
        CZephApplication::ReportError(WexFormat("%s: info.m_VisualRange set to %f", a_SettingsName.c_str(),
                                                static_cast<double>(range.m_VisualRange)));
    }
    return range;
}

CKdMovingEnemy::CKdMovingEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                               CZephWayPointSystem* a_System, const SKdMovingEnemyEntity& a_Entity,
                               const std::string& a_SettingsName)
    : CKdEnemy(a_ObjectName, a_ActorFileName, a_SettingsName), m_Entity(a_Entity)
{
    SetWexName(Text(a_Entity.m_Name));
    SetGroupName(Text(a_Entity.m_GroupName));
    SetEnabled(a_Entity.m_Enabled != 0);
    CZephWayPoint* start = FindStart(a_System, a_Entity);
    WEXASSERT(start != 0);
    const CZephWayPointId id = start != nullptr ? start->GetId() : CZephWayPointId();
    auto* body = new CKdCursorActor(a_ObjectName, a_ActorFileName, a_System, id,
                                    ReadRangeRecord(a_SettingsName, a_Entity.m_Direction),
                                    CKdMoveInfo(a_SettingsName), *this);
    WEXASSERT_MSG(body != nullptr, "m_Actor");
    // HasActor is true only once both this pointer and the child link are set. The range checks at
    // the end of the constructor rely on it too, since GetSenseRange reads through the body.
    m_Actor = body;
    AddChild(body, &m_BodyLink);
    body->SetWexName(Text(a_Entity.m_Name) + "Actor");
    // A scale of zero or less leaves the body at the size it was made with.
    if (a_Entity.m_Scale > 0.0f)
        body->SetScale(a_Entity.m_Scale, a_Entity.m_Scale, a_Entity.m_Scale);
    const CZephSenseParameters& range = body->GetSenseParameters();
    if (GetSenseRange() < range.m_MinPlayerRange)
        ReportError(WexFormat("%s: MinPlayerRange > SenseRange (%f > %f)", a_SettingsName.c_str(),
                              static_cast<double>(range.m_MinPlayerRange),
                              static_cast<double>(GetSenseRange())));
    if (GetInfo().m_AttackRange < range.m_MinPlayerRange)
        ReportError(WexFormat("%s: AttackRange < MinPlayerRange (%f < %f)", a_SettingsName.c_str(),
                              static_cast<double>(GetInfo().m_AttackRange),
                              static_cast<double>(range.m_MinPlayerRange)));
}

CKdMovingEnemy::~CKdMovingEnemy()
{
    // A body that never joined a sub level is the enemy's own to delete.
    if (CZephGO* body = m_BodyLink; body != nullptr && !body->TestSubLevel())
    {
        // The local copy keeps the address for the delete, whatever unlinking does to m_BodyLink.
        RemoveChild(body);
        delete body;
    }
}

CKdCursorActor& CKdMovingEnemy::GetCursorActor() const
{
    WEXASSERT_MSG(m_Actor != nullptr, "m_Actor");
    return *m_Actor;
}

bool CKdMovingEnemy::IsOwnActor(const CZephGO* a_Object) const
{
    return a_Object != nullptr && a_Object == m_BodyLink;
}

// Starts from the body's present box, so a side that is not set here stays. Sizes are given for
// scale 1: a top of 60 at a y scale of 1.5 becomes 90.
void CKdMovingEnemy::ReshapeBodyBox(float a_Half, std::optional<float> a_Top)
{
    CKdCursorActor& body = GetCursorActor();
    kyExtBox box = body.GetCollisionBox();
    const kyVec3d& scale = body.GetScale();
    KdSetBoxHalfWidth(box, a_Half, scale);
    if (a_Top)
        box.Max.Y = *a_Top * scale.Y;
    body.SetBodyBox(box);
}

// The flag outlasts the order to the body: EndCollisionPause reads it and does not set a walker
// going that was told to stand.
void CKdMovingEnemy::StopWalking()
{
    m_StandStill = true;
    if (HasActor())
        GetCursorActor().Stop();
}

// During a collision pause only the flag is cleared. The flag also changes without a body, so a
// state's destructor can call this after the body has gone.
void CKdMovingEnemy::ResumeWalking()
{
    m_StandStill = false;
    if (!m_CollisionPause && HasActor())
        GetCursorActor().Go();
}

bool CKdMovingEnemy::IsTargetTooClose() const
{
    return GetVisual().m_Distance < GetRangeRecord().m_MinPlayerRange;
}

kyVec3d CKdMovingEnemy::FindFloor(const kyVec3d& a_Point)
{
    return GetCursorActor().FindFloor(a_Point, CZephActor::USER_FLAG_BLOCKS_AI);
}

// Sweeps the box from 1 unit below the point to 100 world-scaled units above it: at Y 40 and a
// world scale of 1, from 39 to 140. A ceiling further up counts as not found. The enemy must be in
// a sub level.
kyVec3d CKdMovingEnemy::FindCeiling(const kyVec3d& a_Point)
{
    WEXASSERT(TestSubLevel());
    const float height = 100.0f * CZephApplication::Instance()->GetGeneralWorldScale();
    kyVec3d ceiling = a_Point;
    if (GetCursorActor().SweepCollisionBox({a_Point.X, a_Point.Y - 1.0f, a_Point.Z},
                                           {a_Point.X, a_Point.Y + height, a_Point.Z},
                                           CZephActor::USER_FLAG_BLOCKS_AI, ceiling))
        return ceiling;
    WexLogError(__FILE__, __LINE__,
                WexFormat("Actor can't find the ceiling near [ %f, %f, %f ]", static_cast<double>(a_Point.X),
                          static_cast<double>(a_Point.Y), static_cast<double>(a_Point.Z)));
    return a_Point;
}

// The time comes first here and the elapsed time second, the reverse of the states' DoOnFrameCall;
// both are int, so swapped arguments would compile unnoticed.
void CKdMovingEnemy::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    CKdEnemy::DoOnFrameCall(a_Now, a_Elapsed);
    EndCollisionPause();
}

// A hero target is compared with the sub level's player instead of the target reference, so
// outside a sub level it matches nothing.
bool CKdMovingEnemy::IsTargetObject(const CZephGO* a_Other) const
{
    if (IsTargetHero())
        return TestSubLevel() && a_Other == GetSubLevel()->GetPlayer();
    const TargetPointer target = GetTarget();
    return target.IsNotNull() && a_Other == CZephObjectReference::GetGO(target);
}

void CKdMovingEnemy::DoOnCollide(CZephGO* a_Other)
{
    if (a_Other == nullptr || IsDead() || !IsTargetObject(a_Other))
        return;
    StartCollisionPause();
}

void CKdMovingEnemy::StartCollisionPause()
{
    // A further bump during the pause is ignored; otherwise the idle motion would be saved over
    // the motion to go back to.
    if (m_CollisionPause || !HasActor())
        return;
    m_CollisionPause = true;
    CKdCursorActor& body = GetCursorActor();
    body.Stop();
    const CZephActorMotion& motion = body.GetMotion();
    m_PauseMotion = motion.GetMotionName();
    m_PauseLoop = motion.GetLoop();
    m_PauseSpeed = motion.GetTimeFactor();
    if (HasMotion(EM_IDLE))
        SetMotion(EM_IDLE, false, 1.0f);
}

void CKdMovingEnemy::EndCollisionPause()
{
    if (!m_CollisionPause || !HasActor())
        return;
    CKdCursorActor& body = GetCursorActor();
    if (body.GetMotion().IsFinished())
    {
        // Started directly on the motion object and not through SetMotion: the saved motion is
        // known by name, not type, and its saved speed must not get the walk factor on top.
        body.GetMotion().Start(m_PauseMotion, m_PauseLoop, m_PauseSpeed);
        m_CollisionPause = false;
    }
    if (!m_StandStill)
        body.Go();
}

// With nothing to look at, the walker turns toward its next way point, if it has one. Looking at
// its target, it uses the heading held in the visual record; for another object it turns toward
// that object's position. The states choose between these through SetLookAt.
void CKdMovingEnemy::UpdateHeading(int a_Now, int a_Elapsed)
{
    static_cast<void>(a_Now);
    WEXASSERT(HasActor());
    if (m_LookAt.IsNull())
    {
        if (GetWayPointCursor().GetDestinationId().IsValid())
            TurnToward(GetWayPointCursor().GetDestinationPosition(), a_Elapsed);
        return;
    }
    const TargetPointer target = GetTarget();
    if (target.IsNotNull() && m_LookAt == target)
    {
        TurnToHeading(a_Elapsed);
        return;
    }
    CZephGO* gameObject = CZephObjectReference::GetGO(m_LookAt);
    WEXASSERT(gameObject != 0);
    if (gameObject != nullptr)
        TurnToward(gameObject->GetPosition(), a_Elapsed);
}

// Turns by at most a_Largest and lands exactly on the wanted angle once that is within reach, so
// the walker does not swing around it. From heading 1.0 to 1.6 with steps of 0.25, the calls give
// 1.25, 1.5 and 1.6. Normalizing the difference keeps two close angles on either side of the
// wrap-around from counting as nearly a full turn apart.
void CKdMovingEnemy::TurnWalker(float a_Wanted, float a_Largest)
{
    CKdCursorActor& body = GetCursorActor();
    const float heading = WexGetAngleXZ(body.GetDirection());
    const float turn = WexNormalizeAngle(a_Wanted - heading);
    const float next = std::fabs(turn) <= a_Largest ? a_Wanted : heading + std::copysign(a_Largest, turn);
    body.SetHeading(next, 0.0f);
}

void CKdMovingEnemy::TurnToHeading(int a_Elapsed)
{
    if (a_Elapsed == 0 || GetTarget().IsNull())
        return;
    // The step grows with the elapsed time, so the turning speed does not depend on the frame
    // rate: 3.0 per second over 0.1 seconds allows 0.3.
    TurnWalker(GetVisual().m_Heading, GetInfo().m_RotationPerSec * CZephClock::ToSeconds(a_Elapsed));
}

void CKdMovingEnemy::TurnToward(const kyVec3d& a_Point, int a_Elapsed)
{
    if (a_Elapsed == 0)
        return;
    const kyVec3d position = GetPosition();
    kyVec3d toward;
    kyVec3d_Subtract(&a_Point, &position, &toward);
    TurnWalker(WexGetAngleXZ(toward), GetInfo().m_RotationPerSec * CZephClock::ToSeconds(a_Elapsed));
}

// Sets the heading at once, without TurnWalker's limit, so that a shot fired right afterwards
// starts from a body facing the target.
void CKdMovingEnemy::FaceTarget()
{
    const TargetPointer target = GetTarget();
    if (target.IsNull())
        return;
    CZephGO* gameObject = CZephObjectReference::GetGO(target);
    WEXASSERT(gameObject != 0);
    if (gameObject != nullptr)
        GetCursorActor().SetHeading(WexGetAngleXZBetween(GetEyePosition(), gameObject->GetPosition()), 0.0f);
}

void CKdMovingEnemy::SetMotion(int a_Type, bool a_Loop, float a_Speed)
{
    if (a_Type != EM_WALKFW && a_Type != EM_WALKBW)
    {
        CKdEnemy::SetMotion(a_Type, a_Loop, a_Speed);
        return;
    }
    // RANDOM_SPEED is a marker and has to become a real speed before the multiplication; once
    // scaled, it could no longer be recognized.
    const float speed = a_Speed == RANDOM_SPEED ? RandomMotionSpeed() : a_Speed;
    CKdEnemy::SetMotion(a_Type, a_Loop, speed * GetMoveInfo().m_WalkMotionFactor);
}

// Without a body nothing changes, not even the base class's target, because the move command that
// has to follow it belongs to the body.
void CKdMovingEnemy::SetTarget(TargetPointer a_Target, bool a_IsHero)
{
    if (!HasActor())
        return;
    CKdEnemy::SetTarget(a_Target, a_IsHero);
    GetMoveCommand().SetTarget(a_Target);
}

// Takes the body off the target list at once instead of waiting for it to leave the sub level; the
// later handlers may ask for the same removal again.
void CKdMovingEnemy::Kill()
{
    CKdEnemy::Kill();
    if (HasActor())
        CKdTargetList::Instance().RemoveActor(&GetCursorActor());
}

void CKdMovingEnemy::RemoveFromLevel()
{
    CKdEnemy::RemoveFromLevel();
    CKdCursorActor& body = GetCursorActor();
    // The move state goes before the cursor is released, so no order is left working on a cursor
    // that has let go of its way points.
    body.GetMoveCommand().DeleteMoveState();
    body.GetWayPointCursor().Release();
}

void CKdMovingEnemy::DoOnEnterSubLevel(OwnerPointer a_SubLevel)
{
    CKdEnemy::DoOnEnterSubLevel(a_SubLevel);
    CKdCursorActor& body = GetCursorActor();
    // A body already in a sub level is not added twice. While it is in one, the enemy's destructor
    // does not delete it.
    if (!body.TestSubLevel())
        a_SubLevel->AddGameObject(&body);
    const bool enabled = m_Entity.m_Enabled != 0;
    SetEnabled(enabled);
    body.SetEnabled(enabled);
    CKdTargetList::Instance().AddActor(&body);
}

void CKdMovingEnemy::DoOnLeaveSubLevel(OwnerPointer a_SubLevel)
{
    CKdEnemy::DoOnLeaveSubLevel(a_SubLevel);
    if (HasActor())
        CKdTargetList::Instance().RemoveActor(&GetCursorActor());
    // Clears the target in the base class and the move command together, so neither keeps
    // referring to it after the level is left.
    SetTarget(TargetPointer(), false);
}

void CKdMovingEnemy::DoOnRemoveChild(CZephGO* a_Child)
{
    if (IsOwnActor(a_Child))
    {
        // The body may be half destroyed already: only its address is used.
        CKdTargetList::Instance().RemoveActor(m_Actor);
        // Cleared before the main state goes: state destructors can call back, as the shooting
        // state's does with ResumeWalking, and HasActor must be false by then so that they leave
        // the body alone.
        m_Actor = nullptr;
        SetMainState(nullptr);
        SetEnabled(false);
    }
    CKdEnemy::DoOnRemoveChild(a_Child);
}

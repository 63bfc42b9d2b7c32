/*
 * Builds level-placed actors from their entity records and lets them stand until a command drops
 * them. CreateFromEntity checks the record, has the given function make the object and applies
 * name, pose, motion and destroy callback; the caller still has to put the result into a sub
 * level. Joining one triggers DoOnSubLevelChange, which places the actor against a surface if its
 * mode asks for it. The command "drop" hands over to the flight of the base class.
 */
#include "ZephAnyActor.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephCollision.h"
#include "ZephDebugSwitches.h"
#include "ZephModel.h"
#include "ZephSubLevel.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float MODULE_DEGREES_TO_RADIANS = 0.017453292f;
constexpr float MODULE_PLACE_REACH = 3200.0f;

bool MODULE_IsDebug()
{
    return GET_GLOBAL_SETTING_DebugAnyActor().GetInt() != 0;
}

bool MODULE_HasMotion(const char* a_Motion)
{
    return a_Motion != nullptr && a_Motion[0] != '\0' && WexCompareNoCase(a_Motion, "<null>") != CR_EQUAL;
}

// Keeps a null pointer from reaching a %s in the trace, where it would be undefined behaviour.
const char* MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "(null)";
}
} // namespace

const CEntityName ENTITY_ZEPH_ANY_ACTOR("ZephAnyActor");

CZephAnyActor::CZephAnyActor(const std::string& a_Name, const std::string& a_ActorName,
                             SZephAnyActorEntity* a_Entity)
    : CZephActorParticle(a_Name, a_ActorName)
{
    WEXASSERT(a_Entity != 0);
    m_AnyActorEntity = a_Entity;
    // Reverses what the base constructor has just switched off, so this must stay in the
    // constructor body, after the base has run.
    SetAllowActorCollision(true);
    m_CollideWithActors = true;
    m_UsePoseBox = true;
    // DoAutoPlace asserts a mode of 1 or 2 and is skipped for 0, so a mode such as 7 has to become
    // 0 here.
    if (a_Entity->m_PlaceMode < 0 || a_Entity->m_PlaceMode > 2)
        a_Entity->m_PlaceMode = 0;
    m_PlaceMode = a_Entity->m_PlaceMode;
}

CZephAnyActor* CZephAnyActor::CreateFromEntity(SZephAnyActorEntity* a_Entity, CreateFunction a_Func)
{
    WEXASSERT(a_Func != 0);
    WEXASSERT(a_Entity != 0);
    // Checked before a_Func is called, so a record without an actor file reports its origin and
    // leaves no object behind.
    if (a_Entity->m_ActorName == nullptr || a_Entity->m_ActorName[0] == '\0')
    {
        CZephApplication::ReportError(
            WexFormat("Any actor at position (%i,%i,%i) has no name", static_cast<int>(a_Entity->m_Origin.X),
                      static_cast<int>(a_Entity->m_Origin.Y), static_cast<int>(a_Entity->m_Origin.Z)));
        return nullptr;
    }
    CZephAnyActor* actor =
        a_Func(MakeObjectName(a_Entity->m_Name, "ZephAnyActor"), a_Entity->m_ActorName, a_Entity);
    actor->SetWexName(ZephEntityText(a_Entity->m_Name));
    actor->SetGroupName(ZephEntityText(a_Entity->m_Group));
    // A scale of 0 or below leaves the actor's own scale alone. Scale and rotations are set before
    // the actor joins a sub level, where DoAutoPlace measures its box.
    if (a_Entity->m_Scale > 0.0f)
        actor->SetScale(a_Entity->m_Scale, a_Entity->m_Scale, a_Entity->m_Scale);
    actor->SetPosition(a_Entity->m_Origin);
    // Turns about different axes do not commute, so the order X, Y, Z is part of what the level's
    // angles mean. 90 degrees become about 1.5708 radians.
    actor->RotateX(a_Entity->m_RotationX * MODULE_DEGREES_TO_RADIANS);
    actor->RotateY(a_Entity->m_RotationY * MODULE_DEGREES_TO_RADIANS);
    actor->RotateZ(a_Entity->m_RotationZ * MODULE_DEGREES_TO_RADIANS);
    if (MODULE_HasMotion(a_Entity->m_Motion))
    {
        actor->GetMotion().SetMotion(a_Entity->m_Motion);
        float speed = a_Entity->m_MotionSpeed;
        // 0 is accepted, while -1 or 1000 is reported and replaced by normal speed, so the actor
        // is still created.
        if (speed < 0.0f || speed >= 1000.0f)
        {
            actor->ReportError(WexFormat("Invalid MotionSpeed %f", speed));
            speed = 1.0f;
        }
        actor->GetMotion().SetTimeFactor(speed);
    }
    if (a_Entity->m_FollowModel != nullptr)
        actor->SetFollowModel(a_Entity->m_FollowModel);
    const CZephActorSettings* settings = actor->GetSettings();
    WEXASSERT(settings != 0);
    // Both conditions count: an actor marked destroyable without particle types gets no callback,
    // and so none of the explosions either.
    const bool destroyable = settings->GetActorDestroyable() && settings->GetActorNrParticleTypes() > 0;
    if (MODULE_IsDebug())
        WexTrace(destroyable ? "Create destroyable AnyActor %s" : "Create NON-destroyable AnyActor %s",
                 MODULE_Text(a_Entity->m_Name));
    if (destroyable)
        actor->MakeDestroyable(ZephExplodeAnyActor);
    if (MODULE_IsDebug())
    {
        const kyVec3d position = actor->GetPosition();
        WexTrace("Create AnyActor %s at [ %f, %f, %f ]", actor->GetName().c_str(), position.X, position.Y,
                 position.Z);
    }
    actor->SetEnabled(true);
    return actor;
}

void CZephAnyActor::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Runs first, so the trace below shows the position after this frame's move.
    CZephActorParticle::DoOnFrameCall(a_Now, a_Elapsed);
    if (GetDebug() && MODULE_IsDebug())
    {
        const kyVec3d position = GetPosition();
        WexTrace("AnyActor %s is at [ %f, %f, %f ]", GetName().c_str(), position.X, position.Y, position.Z);
    }
}

bool CZephAnyActor::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (WexCompareNoCase(a_Command, "drop") != CR_EQUAL)
        return CZephActor::DoOnCommand(a_Command, a_Sender, a_Arguments);
    if (MODULE_IsDebug())
        WexTrace("%s %s (%s) is DROPPED on command by %s (%s)", WexGetClassName(*this).c_str(),
                 GetName().c_str(), GetWexName().c_str(), a_Sender ? a_Sender->GetName().c_str() : "NULL",
                 a_Sender ? a_Sender->GetWexName().c_str() : "NULL");
    // No life time is drawn, so a dropped actor neither expires nor fades after coming to rest.
    // Launch ignores a repeated "drop" during the fall, yet the command still counts as handled.
    Launch(false, true);
    return true;
}

void CZephAnyActor::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZephActor::DoOnSubLevelChange(a_Old, a_New);
    // A null new owner means the actor is leaving, so there is nothing to place or count.
    if (a_New.IsNull())
        return;
    // Placement moves the actor, so it comes before the engine boxes are updated.
    if (m_PlaceMode != 0)
        DoAutoPlace(a_New);
    UpdateEngineBoxes();
    if (GetIsSecret())
        a_New->AddSecret();
}

void CZephAnyActor::DoOnSubLevelReady()
{
    FireScriptEvent("RotateCommands");
}

// Looks from the start point in several directions, keeps the nearest surface and moves the actor
// there, lifted along the surface normal so that it does not sink in. Without a hit the error is
// reported, and point and normal keep their initial values, the start point and straight up.
void CZephAnyActor::DoAutoPlace(const OwnerPointer& a_SubLevel)
{
    // Brings the box up to date before its size is read for the lift.
    UpdateBoundingBox();
    const kyVec3d size = CZephBoundingBox(a_SubLevel, GetRenderBox()).GetSize();
    const kyVec3d start = GetPosition();
    kyVec3d point = start;
    kyVec3d normal = {0.0f, 1.0f, 0.0f};
    WEXASSERT_MSG(m_PlaceMode == 1 || m_PlaceMode == 2, "Invalid case");
    const int directions = m_PlaceMode == 1 ? 4 : 2;
    bool found = false;
    float best = 0.0f;
    for (int i = 0; i < directions; ++i)
    {
        const float angle =
            static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(directions);
        // Mode 1 looks along +Z, +X, -Z and -X, mode 2 up and then down.
        const kyVec3d d = m_PlaceMode == 1 ? kyVec3d{std::sin(angle), 0.0f, std::cos(angle)}
                                           : kyVec3d{0.0f, std::cos(angle), 0.0f};
        CZephCollision query(a_SubLevel);
        query.m_CollideModels = true;
        query.m_Contents4 = true;
        // Starting one unit behind the start point lets the test still meet a surface on which the
        // point lies exactly.
        const kyVec3d from = {start.X - d.X, start.Y - d.Y, start.Z - d.Z};
        const kyVec3d to = {start.X + d.X * MODULE_PLACE_REACH, start.Y + d.Y * MODULE_PLACE_REACH,
                            start.Z + d.Z * MODULE_PLACE_REACH};
        if (!query.Test(from, to))
            continue;
        kyVec3d offset;
        kyVec3d_Subtract(&query.m_HitPoint, &start, &offset);
        const float distance = kyVec3d_Length(&offset);
        // On equal distances the earlier direction wins, so in mode 2 a ceiling beats a floor that
        // is just as near.
        if (found && distance >= best)
            continue;
        found = true;
        best = distance;
        point = query.m_HitPoint;
        normal = query.m_Result.PlaneNormal;
    }
    if (!found)
        ReportError("CZephAnyActor::DoAutoPlace() : Couldn't find any wall/floor/ceiling for start point");
    kyVec3d_Normalize(&normal);
    float lift = 0.0f;
    // Half the extent along the axis the wall mostly faces: for a normal of (0, 0, -1) and a Z
    // size of 40 the position ends 20 units in front of the wall.
    if (m_PlaceMode == 1)
        lift = 0.5f * (std::fabs(normal.Z) >= std::fabs(normal.X) ? size.Z : size.X);
    else if (normal.Y < 0.0f)
        lift = size.Y;
    kyVec3d placed;
    kyVec3d_AddScaled(&point, lift, &normal, &placed);
    SetPosition(placed);
}

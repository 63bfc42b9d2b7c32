/*
 * Each firing takes the object's position as the centre and runs two passes over it, one for the
 * player and one for the actors. Both passes demand a clear line of sight and get their amount
 * from GetAmount, but they measure distance differently: to the player camera's position, and to
 * the nearest point of an actor's box. Only the actor pass asks the filter.
 */
#include "ZephDamageCell.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephBoundingBox.h"
#include "ZephCamera.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephLineOfSight.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr kyRGBA MODULE_IN_SIGHT{0.0f, 255.0f, 0.0f, 255.0f};
constexpr kyRGBA MODULE_HIDDEN{255.0f, 0.0f, 0.0f, 255.0f};
constexpr float MODULE_ARROW_WIDTH = 1.5f;

bool MODULE_IsTraced()
{
    return GET_GLOBAL_SETTING_DebugDamage().GetBool();
}

// 0 when the centre lies between the two faces, else the distance to the nearer one.
float MODULE_AxisDistance(float a_Min, float a_Max, float a_Centre)
{
    const float toMin = a_Min - a_Centre;
    const float toMax = a_Max - a_Centre;
    // Differing signs mean the centre is between the faces. Faces 10 and 20 with centre 15 give -5
    // and 5, hence 0; centre 25 gives -15 and -5, hence 5.
    if ((toMin < 0.0f) != (toMax < 0.0f))
        return 0.0f;
    return std::min(std::abs(toMin), std::abs(toMax));
}
} // namespace

CZephDamageCell::CZephDamageCell(int a_StartTime, const std::string& a_GameObjectName, float a_Damage)
    : CZephAnimationCell(a_StartTime), m_GameObjectName(a_GameObjectName), m_Damage(a_Damage)
{
}

void CZephDamageCell::SetRadius(int a_Radius)
{
    WEXASSERT(a_Radius >= 0);
    m_Radius = a_Radius;
}

void CZephDamageCell::DoExecute(int /*a_Time*/, int a_Step, bool /*a_First*/, CZephGO* a_GameObject)
{
    CZephGO* go = a_GameObject;
    WEXASSERT(go != 0 && go->GetName()==m_GameObjectName);
    // Read once, so that both passes measure from the same point.
    const kyVec3d centre = go->GetPosition();
    DamagePlayer(*go, centre, a_Step);
    DamageActors(*go, centre, a_Step);
}

float CZephDamageCell::GetAmount(const char* a_Who, float a_Distance, int a_Step) const
{
    // Linear falloff: with radius 200, distance 50, a step of 100 ms and damage 40 this is 0.75 x
    // 0.1 x 40 = 3. Past the radius the factor turns negative, which the callers filter out.
    const float amount =
        (1.0f - a_Distance / static_cast<float>(m_Radius)) * CZephClock::ToSeconds(a_Step) * m_Damage;
    if (MODULE_IsTraced())
        WexTrace("%sTotal:  %f Time:  %d  Damage:  %f   distance:  %f", a_Who, m_Damage, a_Step, amount,
                 a_Distance);
    return amount;
}

// The player stands where the player camera is.
void CZephDamageCell::DamagePlayer(CZephGO& a_Go, const kyVec3d& a_Centre, int a_Step) const
{
    const kyVec3d point = CZephEngine::Instance()->GetPlayerCamera()->GetPosition();
    const float distance = kyVec3d_Distance(&a_Centre, &point);
    const CZephGO::OwnerPointer subLevel = a_Go.GetSubLevel();
    CZephGO* player = subLevel->GetPlayer();
    // The distance is compared first, so no line of sight is tested for a player out of range.
    if (distance > static_cast<float>(m_Radius) || !TestLineOfSight(subLevel, a_Centre, point) ||
        player == nullptr)
        return;
    const float amount = GetAmount("Player", distance, a_Step);
    // Drops a player exactly on the rim, where the factor is 0. With radius 0 only distance 0 gets
    // here, and 0/0 gives NaN, which fails this comparison too.
    if (amount > 0.0f)
        player->OnDamage(amount, &a_Go, nullptr);
}

void CZephDamageCell::DamageActors(CZephGO& a_Go, const kyVec3d& a_Centre, int a_Step) const
{
    const CZephGO::OwnerPointer subLevel = a_Go.GetSubLevel();
    const float radius = static_cast<float>(m_Radius);
    // A cube is wider than the sphere it encloses: at radius 200 its corners are about 346 away.
    // Actors found out there get a negative amount below and are skipped.
    const CZephBoundingBox box(subLevel, {{-radius, -radius, -radius}, {radius, radius, radius}});
    CZephBoundingBox::ActorList actors;
    box.CollectActors(a_Centre, actors, -1);
    for (int i = 0; i < actors.Count(); ++i)
    {
        CZephActor& actor = *actors[i];
        const bool inSight = IsInSight(a_Go, actor, a_Centre);
        if (MODULE_IsTraced())
            WexDrawDebugArrow(subLevel->GetKyrrexWorld(), a_Centre, actor.GetCenter(),
                              inSight ? MODULE_IN_SIGHT : MODULE_HIDDEN,
                              inSight ? MODULE_IN_SIGHT : MODULE_HIDDEN, MODULE_ARROW_WIDTH, nullptr);
        // The filter is asked last, only about actors in sight; without one, sight alone decides.
        if (!inSight || (m_Filter && !m_Filter->CanDamage(&actor)))
            continue;
        const float amount = GetAmount("Enemy", DistanceToBox(actor, a_Centre), a_Step);
        if (amount > 0.0f)
            actor.OnDamage(amount, subLevel->GetPlayer(), nullptr);
    }
}

bool CZephDamageCell::IsInSight(CZephGO& a_Go, CZephActor& a_Actor, const kyVec3d& a_Centre)
{
    const CZephGO::OwnerPointer subLevel = a_Go.GetSubLevel();
    const kyVec3d middle = a_Actor.GetCenter();
    // The middle goes first, so an actor in plain view costs one test; otherwise up to eight
    // corners follow until one is visible.
    if (TestLineOfSight(subLevel, a_Centre, middle))
        return true;
    const kyExtBox& box = a_Actor.GetCollisionBox();
    for (float x : {box.Min.X, box.Max.X})
        for (float y : {box.Min.Y, box.Max.Y})
            for (float z : {box.Min.Z, box.Max.Z})
                if (TestLineOfSight(subLevel, a_Centre, {middle.X + x, middle.Y + y, middle.Z + z}))
                    return true;
    return false;
}

float CZephDamageCell::DistanceToBox(CZephActor& a_Actor, const kyVec3d& a_Centre)
{
    const kyVec3d position = a_Actor.GetPosition();
    const kyExtBox& box = a_Actor.GetCollisionBox();
    const kyVec3d distances{MODULE_AxisDistance(position.X + box.Min.X, position.X + box.Max.X, a_Centre.X),
                            MODULE_AxisDistance(position.Y + box.Min.Y, position.Y + box.Max.Y, a_Centre.Y),
                            MODULE_AxisDistance(position.Z + box.Min.Z, position.Z + box.Max.Z, a_Centre.Z)};
    // An axis on which the centre lies within the box adds nothing: distances of 3, 4 and 0 give
    // 5.
    return kyVec3d_Length(&distances);
}

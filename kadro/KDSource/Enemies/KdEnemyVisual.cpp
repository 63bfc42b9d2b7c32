// What the enemy knows of its target: range, view angle and line of sight, tested every
// 500 ms, and its turning toward the target.
#include "KdEnemy.h"

#include "WexAssert.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephClock.h"
#include "ZephCollision.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace
{
constexpr float HALF_PI = std::numbers::pi_v<float> / 2.0f;

// The body faces its yaw less a quarter turn.
float Facing(const CZephActor& a_Body)
{
    return a_Body.GetRotation().Y - HALF_PI;
}
} // namespace

// Sight counts at once; after that the memory holds for a while. With a time of 2000 ms and a last
// sight at 10000, the player is still noticed at 11999 but not at 12000. A last sight of -1 means
// there is none to remember.
bool CKdEnemy::IsPlayerNoticed(int a_Now) const
{
    if (m_Visual.m_Sees)
        return true;
    return m_Visual.m_LastSeen != -1 &&
           CZephClock::TimeDiff(a_Now, m_Visual.m_LastSeen) < m_Info.m_TimeToRememberVisual;
}

bool CKdEnemy::IsPlayerInAttackRange(int a_Now) const
{
    // Uses the distance of the latest visual test, so a remembered player behind a wall can still
    // be in attack range.
    return IsPlayerNoticed(a_Now) && m_Visual.m_Distance <= m_Info.m_AttackRange;
}

// An actor is looked at in its centre, another game object at its position. A null a_Actor with a
// true result tells the caller that there is no collision box to work with. On false, a_Point is
// not set.
bool CKdEnemy::GetTargetPoint(kyVec3d& a_Point, CZephActor*& a_Actor) const
{
    a_Actor = nullptr;
    if (m_Target.IsNull())
        return false;
    a_Actor = CZephObjectReference::GetActor(m_Target);
    if (a_Actor != nullptr)
    {
        a_Point = a_Actor->GetCenter();
        return true;
    }
    CZephGO* gameObject = CZephObjectReference::GetGO(m_Target);
    WEXASSERT(gameObject != 0);
    if (gameObject == nullptr)
        return false;
    a_Point = gameObject->GetPosition();
    return true;
}

void CKdEnemy::UpdateVisual(int a_Now)
{
    TestVisual(a_Now, ERangeMeasure::STRAIGHT);
}

void CKdEnemy::TestVisual(int a_Now, ERangeMeasure a_Measure)
{
    kyVec3d point;
    CZephActor* targetActor = nullptr;
    if (!GetTargetPoint(point, targetActor))
    {
        // The largest float lies beyond any normal attack range. m_LastSeen is left alone, so
        // losing the target does not wipe the memory of it.
        m_Visual.m_Distance = FLT_MAX;
        m_Visual.m_Heading = 0.0f;
        m_Visual.m_Sees = false;
        return;
    }
    const kyVec3d position = GetPosition();
    // Distance and heading are stored before any test can return, so they stay current for a
    // target that is out of sight.
    m_Visual.m_Distance = kyVec3d_Distance(&position, &point);
    m_Visual.m_Heading = WexGetAngleXZBetween(position, point);
    m_Visual.m_Sees = false;
    float range = m_Visual.m_Distance;
    if (a_Measure == ERangeMeasure::ACROSS_GROUND)
    {
        // Moving the start to the target's height drops the vertical part: from (0, 0, 0) to (30,
        // 40, 0) is 50 straight but 30 across the ground. m_Distance keeps the straight value.
        const kyVec3d level = {position.X, point.Y, position.Z};
        range = kyVec3d_Distance(&level, &point);
    }
    // Inside the sense range the view angle does not matter, but the line of sight still does.
    // With ranges of 50 and 250, a target at 40 may stand behind the enemy, one at 100 must be
    // within the view angle, and one at 300 is not seen.
    if (GetSenseRange() < range)
    {
        if (GetVisualRange() < range)
            return;
        // Normalised because angles wrap: a heading of 3.1 and a facing of -3.1 differ by 6.2 as
        // numbers but by about 0.08 as directions.
        const float off = WexNormalizeAngle(m_Visual.m_Heading - Facing(GetActor()));
        if (!(GetViewAngle() * 0.5f > std::fabs(off)))
            return;
    }
    const kyVec3d eye = GetEyePosition();
    if (IsInSight(eye, point, targetActor))
    {
        m_Visual.m_Sees = true;
        m_Visual.m_LastSeen = a_Now;
    }
}

bool CKdEnemy::IsInSight(const kyVec3d& a_From, const kyVec3d& a_To, const CZephActor* a_TargetActor)
{
    CZephCollision collision(GetSubLevel());
    // The line starts at the enemy itself, whose own body would otherwise be able to block it.
    collision.AddIgnoreActor(&GetActor());
    collision.m_CollideActors = true;
    collision.m_CollideModels = true;
    collision.m_Contents1 = true;
    collision.m_Contents64 = true;
    collision.m_Contents2 = true;
    collision.m_Contents4 = true;
    collision.m_TestPlayer = false;
    // Hitting the target's own actor counts as seeing it, just like hitting nothing.
    if (!collision.Test(a_From, a_To) || (a_TargetActor && collision.GetHitActor() == a_TargetActor))
        return true;
    if (a_TargetActor == nullptr)
        return false;
    // Over the top of whatever stands in the way: the target's head may still show.
    const kyExtBox& box = a_TargetActor->GetCollisionBox();
    kyVec3d raised = a_To;
    // Raised by the whole box height: with a box 70 high, an end point at 35 moves to 105.
    raised.Y += box.Max.Y - box.Min.Y;
    return !collision.Test(a_From, raised) || collision.GetHitActor() == a_TargetActor;
}

void CKdEnemy::UpdateHeading(int a_Now, int a_Elapsed)
{
    WEXASSERT(HasActor());
    if (IsDead())
        return;
    // Turning goes on while the player is merely remembered, toward the last heading measured.
    if (IsPlayerNoticed(a_Now))
        TurnToHeading(a_Elapsed);
}

namespace
{
// The turn toward a_Wanted, at most a_Rate radians a second for a_Elapsed ms.
void Turn(CZephActor& a_Body, float a_Wanted, float a_Rate, int a_Elapsed)
{
    const float wanted = WexNormalizeAngle(a_Wanted - Facing(a_Body));
    const float largest = a_Rate * CZephClock::ToSeconds(a_Elapsed);
    // Takes the exact rest when it is within reach, so the body does not overshoot and swing back.
    // At 3 PI radians a second, 20 ms allow about 0.19: a wanted 0.1 is turned in full, a wanted
    // -1 gives -0.19.
    a_Body.RotateY(largest > std::fabs(wanted) ? wanted : std::copysign(largest, wanted));
}
} // namespace

void CKdEnemy::TurnToHeading(int a_Elapsed)
{
    // Without a target the stored heading is a mere 0, which would turn the body to a meaningless
    // direction.
    if (a_Elapsed == 0 || m_Target.IsNull())
        return;
    Turn(GetActor(), m_Visual.m_Heading, m_Info.m_RotationPerSec, a_Elapsed);
}

void CKdEnemy::TurnToward(const kyVec3d& a_Point, int a_Elapsed)
{
    if (a_Elapsed == 0)
        return;
    const kyVec3d position = GetPosition();
    kyVec3d toward;
    kyVec3d_Subtract(&a_Point, &position, &toward);
    // Works the heading out from a_Point on the spot, so it needs neither a target nor a visual
    // test.
    Turn(GetActor(), WexGetAngleXZ(toward), m_Info.m_RotationPerSec, a_Elapsed);
}

void CKdEnemy::FaceTarget()
{
    if (m_Target.IsNull())
        return;
    CZephGO* gameObject = CZephObjectReference::GetGO(m_Target);
    WEXASSERT(gameObject != 0);
    if (gameObject == nullptr)
        return;
    const kyVec3d eye = GetEyePosition();
    CZephActor& body = GetActor();
    // Turns the whole way in one step, without the rate limit, and from the target's present
    // position, not the stored heading. RotateY takes a relative turn, hence the facing is
    // subtracted.
    body.RotateY(WexGetAngleXZBetween(eye, gameObject->GetPosition()) - Facing(body));
}

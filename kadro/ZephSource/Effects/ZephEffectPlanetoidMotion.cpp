// The swarm's frame: the target, the planetoids still to add, and each live planetoid's fade,
// pull, friction and move; and the trails' rendering.
#include "ZephEffectPlanetoid.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephEffectCorona.h"
#include "ZephEffectTexturedTrail.h"

namespace
{
// A hidden object is parked beyond this.
constexpr float MODULE_MAX_X = 9000.0f;
} // namespace

bool CZephEffectPlanetoid::GetTargetPosition(kyVec3d* a_Position)
{
    *a_Position = m_TargetPosition;
    // A name is looked up once and then cleared, found or not. After a success the reference takes
    // over, so later frames need no search.
    if (!m_FollowWexName.empty())
    {
        CZephGO* found = GetSubLevel()->FindGameObjectByWexName(m_FollowWexName);
        if (IsTraced())
            WexTrace(found ? "%s found object with WexName '%s'"
                           : "%s can't find object(s) with WexName '%s'",
                     GetName().c_str(), m_FollowWexName.c_str());
        m_FollowWexName.clear();
        if (found == nullptr)
            return false;
        // A reference is kept in place of the pointer, so that an object which disappears later
        // can be noticed below.
        m_FollowReference = found->GetReference();
    }
    // With nothing to follow, the stored target is a valid answer.
    if (m_FollowReference.IsNull())
        return true;
    CZephGO* followed = CZephObjectReference::GetGO(m_FollowReference);
    if (followed == nullptr)
    {
        if (IsTraced())
            WexTrace("%s can't find referenced object", GetName().c_str());
        return false;
    }
    const kyVec3d position = followed->GetPosition();
    // Only X is tested: an object at X 9500 counts as hidden, whatever its Y and Z are.
    if (position.X < -MODULE_MAX_X || position.X > MODULE_MAX_X)
    {
        if (IsTraced())
            WexTrace("%s finds referenced object with position out of range", GetName().c_str());
        return false;
    }
    // An object at X 100 with an offset of 5 gives a target at X 105. This is the one place where
    // a_Position departs from the stored target.
    kyVec3d_Add(&position, &m_FollowOffset, a_Position);
    return true;
}

void CZephEffectPlanetoid::DoOnFrameCall(int a_Now, int a_Time)
{
    WEXASSERT(a_Time != ZEPHTIME_NONE);
    const char* name = GetName().c_str();
    kyVec3d target;
    // The target is stored only on success, so a lost object leaves the swarm circling its last
    // good position while it fades.
    if (GetTargetPosition(&target))
        m_TargetPosition = target;
    else
    {
        if (IsTraced())
            WexTrace("CZephEffectPlanetoid::DoOnFrameCall(): %s can't find object to "
                     "follow",
                     name);
        // This may run on many frames in a row; planetoids already fading are skipped, so their
        // 300 ms are not started over.
        RemoveAllPlanetoids(LOST_TARGET_FADE_TIME);
    }
    if (IsTraced())
        WexTrace("CZephEffectPlanetoid::DoOnFrameCall(): %s uses targetposition [ "
                 "%f, %f, %f ]",
                 name, m_TargetPosition.X, m_TargetPosition.Y, m_TargetPosition.Z);
    // All outstanding planetoids are made in a single frame, after the target is settled, because
    // they are placed around it.
    for (; m_ToAdd > 0; --m_ToAdd)
    {
        if (!AddOnePlanetoid(m_TargetPosition))
        {
            if (IsTraced())
                WexTrace("CZephEffectPlanetoid::DoOnFrameCall(): %s cannot add one "
                         "more planetoid",
                         name);
            // One failure cancels the rest, so the same error is not reported again on each frame.
            m_ToAdd = 0;
            break;
        }
        if (IsTraced())
            WexTrace("CZephEffectPlanetoid::DoOnFrameCall(): %s adds one planetoid", name);
    }
    // The order of the conditions matters: MovePlanetoid uses the corona link, which IsLive has
    // checked, and a planetoid that UpdateLife has just taken out is not moved.
    for (int i = 0; i < m_Count; ++i)
        if (m_Planetoids[static_cast<size_t>(i)]->IsLive() && UpdateLife(i, a_Now))
            MovePlanetoid(i, a_Now, a_Time, m_TargetPosition);
}

bool CZephEffectPlanetoid::UpdateLife(int a_Index, int a_Now)
{
    CZephCoronaPlanetoid& planetoid = *m_Planetoids[static_cast<size_t>(a_Index)];
    const char* name = GetName().c_str();
    // No limit has been set, so nobody asked for removal and the brightness stays as it is.
    if (planetoid.m_LifeTime.GetLifeTime() == ZEPHTIME_NONE)
    {
        if (IsTraced())
            WexTrace("CZephEffectPlanetoid::DoOnFrameCall(): %s planetoid[ %d ] has "
                     "ALL time left",
                     name, a_Index);
        return true;
    }
    if (!planetoid.m_LifeTime.IsAlive(a_Now))
    {
        if (IsTraced())
            WexTrace("CZephEffectPlanetoid::DoOnFrameCall(): %s planetoid[ %d ] is gone", name, a_Index);
        // A null new sub level schedules the corona's removal and takes the trail out; from the
        // next frame on IsLive filters this planetoid out.
        planetoid.DoOnSubLevelChange(GetSubLevel(), nullptr);
        return false;
    }
    const float fraction = planetoid.m_LifeTime.GetFraction();
    if (IsTraced())
        WexTrace("CZephEffectPlanetoid::DoOnFrameCall(): %s planetoid[ %d ] has %f "
                 "time left",
                 name, a_Index, fraction);
    // The fraction is the part of the fade still left: at 0.25 the alpha is 63.75. Corona and
    // trail get the same value so that they vanish together.
    planetoid.m_Corona->SetCoronaAlpha(fraction * 255.0f);
    if (planetoid.m_Trail)
        planetoid.m_Trail->m_Alpha = fraction * 255.0f;
    return true;
}

void CZephEffectPlanetoid::MovePlanetoid(int a_Index, int a_Now, int a_Elapsed, const kyVec3d& a_Target)
{
    CZephCoronaPlanetoid& planetoid = *m_Planetoids[static_cast<size_t>(a_Index)];
    // Speeds and gravity are per second, so a frame of 20 ms counts as 0.02.
    const float seconds = static_cast<float>(a_Elapsed) * 0.001f;
    const bool traced = IsTraced() && a_Index == 0;
    const kyVec3d old = planetoid.m_CoronaLink->GetPosition();
    kyVec3d& speed = planetoid.m_Speed;
    if (traced)
        WexTrace("before: Position [ %f, %f, %f ] Speed [ %f, %f, %f ]", old.X, old.Y, old.Z, speed.X,
                 speed.Y, speed.Z);
    kyVec3d pull;
    // The vector to the target is normalized, so the pull is equally strong at any distance. A
    // gravity of 10 adds 0.2 units per second in a frame of 20 ms.
    kyVec3d_Subtract(&a_Target, &old, &pull);
    kyVec3d_Normalize(&pull);
    kyVec3d_AddScaled(&speed, planetoid.m_Gravity * seconds, &pull, &speed);
    // With a friction of 2 seconds, a frame of 0.02 keeps 0.99 of the speed. A frame as long as
    // the friction time or longer stops the planetoid, where the plain formula would turn negative
    // and reverse it.
    if (m_Friction > 0.0f)
        kyVec3d_Scale(&speed, seconds < m_Friction ? 1.0f - seconds / m_Friction : 0.0f, &speed);
    kyVec3d position;
    // The move uses the speed just changed by pull and friction, not the one the frame began with.
    kyVec3d_AddScaled(&old, seconds, &speed, &position);
    planetoid.m_CoronaLink->SetPosition(position);
    if (traced)
        WexTrace("after %.2f seconds: Position [ %f, %f, %f ] Speed [ %f, %f, %f ]",
                 static_cast<double>(seconds), position.X, position.Y, position.Z, speed.X, speed.Y, speed.Z);
    if (!planetoid.m_Trail)
        return;
    if (traced)
        WexTrace("Trail should move from [ %f, %f, %f ] to [ %f, %f, %f ]", old.X, old.Y, old.Z, position.X,
                 position.Y, position.Z);
    // The trail needs both ends of this frame's move, which is why the old position was kept.
    planetoid.m_Trail->DoOnFrameCall(a_Now, a_Elapsed, old, position);
}

void CZephEffectPlanetoid::DoOnRender()
{
    CZephGO::DoOnRender();
    for (int i = 0; i < m_Count; ++i)
    {
        const CZephCoronaPlanetoid& planetoid = *m_Planetoids[static_cast<size_t>(i)];
        // A trail outside any sub level is not drawn, which covers those taken out at the end of a
        // fade.
        if (planetoid.IsLive() && planetoid.m_Trail && planetoid.m_Trail->GetSubLevel().IsNotNull())
            planetoid.m_Trail->DoOnRender();
    }
}

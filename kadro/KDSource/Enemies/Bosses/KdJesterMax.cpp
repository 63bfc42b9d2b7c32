/*
 * Keeps the body of a boss who fights from a set of stored places, while his states decide when he
 * moves and shoots. Entering a sub level gathers the places and hands over the vanish effect, and
 * this has to happen before a place is chosen. The current place is an index into that list:
 * choosing a place changes it, and a broken off move goes back to it. The states also set the
 * invisible flag, which the damage handling reads.
 */
#include "KdJesterMax.h"

#include "KdJesterMaxState.h"
#include "KdVanishEffect.h"
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "ZephActor.h"
#include "ZephEntityList.h"
#include "ZephFrameTime.h"

#include "crt/Rand.h"

#include <array>

const CEntityName ENTITY_JESTER_MAX_POINT("JesterMaxPoint");

namespace
{
const char* const SETTINGS_NAME = "JesterMax";
constexpr int JESTER_BALL = 4;
constexpr std::array<const char*, 1> EXTRA_MOTIONS = {"teleport"};

const CKdBossVoices MODULE_Voices("Mxin0002.wav", "Mxin0003.wav", "Mxin0004.wav");
} // namespace

CKdJesterMax::CKdJesterMax(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity)
    : CKdBoss(a_ObjectName, "maxj.act", a_Entity, SETTINGS_NAME),
      m_MinPlayerDistance(CKdInfo(SETTINGS_NAME).ReadFloat("MinPlayerDistance", 100.0f)),
      m_InvisibleTime(CKdInfo(SETTINGS_NAME).ReadMs("InvisibleTime", 2.0f))
{
    AddChild(new CKdVanishEffect(a_ObjectName + "VanishEffect"), &m_Effect);
}

CKdJesterMax::~CKdJesterMax()
{
    // Keeps the address for the delete below, even if RemoveChild clears the link. An effect that
    // has joined a sub level belongs to it, so that one is only switched off and scheduled for
    // destruction.
    CZephGO* effect = m_Effect;
    if (effect == nullptr)
        return;
    if (!effect->TestSubLevel())
    {
        RemoveChild(effect);
        delete effect;
        return;
    }
    effect->SetEnabled(false);
    effect->ScheduleDestroy();
}

CKdVanishEffect& CKdJesterMax::GetEffect() const
{
    WEXASSERT_MSG(m_Effect != nullptr, "m_Effect");
    return *static_cast<CKdVanishEffect*>(m_Effect);
}

void CKdJesterMax::CollectPoints(CZephGO::OwnerPointer a_SubLevel)
{
    // Starts from an empty list, so places of an earlier sub level do not stay in the draw.
    m_Points = CWexList<kyVec3d>();
    const CZephEntityList* points = a_SubLevel->GetEntityListMgr().GetEntityList(ENTITY_JESTER_MAX_POINT);
    for (int index = 0; index < points->GetCount(); ++index)
        // A record too small for a place has been reported by the list; it is left out.
        if (const auto* point = points->GetRecord<SKdJesterMaxPointEntity>(index))
            m_Points.Add(point->m_Origin);
    // The count before the last Add is the index his start position is about to get: with three
    // points it is 3, in a list of four.
    m_CurrentPoint = m_Points.Count();
    m_Points.Add(GetEntity().m_Origin);
}

bool CKdJesterMax::IsTooCloseToTarget(const kyVec3d& a_Place) const
{
    const TargetPointer target = GetTarget();
    CZephGO* go = target.IsNull() ? nullptr : CZephObjectReference::GetGO(target);
    // Without a living target every place counts as far enough away.
    if (go == nullptr)
        return false;
    const kyVec3d at = go->GetPosition();
    return kyVec3d_Distance(&a_Place, &at) < m_MinPlayerDistance;
}

bool CKdJesterMax::ChoosePoint()
{
    WEXASSERT(m_Points.Count() > 0);
    if (m_Points.Count() == 0)
        return false;
    for (int draw = 0; draw < PLACE_DRAWS; ++draw)
    {
        // With the start position alone, the draw is rand() % 1 = 0, the current place, so all the
        // draws fail and he stays where he was.
        const int index = crt::rand() % m_Points.Count();
        if (index != m_CurrentPoint && !IsTooCloseToTarget(m_Points[index]))
        {
            m_CurrentPoint = index;
            SetPosition(m_Points[index]);
            return true;
        }
    }
    // No new place: he comes up where he went down.
    ReturnToCurrentPoint();
    return false;
}

void CKdJesterMax::ReturnToCurrentPoint()
{
    // Sinking changes only his position, not the index, so this also lifts him back out of the
    // floor.
    if (m_Points.Count() > 0)
        SetPosition(m_Points[m_CurrentPoint]);
}

void CKdJesterMax::SetExtraMotion(int a_Index, bool a_Loop, float a_Speed)
{
    WEXASSERT(a_Index >= 0 && a_Index < static_cast<int>(EXTRA_MOTIONS.size()));
    if (a_Index >= 0 && a_Index < static_cast<int>(EXTRA_MOTIONS.size()))
        GetActor().GetMotion().Start(EXTRA_MOTIONS[static_cast<size_t>(a_Index)], a_Loop, a_Speed);
}

void CKdJesterMax::DoOnEnterSubLevel(CZephGO::OwnerPointer a_SubLevel)
{
    CKdBoss::DoOnEnterSubLevel(a_SubLevel);
    CollectPoints(a_SubLevel);
    CZephGO& effect = GetEffect();
    if (!effect.TestSubLevel())
        a_SubLevel->AddGameObject(&effect);
}

void CKdJesterMax::CreateMainState()
{
    SetMainState(new CKdJesterMainState(*this));
}

bool CKdJesterMax::HasMotion(int a_Type) const
{
    return a_Type == EM_IDLE || a_Type == EM_HIT || a_Type == EM_DEATH || a_Type == EM_SHOOT;
}

void CKdJesterMax::PlaySound(int a_Event)
{
    MODULE_Voices.Play(*this, a_Event);
}

void CKdJesterMax::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), JESTER_BALL, a_Position, a_Direction, false);
}

void CKdJesterMax::DoOnDamage(float a_Amount, CZephGO* /*a_Attacker*/, const kyVec3d* /*a_Position*/)
{
    // Such a hit does not even refresh the time he last noticed the hero.
    if (IsFrozen() || m_Invisible)
        return;
    SetLastSeen(ZephGetFrameTime(*this));
    if (IsDead())
        return;
    // The cast drops the fraction: a hit of 7.9 costs 7 and one of 0.6 costs nothing.
    LoseHealth(static_cast<int>(a_Amount));
    if (crt::rand() % 3 == 0 && HasMainState())
        GetMainState().OnHit();
    else
        PlaySound(ESND_PAIN);
    // Hits on a dead boss have returned above, so only the hit that kills him gets here.
    if (IsDead())
        Kill();
}

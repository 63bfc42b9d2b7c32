// The enemy's life: construction, frames, commands, damage, death and its motions.
#include "KdEnemy.h"

#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "KdSmokeEffect.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "ZephActor.h"
#include "ZephActorSettings.h"
#include "ZephClock.h"
#include "ZephFrameTime.h"

#include "crt/Rand.h"

#include <array>

namespace
{
// Indexed by the EM_ constants, so the order must follow theirs: EM_SHOOT, 6, gives "shoot1".
constexpr std::array<const char*, CKdEnemy::NR_MOTION> MOTION_NAMES = {"start", "idle",  "walkfw", "walkbw",
                                                                       "hit",   "death", "shoot1"};
// Indexed by the enemy kind: the shooting bats, kinds 1 and 2, get 2 and 3 puffs.
constexpr std::array<int, 20> SMOKE_PUFFS = {1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 4, 4, 3, 3, 2, 3, 4, 3, 1, 1};
} // namespace

const char* CKdEnemy::GetMotionName(int a_Type)
{
    return a_Type >= 0 && a_Type < NR_MOTION ? MOTION_NAMES[static_cast<size_t>(a_Type)] : "";
}

int CKdEnemy::GetSmokePuffs(int a_Kind)
{
    return a_Kind >= 0 && a_Kind < static_cast<int>(SMOKE_PUFFS.size())
               ? SMOKE_PUFFS[static_cast<size_t>(a_Kind)]
               : 1;
}

CKdEnemy::CKdEnemy(const std::string& a_ObjectName, const std::string& /*a_ActorFileName*/,
                   const std::string& a_SettingsName)
    : CZephGO(a_ObjectName + "Actor"), m_Info(a_SettingsName)
{
    auto* effect = new CKdSmokeEffect(a_ObjectName + "SmokeEffect");
    WEXASSERT_MSG(effect != nullptr, "m_Effect");
    // The link empties when the effect is deleted elsewhere; the destructor and GetSmokeEffect
    // rely on that.
    AddChild(effect, &m_EffectLink);
}

CKdEnemy::~CKdEnemy()
{
    // The main state goes first, while the enemy is still whole: left to the automatic order, it
    // would outlive m_Info and m_Sound, which are declared after it.
    m_MainState.reset();
    // A smoke effect that never joined a sub level is the enemy's own to delete.
    if (CZephGO* effect = m_EffectLink; effect != nullptr && !effect->TestSubLevel())
    {
        RemoveChild(effect);
        delete effect;
    }
}

CKdSmokeEffect* CKdEnemy::GetSmokeEffect() const
{
    return static_cast<CKdSmokeEffect*>(m_EffectLink);
}

kyVec3d CKdEnemy::GetPosition()
{
    return GetActor().GetPosition();
}

void CKdEnemy::SetPosition(const kyVec3d& a_Position)
{
    GetActor().SetPosition(a_Position);
}

CZephActorSettings& CKdEnemy::GetActorSettings() const
{
    CZephActorSettings* settings = GetActor().GetSettings();
    WEXASSERT(settings != 0);
    return *settings;
}

CKdEnemyMainState& CKdEnemy::GetMainState() const
{
    WEXASSERT(m_MainState != 0);
    return *m_MainState;
}

void CKdEnemy::SetMainState(CKdEnemyMainState* a_State)
{
    // Takes ownership and deletes the previous state; null leaves the enemy without one.
    m_MainState.reset(a_State);
}

kyVec3d CKdEnemy::GetEyePosition()
{
    kyVec3d eye = GetActor().GetPosition();
    eye.Y += m_EyeHeight;
    return eye;
}

float CKdEnemy::RandomMotionSpeed()
{
    // The remainder is 0 to 9999, so a draw of 5000 gives 1.0 and the highest gives 1.19996.
    return 0.8f + static_cast<float>(crt::rand() % 10000) * 0.00004f;
}

void CKdEnemy::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // An enemy whose body was destroyed on its own (a script can) has no states left and
    // stays as it is.
    if (!HasActor())
        return;
    const bool active = GetEnabled() && IsNearCamera();
    if (!active)
    {
        WEXASSERT(m_MainState != 0);
        // An attack or hit is ended before the enemy goes idle, or its sub-state would stay alive
        // and keep the shared attack counter up.
        if (m_MainState && (m_MainState->IsAttacking() || m_MainState->IsHit()))
            m_MainState->SetDefault();
        return;
    }
    // Unlike inactivity, freezing leaves the main state as it is, so an attack can go on
    // afterwards.
    if (m_Frozen)
        return;
    CZephGO::DoOnFrameCall(a_Now, a_Elapsed);
    if (m_MainState)
        m_MainState->Run(a_Elapsed, a_Now);
    // The value -1 means no test has run yet and forces one at once. After a test at 1000, the
    // next comes on the first frame at 1500 or later; until then a target that was seen counts as
    // still seen, and its time moves along.
    if (CZephClock::TimeDiff(a_Now, m_Visual.m_LastTest) >= VISUAL_TEST_INTERVAL || m_Visual.m_LastTest == -1)
    {
        m_Visual.m_LastTest = a_Now;
        UpdateVisual(a_Now);
    }
    else if (m_Visual.m_Sees)
        m_Visual.m_LastSeen = a_Now;
    UpdateHeading(a_Now, a_Elapsed);
}

void CKdEnemy::DoOnRender()
{
    if (GetEnabled() && GetNearCamera())
        CZephGO::DoOnRender();
}

bool CKdEnemy::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    for (const bool enable : {true, false})
        if (WexCompareNoCase(a_Command, enable ? "enable" : "disable") == CR_EQUAL)
        {
            if (HasActor())
                GetActor().SetEnabled(enable);
            SetEnabled(enable);
            return true;
        }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CKdEnemy::DoOnDamage(float a_Amount, CZephGO* /*a_Attacker*/, const kyVec3d* /*a_Position*/)
{
    // Being hit counts as having just seen the target, so even an enemy that was looking away will
    // notice it.
    m_Visual.m_LastSeen = ZephGetFrameTime(*this);
    // Further hits on a dead enemy stop here, so they do not kill it or pay the hero again.
    if (IsDead())
        return;
    // The fraction is dropped: 7.9 takes 7, and 0.5 takes nothing but still causes the reaction
    // below.
    m_Health -= static_cast<int>(a_Amount);
    // An even draw passes the hit to the main state; an odd one, or a missing state, plays the
    // pain sound. This happens for the deadly hit too, before Kill.
    if (crt::rand() % 2 == 0 && m_MainState)
        m_MainState->OnHit();
    else
        PlaySound(ESND_PAIN);
    if (IsDead())
        Kill();
}

void CKdEnemy::Kill()
{
    PlaySound(ESND_DEATH);
    if (m_MainState)
        m_MainState->Die();
    if (m_TargetIsHero)
        PayHero();
}

void CKdEnemy::PayHero()
{
    CZephGO* player = GetSubLevel()->GetPlayer();
    WEXASSERT(player != 0);
    auto* hero = dynamic_cast<CZephPlayer*>(player);
    WEXASSERT_MSG(hero != nullptr, "player != 0");
    if (hero == nullptr)
        return;
    CZephPlayerGameProperties* props = hero->GetGameProperties();
    WEXASSERT(props != 0);
    auto* properties = dynamic_cast<CKdPlayerProperties*>(props);
    WEXASSERT(properties != 0);
    if (properties == nullptr)
        return;
    // Reached only when both casts succeeded, so the player's kill count and the sub level's rise
    // together.
    properties->AddEnemiesKilled(1);
    properties->AddScore(m_Info.m_PlayerScore);
    GetSubLevel()->AddEnemyKilled();
}

void CKdEnemy::SetMotion(int a_Type, bool a_Loop, float a_Speed)
{
    float speed = a_Speed == RANDOM_SPEED ? RandomMotionSpeed() : a_Speed;
    WEXASSERT(a_Type < NR_MOTION && HasMotion(a_Type));
    // The factor is applied after any random draw: a speed of 1.2 with a factor of 0.5 plays at
    // 0.6.
    if (a_Type == EM_HIT)
        speed *= m_Info.m_HitMotionFactor;
    GetActor().GetMotion().Start(GetMotionName(a_Type), a_Loop, speed);
}

void CKdEnemy::SetTarget(TargetPointer a_Target, bool a_IsHero)
{
    m_Target = std::move(a_Target);
    m_TargetIsHero = a_IsHero;
}

void CKdEnemy::SetAlpha(float a_Alpha)
{
    CZephActor& body = GetActor();
    if (body.GetAlpha() != a_Alpha)
        body.SetAlpha(a_Alpha);
}

// Destruction is only scheduled, so a caller such as the witch's SetDie can still use the enemy
// afterwards. Both objects are scheduled because the body is a separate object in the sub level.
void CKdEnemy::RemoveFromLevel()
{
    SetEnabled(false);
    CZephActor& body = GetActor();
    body.SetEnabled(false);
    SetAlpha(0.0f);
    body.ScheduleDestroy();
    ScheduleDestroy();
}

void CKdEnemy::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZephGO::DoOnSubLevelChange(a_Old, a_New);
    // Leaving comes before entering, so on a move the old main state is gone before a new one is
    // made. A null new level ends the work after this step.
    if (a_Old.IsNotNull())
        DoOnLeaveSubLevel(a_Old);
    if (a_New.IsNull())
        return;
    DoOnEnterSubLevel(a_New);
    // The eyes sit at four fifths of the box's height: from -10 to 40 the height is 50 and the
    // eyes are 40 above the position.
    const kyExtBox& box = GetActor().GetCollisionBox();
    m_EyeHeight = 0.8f * (box.Max.Y - box.Min.Y);
}

void CKdEnemy::DoOnEnterSubLevel(OwnerPointer a_SubLevel)
{
    // An enemy must not attack farther than it sees: with a visual range of 300 and an attack
    // range of 400, the mismatch is reported and the attack range becomes 300.
    if (GetVisualRange() < m_Info.m_AttackRange)
    {
        ReportError(WexFormat("%s: VisualRange < AttackRange (%f < %f)", GetName().c_str(),
                              static_cast<double>(GetVisualRange()),
                              static_cast<double>(m_Info.m_AttackRange)));
        m_Info.m_AttackRange = GetVisualRange();
    }
    // Health is refilled on every entry, so an enemy that changes sub level starts at full health.
    m_Health = m_Info.m_Health;
    WEXASSERT_MSG(m_EffectLink != nullptr, "m_Effect");
    // Added only when it is in no sub level yet; from then on the destructor leaves its deletion
    // to the level.
    if (m_EffectLink && !m_EffectLink->TestSubLevel())
        a_SubLevel->AddGameObject(m_EffectLink);
    CreateMainState();
}

void CKdEnemy::DoOnLeaveSubLevel(OwnerPointer /*a_SubLevel*/)
{
    // Entering a level makes a fresh main state, so nothing of this one carries over.
    SetMainState(nullptr);
}

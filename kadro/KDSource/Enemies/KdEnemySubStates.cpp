/*
 * Holds the behaviour that the enemy families share. The start and hit states set a motion that
 * does not loop and finish when it has ended, while the wait finishes when its life time runs out.
 * Attack and hit hold one count in the enemies' common attack counter from constructor to
 * destructor, which switches the music. Dying and breaking never mark themselves finished: they
 * end by taking the enemy out of the level.
 */
#include "KdEnemySubStates.h"

#include "KdEnemy.h"
#include "KdSmokeEffect.h"

#include "WexAssert.h"
#include "ZephActor.h"
#include "ZephActorSettings.h"
#include "ZephAnyActor.h"

#include "crt/Rand.h"

#include <algorithm>

namespace
{
bool MotionFinished(CKdEnemy& a_Enemy)
{
    // Asks about whatever motion the body has now, so a state must set its own motion on entry
    // before its frames rely on this.
    return a_Enemy.GetActor().GetMotion().IsFinished();
}
} // namespace

void KdStartDeathSmoke(CKdEnemy& a_Enemy)
{
    if (CKdSmokeEffect* smoke = a_Enemy.GetSmokeEffect())
        smoke->Start(&a_Enemy.GetActor(), CKdEnemy::GetSmokePuffs(a_Enemy.GetEnemyKind()));
}

void CKdEnemyMoveToStart::DoOnEnter(int /*a_Now*/)
{
    WEXASSERT(m_Enemy.HasMotion(CKdEnemy::EM_START));
    m_Enemy.SetMotion(CKdEnemy::EM_START, false, CKdEnemy::RANDOM_SPEED);
}

void CKdEnemyMoveToStart::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    if (MotionFinished(m_Enemy))
        SetFinished();
}

CKdEnemyAttack::CKdEnemyAttack(CKdEnemy& a_Enemy) : CKdEnemyState(a_Enemy)
{
    // Counted in the constructor, not on entry, so a state that is deleted before its first Run
    // still balances with its destructor.
    m_Enemy.IncAttackCounter();
}

CKdEnemyAttack::~CKdEnemyAttack()
{
    // Uses the enemy, which must therefore outlive its states. The last count to go switches the
    // music back.
    m_Enemy.DecAttackCounter();
}

void CKdEnemyAttack::DoOnEnter(int a_Now)
{
    // Gives the attack a full remembering time even when the target is out of sight, as after a
    // hit from behind.
    m_Enemy.SetLastSeen(a_Now);
}

CKdEnemyHit::CKdEnemyHit(CKdEnemy& a_Enemy) : CKdEnemyState(a_Enemy)
{
    m_Enemy.IncAttackCounter();
}

CKdEnemyHit::~CKdEnemyHit()
{
    m_Enemy.DecAttackCounter();
}

void CKdEnemyHit::DoOnEnter(int /*a_Now*/)
{
    m_Enemy.PlaySound(CKdEnemy::ESND_PAIN);
    m_Enemy.SetMotion(CKdEnemy::EM_HIT, false, CKdEnemy::RANDOM_SPEED);
}

void CKdEnemyHit::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    if (MotionFinished(m_Enemy))
        SetFinished();
}

void CKdEnemyDie::DoOnEnter(int /*a_Now*/)
{
    KdStartDeathSmoke(m_Enemy);
    // A kind without a death motion (the statues) fades at once.
    if (m_Enemy.HasMotion(CKdEnemy::EM_DEATH))
        StartDying();
    else
        StartFading();
}

void CKdEnemyDie::StartDying()
{
    m_Enemy.SetMotion(CKdEnemy::EM_DEATH, false, CKdEnemy::RANDOM_SPEED);
    // The phase is just the id, with no state object behind it. Without it the id would stay -1
    // and the next frame would assert.
    SetSubState(0, nullptr);
}

void CKdEnemyDie::StartFading()
{
    CZephActor& body = m_Enemy.GetActor();
    // The body stops blocking before the fade starts, so nobody is held up by a corpse that is
    // vanishing.
    body.SetBlocksPlayer(false);
    body.SetBlocksAI(false);
    body.UpdateActorFlags();
    // Scripts hear of the death when the fade begins, FADE_TIME before the enemy leaves the level.
    m_Enemy.FireScriptEvent("AfterDestroyCommand");
    // A new life time gives the fade its full length, however long the death motion took.
    m_LifeTime = CZephLifeTime(FADE_TIME);
    SetSubState(1, nullptr);
}

void CKdEnemyDie::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    switch (GetSubStateId())
    {
    case 0:
        if (MotionFinished(m_Enemy))
            StartFading();
        break;
    case 1:
        // A fraction of 0.5, halfway through the fade, gives an alpha of 127.5.
        if (m_LifeTime.IsAlive(a_Now))
            m_Enemy.SetAlpha(m_LifeTime.GetFraction() * 255.0f);
        else
            m_Enemy.RemoveFromLevel();
        break;
    default:
        WEXASSERT_MSG(false, "Invalid state in CKdMoveDie");
        break;
    }
}

CKdEnemyBreak::CKdEnemyBreak(CKdEnemy& a_Enemy) : CKdEnemyState(a_Enemy)
{
    WEXASSERT(a_Enemy.GetActorSettings().GetActorNrParticleTypes() > 0);
}

void CKdEnemyBreak::DoOnEnter(int /*a_Now*/)
{
    // Smoke, particles and the script event all work from the enemy and its body, so the removal
    // comes last.
    KdStartDeathSmoke(m_Enemy);
    SpawnParticles();
    m_Enemy.FireScriptEvent("AfterDestroyCommand");
    m_Enemy.RemoveFromLevel();
}

void CKdEnemyBreak::SpawnParticles()
{
    CZephActor& body = m_Enemy.GetActor();
    CZephActorSettings& settings = m_Enemy.GetActorSettings();
    const kyVec3d centre = body.GetCenter();
    for (int type = 0; type < settings.GetParticleTypeCount(); ++type)
    {
        CZephActorContents& contents = settings.GetParticleType(type);
        // Sorting the two accepts settings given in either order and keeps the divisor below at 1
        // or more. Limits of 2 and 5 give 2 + rand % 4, so 2 to 5 pieces; unsorted, a minimum of 3
        // with a maximum of 2 would divide by zero.
        const int low = std::min(contents.GetMinNr(), contents.GetMaxNr());
        const int high = std::max(contents.GetMinNr(), contents.GetMaxNr());
        const int count = low + crt::rand() % (high - low + 1);
        for (int particle = 0; particle < count; ++particle)
            AddActorParticle(&body, body.GetCollisionBox(), contents, &centre, nullptr);
    }
}

// A negative time other than ZEPHTIME_NONE asserts and counts as 0.
CKdEnemyWait::CKdEnemyWait(CKdEnemy& a_Enemy, int a_LifeTime)
    : CKdEnemyState(a_Enemy), m_LifeTime(a_LifeTime < 0 && a_LifeTime != ZEPHTIME_NONE ? 0 : a_LifeTime)
{
    // clang-format off
    WEXASSERT((a_LifeTime == ZEPHTIME_NONE ) || ( a_LifeTime >= 0 ));
    // clang-format on
}

// Called from DoOnEnter and virtual, so a derived wait can show another motion and keep the
// timing.
void CKdEnemyWait::StartWaitMotion()
{
    m_Enemy.SetMotion(CKdEnemy::EM_IDLE, true, CKdEnemy::RANDOM_SPEED);
}

void CKdEnemyWait::Restart(int a_LifeTime)
{
    // Replaces the time alone: the motion is not started again, and a wait that has already
    // finished stays finished.
    m_LifeTime = CZephLifeTime(a_LifeTime);
}

void CKdEnemyWait::DoOnEnter(int /*a_Now*/)
{
    StartWaitMotion();
}

void CKdEnemyWait::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    if (!m_LifeTime.IsAlive(a_Now))
        SetFinished();
}

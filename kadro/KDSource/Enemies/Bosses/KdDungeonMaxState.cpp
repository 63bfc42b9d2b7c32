/*
 * Runs the machine boss's fight and death. The attack goes round a fixed ring of shoot, rise, look
 * and descend, each a state that is run until it finishes and is then replaced by the next. Rise
 * and descend are one lift with a different direction and lid motion. Shots are timed by the
 * motion of the machine's top, death by that of his own body.
 */
#include "KdDungeonMaxState.h"

#include "KdDungeonMax.h"
#include "KdMachine.h"

#include "WexAssert.h"
#include "ZephActor.h"

namespace
{
// The machine top's current motion.
CZephActorMotion& TopMotion(CKdDungeonMax& a_Max)
{
    return a_Max.GetMachine().GetTop().GetMotion();
}
} // namespace

CKdDungeonMainState::CKdDungeonMainState(CKdDungeonMax& a_Max) : CKdStandMainState(a_Max), m_Max(a_Max)
{
}

void CKdDungeonMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdDmAttackState(m_Max));
}

void CKdDungeonMainState::SetDie()
{
    SetSubState(ES_DIE, new CKdDmDie(m_Max));
}

CKdDmAttackState::CKdDmAttackState(CKdDungeonMax& a_Max) : CKdEnemyAttack(a_Max), m_Max(a_Max)
{
}

void CKdDmAttackState::DoOnEnter(int a_Now)
{
    CKdEnemyAttack::DoOnEnter(a_Now);
    SetShoot();
    // Does not disturb the salvo set up above: idle plays on his body, the shoot motion on the
    // machine's top.
    m_Max.SetMotion(CKdEnemy::EM_IDLE, true, CKdEnemy::RANDOM_SPEED);
}

void CKdDmAttackState::SetShoot()
{
    SetSubState(SHOOT, new CKdDmShootState(m_Max));
}

void CKdDmAttackState::SetRise()
{
    SetSubState(RISE, new CKdDmRise(m_Max));
}

void CKdDmAttackState::SetLook()
{
    SetSubState(LOOK, new CKdDmLook(m_Max));
}

void CKdDmAttackState::SetDescend()
{
    SetSubState(DESCEND, new CKdDmDescend(m_Max));
}

void CKdDmAttackState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    // Comes before GetSubState is used, since a number outside the ring need not have a state
    // behind it. It relies on the four phases being numbered in one run from SHOOT to DESCEND.
    if (GetSubStateId() < SHOOT || GetSubStateId() > DESCEND)
    {
        WEXASSERT_MSG(false, "Unreachable code");
        return;
    }
    GetSubState().Run(a_Elapsed, a_Now);
    if (!GetSubState().IsFinished())
        return;
    switch (GetSubStateId())
    {
    case SHOOT:
        SetRise();
        break;
    case RISE:
        SetLook();
        break;
    case LOOK:
        SetDescend();
        break;
    case DESCEND:
        SetShoot();
        break;
    }
}

CKdDmShootState::CKdDmShootState(CKdDungeonMax& a_Max) : CKdStandState(a_Max), m_Max(a_Max)
{
}

void CKdDmShootState::DoOnEnter(int /*a_Now*/)
{
    Draw();
}

void CKdDmShootState::Draw()
{
    SetSubState(DRAWING, nullptr);
    // CKdDungeonMax sends this motion to the machine's top at speed 1, which is why the phases
    // below read TopMotion and not the body's motion.
    m_Max.SetMotion(CKdEnemy::EM_SHOOT, false, CKdEnemy::RANDOM_SPEED);
}

void CKdDmShootState::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    switch (GetSubStateId())
    {
    case DRAWING:
        if (TopMotion(m_Max).GetProgress() < m_Max.GetShootInfo().m_DrawPart)
            break;
        m_Max.Shoot();
        ++m_ShotsFired;
        SetSubState(SHOT, nullptr);
        break;
    case SHOT:
        if (!TopMotion(m_Max).IsFinished())
            break;
        // With 3 shots per salvo, counts 1 and 2 draw again at once and 3 finishes. Each count is
        // a shot from both guns. At least one is fired, even with a setting of 0.
        if (m_ShotsFired < m_Max.GetShootInfo().m_ShotsPerSalvo)
            Draw();
        else
            SetFinished();
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code");
        break;
    }
}

CKdDmLift::CKdDmLift(CKdDungeonMax& a_Max, int a_Which, int a_LidMotion)
    : CKdStandState(a_Max), m_Max(a_Max), m_Which(a_Which), m_LidMotion(a_LidMotion),
      m_LifeTime(a_Max.GetRiseTime())
{
}

void CKdDmLift::DoOnEnter(int /*a_Now*/)
{
    // Puts him at the exact start of the way: the foot height when rising, the full height when
    // sinking.
    m_Max.SetPhase(0.0f, m_Which);
    m_Max.SetExtraMotion(m_LidMotion, false, 1.0f);
}

void CKdDmLift::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    if (m_LifeTime.IsAlive(a_Now))
    {
        // The fraction is used as the share of time still left: at 0.25 the phase is 0.75, three
        // quarters of the way.
        m_Max.SetPhase(1.0f - m_LifeTime.GetFraction(), m_Which);
        return;
    }
    // The last frame within the time usually falls short of the end, so the full phase is set once
    // more before finishing. A rise time of 0 relies on this step to get him there.
    m_Max.SetPhase(1.0f, m_Which);
    SetFinished();
}

CKdDmRise::CKdDmRise(CKdDungeonMax& a_Max)
    : CKdDmLift(a_Max, CKdDungeonMax::RISING, CKdDungeonMax::EXTRA_LID_OPEN)
{
}

CKdDmDescend::CKdDmDescend(CKdDungeonMax& a_Max)
    : CKdDmLift(a_Max, CKdDungeonMax::SINKING, CKdDungeonMax::EXTRA_LID_CLOSE)
{
}

CKdDmLook::CKdDmLook(CKdDungeonMax& a_Max) : CKdStandState(a_Max), m_Max(a_Max)
{
}

void CKdDmLook::DoOnEnter(int /*a_Now*/)
{
    m_Max.SetMotion(CKdEnemy::EM_IDLE, false, CKdEnemy::RANDOM_SPEED);
}

void CKdDmLook::DoOnFrameCall(int a_Elapsed, int /*a_Now*/)
{
    m_TimeSpent += a_Elapsed;
    // The time must be exceeded, not just reached: with a look time of 100 and frames of 25, the
    // fourth frame gives 100 and he stays, and the fifth ends the look.
    if (m_Max.GetLookTime() < m_TimeSpent)
        SetFinished();
}

CKdDmDie::CKdDmDie(CKdDungeonMax& a_Max) : CKdEnemyDie(a_Max), m_Max(a_Max)
{
}

void CKdDmDie::StartDying()
{
    SetSubState(0, new CKdDmChoke(m_Max));
}

void CKdDmDie::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    // Phase 0 is the choke, run here; any later phase belongs to the base class, which takes over
    // once StartFading has been called.
    if (GetSubStateId() != 0)
    {
        CKdEnemyDie::DoOnFrameCall(a_Elapsed, a_Now);
        return;
    }
    GetSubState().Run(a_Elapsed, a_Now);
    if (GetSubState().IsFinished())
        StartFading();
}

// The start position is taken when the state is made, before the death motion has moved him.
CKdDmChoke::CKdDmChoke(CKdDungeonMax& a_Max)
    : CKdStandState(a_Max), m_Max(a_Max), m_Start(a_Max.GetPosition())
{
}

void CKdDmChoke::DoOnEnter(int /*a_Now*/)
{
    m_Max.SetMotion(CKdEnemy::EM_DEATH, false, CKdEnemy::RANDOM_SPEED);
}

void CKdDmChoke::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    CZephActorMotion& motion = m_Max.GetActor().GetMotion();
    if (motion.IsFinished())
    {
        SetFinished();
        return;
    }
    // Measured from the start position, so the lift follows the motion's progress without adding
    // up: at 0.5 he is half of LIFT above it. He can die at any height of the rise and is lifted
    // from there.
    m_Max.SetPosition({m_Start.X, m_Start.Y + LIFT * motion.GetProgress(), m_Start.Z});
}

/*
 * Runs the boss's fight as nested states. The main state creates the attack; the attack switches
 * between walking, salvo and charge; the salvo is a state of its own that times each shot by the
 * shoot motion. Walking and charging have no state object, so the attack polls the move command
 * and the body's motion for them. The salvo has to be run by the attack each frame until it
 * reports that it is finished.
 */
#include "KdBoneBrutusState.h"

#include "KdBoneBrutus.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephActor.h"

#include "crt/Rand.h"

namespace
{
// The boss's body's current motion.
CZephActorMotion& Motion(CKdBoneBrutus& a_Boss)
{
    return a_Boss.GetActor().GetMotion();
}
} // namespace

CKdBoneBrutusState::CKdBoneBrutusState(CKdBoneBrutus& a_Boss) : CKdShooterState(a_Boss), m_Boss(a_Boss)
{
}

CKdBoneBrutusMainState::CKdBoneBrutusMainState(CKdBoneBrutus& a_Boss)
    : CKdShooterMainState(a_Boss), m_Boss(a_Boss)
{
}

void CKdBoneBrutusMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdBoneBrutusAttackState(m_Boss));
}

void CKdBoneBrutusMainState::SetDefault()
{
    SetSubState(ES_DEFAULT, new CKdMoveWait(m_Boss, ZEPHTIME_NONE));
}

CKdBoneBrutusAttackState::CKdBoneBrutusAttackState(CKdBoneBrutus& a_Boss)
    : CKdEnemyAttack(a_Boss), m_Boss(a_Boss)
{
}

void CKdBoneBrutusAttackState::DoOnEnter(int a_Now)
{
    // The base attack is entered first, because Approach may start a salvo or finish the state at
    // once.
    CKdEnemyAttack::DoOnEnter(a_Now);
    Approach(a_Now);
}

void CKdBoneBrutusAttackState::Approach(int a_Now)
{
    CZephCursorMoveCommand& move = m_Boss.GetMoveCommand();
    move.MoveCloser(m_Boss.GetInfo().m_AttackRange);
    // Asked right after the order to move, so that he does not start the walk motion on a path he
    // cannot take.
    if (move.GetIsBlocked())
    {
        SalvoWhereBlocked(a_Now);
        return;
    }
    // Undoes the StopWalking of the last salvo. The empty target drops the hero as the point to
    // look at during the walk; the salvo and the charge set it again.
    m_Boss.ResumeWalking();
    m_Boss.SetLookAt(CKdEnemy::TargetPointer());
    m_Boss.SetMotion(CKdEnemy::EM_WALKFW, true, CKdEnemy::RANDOM_SPEED);
    SetSubState(WALKING, nullptr);
}

void CKdBoneBrutusAttackState::SalvoWhereBlocked(int a_Now)
{
    if (m_Boss.IsPlayerNoticed(a_Now))
        Salvo();
    else
        SetFinished();
}

void CKdBoneBrutusAttackState::Salvo()
{
    SetSubState(SALVO, new CKdBoneBrutusShootState(m_Boss));
}

void CKdBoneBrutusAttackState::Charge()
{
    m_Boss.SetLookAt(m_Boss.GetTarget());
    SetSubState(CHARGE, nullptr);
    m_Boss.SetExtraMotion(CKdBoneBrutus::EXTRA_CHARGE, false,
                          0.9f + static_cast<float>(crt::rand() % 10000) * 0.00002f);
}

void CKdBoneBrutusAttackState::Decide(int a_Now)
{
    if (m_Boss.IsPlayerInAttackRange(a_Now))
        Salvo();
    else
        Approach(a_Now);
}

void CKdBoneBrutusAttackState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case WALKING:
        // Arrival is tested before blocking, so a move that is both counts as an arrival and may
        // lead to another approach.
        if (m_Boss.GetMoveCommand().GetIsFinished())
            Decide(a_Now);
        else if (m_Boss.GetMoveCommand().GetIsBlocked())
            SalvoWhereBlocked(a_Now);
        break;
    case SALVO:
        GetSubState().Run(a_Elapsed, a_Now);
        if (!GetSubState().IsFinished())
            break;
        Charge();
        // Switched only once the salvo is over, so all its shots are of one kind. The flag starts
        // clear: bones first, then skulls, then bones again.
        m_Boss.ToggleSkulls();
        break;
    case CHARGE:
        if (!Motion(m_Boss).IsFinished())
            break;
        // m_ChanceToMove is the chance of walking on. At 0.3, a draw of 2000 gives 0.2 and he
        // approaches, while 5000 gives 0.5 and he fires again. The highest draw gives 0.9999, so a
        // chance of 1 leaves no salvo here.
        if (static_cast<float>(crt::rand() % 10000) * 0.0001f > m_Boss.GetShootInfo().m_ChanceToMove)
            Salvo();
        else
            Approach(a_Now);
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code reached!");
        break;
    }
}

CKdBoneBrutusShootState::CKdBoneBrutusShootState(CKdBoneBrutus& a_Boss)
    : CKdBoneBrutusState(a_Boss), m_Times(a_Boss.GetShootInfo().m_ShotsPerSalvo)
{
}

void CKdBoneBrutusShootState::DoOnEnter(int /*a_Now*/)
{
    m_Boss.SetLookAt(m_Boss.GetTarget());
    m_Boss.StopWalking();
    Draw();
}

void CKdBoneBrutusShootState::Draw()
{
    // Started anew for each shot: DRAWING measures the progress of this very motion, and SHOT
    // waits for its end.
    m_Boss.SetMotion(CKdEnemy::EM_SHOOT, false, CKdEnemy::RANDOM_SPEED);
    SetSubState(DRAWING, nullptr);
}

void CKdBoneBrutusShootState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case DRAWING:
        // With a draw part of 0.4 the shot leaves on the first frame at which the motion has
        // reached 40 %.
        if (Motion(m_Boss).GetProgress() < m_Boss.GetShootInfo().m_DrawPart)
            break;
        // Reported, and the shot is thrown all the same.
        if (m_CurrentTimes > m_Times)
            m_Boss.ReportError(WexFormat("m_CurrentTimes <= m_Times (%d > %d)", m_CurrentTimes, m_Times));
        m_Boss.Shoot();
        ++m_CurrentTimes;
        SetSubState(SHOT, nullptr);
        break;
    case SHOT:
        if (!Motion(m_Boss).IsFinished())
            break;
        // Tested after the count has gone up. With 3 shots, counts 1 and 2 lead to a pause and 3
        // ends the salvo, so no pause follows the last shot. A setting of 0 still throws one shot,
        // because the first draw comes before any test.
        if (m_CurrentTimes < m_Times)
            SetSubState(PAUSE, new CKdMoveWait(m_Boss, m_Boss.GetShootInfo().m_WaitBetweenShots));
        else
            SetFinished();
        break;
    case PAUSE:
        GetSubState().Run(a_Elapsed, a_Now);
        if (GetSubState().IsFinished())
            Draw();
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code reached");
        break;
    }
}

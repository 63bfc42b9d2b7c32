/*
 * Takes a spider from the ceiling to the ground, through its family's attack and back up. The main
 * state starts in the default and puts CKdSpiderAttack around the family attack, with
 * CKdSpiderMoveToStart before it for the drop and after it for the climb. Both trips use the
 * ceiling and floor heights stored in the spider, so these must be set before an attack begins.
 */
#include "KdSpiderStates.h"

#include "WexAssert.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephClock.h"
#include "ZephCursorMoveCommand.h"
#include "ZephWayPointCursor.h"

#include <cmath>

namespace
{
// The thread: a flat, opaque, dark strip.
constexpr int THREAD_GREY = 10;
} // namespace

// The overload is chosen at compile time by the spider's type, which lets the one attack template
// start either family's attack.
CKdEnemyState* KdNewSpiderFamilyAttack(CKdShootSpider& a_Spider)
{
    return new CKdShooterAttack(a_Spider);
}

CKdEnemyState* KdNewSpiderFamilyAttack(CKdTouchSpider& a_Spider)
{
    return new CKdToucherAttackState(a_Spider);
}

template <class Spider, class FamilyMain> void CKdSpiderMainState<Spider, FamilyMain>::DoOnEnter(int a_Now)
{
    FamilyMain::DoOnEnter(a_Now);
    // Comes after the family's entry, so the spider begins in the default whatever sub-state that
    // entry chose.
    this->SetDefault();
}

template <class Spider, class FamilyMain> void CKdSpiderMainState<Spider, FamilyMain>::SetAttack()
{
    this->SetSubState(CKdEnemyMainState::ES_ATTACK, new CKdSpiderAttack<Spider>(m_Spider));
}

template <class Spider, class FamilyMain> void CKdSpiderMainState<Spider, FamilyMain>::SetDefault()
{
    this->SetSubState(CKdEnemyMainState::ES_DEFAULT, new CKdSpiderDefault(m_Spider));
}

template <class Spider> void CKdSpiderAttack<Spider>::DoOnEnter(int /*a_Now*/)
{
    const float y = m_Spider.GetPosition().Y;
    // The nearer height tells whether the spider still hangs. With the ceiling at 300 and the
    // floor at 0, a spider at 290 drops first, while one at 0 attacks at once; exactly halfway
    // counts as on the ground.
    if (std::fabs(m_Spider.GetCeilingHeight() - y) < std::fabs(m_Spider.GetFloorHeight() - y))
        SetSubState(DROP, new CKdSpiderMoveToStart<Spider>(m_Spider, CKdSpiderMoveToStart<Spider>::DROP));
    else
        SetSubState(ATTACK, KdNewSpiderFamilyAttack(m_Spider));
}

template <class Spider> void CKdSpiderAttack<Spider>::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    // The sub-state runs before its end is tested, so a successor set below gets its first run on
    // the next frame.
    GetSubState().Run(a_Elapsed, a_Now);
    switch (GetSubStateId())
    {
    case DROP:
        if (GetSubState().IsFinished())
            SetSubState(ATTACK, KdNewSpiderFamilyAttack(m_Spider));
        break;
    case ATTACK:
        if (GetSubState().IsFinished())
            SetSubState(RETURN,
                        new CKdSpiderMoveToStart<Spider>(m_Spider, CKdSpiderMoveToStart<Spider>::CLIMB));
        break;
    case RETURN:
        if (GetSubState().IsFinished())
            SetFinished();
        break;
    default:
        WEXASSERT_MSG(false, "CKdSpiderAttack<Spider>::DoOnFrameCall : invalid substate");
        break;
    }
}

template <class Spider> void CKdSpiderMoveToStart<Spider>::DoOnEnter(int /*a_Now*/)
{
    const CZephWayPointCursor& cursor = m_Spider.GetWayPointCursor();
    // Applies to both directions: away from the start way point the spider walks there first, even
    // for a drop.
    if (cursor.IsAtWayPoint() && cursor.GetCurrentWayPointId() == m_Spider.GetStartWayPoint())
    {
        TakeThread();
        return;
    }
    m_Spider.GetMoveCommand().MoveToWayPoint(m_Spider.GetStartWayPoint());
    SetSubState(WALKING, nullptr);
}

template <class Spider> void CKdSpiderMoveToStart<Spider>::TakeThread()
{
    // From here Slide sets the position itself, so the move command gives up its move state first.
    m_Spider.GetMoveCommand().DeleteMoveState();
    // The thread's upper end: straight above the spider at ceiling height, fixed for the whole
    // slide.
    m_Anchor = m_Spider.GetPosition();
    m_Anchor.Y = m_Spider.GetCeilingHeight();
    m_Spider.SetMotion(CKdEnemy::EM_IDLE, false, CKdEnemy::RANDOM_SPEED);
    SetSubState(ON_THREAD, nullptr);
}

template <class Spider> bool CKdSpiderMoveToStart<Spider>::Slide(int a_Elapsed)
{
    // At a fall speed of 50, a frame of 0.02 seconds moves the spider by 1 unit. From 0.6 above a
    // floor at 0 it would reach -0.4, so it is set to 0 and counts as arrived.
    const float step = m_Spider.GetFallSpeed() * CZephClock::ToSeconds(a_Elapsed);
    kyVec3d position = m_Spider.GetPosition();
    bool arrived = false;
    if (m_Direction == CLIMB)
    {
        position.Y += step;
        arrived = position.Y >= m_Spider.GetCeilingHeight();
        if (arrived)
            position.Y = m_Spider.GetCeilingHeight();
    }
    else
    {
        position.Y -= step;
        arrived = position.Y <= m_Spider.GetFloorHeight();
        if (arrived)
            position.Y = m_Spider.GetFloorHeight();
    }
    m_Spider.SetPosition(position);
    return arrived;
}

template <class Spider> void CKdSpiderMoveToStart<Spider>::DoOnFrameCall(int a_Elapsed, int /*a_Now*/)
{
    switch (GetSubStateId())
    {
    case WALKING:
        if (m_Spider.GetMoveCommand().GetIsFinished())
            TakeThread();
        break;
    case ON_THREAD:
        if (Slide(a_Elapsed))
            SetFinished();
        // The thread is drawn anew on each frame of the slide, including the one of arrival.
        WexDrawDebugArrowRGB(m_Spider.GetSubLevel()->GetKyrrexWorld(), m_Spider.GetActor().GetCenter(),
                             m_Anchor, THREAD_GREY, THREAD_GREY, THREAD_GREY, THREAD_GREY, THREAD_GREY,
                             THREAD_GREY);
        break;
    default:
        WEXASSERT_MSG(false, "CKdSpiderMoveToStart<Spider>::DoOnFrameCall: Invalid substate");
        break;
    }
}

// The template members are defined in this .cpp, so each pairing used elsewhere has to be
// instantiated here; a new kind of spider needs its own lines or it will not link.
template class CKdSpiderMainState<CKdShootSpider, CKdShooterMainState>;
template class CKdSpiderMainState<CKdTouchSpider, CKdToucherMainState>;
template class CKdSpiderAttack<CKdShootSpider>;
template class CKdSpiderAttack<CKdTouchSpider>;
template class CKdSpiderMoveToStart<CKdShootSpider>;
template class CKdSpiderMoveToStart<CKdTouchSpider>;
